# Real X mouse drags and key presses in a window under a private X server:
# a sticker is moved, then turned and scaled by its handle; a new text item
# is tapped twice and typed into. The window's events come from xdotool
# (windowed-decorate-driver.sh) while the script waits. Where xvfb-run or
# xdotool is missing the run is left out, with a note.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P WindowedDecorateTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/WindowedDriverRun.cmake")
windowed_driver_run(NAME "windowed decoration run" DRIVER "${SOURCE_DIR}/tests/cli/windowed-decorate-driver.sh" DISPLAY 150)

include("${CMAKE_CURRENT_LIST_DIR}/DumpQueries.cmake")

set(dumps "${WORK_DIR}/out/windowed_decorate")
object_in("${dumps}/sticker_added.json" StickerManager/StickerItem before)
object_in("${dumps}/sticker_edited.json" StickerManager/StickerItem after)
string(JSON x0 GET "${before}" position 0)
string(JSON y0 GET "${before}" position 1)
string(JSON x1 GET "${after}" position 0)
string(JSON y1 GET "${after}" position 1)
string(JSON turn GET "${after}" localEulerAngles 2)
string(JSON size0 GET "${before}" localScale 0)
string(JSON size1 GET "${after}" localScale 0)
# Left and up on screen is -x and +y in the world; the handle went clockwise
# on screen by about 48 degrees (a z angle near 312) and out by about 1.4.
if(NOT (x1 LESS x0 AND y1 GREATER y0))
  message(SEND_ERROR "the drag moves the sticker left and up: (${x0}, ${y0}) to (${x1}, ${y1})${log}")
endif()
if(NOT (turn GREATER 290 AND turn LESS 335))
  message(SEND_ERROR "the handle turns the sticker clockwise by about 48 degrees (z angle ${turn})${log}")
endif()
if(NOT (size1 GREATER 0.5 AND size1 LESS 0.7))
  message(SEND_ERROR "the handle scales the sticker from ${size0} by about 1.4 (got ${size1})${log}")
endif()

# Typed at the end of the new item's text, each character once.
object_in("${dumps}/text_added.json" TextManager/TextItem/Text added)
object_in("${dumps}/state.json" TextManager/TextItem/Text typed)
field_of("${added}" TextMesh text start)
field_of("${typed}" TextMesh text text)
if(NOT text STREQUAL "${start}Hello")
  message(SEND_ERROR "the typed keys add \"Hello\" to \"${start}\" (got \"${text}\")${log}")
endif()
