#include "platform/input/Utf8.h"

namespace zindelo {

namespace {
bool continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

void dropLastCharacter(std::string& text) {
  while (!text.empty() && continuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) {
    if (!continuation(byte)) ++count;
  }
  return count;
}

}  // namespace zindelo
