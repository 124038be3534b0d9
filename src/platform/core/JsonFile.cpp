#include "platform/core/JsonFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/JsonDescription.h"

// A value refused half-way is freed by its destructor, which must not recurse.
static_assert(NLOHMANN_JSON_VERSION_MAJOR > 3 ||
                  (NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR >= 11),
              "nlohmann::json frees nested values without recursion from 3.11 on");

namespace zindelo {

namespace {

// Long enough for the library's reasons; a reason may quote a whole token (a long number).
constexpr std::size_t kMaxReasonLength = 200;

// Thrown by the parse callback to stop at the first array or object too deep.
struct TooDeep {};

// The library's reason without its "[json.exception.parse_error.101] " prefix.
std::string reasonOf(const Json::exception& error) {
  std::string_view what = error.what();
  if (auto end = what.find("] "); what.starts_with('[') && end != std::string_view::npos) {
    what.remove_prefix(end + 2);
  }
  return clipText(what, kMaxReasonLength);
}

}  // namespace

Result<Json> JsonFile::read(const std::filesystem::path& file) {
  std::error_code ignored;
  // Only a regular file: a folder opens as a stream on Linux and reads as empty, and opening a
  // pipe with no writer would wait for ever.
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, ignored)) in.open(file, std::ios::binary);
  if (!in.is_open()) return Failure{file.string() + ": cannot be read"};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Failure{file.string() + ": cannot be read"};
  return parse(text, file.string());
}

Result<Json> JsonFile::parse(std::string_view text, const std::string& label) {
  // nlohmann's parser keeps its own stack of open values (it does not
  // recurse), and `depth` is the number of values enclosing the one that
  // starts: the outermost array or object opens at 0.
  auto refuseDeepNesting = [](int depth, Json::parse_event_t event, Json&) {
    bool opens =
        event == Json::parse_event_t::array_start || event == Json::parse_event_t::object_start;
    if (opens && depth >= kMaxDepth) throw TooDeep{};
    return true;
  };
  std::string invalid = label + ": not valid JSON: ";
  try {
    return Json::parse(text, refuseDeepNesting);
  } catch (const TooDeep&) {
    return Failure{invalid + "arrays and objects nested deeper than " + std::to_string(kMaxDepth) +
                   " levels"};
  } catch (const Json::exception& e) {
    // A syntax error, or out_of_range for a number beyond a double's range (1e400).
    return Failure{invalid + reasonOf(e)};
  }
}

}  // namespace zindelo
