// The remembered window place: the file read back as WindowMemory::recall
// reads it (bounded, parsed, each number checked), then the restore decision
// and the fit of what it holds on two displays.
#include "fuzz/FuzzTarget.h"
#include "platform/host/WindowFit.h"
#include "platform/host/WindowMemory.h"

ZINDELO_FUZZ_TARGET(WindowMemory) {
  static zindelo::fuzz::Scratch scratch("window");
  scratch.write(zindelo::WindowMemory::kFileName, bytes);
  auto place = zindelo::WindowMemory(scratch.path()).recall();
  if (!place) return;
  const zindelo::ScreenRect areas[] = {{{0, 27}, {1366, 741}}, {{1366, 0}, {1920, 1080}}};
  (void)zindelo::WindowFit::restorableOn(*place, areas);
  (void)zindelo::WindowFit::fit(place->inside.size, areas[0], place->frame, place->inside.position);
}
