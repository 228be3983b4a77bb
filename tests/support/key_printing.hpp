#pragma once
#include <ostream>

#include "console/keys.hpp"

namespace zobrilla {

// Keys as test failures show them.
inline void PrintTo(const Key& key, std::ostream* out) {
  *out << "Key{" << static_cast<int>(key.name) << ", " << static_cast<int>(key.code) << "}";
}

}  // namespace zobrilla
