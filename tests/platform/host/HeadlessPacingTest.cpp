// The headless host paces its frames: without it, Mesa's llvmpipe queues
// frame after frame of the UI widget scene (nothing offscreen flushes or
// waits) and the process grows by about 0.25 MB a frame, 1.7 GB within 2.5 s.
// Paced, the resident memory after warming up stays where it was.
// (bench/HeadlessSoakBench runs 6,000 frames of both demo scenes.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/host/HeadlessHost.h"

namespace zindelo {
namespace {

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

TEST(HeadlessPacingTest, TheWidgetSceneRunsInBoundedMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: resident size tells "
                  "nothing about frames in flight here";
#endif
  Log::setEcho(false);
  HeadlessHost host{HostSettings{}};
  if (!host.rendering()) GTEST_SKIP() << "no GL context";
  host.engine().attachDeviceCamera(CameraSetting::parse("test")->createService());
  host.engine().scenes().load("ui_widgets");
  for (int i = 0; i < 150; ++i) host.runFrame();
  const double warm = residentMegabytes();
  for (int i = 0; i < 600; ++i) host.runFrame();
  const double grown = residentMegabytes() - warm;
  // Unpaced, 600 frames queue well over 100 MB.
  EXPECT_LT(grown, 24.0) << "from " << warm << " MB";
  Log::setEcho(true);
}

}  // namespace
}  // namespace zindelo
