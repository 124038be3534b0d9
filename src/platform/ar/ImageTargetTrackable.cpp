#include "platform/ar/ImageTargetTrackable.h"

#include <algorithm>

#include "platform/ar/ArTrackerService.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"

namespace zindelo {

namespace {

template <class Entry>
bool alive(const Entry& r) {
  if (!r.tracksLiveness) return true;
  auto token = r.liveness.lock();
  return token && token->target;
}

}  // namespace

ZINDELO_REGISTER(ImageTargetTrackable) {
  r.field("targetName", &ImageTargetTrackable::targetName)
      .field("followTarget", &ImageTargetTrackable::followTarget);
}

void ImageTargetTrackable::registerTrackableEventHandler(TrackableStatusHandler& handler) {
  auto same = [&](const Registered& r) { return r.handler == &handler; };
  if (std::any_of(handlers_.begin(), handlers_.end(), same)) return;
  const auto* object = dynamic_cast<const Object*>(&handler);
  handlers_.push_back(
      {&handler,
       object ? std::weak_ptr<ObjectToken>(object->token()) : std::weak_ptr<ObjectToken>(),
       object != nullptr});
}

void ImageTargetTrackable::unregisterTrackableEventHandler(TrackableStatusHandler& handler) {
  std::erase_if(handlers_, [&](const Registered& r) { return r.handler == &handler; });
}

void ImageTargetTrackable::start() {
  auto* tracker = context().service<ArTrackerService>();
  if (!tracker) return;
  tracker->statusChanged(targetName).add(this, [this](TrackableStatus, TrackableStatus next) {
    changeStatus(next);
  });
  // A target already in view when this starts is reported as found.
  changeStatus(tracker->status(targetName));
}

void ImageTargetTrackable::tick() {
  if (followTarget && status_ == TrackableStatus::Tracked) placeAtPose();
}

void ImageTargetTrackable::changeStatus(TrackableStatus next) {
  if (next == status_) return;
  const auto previous = std::exchange(status_, next);
  std::erase_if(handlers_, [](const Registered& r) { return !alive(r); });
  // A snapshot: a handler may register or unregister others, or destroy them.
  const auto snapshot = handlers_;
  for (const auto& r : snapshot) {
    if (alive(r)) r.handler->OnTrackableStateChanged(previous, next);
  }
  if (followTarget && next == TrackableStatus::Tracked) placeAtPose();
}

void ImageTargetTrackable::placeAtPose() {
  auto* tracker = context().service<ArTrackerService>();
  const ActiveTrackable* found = tracker ? tracker->find(targetName) : nullptr;
  if (!found) return;
  // The tracker's frames are right-handed, its camera looking down -z and the target's z out of its
  // face; the scene's cameras look along +z. Mirroring both frames in z turns the pose into the
  // scene's and keeps it a rotation, not a reflection: the content's -z, the side a quad shows,
  // faces the camera.
  const glm::vec3& p = found->position;
  const glm::quat& q = found->rotation;
  transform().setLocalPosition({p.x, p.y, -p.z});
  transform().setLocalRotation(glm::quat(q.w, -q.x, -q.y, q.z));
}

}  // namespace zindelo
