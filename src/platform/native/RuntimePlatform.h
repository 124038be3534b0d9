#pragma once
// The platforms the app tells apart, by name ("LinuxDesktop", "Android",
// "IPhone") in scene files, scripts and the dump.

#include <utility>
#include <vector>

namespace zindelo {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

const std::vector<std::pair<const char*, RuntimePlatform>>& enumEntries(RuntimePlatform);

}  // namespace zindelo
