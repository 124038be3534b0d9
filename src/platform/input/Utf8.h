#pragma once
// Small UTF-8 helpers for typed text.

#include <string>

namespace zindelo {

// A byte that continues a multi-byte character (not the start of one).
bool isContinuationByte(char byte);
// The bytes of the character starting at `at`: its lead byte and the continuation bytes after it.
std::size_t characterBytes(const std::string& text, std::size_t at);
// Drops the last whole character (all bytes of a multi-byte one); nothing when empty.
void dropLastCharacter(std::string& text);
// The number of characters (code points), not bytes.
std::size_t characterCount(const std::string& text);

}  // namespace zindelo
