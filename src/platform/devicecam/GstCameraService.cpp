/*
 * Keeps a sorted, uniquely named list of cameras from GStreamer's device monitor, or a single
 * video file in their place, and turns a chosen name into a frame source. The list is built once
 * at creation and rebuilt from poll() when the monitor's bus reports a device added or removed.
 * Sources already handed out learn of a removal through a flag they share with the list entry.
 * Authorization runs on worker threads that work on their own copies of the device references, so
 * the list itself needs no lock. poll() also joins workers whose request is done, and destruction
 * waits for the rest.
 */
#include "platform/devicecam/GstCameraService.h"

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/devicecam/DeviceModeChoice.h"
#include "platform/devicecam/DeviceTraits.h"
#include "platform/devicecam/GstFrameSource.h"
#include "platform/devicecam/GstRuntime.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

// One listed camera; refresh() builds the entries anew each time and carries over only the
// presence flag.
struct Entry {
  CameraDevice info;
  std::string display;
  std::string
      identity;  // tells two devices of the same display name apart, and a device from its return
  // Holds one GStreamer reference, dropped by the deleter, so a source or probe that copied it can
  // outlive the entry.
  std::shared_ptr<void> device;
  DeviceTraits traits;
  // True while the device is listed. It is shared with the sources made from this entry and turns
  // false for good once refresh() no longer finds the device.
  std::shared_ptr<std::atomic<bool>> present;
};

// A worker with the request it answers; the request tells poll() when the thread can be joined.
struct Probe {
  std::thread thread;
  std::shared_ptr<AuthorizationRequest> request;
};

// Strings are returned as they are, because serializing them could add quotes and escapes; other
// types, such as numbers, become their serialized text. A missing field gives nullopt, a null
// string an empty text.
std::optional<std::string> fieldText(const GstStructure* s, std::string_view key) {
  std::string field(key);
  if (!s || !gst_structure_has_field(s, field.c_str())) return std::nullopt;
  const GValue* value = gst_structure_get_value(s, field.c_str());
  if (G_VALUE_HOLDS_STRING(value)) {
    const char* text = g_value_get_string(value);
    return std::string(text ? text : "");
  }
  gchar* text = gst_value_serialize(value);
  if (!text) return std::nullopt;
  std::string out(text);
  g_free(text);
  return out;
}

// The caps that ask a device for its best mode for the request, with one log line when that mode
// serves it poorly; empty when its caps say nothing usable.
std::string modeCaps(GstDevice* device, const std::string& name, const FeedRequest& request,
                     int deviceRotation) {
  GstCaps* caps = gst_device_get_caps(device);
  DeviceModeChoice choice = chooseDeviceMode(caps, request, deviceRotation);
  if (caps) gst_caps_unref(caps);
  if (!choice.concern.empty()) Log::warning("Camera '" + name + "': " + choice.concern);
  return choice.caps;
}

// Paused, a live source holds its device (V4L2, PipeWire and libcamera all open it by then)
// without streaming.
bool canOpen(const std::shared_ptr<void>& device) {
  GstElement* element = gst_device_create_element(GST_DEVICE(device.get()), nullptr);
  if (!element) return false;
  // The new element comes with a floating reference; sinking it makes it ours, so the unref below
  // releases it.
  gst_object_ref_sink(element);
  GstStateChangeReturn result = gst_element_set_state(element, GST_STATE_PAUSED);
  // Waits at most five seconds for a slow device. Only an outright FAILURE counts as not opening:
  // a live source normally answers NO_PREROLL when paused, which is a success.
  if (result == GST_STATE_CHANGE_ASYNC)
    result = gst_element_get_state(element, nullptr, nullptr, 5 * GST_SECOND);
  // An element must be back in NULL before its last reference goes; this also gives the device
  // back for the feed to open.
  gst_element_set_state(element, GST_STATE_NULL);
  gst_object_unref(element);
  return result != GST_STATE_CHANGE_FAILURE;
}

// Only a regular file: opening a pipe with no writer would wait for ever, and a device or a
// folder is no video file.
bool canOpen(const std::string& file) {
  Result<void> regular = FileSystem::checkRegularFile(file);
  if (!regular) Log::warning("The camera file stays off: " + regular.error());
  return regular.ok();
}

}  // namespace

struct GstCameraService::Impl {
  std::string only;
  std::string filePath;  // a file camera when set
  GstDeviceMonitor* monitor = nullptr;
  std::vector<Entry> entries;
  std::vector<Probe> probes;
  std::atomic<bool> authorized{false};

  // The workers write to `authorized` through a plain pointer to this object, so they are joined
  // before anything is torn down.
  ~Impl() {
    for (Probe& probe : probes) probe.thread.join();
    if (monitor) {
      gst_device_monitor_stop(monitor);
      gst_object_unref(monitor);
    }
  }

  void refresh() {
    std::vector<Entry> found;
    GList* list = gst_device_monitor_get_devices(monitor);
    for (GList* item = list; item; item = item->next) {
      GstDevice* device = GST_DEVICE(item->data);
      Entry entry;
      gchar* display = gst_device_get_display_name(device);
      entry.display = display && *display ? display : "Camera";
      g_free(display);
      GstStructure* properties = gst_device_get_properties(device);
      entry.traits = DeviceTraits::fromProperties(
          [properties](std::string_view key) { return fieldText(properties, key); });
      // The first property present wins. With none of them the identity stays empty, and the
      // device is recognised by its display name alone.
      for (const char* key : {"device.path", "object.path", "node.name"}) {
        if (auto value = fieldText(properties, key)) {
          entry.identity = *value;
          break;
        }
      }
      if (properties) gst_structure_free(properties);
      // Takes a reference of its own, since freeing the list below drops the list's.
      entry.device =
          std::shared_ptr<void>(gst_object_ref(device), [](void* o) { gst_object_unref(o); });
      found.push_back(std::move(entry));
    }
    g_list_free_full(list, gst_object_unref);

    // Sorted, so the same cameras list the same way on every run.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.display, a.identity) < std::tie(b.display, b.identity);
    });
    // Repeated display names are numbered in sorted order: three devices called "Cam" become
    // "Cam", "Cam (2)" and "Cam (3)".
    std::map<std::string, int> seen;
    for (Entry& entry : found) {
      int n = ++seen[entry.display];
      entry.info = {n == 1 ? entry.display : entry.display + " (" + std::to_string(n) + ")",
                    entry.traits.facesUser};
    }
    // Filtered only after numbering, so `only` can name a numbered camera such as "Cam (2)".
    if (!only.empty()) std::erase_if(found, [&](const Entry& e) { return e.info.name != only; });

    // A device still there keeps its flag, so sources already playing it stay connected to the
    // list; a new one starts with a fresh flag.
    for (Entry& entry : found) {
      auto old = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.identity == entry.identity && e.display == entry.display;
      });
      entry.present =
          old != entries.end() ? old->present : std::make_shared<std::atomic<bool>>(true);
    }
    // Flags are compared by pointer: one that no new entry took over belongs to a device that has
    // gone.
    for (Entry& old : entries) {
      bool kept = std::any_of(found.begin(), found.end(),
                              [&](const Entry& e) { return e.present == old.present; });
      if (!kept) old.present->store(false);
    }
    entries = std::move(found);
  }
};

GstCameraService::GstCameraService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GstCameraService::~GstCameraService() = default;

std::unique_ptr<GstCameraService> GstCameraService::forDevices(std::string only) {
  auto impl = std::make_unique<Impl>();
  impl->only = std::move(only);
  // Without GStreamer the monitor stays null and the list empty: poll() then skips the device
  // check and authorization is refused.
  if (GstRuntime::ensure()) {
    impl->monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(impl->monitor, "Video/Source", nullptr);
    // Without a running monitor the list is still probed once; only changes go unseen.
    if (!gst_device_monitor_start(impl->monitor))
      Log::info("Camera device changes are not watched");
    impl->refresh();
  }
  return std::unique_ptr<GstCameraService>(new GstCameraService(std::move(impl)));
}

std::unique_ptr<GstCameraService> GstCameraService::forFile(std::string path) {
  auto impl = std::make_unique<Impl>();
  impl->filePath = std::move(path);
  GstRuntime::ensure();
  return std::unique_ptr<GstCameraService>(new GstCameraService(std::move(impl)));
}

std::vector<CameraDevice> GstCameraService::devices() const {
  if (!impl_->filePath.empty()) return {{impl_->filePath, true}};
  std::vector<CameraDevice> list;
  for (const Entry& entry : impl_->entries) list.push_back(entry.info);
  return list;
}

std::shared_ptr<AuthorizationRequest> GstCameraService::requestAuthorization() {
  auto request = std::make_shared<AuthorizationRequest>();
  // Copied here, on the calling thread, because refresh() may replace the entries while the worker
  // is still opening devices.
  std::vector<std::shared_ptr<void>> devices;
  for (const Entry& entry : impl_->entries) devices.push_back(entry.device);
  std::string file = impl_->filePath;
  if (!GstRuntime::ensure() || (devices.empty() && file.empty())) {
    // Also withdraws an earlier grant, for instance when the last camera has been unplugged.
    impl_->authorized = false;
    request->answer(false);
    return request;
  }
  // Opening a device can take a while (a V4L2 node wakes its hardware): off the main thread.
  Impl* impl = impl_.get();
  // One device that opens is enough, and the search stops there. The file is tried only when there
  // are no devices.
  std::thread probe([impl, request, devices = std::move(devices), file = std::move(file)] {
    bool granted = devices.empty() ? canOpen(file)
                                   : std::any_of(devices.begin(), devices.end(),
                                                 [](const auto& d) { return canOpen(d); });
    // Stored before the answer, so whoever sees the request answered finds hasAuthorization()
    // already up to date.
    impl->authorized = granted;
    request->answer(granted);
  });
  impl_->probes.push_back({std::move(probe), request});
  return request;
}

bool GstCameraService::hasAuthorization() const {
  return impl_->authorized;
}

// A named camera stays the default while it is away, so what fails to open says its name.
std::string GstCameraService::defaultDevice() const {
  return impl_->only.empty() ? DeviceCameraService::defaultDevice() : impl_->only;
}

std::unique_ptr<FrameSource> GstCameraService::makeSource(const std::string& deviceName,
                                                          const FeedRequest& request) {
  // A name that matches nothing still gives a source, carrying only that name and neither device
  // nor file.
  GstSourceInfo source;
  source.name = deviceName;
  if (!impl_->filePath.empty()) {
    if (deviceName == impl_->filePath) source.filePath = impl_->filePath;
  } else {
    auto entry = std::find_if(impl_->entries.begin(), impl_->entries.end(),
                              [&](const Entry& e) { return e.info.name == deviceName; });
    if (entry != impl_->entries.end()) {
      source.device = entry->device;
      source.caps =
          modeCaps(GST_DEVICE(entry->device.get()), deviceName, request, entry->traits.rotation);
      source.rotation = entry->traits.feedRotation();
      source.present = entry->present;
    }
  }
  return std::make_unique<GstFrameSource>(std::move(source), request);
}

void GstCameraService::poll(const FrameTime&) {
  // Answering is the worker's last step, so joining after it hardly blocks the frame.
  std::erase_if(impl_->probes, [](Probe& probe) {
    if (!probe.request->done()) return false;
    probe.thread.join();
    return true;
  });
  if (!impl_->monitor) return;
  GstBus* bus = gst_device_monitor_get_bus(impl_->monitor);
  bool changed = false;
  auto types = static_cast<GstMessageType>(GST_MESSAGE_DEVICE_ADDED | GST_MESSAGE_DEVICE_REMOVED);
  // Empties the bus first, so several changes since the last call cost a single refresh().
  while (GstMessage* message = gst_bus_pop_filtered(bus, types)) {
    changed = true;
    gst_message_unref(message);
  }
  gst_object_unref(bus);
  if (changed) impl_->refresh();
}

}  // namespace zindelo
