#pragma once
// Random redirected inputs for the whole program: turns of answers, most of them the ones
// that keep the run going, between lines of any kind of key.  The same seed gives the same
// bytes, so that a failing stream can be made again.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zobrilla::testing {

class RandomKeyStreams {
 public:
  explicit RandomKeyStreams(std::uint32_t seed) : random_(seed) {}

  // Turns until the stream ends: in the middle of a line, after a whole one, after a closing
  // answer other than "restart", or at a break byte.
  std::string next_stream() {
    std::string stream;
    const int turns = between(0, 6);
    for (int turn = 0; turn < turns; ++turn) {
      while (chance(30)) stream += any_line();
      stream += "go" + line_end();
      stream += chance(85) ? "restart" + line_end() : any_line();
    }
    switch (between(0, 3)) {
      case 0: break;                                          // the input ends after a line
      case 1: stream += any_keys(between(0, 40)); break;      // ... or in the middle of one
      case 2: stream += any_keys(between(0, 8)) + "\x03"; break;  // a break, and keys after it
      case 3: stream += "exit" + line_end() + any_keys(between(0, 20)); break;  // read ahead, not taken
    }
    return stream;
  }

  // Sizes of the reads that hand the stream over, from one byte up.
  std::vector<std::size_t> chunk_sizes(std::size_t total, std::size_t largest) {
    std::vector<std::size_t> sizes;
    for (std::size_t given = 0; given < total;) {
      sizes.push_back(std::min(total - given, static_cast<std::size_t>(between(1, static_cast<int>(largest)))));
      given += sizes.back();
    }
    return sizes;
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  std::string line_end() { return chance(50) ? "\r" : "\r\n"; }

  // A line of random length (past the 255 limit now and then), of printable bytes mostly,
  // and now and then of letters alone around the limit.
  std::string any_line() {
    if (chance(5)) return std::string(static_cast<std::size_t>(between(253, 258)), static_cast<char>(between('a', 'z'))) + line_end();
    const int length = chance(10) ? between(240, 300) : between(0, 24);
    return any_keys(length) + line_end();
  }

  std::string any_keys(int count) {
    std::string keys;
    for (int key = 0; key < count; ++key) keys += any_key();
    return keys;
  }

  // Characters of every kind, the grammar's blanks, quotes and commas, and the editing keys
  // (every control code but the break and Enter: those end lines and runs above).
  char any_key() {
    static constexpr char grammar[] = {' ', ' ', '"', ',', '\t'};
    static constexpr char editing[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 20, 21, 27, 28, 29, 30, 31};
    const int kind = between(1, 100);
    if (kind <= 60) return static_cast<char>(between('a', 'z'));
    if (kind <= 70) return grammar[between(0, sizeof grammar - 1)];
    if (kind <= 80) return static_cast<char>(between(0x7F, 0xFF));
    return editing[between(0, sizeof editing - 1)];
  }

  std::mt19937 random_;
};

}  // namespace zobrilla::testing
