/*
 * Follows the picker service's open state once per frame and acts only when it changes: opening
 * fills the sheet and starts a decoder over the same files, closing drops both. While the sheet is
 * up, each tick moves finished thumbnails onto their tiles. A tap or Cancel only answers the
 * service; the sheet's state here changes when a later tick sees the picker closed. Tiles,
 * `paths_` and decoder results share one index, so the three must be built from the same list.
 */
#include "output/GalleryPickerPanel.h"

#include <ctime>
#include <filesystem>

#include "output/ChoiceSheet.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/NativeBridge.h"
#include "platform/render/Texture.h"

namespace zindelo {

ZINDELO_REGISTER(GalleryPickerPanel) {}

namespace {

// The app's file names differ only in their last digits; the local time tells the pictures apart.
std::string whenIndexed(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&time, &local)) return {};
  char text[32];
  // strftime gives 0 when the text and its terminator do not fit, and the label is then empty.
  // Day, month abbreviation, year, time and spaces take about 20 of the 32 bytes.
  return std::strftime(text, sizeof text, "%d %b %Y %H:%M:%S", &local) ? text : std::string{};
}

}  // namespace

void GalleryPickerPanel::tick() {
  auto* sheet = getComponent<ChoiceSheet>();
  if (!sheet) return;
  // Before a picker opening this frame starts its decodes: its thumbnails come a frame later.
  showDecoded(*sheet);
  auto* picker = context().service<GalleryPicker>();
  const bool open = picker && picker->isOpen();
  if (open == shown_) return;
  shown_ = open;
  if (open) {
    present(*sheet);
  } else {
    decoder_.reset();
    sheet->hide();
  }
}

void GalleryPickerPanel::present(ChoiceSheet& sheet) {
  std::vector<Choice> choices = pictures();
  sheet.show(
      choices, [this](std::size_t index) { answer(paths_[index]); },
      [this] { answer(std::nullopt); });
  // Started last, since it needs the `paths_` that pictures() has just filled and its results need
  // tiles to land on.
  decoder_ = std::make_unique<ThumbnailDecoder>(paths_, kThumbnailSide,
                                                context().service<BackgroundWork>());
}

std::vector<Choice> GalleryPickerPanel::pictures() {
  paths_.clear();
  std::vector<Choice> choices;
  auto* paths = context().service<AppPaths>();
  if (!paths) return choices;
  auto index = MediaIndex::open(paths->persistentDataPath() / MediaIndex::kFileName);
  auto entries = index ? index->list() : Result<std::vector<MediaEntry>>{Failure{index.error()}};
  if (!entries) {
    Log::error("GalleryPickerPanel: the media index cannot be read: " + entries.error());
    return choices;
  }
  for (const MediaEntry& entry : *entries) {
    // Skipped before either list grows, which keeps them in step: with the second of three files
    // gone, the third becomes index 1 in both.
    if (entry.kind != MediaKind::Picture || !FileSystem::isFile(entry.path)) continue;
    // The tile's own glyph stands in until its thumbnail is decoded.
    choices.push_back({whenIndexed(entry.time), nullptr, {}});
    paths_.push_back(entry.path);
  }
  return choices;
}

void GalleryPickerPanel::showDecoded(ChoiceSheet& sheet) {
  if (!decoder_) return;
  for (ThumbnailDecoder::Decoded& decoded : decoder_->take()) {
    if (!decoded.picture) {
      Log::error("GalleryPickerPanel: " + decoded.picture.error());
      continue;
    }
    sheet.setPicture(decoded.index, std::make_shared<Texture>(std::move(decoded.picture).value(),
                                                              paths_[decoded.index]));
  }
  if (decoder_->finished()) decoder_.reset();
}

void GalleryPickerPanel::answer(const std::optional<std::string>& path) {
  auto* picker = context().service<GalleryPicker>();
  auto* bridge = context().service<NativeBridge>();
  if (!picker || !bridge) return;
  if (auto answered = picker->answerTo(*bridge, path); !answered) Log::error(answered.error());
}

}  // namespace zindelo
