#pragma once
// UTF-8 text (scene files, typed text) to code points for layout.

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
};

}  // namespace zindelo
