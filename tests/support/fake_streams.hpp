#pragma once
#include <algorithm>
#include <chrono>
#include <deque>
#include <span>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/break_checking.hpp"
#include "platform/byte_streams.hpp"
#include "platform/clock.hpp"

namespace zobrilla::testing {

// Collects every byte written; can be told to fail like a faulty device.
class ByteBufferSink final : public ByteSink {
 public:
  std::optional<DeviceFault> write(std::string_view bytes) override {
    ++write_count;
    if (fault) return fault;
    bytes_.append(bytes);
    return std::nullopt;
  }
  const std::string& bytes() const { return bytes_; }

  std::optional<DeviceFault> fault;
  int write_count = 0;

 private:
  std::string bytes_;
};

// Bytes handed out in the chunks a test scripts, then the end (or a fault).
class ScriptedSource final : public ByteSource {
 public:
  explicit ScriptedSource(std::string bytes = {}, std::size_t chunk = 64 * 1024) : bytes_(std::move(bytes)), chunk_(chunk) {}

  ReadOutcome read(std::span<unsigned char> into) override {
    ++read_count;
    if (position_ >= bytes_.size()) {
      if (fault_at_end) return {ReadOutcome::Kind::fault, 0, *fault_at_end};
      return {ReadOutcome::Kind::end};
    }
    const std::size_t count = std::min({into.size(), chunk_, bytes_.size() - position_});
    std::copy_n(bytes_.begin() + static_cast<long>(position_), count, into.begin());
    position_ += count;
    return {ReadOutcome::Kind::data, count};
  }
  bool readable_within(std::chrono::milliseconds) override { return position_ < bytes_.size(); }
  void discard_typed_ahead() override {
    ++discard_count;
    if (discard_drops_bytes) position_ = bytes_.size();
  }
  void unread(std::size_t untaken) override { unread_bytes = untaken; }

  // The offset a regular file would be left at after unread.
  std::size_t offset_after_unread() const { return position_ - unread_bytes; }

  std::optional<DeviceFault> fault_at_end;
  bool discard_drops_bytes = false;
  int read_count = 0;
  int discard_count = 0;
  std::size_t unread_bytes = 0;

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(TimeOfDay time = {}) : time(time) {}
  TimeOfDay time_of_day() override { return time; }
  std::chrono::milliseconds steady_time() override { return std::chrono::milliseconds{0}; }
  void pause(std::chrono::milliseconds length) override { paused.push_back(length); }

  TimeOfDay time;
  std::vector<std::chrono::milliseconds> paused;
};

class FakeBreakChecking final : public BreakChecking {
 public:
  void switch_off() override { ++switched_off; }
  void restore() override { ++restored; }
  bool take_break() override {
    ++looks;
    return std::exchange(pending_break, false);
  }

  int switched_off = 0;
  int looks = 0;
  int restored = 0;
  bool pending_break = false;
};

// Reads in the sizes a test gives, each from the next place of the input; a break raised by
// the terminal can come with one of them.  Then the end.
class ChunkedSource final : public ByteSource {
 public:
  ChunkedSource(std::string bytes, std::vector<std::size_t> chunks, FakeBreakChecking& breaks,
                std::optional<std::size_t> break_at_read = std::nullopt)
      : bytes_(std::move(bytes)), chunks_(std::move(chunks)), breaks_(breaks), break_at_read_(break_at_read) {}

  ReadOutcome read(std::span<unsigned char> into) override {
    if (reads_++ == break_at_read_) breaks_.pending_break = true;
    if (position_ == bytes_.size()) return {ReadOutcome::Kind::end};
    const std::size_t wanted = next_chunk_ < chunks_.size() ? chunks_[next_chunk_++] : bytes_.size();
    const std::size_t count = std::min({into.size(), wanted, bytes_.size() - position_});
    std::copy_n(bytes_.begin() + static_cast<long>(position_), count, into.begin());
    position_ += count;
    return {ReadOutcome::Kind::data, count};
  }
  bool readable_within(std::chrono::milliseconds) override { return position_ < bytes_.size(); }
  void discard_typed_ahead() override {}
  void unread(std::size_t untaken) override { position_ -= untaken; }

  // Where a regular file would be left: just after the last key taken.
  std::size_t offset() const { return position_; }

 private:
  std::string bytes_;
  std::vector<std::size_t> chunks_;
  FakeBreakChecking& breaks_;
  std::optional<std::size_t> break_at_read_;
  std::size_t next_chunk_ = 0;
  std::size_t reads_ = 0;
  std::size_t position_ = 0;
};

// A source whose reads bring what a test lines up, with the break the terminal's
// interrupt raised along the way.
struct Read {
  ReadOutcome::Kind kind;
  std::string bytes;
  bool raises_break = false;
};

class LinedUpSource final : public ByteSource {
 public:
  LinedUpSource(std::deque<Read> reads, FakeBreakChecking& breaks) : reads_(std::move(reads)), breaks_(breaks) {}

  ReadOutcome read(std::span<unsigned char> into) override {
    if (reads_.empty()) return {ReadOutcome::Kind::end};
    const Read next = reads_.front();
    reads_.pop_front();
    if (next.raises_break) breaks_.pending_break = true;
    std::copy(next.bytes.begin(), next.bytes.end(), into.begin());
    return {next.kind, next.bytes.size()};
  }
  bool readable_within(std::chrono::milliseconds) override { return false; }
  void discard_typed_ahead() override {}
  void unread(std::size_t untaken) override { unread_bytes = untaken; }

  std::size_t unread_bytes = 0;

 private:
  std::deque<Read> reads_;
  FakeBreakChecking& breaks_;
};

}  // namespace zobrilla::testing
