#pragma once
// The desktop's file chooser through its portal on the session bus
// (org.freedesktop.portal.FileChooser.OpenFile): one PNG or JPEG picture,
// the dialog titled as asked. The portal answers by a Response signal on a
// request object; that is awaited on a worker thread of its own, with its own
// GLib main context, so the main thread never blocks and no other GLib user
// sees the signals. The answer (Done) runs on that worker.
// One request at a time: a second one while the dialog is open is refused
// (kBusy) rather than closing the dialog the user is looking at.

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/native/FileChooser.h"

namespace zindelo {

class PortalFileChooser : public FileChooser {
 public:
  static constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
  static constexpr const char* kBusy = "a file choice is open already";

  // The session bus's address; empty when this session has none.
  static std::string sessionBusAddress();
  // Whether the portal has an owner on the bus at that address.
  static bool available(const std::string& busAddress);

  explicit PortalFileChooser(std::string busAddress);
  // Closes a dialog still open (its Done does not run) and waits for the worker.
  ~PortalFileChooser() override;

  void choosePicture(const std::string& title, Done done) override;

  // A worker's wait for the portal's answer (the signal handlers settle it).
  struct Waiting;

 private:
  // The worker: asks the portal and waits for its answer, or for the end.
  void run(std::string title, Done done);
  Result<std::string> ask(const std::string& title, Waiting& waiting);

  std::string busAddress_;
  std::mutex mutex_;
  bool open_ = false;     // a request is under way
  bool closing_ = false;  // the chooser goes: the worker stops waiting
  Waiting* waiting_ = nullptr;
  unsigned requests_ = 0;
  std::thread worker_;
};

}  // namespace zindelo
