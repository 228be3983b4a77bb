// The memory the run's texts are made in, for the start-up's memory check.
#pragma once
#include <cstddef>
#include <cstdlib>

namespace zobrilla {

// The memory the run's texts are made in, as the start-up's memory check asks it.
class TextMemory {
 public:
  virtual ~TextMemory() = default;
  // Whether a block of `size` bytes can be had now.  It says no by answering, never by
  // throwing: a run short of memory may have no room to throw in either.
  virtual bool has_room_for(std::size_t size) = 0;
};

// The heap, where every text lives.
class HeapMemory final : public TextMemory {
 public:
  bool has_room_for(std::size_t size) override {
    void* block = std::malloc(size);
    std::free(block);
    return block != nullptr;
  }
};

inline TextMemory& heap_memory() {
  static HeapMemory heap;
  return heap;
}

}  // namespace zobrilla
