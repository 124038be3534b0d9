#pragma once
// Small UTF-8 helpers for typed text.

#include <string>

namespace zindelo {

// Drops the last whole character (all bytes of a multi-byte one); nothing when empty.
void dropLastCharacter(std::string& text);
// The number of characters (code points), not bytes.
std::size_t characterCount(const std::string& text);

}  // namespace zindelo
