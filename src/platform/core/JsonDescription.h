#pragma once
// How error messages show a value that came from outside: compact JSON cut
// to a short text, however long or deeply nested the value is, so a hostile
// value can neither flood a message nor exhaust the stack while it is
// written. Every message that quotes a value uses describeJson, never dump().

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace zindelo {

inline constexpr std::size_t kMaxDescriptionLength = 80;

// `value` as compact JSON ([1,"a"]), at most kMaxDescriptionLength bytes; a
// cut text ends in "...". Only what shows is visited: long arrays and strings
// are read as far as the limit, and nesting as deep as the limit (a value
// built in code may be nested deeper than any file is let to be).
std::string describeJson(const Json& value);

// `text` in single quotes, cut as clipText cuts it to kMaxDescriptionLength: how every message
// names a value that came from outside (an asset, object or component name, a path).
std::string quotedName(std::string_view text);

// `text` cut at a UTF-8 character boundary to at most `maxLength` bytes, ending in "..." when cut.
std::string clipText(std::string_view text, std::size_t maxLength);

}  // namespace zindelo
