#pragma once
// UTF-8 text (scene files, typed text): decoding to code points for layout,
// and the byte-level steps that editing typed text needs.

#include <cstddef>
#include <string>
#include <string_view>

namespace zindelo {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // Each maximal ill-formed sequence (stray continuation byte, truncated or
  // overlong form, surrogate, value past U+10FFFF) becomes one U+FFFD, so
  // text from anywhere can be shown and nothing after a bad byte is lost.
  static std::u32string decode(std::string_view text);

  // A byte that continues a multi-byte character (not the start of one).
  static bool isContinuationByte(char byte);
  // The bytes of the character starting at `at`: its lead byte and the continuation bytes after it.
  static std::size_t characterBytes(const std::string& text, std::size_t at);
  // Drops the last whole character (all bytes of a multi-byte one); nothing when empty.
  static void dropLastCharacter(std::string& text);
  // The number of characters (code points), not bytes.
  static std::size_t characterCount(const std::string& text);
};

}  // namespace zindelo
