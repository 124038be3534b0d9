/*
 * The component's side of its life in a scene: guarded hook calls, the enabled flag and the
 * routines it owns. Scene and context are reached through the owner, while routines run in the
 * context's scheduler and are only tracked here so they can be stopped together.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace zindelo {

// Stops the routines so that none outlives the component it belongs to.
Component::~Component() {
  stopAllRoutines();
}

Transform& Component::transform() const {
  return owner_->transform();
}

Scene* Component::scene() const {
  return owner_ ? owner_->scene() : nullptr;
}

EngineContext& Component::context() const {
  return scene()->context();
}

void Component::runHook(Hook hook, const char* hookName) {
  try {
    (this->*hook)();
  } catch (const std::exception& e) {
    Log::error(typeName() + " on '" + owner_->path() + "' failed in " + hookName + ": " + e.what());
  } catch (...) {
    Log::error(typeName() + " on '" + owner_->path() + "' failed in " + hookName +
               ": an unknown error");
  }
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag is stored.
  if (owner_) owner_->refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

const std::string& Component::typeName() const {
  return Registry::instance().nameOf(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!scene() || !scene()->live() || !owner_->activeInHierarchy()) {
    Log::warning("Routine not started: scene object '" + owner_->path() + "' is inactive");
    return {};
  }
  // Finished entries are pruned only here, which keeps the list from growing with every start.
  std::erase_if(routines_, [](auto& r) { return r->done || r->stopped; });
  RoutineHandle handle = context().routines().start(std::move(routine), this);
  // A routine that ended before its first wait needs no tracking.
  if (!handle.done()) routines_.push_back(handle.state());
  return handle;
}

void Component::stopAllRoutines() {
  // The list is emptied before the first stop, so a change to routines_ during the loop cannot
  // invalidate it.
  for (auto& routine : std::exchange(routines_, {})) routine->scheduler->stop(routine);
}

}  // namespace zindelo
