/*
 * Both calls only log and report success; a failure would make ShareSheet remove the shared file.
 */
#include "platform/native/UnstartedImageApps.h"

#include "platform/core/Log.h"

namespace zindelo {

Result<void> UnstartedImageApps::open(const std::string& appId, const std::filesystem::path& file) {
  Log::info("share: " + appId + " is not started on " + file.string() + " in this run");
  return {};
}

Result<void> UnstartedImageApps::showFolder(const std::filesystem::path& folder) {
  Log::info("share: the folder " + folder.string() + " is not shown in this run");
  return {};
}

}  // namespace zindelo
