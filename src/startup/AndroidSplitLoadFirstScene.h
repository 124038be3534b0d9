#pragma once
// The first scene's loader. A split package keeps the streaming assets in its
// expansion file, where the tracker cannot read them: before the main scene
// opens, the dataset files are copied out into the persistent data folder
// (files already there are kept), then `nextScene` opens 1 s later. Without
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
  // Extracts every file of `paths` in turn, then opens `nextScene` 1 s later, whatever failed.
  Routine CheckSetUp();
  // Extracts one file, given relative to the streaming assets, into the persistent data folder.
  Routine PullStreamingAssetFromObb(std::string sapath);

  std::shared_ptr<Texture> background;
  std::shared_ptr<GuiSkin> mySkin;

 protected:
  void tick() override;
  void gui() override;

 private:
  // Whole or not at all, into a folder made if missing; logs and returns false on failure.
  static bool save(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
  // `mySkin` with its font scaled; made again only when the skin or the scale changes.
  std::shared_ptr<const GuiSkin> skinScaledBy(float scale);

  std::string nextScene = "main";
  bool obbisok = false;
  bool loading = false;
  bool replacefiles = false;
  std::vector<std::string> paths{
      std::string(ArDataset::kFolderName) + "/" + ArDataset::kDataFile,
      std::string(ArDataset::kFolderName) + "/" + ArDataset::kDescriptionFile};

  std::shared_ptr<GuiSkin> scaledSkin_;
  const GuiSkin* scaledFrom_ = nullptr;
};

}  // namespace zindelo
