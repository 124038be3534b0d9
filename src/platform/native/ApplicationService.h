#pragma once
// What the app asks of the application itself: the platform it runs on
// (phones type through the on-screen keyboard), where its package data and
// streaming assets are (a split package keeps them in its expansion file),
// its persistent data folder, the kiosk settings of an unattended booth, and
// the requests to open a scene by name and to quit. A component finds it with
// context().service<ApplicationService>(). The engine always provides one over itself; tests put
// TestApplication in its place. Main thread only.

#include <filesystem>
#include <string>

#include "platform/native/RuntimePlatform.h"

namespace zindelo {

// How an unattended booth runs. In kiosk mode nothing in the app quits (the
// window host alone ends the run, on its key chord) and the photo countdown is
// on; `idleSeconds` without input return the flow to the wall (0: never).
struct KioskSettings {
  bool kiosk = false;
  double idleSeconds = 0;
};

class ApplicationService {
 public:
  ApplicationService() = default;
  virtual ~ApplicationService() = default;
  ApplicationService(const ApplicationService&) = delete;
  ApplicationService& operator=(const ApplicationService&) = delete;

  virtual RuntimePlatform platform() const = 0;
  // Android and iPhone: text comes from the on-screen keyboard.
  bool isMobile() const;
  // The package data the app runs from: its assets folder, or a split package's expansion file.
  virtual std::filesystem::path dataPath() const = 0;
  // Where the streaming assets are read with the file loader: a folder, or
  // "jar:file://EXPANSION-FILE!/assets" inside the expansion file.
  virtual std::string streamingAssetsPath() const = 0;
  virtual std::filesystem::path persistentDataPath() const = 0;
  // Opens the scene in place of the current one at the start of the next frame; a name that is
  // not among the app's scenes logs an error, and the current scene stays.
  virtual void loadScene(const std::string& name) = 0;
  // Ends the run after this frame, saving nothing.
  virtual void quit() = 0;

  const KioskSettings& kiosk() const { return kiosk_; }
  void setKiosk(KioskSettings settings) { kiosk_ = settings; }

 private:
  KioskSettings kiosk_;
};

}  // namespace zindelo
