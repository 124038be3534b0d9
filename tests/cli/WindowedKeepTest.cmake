# Keeping and sharing a photo with real X clicks in a window under a private X
# server, and picking it back on the gallery pick screen: Save writes the
# album's PNG into the Pictures folder given, Share lists the desktop's PNG
# applications (a test viewer in a scratch data folder) and starts the one
# clicked on the shared PNG, and the in-app picker puts a thumbnail's picture
# on the sphere; the other two sample screens save with their buttons
# (windowed-keep-driver.sh). Where xvfb-run or xdotool is
# missing the run is left out, with a note.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P WindowedKeepTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/WindowedDriverRun.cmake")
windowed_driver_run(NAME "windowed keep run" DRIVER "${SOURCE_DIR}/tests/cli/windowed-keep-driver.sh" DISPLAY 170)
include("${CMAKE_CURRENT_LIST_DIR}/DumpQueries.cmake")

file(GLOB saved "${WORK_DIR}/pictures/Zindelo/Zindlo_*.png")
list(LENGTH saved count)
if(NOT count EQUAL 1)
  message(SEND_ERROR "one Save keeps one photo in the album (got ${saved})${log}")
else()
  file(READ "${saved}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(SEND_ERROR "the album's photo is a PNG (starts ${signature})${log}")
  endif()
endif()

set(dumps "${WORK_DIR}/out/windowed_keep")
object_in("${dumps}/share_sheet.json" "Canvas/Overlay/ShareSheetPanel/Sheet/Card/Grid/Content/Tile 0/Label" tile)
field_of("${tile}" UiLabel text name)
if(NOT name STREQUAL "Test Viewer")
  message(SEND_ERROR "the share sheet lists the desktop's PNG viewer first (got \"${name}\")${log}")
endif()
file(GLOB shared "${WORK_DIR}/data/Shared/*.png")
if(NOT EXISTS "${dumps}/launched.png" OR NOT shared)
  message(SEND_ERROR "the viewer is started on the shared PNG (shared: ${shared})${log}")
else()
  file(SHA256 "${dumps}/launched.png" got)
  file(SHA256 "${shared}" want)
  if(NOT got STREQUAL want)
    message(SEND_ERROR "the viewer gets the shared PNG itself${log}")
  endif()
endif()

file(READ "${dumps}/picked.json" picked)
string(FIND "${picked}" "current path is file://${WORK_DIR}/pictures/Zindelo/Zindlo_" at)
if(at EQUAL -1)
  message(SEND_ERROR "the picker's first thumbnail, the saved photo, goes onto the sphere${log}")
endif()
