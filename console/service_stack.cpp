// The service stack: every object of a run, made and wired in the order of the start-up.
#include "console/service_stack.hpp"

#include <new>
#include <utility>

#include "console/display_following_input.hpp"
#include "console/redirected_keyboard.hpp"
#include "console/terminal_keyboard.hpp"

namespace zobrilla {
namespace {

// None when there is no memory for it.
template <class Part, class... Arguments>
std::unique_ptr<Part> make_part(Arguments&&... arguments) {
  return std::unique_ptr<Part>(new (std::nothrow) Part(std::forward<Arguments>(arguments)...));
}

}  // namespace

// Start-up step 1: the display examined, the screen state and output, the ends.  A display
// that shows something is kept in a model, so that it can be written again when its terminal
// changes; a display that shows nothing (both streams redirected, or no terminal to write the
// echo to) keeps nothing.
struct ServiceStack::Console {
  explicit Console(Platform& platform)
      : state{.width = platform.display_size().width, .height = platform.display_size().height},
        recording(platform.display().shows_anything()
                      ? make_part<RecordingDisplay>(platform.display(), platform.display_size(), state)
                      : nullptr),
        screen(state, recording ? *recording : platform.display(), platform.standard_output()),
        follower(recording ? make_part<DisplayFollower>(screen.text_area(), *recording, platform.display_watch(),
                                                        platform.clock())
                           : nullptr),
        ends(screen) {
    screen.follow_display_with(follower.get());
  }
  bool ready() const { return !recording || (recording->has_room() && follower); }

  ScreenState state;
  std::unique_ptr<RecordingDisplay> recording;
  ScreenOutput screen;
  std::unique_ptr<DisplayFollower> follower;
  ProgramEnds ends;
};

// Start-up step 2, the memory check: the texts live on the heap, and a run that could not
// hold the line being typed and the answer taken from it says so before the dialogue begins
// rather than at its first answer.
constexpr std::size_t room_checked_for_texts = 2 * (longest_typed_line + 1);

// Start-up step 3: what reads the keys, from the terminal or from a redirected standard input.
struct ServiceStack::Input {
  Input(Console& console, Keyboard& keyboard, Arrangement arrangement, std::size_t answer_space)
      : keyboard(keyboard),
        editor(console.screen, keyboard, console.ends, arrangement),
        input(console.screen, editor, arrangement, answer_space) {}

  Keyboard& keyboard;
  LineEditor editor;
  LineInput input;
};

// Start-up step 4: the random generator in its start state and the services the dialogue
// calls; the dialogue's own variables start empty when the dialogue begins.
struct ServiceStack::DialogueState {
  DialogueState(Platform& platform, Console& console, Input& input, std::uint32_t random_state)
      : random(platform.clock(), random_state), services(console.screen, input.input, random, console.ends) {}

  RandomNumbers random;
  ConsoleServices services;
};

ServiceStack::ServiceStack(Platform& platform, ServiceChoices choices) : platform_(platform), choices_(choices) {}

ServiceStack::~ServiceStack() {
  if (console_) platform_.standard_output().on_device_fault(nullptr);
}

ServiceStack::StartUp ServiceStack::start_up(TextMemory& memory) {
  if (!make_console_ready()) return StartUp::console_not_ready;
  if (!memory.has_room_for(room_checked_for_texts) || !make_dialogue_ready()) return StartUp::out_of_memory;
  return StartUp::ready;
}

bool ServiceStack::make_console_ready() {
  if (!platform_.ready()) return false;
  console_ = make_part<Console>(platform_);
  if (!console_ || !console_->ready()) return false;
  // The device-failure handling: a fault of the device behind standard output ends the
  // run with the failure report; once an end has begun, what cannot be written is dropped.
  OutputChannel& out = platform_.standard_output();
  out.on_device_fault([&ends = console_->ends, &out](DeviceFault fault) {
    if (ends.ending()) return out.drop_output();
    ends.device_failed(fault);
  });
  return true;
}

// Steps 3 and 4.  False when memory runs out; the break checking is then as it was found.
bool ServiceStack::make_dialogue_ready() {
  arrangement_ = Arrangement(platform_.console_flags(), console_->screen.text_area().shows_anything());
  console_->screen.redirect_output(arrangement_.output_redirected);
  Keyboard* keyboard = choices_.keys;
  if (keyboard == nullptr) {
    ByteSource* standard_input = keys_source();
    if (standard_input == nullptr) return false;
    if (!arrangement_.input_redirected) {
      own_keyboard_ = make_part<TerminalKeyboard>(*standard_input, platform_.clock(), console_->ends);
    } else {
      own_keyboard_ = make_part<RedirectedKeyboard>(*standard_input, platform_.break_checking(), console_->ends);
    }
    keyboard = own_keyboard_.get();
  }
  if (keyboard == nullptr) return false;
  input_ = make_part<Input>(*console_, *keyboard, arrangement_, choices_.answer_space);
  if (!input_) return false;
  platform_.break_checking().switch_off();
  dialogue_ = make_part<DialogueState>(platform_, *console_, *input_, choices_.random_state);
  if (dialogue_) return true;
  platform_.break_checking().restore();
  return false;
}

// Standard input, whose waits follow the changes of the display's terminal while a display
// is shown; none when there is no memory for that.
ByteSource* ServiceStack::keys_source() {
  ByteSource& standard_input = platform_.standard_input();
  if (!console_->follower) return &standard_input;
  followed_input_ = make_part<DisplayFollowingInput>(standard_input, *console_->follower);
  return followed_input_.get();
}

const ScreenState& ServiceStack::state() const { return console_->state; }
ScreenOutput& ServiceStack::screen() { return console_->screen; }
ProgramEnds& ServiceStack::ends() { return console_->ends; }
Keyboard& ServiceStack::keyboard() { return input_->keyboard; }
LineEditor& ServiceStack::line_editor() { return input_->editor; }
LineInput& ServiceStack::line_input() { return input_->input; }
RandomNumbers& ServiceStack::random() { return dialogue_->random; }
ConsoleServices& ServiceStack::services() { return dialogue_->services; }

}  // namespace zobrilla
