/*
 * Gives the fuzz targets a scratch folder and a way to silence the log's echo. The constructor
 * makes the folder, fresh() empties it between inputs, and both write() overloads end in the
 * string_view one. write() leaves other files in place, so a target whose inputs differ in file
 * names calls fresh() first.
 */
#include "fuzz/FuzzTarget.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"

namespace zindelo::fuzz {

void quietLog() {
  Log::setEcho(false);
}

Scratch::Scratch(std::string_view label) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("zindelo-fuzz-" + std::string(label) + "-XXXXXX"))
          .string();
  // mkdtemp fills in the X's in the string's own buffer, so pattern names the real folder only
  // after it succeeds.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

Scratch::~Scratch() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& Scratch::fresh() {
  for (auto& entry : std::filesystem::directory_iterator(path_))
    std::filesystem::remove_all(entry.path());
  return path_;
}

std::filesystem::path Scratch::write(const std::filesystem::path& relative,
                                     std::span<const std::uint8_t> bytes) const {
  return write(relative, text(bytes));
}

std::filesystem::path Scratch::write(const std::filesystem::path& relative,
                                     std::string_view bytes) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace zindelo::fuzz
