// The dialogue: the banner, the go prompt, the turns of three traits and the closing prompt.
#include "dialogue/dialogue_flow.hpp"
#include "dialogue/call_sites.hpp"
#include "dialogue/trait_drawing.hpp"

namespace zobrilla {
namespace {

constexpr TextView banner = "Welcome to the Zobrilla.";
constexpr TextView empty_text = "";
constexpr TextView go_prompt_line = "Type `go' to begin the generator.";
// Compared by exact length and codes, so "GO" is refused and the prompt comes again.
constexpr TextView accepted_first_answer = "go";
constexpr TextView turn_heading = "Your traits are:";
constexpr TextView farewell_line = "I hope you liked the program!";
constexpr TextView restart_prompt_line = "Type `restart' to restart, `exit' to exit.";
constexpr TextView accepted_closing_answer = "restart";

void greet(ConsoleServices& services) {
  services.print_line(banner, call_site::banner);
  services.print_line(empty_text, call_site::banner_gap);
}

// Leaves only once go_answer holds the accepted word; each pass overwrites the previous answer.
void wait_for_go(ConsoleServices& services, Text& go_answer) {
  do {
    services.print_line(go_prompt_line, call_site::go_prompt);
    services.input_text_item(empty_text, go_answer, call_site::go_answer);
  } while (!texts_equal(go_answer, accepted_first_answer));
}

// draw_traits writes its words before it tests them, so a refused attempt, say 4, 9, 4, has
// already been shown. The clearing and the heading therefore belong inside the loop, ahead of each
// new attempt.
void show_traits(ConsoleServices& services) {
  do {
    services.clear_screen(call_site::turn_clear);
    services.print_line(turn_heading, call_site::turn_heading);
    services.print_line(empty_text, call_site::turn_heading_gap);
  } while (!draw_traits(services));
}

// Asks once and accepts whatever is typed; the caller judges the answer.
void ask_for_restart(ConsoleServices& services, Text& restart_answer) {
  services.print_line(empty_text, call_site::farewell_gap);
  services.print_line(farewell_line, call_site::farewell);
  services.print_line(restart_prompt_line, call_site::restart_prompt);
  services.input_text_item(empty_text, restart_answer, call_site::restart_answer);
}

}  // namespace

void run_dialogue(ConsoleServices& services) {
  Text go_answer;
  // Declared outside the loop because its condition reads the answer after the body's scope has
  // closed.
  Text restart_answer;
  services.clear_screen(call_site::first_clear);
  // Seeded once, ahead of the loop, so a restarted round draws on from where the last one stopped.
  services.seed_from_clock();
  do {
    greet(services);
    wait_for_go(services, go_answer);
    show_traits(services);
    ask_for_restart(services, restart_answer);
  } while (texts_equal(restart_answer, accepted_closing_answer));
  // Must not return, since run_dialogue is declared [[noreturn]].
  services.end_program();
}

}  // namespace zobrilla
