#pragma once
// The folder of the image-target dataset, the same under the streaming assets
// (inside a split package's expansion file) and under the persistent data
// folder, where the start-up loader copies it and the tracker reads it.

#include <string_view>

namespace zindelo {

inline constexpr std::string_view kDatasetFolder = "ZindeloAR";

}  // namespace zindelo
