#pragma once
#include <cstddef>
#include <cstdlib>

namespace zobrilla {

// Where the start-up takes the storage for texts from.  It says no by giving none, never by
// throwing: a run short of memory may have no room to throw in either.
class TextMemory {
 public:
  virtual ~TextMemory() = default;
  // None when there is no room.
  virtual void* take(std::size_t size) = 0;
  virtual void give_back(void* block) = 0;
};

class HeapMemory final : public TextMemory {
 public:
  void* take(std::size_t size) override { return std::malloc(size); }
  void give_back(void* block) override { std::free(block); }
};

inline TextMemory& heap_memory() {
  static HeapMemory heap;
  return heap;
}

}  // namespace zobrilla
