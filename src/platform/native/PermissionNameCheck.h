#pragma once
// Tells the permissions the app declares (Permissions.h) from any other name:
// a typo, the empty name, a permission nobody declared. Every backend refuses
// those. The first use of each such name writes one warning line; later uses
// stay quiet, so a routine that polls a misspelt name does not flood the log.

#include <set>
#include <string>
#include <string_view>

namespace zindelo {

class PermissionNameCheck {
 public:
  // True for a declared name.
  bool accepts(std::string_view name) const;

 private:
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace zindelo
