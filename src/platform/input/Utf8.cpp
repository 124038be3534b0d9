/*
 * Finds character boundaries in UTF-8 by telling continuation bytes, whose top two bits are 10,
 * from all others.
 */
#include "platform/input/Utf8.h"

namespace zindelo {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t characterBytes(const std::string& text, std::size_t at) {
  // Starts one past `at`, so the result is at least 1 and a loop stepping by it moves on.
  std::size_t end = at + 1;
  while (end < text.size() && isContinuationByte(text[end])) ++end;
  return end - at;
}

void dropLastCharacter(std::string& text) {
  while (!text.empty() && isContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) {
    if (!isContinuationByte(byte)) ++count;
  }
  return count;
}

}  // namespace zindelo
