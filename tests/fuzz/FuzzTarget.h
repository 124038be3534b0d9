#pragma once
// A fuzz target: one function that feeds bytes to a parser of outside input.
// ZINDELO_FUZZ_TARGET(Name) { ... } defines it and files it under its name,
// so the normal test build runs every committed finding through the same
// function (FuzzFindingsTest); in a fuzz executable (ZINDELO_FUZZ_MAIN) it
// is also libFuzzer's entry point.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace zindelo::fuzz {

using Target = std::function<void(std::span<const std::uint8_t> bytes)>;

inline std::map<std::string, Target>& targets() {
  static std::map<std::string, Target> all;
  return all;
}

inline bool fileTarget(const std::string& name, Target target) {
  targets()[name] = std::move(target);
  return true;
}

void quietLog();

inline std::string_view text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A folder of this process's own under the temporary folder, made empty for
// each input, for parsers that read files: an asset root, a dataset folder.
class Scratch {
 public:
  explicit Scratch(std::string_view label);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Empties the folder; returns it.
  const std::filesystem::path& fresh();
  // Writes `bytes` to `relative` (folders made as needed); returns its path.
  std::filesystem::path write(const std::filesystem::path& relative,
                              std::span<const std::uint8_t> bytes) const;
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zindelo::fuzz

#define ZINDELO_FUZZ_CONCAT_(a, b) a##b
#define ZINDELO_FUZZ_CONCAT(a, b) ZINDELO_FUZZ_CONCAT_(a, b)

#ifdef ZINDELO_FUZZ_MAIN
// The log's stderr echo is off: a parser's reasons for refusing would drown libFuzzer's output.
#define ZINDELO_FUZZ_ENTRY(name)                                                      \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
    zindelo::fuzz::quietLog();                                                        \
    return 0;                                                                         \
  }                                                                                   \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    ZINDELO_FUZZ_CONCAT(fuzz, name)(std::span<const std::uint8_t>(data, size));       \
    return 0;                                                                         \
  }
#else
#define ZINDELO_FUZZ_ENTRY(name)
#endif

#define ZINDELO_FUZZ_TARGET(name)                                                   \
  static void ZINDELO_FUZZ_CONCAT(fuzz, name)(std::span<const std::uint8_t> bytes); \
  [[maybe_unused]] static const bool ZINDELO_FUZZ_CONCAT(filed, name) =             \
      zindelo::fuzz::fileTarget(#name, ZINDELO_FUZZ_CONCAT(fuzz, name));            \
  ZINDELO_FUZZ_ENTRY(name)                                                          \
  static void ZINDELO_FUZZ_CONCAT(fuzz, name)(std::span<const std::uint8_t> bytes)
