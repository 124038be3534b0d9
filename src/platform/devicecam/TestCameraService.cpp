/*
 * Plays the part of a camera service with generated pictures. The device list and the permission
 * setting sit in one shared state, which is also handed to each source made here.
 */
#include "platform/devicecam/TestCameraService.h"

namespace zindelo {

std::vector<CameraDevice> TestCameraService::builtInDevices() {
  return {{kFrontName, true}, {kBackName, false}};
}

TestCameraService::TestCameraService() : TestCameraService(builtInDevices()) {}

TestCameraService::TestCameraService(std::vector<CameraDevice> devices)
    : state_(std::make_shared<TestCameraState>(TestCameraState{std::move(devices), true})) {}

std::vector<CameraDevice> TestCameraService::devices() const {
  return state_->devices;
}

std::shared_ptr<AuthorizationRequest> TestCameraService::requestAuthorization() {
  auto request = std::make_shared<AuthorizationRequest>();
  // The list shares ownership, so the request lives until the next poll() even if the caller drops
  // it.
  pending_.push_back(request);
  return request;
}

void TestCameraService::setDevices(std::vector<CameraDevice> devices) {
  state_->devices = std::move(devices);
}

void TestCameraService::setGrantsAuthorization(bool grants) {
  state_->grantsAuthorization = grants;
}

std::unique_ptr<FrameSource> TestCameraService::makeSource(const std::string& deviceName,
                                                           const FeedRequest& request) {
  return std::make_unique<TestPatternSource>(state_, deviceName, request);
}

void TestCameraService::poll(const FrameTime&) {
  for (auto& request : pending_) {
    // The setting at this moment counts, not the one when the request was made. With nothing
    // pending authorized_ stays as it was, so changing the setting alone does not alter
    // hasAuthorization().
    request->answer(state_->grantsAuthorization);
    authorized_ = state_->grantsAuthorization;
  }
  pending_.clear();
}

}  // namespace zindelo
