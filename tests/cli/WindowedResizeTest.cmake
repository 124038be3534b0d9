# The road of one photo in a window resized in every mode, with real X events
# under a private X server and a window manager (windowed-resize-driver.sh):
# each mode stays itself through a resize to a new shape, portrait or
# landscape, and its next control takes a real click at the new size; the
# sticker stays; the one photo Save keeps is the view Share took, of the photo
# size for that screen, with the pixels a screenshot of the decorated view
# just before Share shows where the UI leaves it uncovered; the log has no
# error or warning. Where xvfb-run, xdotool, openbox or the X utilities are
# missing the run is left out, with a note.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir>
#         -DPNG_BAND_DIFFERENCE=<exe> -P WindowedResizeTest.cmake

if(NOT DEFINED PNG_BAND_DIFFERENCE)
  message(FATAL_ERROR "-DPNG_BAND_DIFFERENCE=... is required")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/WindowedDriverRun.cmake")
windowed_driver_run(NAME "windowed resize run" DRIVER "${SOURCE_DIR}/tests/cli/windowed-resize-driver.sh"
                    DISPLAY 230 SCREEN 1920x1080 TOOLS openbox xwininfo xprop)
include("${CMAKE_CURRENT_LIST_DIR}/DumpQueries.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PngSize.cmake")

set(dumps "${WORK_DIR}/out/windowed_resize")

function(mode_of dump result)
  object_in("${dump}" AppManager manager)
  field_of("${manager}" AppManager m_PageMode mode)
  set(${result} "${mode}" PARENT_SCOPE)
endfunction()

# Each stage: its mode before and after the window's resize, and the size the app's screen took.
foreach(stage "1_wall;FLITER_MENU;960x540" "2_preview;FLITER_PREVIEW;720x720"
        "3_decorate;DECORATE_MENU;600x900" "4_sticker;DECORATE_STICKER;1000x600"
        "5_sticker_picked;DECORATE_STICKER;540x960" "6_decorated;DECORATE_MENU;960x540"
        "7_share;DECORATE_MENU;1000x600")
  list(GET stage 0 name)
  list(GET stage 1 expected_mode)
  list(GET stage 2 expected_screen)
  foreach(dump "${name}" "${name}_resized")
    mode_of("${dumps}/${dump}.json" mode)
    if(NOT mode STREQUAL expected_mode)
      message(SEND_ERROR "${dump}: the mode is ${expected_mode} (got ${mode})${log}")
    endif()
  endforeach()
  screen_in("${dumps}/${name}_resized.json" screen)
  if(NOT screen STREQUAL expected_screen)
    message(SEND_ERROR "${name}: the screen follows the window to ${expected_screen} (got ${screen})${log}")
  endif()
endforeach()
mode_of("${dumps}/8_saved.json" mode)
if(NOT mode STREQUAL "DECORATE_MENU")
  message(SEND_ERROR "Save leaves the decorate menu under the share panel (got ${mode})${log}")
endif()
object_in("${dumps}/6_decorated_resized.json" StickerManager/StickerItem sticker)
string(JSON shown GET "${sticker}" activeInHierarchy)
if(NOT shown)
  message(SEND_ERROR "the applied sticker is still shown after three resizes${log}")
endif()

file(GLOB saved "${WORK_DIR}/pictures/Zindelo/Zindlo_*.png")
list(LENGTH saved count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "one Save keeps one photo in the album (got ${saved})${log}")
endif()
# Share renders the photo; Save keeps that photo, though the window changed since. The 480 x 640
# camera picture has half a pixel over each of the 960 x 540 view's pixels, fewer than the
# screen, so the photo is of the screen's size (docs/FORMATS.md, "The photo's size").
set(shot "${dumps}/6_decorated_resized.png")
png_size("${saved}" photo_size)
png_size("${shot}" shot_size)
if(NOT photo_size STREQUAL "960x540" OR NOT shot_size STREQUAL "960x540")
  message(FATAL_ERROR "the photo is of the 960x540 screen Share was pressed on (got ${photo_size}, the screenshot ${shot_size})${log}")
endif()
# Left of the right-hand column (280 canvas units and 10 of margin, half a pixel each here) and
# below the top bar's buttons: the photo uncovered on the landscape screen, sticker included.
execute_process(COMMAND "${PNG_BAND_DIFFERENCE}" "${saved}" "${shot}" 0 108 768 540
                RESULT_VARIABLE code OUTPUT_VARIABLE mean ERROR_VARIABLE why)
string(STRIP "${mean}" mean)
if(NOT code EQUAL 0)
  message(SEND_ERROR "the photo and the screenshot compare: ${why}")
elseif(NOT mean LESS 1)
  message(SEND_ERROR "the photo shows the view the screenshot shows: a mean difference of ${mean} per channel${log}")
endif()

string(REGEX MATCHALL "\\[(error|warning)\\][^\n]*" faults "${err}")
if(faults)
  message(SEND_ERROR "the run logs no error or warning: ${faults}${log}")
endif()
