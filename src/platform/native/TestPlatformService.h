#pragma once
// The tests' application: it runs on whatever platform the test says, so a
// desktop run can take the phones' branches.

#include "platform/native/PlatformService.h"

namespace zindelo {

class TestPlatformService : public PlatformService {
 public:
  explicit TestPlatformService(RuntimePlatform platform) : platform_(platform) {}

  RuntimePlatform platform() const override { return platform_; }
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }

 private:
  RuntimePlatform platform_;
};

}  // namespace zindelo
