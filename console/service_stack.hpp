// The service stack: the one place where the objects of a run are built and wired.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "console/arrangement.hpp"
#include "console/console_services.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/random_numbers.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text_memory.hpp"
#include "platform/platform.hpp"

namespace zobrilla {

// What a run is built with besides the platform: the program's own choices, which a test
// may make otherwise.
struct ServiceChoices {
  // Keys that stand in for those of standard input (a test's typed keys).  None: the
  // terminal's keyboard or the redirected standard input, as the console flags say.
  Keyboard* keys = nullptr;
  std::uint32_t random_state = RandomNumbers::start_state;
  std::size_t answer_space = unlimited_answer_space;
};

// Every object of one run of the console services, built over the platform in the order of
// the start-up: the one place where they are made and wired, for the program, the tests and
// the fuzz targets alike.
class ServiceStack {
 public:
  enum class StartUp { ready, console_not_ready, out_of_memory };

  explicit ServiceStack(Platform& platform, ServiceChoices choices = {});
  // The device-failure handling refers to the stack, and goes with it.
  ~ServiceStack();
  ServiceStack(const ServiceStack&) = delete;
  ServiceStack& operator=(const ServiceStack&) = delete;

  // The start-up, in this order: the console (the screen state from the display, the
  // output, the ends and the device-failure handling), the memory check for texts (asking
  // `memory`), the arrangement with the keys (the break checking switched off), and the
  // dialogue's state.  It stops at the first step that fails; the break checking is then as
  // it was found.
  StartUp start_up(TextMemory& memory = heap_memory());

  // The parts, once the start-up is ready.
  Platform& platform() { return platform_; }
  Arrangement arrangement() const { return arrangement_; }
  const ScreenState& state() const;
  ScreenOutput& screen();
  ProgramEnds& ends();
  Keyboard& keyboard();
  LineEditor& line_editor();
  LineInput& line_input();
  RandomNumbers& random();
  ConsoleServices& services();

 private:
  struct Console;
  struct Input;
  struct DialogueState;

  bool make_console_ready();
  bool make_dialogue_ready();
  ByteSource* keys_source();

  Platform& platform_;
  ServiceChoices choices_;
  Arrangement arrangement_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<ByteSource> followed_input_;
  std::unique_ptr<Keyboard> own_keyboard_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<DialogueState> dialogue_;
};

}  // namespace zobrilla
