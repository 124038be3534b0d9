/*
 * Turns a window place into JSON text and back, and carries it through one file between sessions.
 * On the way in, recall reads the file under a size cap and hands the text to parse, which checks
 * the type and range of the numbers before a place is built from them. On the way out, remember
 * writes what format produces. Failures travel as Result values up to recall and remember, which
 * end them in a log line, so a caller gets a place or nothing and has no error to handle.
 */
#include "platform/host/WindowMemory.h"

#include <cstdint>
#include <system_error>

#include "platform/core/Json.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

// The integer under `key`, when it is one from `lowest` to `highest`; a float, a string or a
// number out of range is refused.
Result<int> boundedInteger(const Json& object, const char* key, int lowest, int highest,
                           const std::string& label) {
  // Built up front because the three checks below all refuse with the same words.
  const std::string refusal = label + ": '" + key + "' is not an integer from " +
                              std::to_string(lowest) + " to " + std::to_string(highest);
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return Failure{refusal};
  // An unsigned value past int64's range would wrap on the signed read.
  if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(highest)) {
    return Failure{refusal};
  }
  const std::int64_t value = found->get<std::int64_t>();
  // Compared in 64 bits, before the narrowing: 4294967297 cast to int first could turn into 1 and
  // pass as a width.
  if (value < lowest || value > highest) return Failure{refusal};
  return static_cast<int>(value);
}

}  // namespace

Result<WindowPlace> WindowMemory::parse(std::string_view text, const std::string& label) {
  Result<Json> json = JsonFile::parse(text, label);
  if (!json) return Failure{json.error()};
  if (!json->is_object() || !json->contains("frame") || !(*json)["frame"].is_object()) {
    return Failure{label + ": not an object with a \"frame\" object"};
  }
  const Json& frame = (*json)["frame"];
  const int reach = kMaxCoordinate;
  // The order matters: the place below is built by index, 0 to 3 for the inside rectangle and 4 to
  // 7 for the frame. Positions may be negative, since a display can lie left of or above the
  // desktop's origin, while a width or height of 0 is refused.
  Result<int> values[] = {
      boundedInteger(*json, "x", -reach, reach, label),
      boundedInteger(*json, "y", -reach, reach, label),
      boundedInteger(*json, "width", 1, reach, label),
      boundedInteger(*json, "height", 1, reach, label),
      boundedInteger(frame, "top", 0, kMaxFrameBorder, label),
      boundedInteger(frame, "left", 0, kMaxFrameBorder, label),
      boundedInteger(frame, "bottom", 0, kMaxFrameBorder, label),
      boundedInteger(frame, "right", 0, kMaxFrameBorder, label),
  };
  // All eight have been read by now; the first refusal in array order is the one reported.
  for (const Result<int>& value : values) {
    if (!value) return Failure{value.error()};
  }
  return WindowPlace{{{*values[0], *values[1]}, {*values[2], *values[3]}},
                     {*values[4], *values[5], *values[6], *values[7]}};
}

std::string WindowMemory::format(const WindowPlace& place) {
  Json json = {{"x", place.inside.position.x},
               {"y", place.inside.position.y},
               {"width", place.inside.size.x},
               {"height", place.inside.size.y},
               {"frame",
                {{"top", place.frame.top},
                 {"left", place.frame.left},
                 {"bottom", place.frame.bottom},
                 {"right", place.frame.right}}}};
  return json.dump(2) + "\n";
}

std::optional<WindowPlace> WindowMemory::recall() const {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // the read instead of passing for a first run.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ignored))) {
    Log::info("No window place remembered yet: " + file_.string());
    return std::nullopt;
  }
  Result<FileSystem::Bytes> bytes = FileSystem::readSmallFile(file_, kMaxFileBytes);
  // A failed read is put into the same Result as a failed parse, so one warning below covers both.
  Result<WindowPlace> place =
      bytes ? parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                    file_.string())
            : Result<WindowPlace>(Failure{bytes.error()});
  if (!place) {
    Log::warning("Window place not restored: " + place.error());
    return std::nullopt;
  }
  return *place;
}

void WindowMemory::remember(const WindowPlace& place) const {
  const std::string text = format(place);
  Result<void> written = FileSystem::createDirectories(file_.parent_path());
  // The write is tried only once the folder is there; otherwise `written` still holds the folder's
  // failure for the warning.
  if (written) {
    written = FileSystem::writeAllBytes(
        file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  if (!written) Log::warning("Window place not remembered: " + written.error());
}

}  // namespace zindelo
