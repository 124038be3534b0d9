#pragma once
// The runtime permissions the app declares, by their Android names. Callers
// pass these rather than spelling the names again: a name not listed here is
// refused by every backend (PermissionNameCheck), as a platform refuses a
// permission the app never declared. A permission the app comes to need is
// added here.

#include <array>
#include <string_view>

namespace zindelo::permissions {

inline constexpr std::string_view kCamera = "android.permission.CAMERA";
inline constexpr std::string_view kWriteExternalStorage =
    "android.permission.WRITE_EXTERNAL_STORAGE";

inline constexpr std::array kDeclared{kCamera, kWriteExternalStorage};

}  // namespace zindelo::permissions
