#include "output/ShareSheetPanel.h"

#include "output/ChoiceSheet.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/native/IconFiles.h"
#include "platform/native/ShareSheet.h"

namespace zindelo {

ZINDELO_REGISTER(ShareSheetPanel) {}

void ShareSheetPanel::tick() {
  auto* sheet = getComponent<ChoiceSheet>();
  if (!sheet) return;
  auto* service = context().service<ShareSheet>();
  const std::shared_ptr<Texture> offered = service ? service->offer() : nullptr;
  if (offered == shown_) return;
  shown_ = offered;
  if (offered) {
    present(*service, *sheet);
  } else {
    sheet->hide();
  }
}

void ShareSheetPanel::present(ShareSheet& service, ChoiceSheet& sheet) {
  targets_ = service.targets();
  const IconFiles icons;
  std::vector<Choice> choices;
  for (const ShareTarget& target : targets_) {
    // The folder entry always has our folder, whatever the theme calls it.
    const bool folder = target.id == ShareSheet::kAlbumFolderId;
    std::shared_ptr<Texture> picture = folder ? nullptr : icons.load(target.icon).valueOr(nullptr);
    choices.push_back({target.displayName, picture, folder ? kFolderGlyph : kApplicationGlyph});
  }
  // The sheet is on this object: its callbacks end with this component.
  sheet.show(
      choices,
      [this](std::size_t index) {
        auto* shares = context().service<ShareSheet>();
        if (!shares) return;
        if (auto shared = shares->choose(targets_[index].id); !shared) {
          Log::error(shared.error());
          // A target gone since it was listed leaves the offer open: list the targets anew.
          shown_ = nullptr;
        }
      },
      [this] {
        if (auto* shares = context().service<ShareSheet>()) shares->cancel();
      });
}

}  // namespace zindelo
