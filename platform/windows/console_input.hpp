// Where the console's input events come from: the console itself, or a test's list of them.
#pragma once
#include <windows.h>

namespace zobrilla {

class ConsoleInput {
 public:
  enum class Take { event, none, fault };

  virtual ~ConsoleInput() = default;
  // The next event when one is waiting, without a wait.
  virtual Take take(INPUT_RECORD& record) = 0;
  // Until an event comes, or `break_event` (if any) is set.  False when the console cannot be
  // waited for.
  virtual bool wait(HANDLE break_event) = 0;
  // Drops every event waiting.
  virtual void discard() = 0;
};

// The input events of the console behind a handle.
class ConsoleInputHandle final : public ConsoleInput {
 public:
  explicit ConsoleInputHandle(HANDLE input) : input_(input) {}
  Take take(INPUT_RECORD& record) override;
  bool wait(HANDLE break_event) override;
  void discard() override { ::FlushConsoleInputBuffer(input_); }

 private:
  HANDLE input_;
};

}  // namespace zobrilla
