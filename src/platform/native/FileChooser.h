#pragma once
// A file chooser outside the app (the desktop's own dialog), asked for one
// picture. The gallery's Browse uses it where there is one, and the in-app
// picker (GalleryPicker) elsewhere. Backends: PortalFileChooser; tests give
// their own.

#include <functional>
#include <string>

#include "platform/core/Result.h"

namespace zindelo {

class FileChooser {
 public:
  // The chosen file's local path, or why there is none (GalleryPicker::kCancelled when the user
  // cancelled). May run on any thread.
  using Done = std::function<void(Result<std::string>)>;

  FileChooser() = default;
  virtual ~FileChooser() = default;
  FileChooser(const FileChooser&) = delete;
  FileChooser& operator=(const FileChooser&) = delete;

  // Main thread. Opens the chooser titled `title` for one PNG or JPEG picture; `done` runs once,
  // later, with the answer.
  virtual void choosePicture(const std::string& title, Done done) = 0;
};

}  // namespace zindelo
