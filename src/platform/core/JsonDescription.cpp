#include "platform/core/JsonDescription.h"

namespace zindelo {

namespace {

constexpr std::string_view kCutMark = "...";

// The longest prefix of `text` of at most `length` bytes that ends between characters.
std::string_view utf8Prefix(std::string_view text, std::size_t length) {
  if (length >= text.size()) return text;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return text.substr(0, length);
}

// Writes compact JSON until the text is longer than can be shown. Arrays and
// objects write their bracket before they descend, so the recursion stops
// within kMaxDescriptionLength levels whatever the nesting, and long lists
// and strings are only read as far as they show.
class Describer {
 public:
  std::string text;

  void write(const Json& value) {
    if (full()) return;
    if (value.is_array()) {
      text += '[';
      bool first = true;
      for (const Json& item : value) {
        if (full()) return;
        if (!first) text += ',';
        first = false;
        write(item);
      }
      text += ']';
    } else if (value.is_object()) {
      text += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (full()) return;
        if (!first) text += ',';
        first = false;
        writeString(key);
        text += ':';
        write(item);
      }
      text += '}';
    } else if (value.is_string()) {
      writeString(value.get_ref<const std::string&>());
    } else {
      text += value.dump();  // a number, true, false or null: a few bytes
    }
  }

 private:
  bool full() const { return text.size() > kMaxDescriptionLength; }

  void writeString(const std::string& string) {
    // Strings built in code may hold bytes that are not UTF-8; dump() would throw on them.
    Json shown = std::string(utf8Prefix(string, kMaxDescriptionLength + 1));
    text += shown.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
};

}  // namespace

std::string describeJson(const Json& value) {
  Describer describer;
  describer.write(value);
  return clipText(describer.text, kMaxDescriptionLength);
}

std::string quotedName(std::string_view text) {
  return "'" + clipText(text, kMaxDescriptionLength) + "'";
}

std::string clipText(std::string_view text, std::size_t maxLength) {
  if (text.size() <= maxLength) return std::string(text);
  std::size_t kept = maxLength > kCutMark.size() ? maxLength - kCutMark.size() : 0;
  return std::string(utf8Prefix(text, kept)) + std::string(kCutMark);
}

}  // namespace zindelo
