#pragma once
// The first scene's loader. A split package keeps the streaming assets in its
// expansion file, where the tracker cannot read them: before the main scene
// opens, the dataset files are copied out into the persistent data folder
// (files already there are kept), then `nextScene` opens 1 s later. The
// files are one dataset: they are written under temporary names and take
// their own only when every one is read and written; when one fails, none is
// extracted, and a part left alone from before is removed, so the tracker
// takes the assets' dataset instead of half of one. Failures are errors.
// Without
// an expansion file the installation error stays on screen and nothing
// opens. Any other platform reads its assets as they are: `nextScene` opens
// in the first frame tick. The centred background (and the error line) are
// drawn with the immediate-mode GUI in `mySkin`, at their own size on a
// phone's screen (the 1080 x 1920 reference) or larger; a smaller screen,
// such as a desktop window, shows them scaled down to fit, since the GUI's
// layout would let what is too wide run off to one side.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ar/ArDataset.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/gui/GuiSkin.h"
#include "platform/render/Texture.h"

namespace zindelo {

class AndroidSplitLoadFirstScene : public Component {
  ZINDELO_COMPONENT(AndroidSplitLoadFirstScene);

 public:
  static constexpr const char* kInstallationError =
      "There is an installation error with this application, Please re-install!";

  void StartApp();
  // Extracts the files of `paths`, all or none, then opens `nextScene` 1 s later, whatever failed.
  Routine CheckSetUp();
  // Reads one file, given relative to the streaming assets, for CheckSetUp to write into the
  // persistent data folder; a file already there is kept unless `replacefiles`.
  Routine PullStreamingAssetFromObb(std::string sapath);

  std::shared_ptr<Texture> background;
  std::shared_ptr<GuiSkin> mySkin;

 protected:
  void tick() override;
  void gui() override;

 private:
  struct Pulled {
    std::string path;
    std::filesystem::path target;
    std::vector<std::uint8_t> bytes;
  };
  // Writes every pulled file under its part name, then renames them all; on a failure none stays.
  void commitPulled();
  // Removes the files of `paths` there when not all of them are.
  void removeHalfDataset() const;
  static std::filesystem::path partName(const std::filesystem::path& target);
  // `bytes` whole or not at all as `file`, in a folder made if missing; logs, naming `target`,
  // and returns false on failure.
  static bool save(const std::filesystem::path& target, const std::filesystem::path& file,
                   std::span<const std::uint8_t> bytes);
  // `mySkin` with its font scaled; made again only when the skin or the scale changes.
  std::shared_ptr<const GuiSkin> skinScaledBy(float scale);

  std::string nextScene = "main";
  bool obbisok = false;
  bool loading = false;
  bool replacefiles = false;
  std::vector<std::string> paths{
      std::string(ArDataset::kFolderName) + "/" + ArDataset::kDataFile,
      std::string(ArDataset::kFolderName) + "/" + ArDataset::kDescriptionFile};

  std::vector<Pulled> pulled_;
  bool pullFailed_ = false;
  std::shared_ptr<GuiSkin> scaledSkin_;
  const GuiSkin* scaledFrom_ = nullptr;
};

}  // namespace zindelo
