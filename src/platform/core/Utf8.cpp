/*
 * Decodes UTF-8 into code points and finds character edges for editing. decode checks each byte
 * against the range its lead byte allows, while the editing helpers look only at a byte's top two
 * bits. On ill-formed text the two can therefore disagree: a stray continuation byte decodes to
 * one U+FFFD but adds nothing to characterCount.
 */
#include "platform/core/Utf8.h"

#include <cstdint>

namespace zindelo {

std::u32string Utf8::decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The allowed range of the second byte excludes overlong forms, surrogates and values past
    // U+10FFFF (the well-formed table of the Unicode standard, chapter 3).
    int length = 0;
    char32_t value = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    int read = 1;
    // E2 82 AC grows value from 0x2 to 0x82 to 0x20AC. E2 82 41 breaks at 41 with read at 2,
    // giving one U+FFFD, and decoding resumes at 41.
    for (; read < length && next < n; ++read, ++next) {
      const auto byte = static_cast<std::uint8_t>(text[next]);
      if (byte < low || byte > high) break;
      value = (value << 6) | (byte & 0x3Fu);
      // Only the second byte has a narrowed range.
      low = 0x80;
      high = 0xBF;
    }
    out.push_back(read == length ? value : kReplacement);
    i = next;
  }
  return out;
}

bool Utf8::isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t Utf8::characterBytes(const std::string& text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && isContinuationByte(text[end])) ++end;
  return end - at;
}

// Continuation bytes go first, then the byte before them, their lead.
void Utf8::dropLastCharacter(std::string& text) {
  while (!text.empty() && isContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::size_t Utf8::characterCount(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) {
    if (!isContinuationByte(byte)) ++count;
  }
  return count;
}

}  // namespace zindelo
