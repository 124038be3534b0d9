# Where the window goes on a 1366x768 screen with a window manager, checked
# with real X events and the window system's tools (windowed-place-driver.sh):
# the first window fits with its frame, F11 toggles full screen, the place is
# remembered and restored, bad memories are ignored, a kiosk stays full
# screen. Then the dumps and screenshots of a scripted run show that a resize,
# and the last of a storm of them, reach the engine's screen. Where xvfb-run,
# xdotool, openbox or the X utilities are missing the run is left out, with a
# note.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P WindowedPlaceTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/WindowedDriverRun.cmake")
windowed_driver_run(NAME "windowed place run" DRIVER "${SOURCE_DIR}/tests/cli/windowed-place-driver.sh"
                    DISPLAY 210 SCREEN 1366x768 TOOLS openbox xwininfo xprop)

include("${CMAKE_CURRENT_LIST_DIR}/DumpQueries.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PngSize.cmake")

set(shots "${WORK_DIR}/out/windowed_place")
foreach(shot_size "resized;480x640" "storm;500x700")
  list(GET shot_size 0 shot)
  list(GET shot_size 1 expected)
  screen_in("${shots}/${shot}.json" screen)
  if(NOT screen STREQUAL expected)
    message(SEND_ERROR "the engine's screen takes the window's size after the ${shot}: ${screen}, not ${expected}${log}")
  endif()
  png_size("${shots}/${shot}.png" got)
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "the screenshot after the ${shot} is ${got}, not ${expected}${log}")
  endif()
endforeach()

file(READ "${shots}/app.log" app_log)
foreach(line "outside every display's usable area" "Window place not restored"
        "The window size 1000x2000 does not fit")
  string(FIND "${app_log}" "${line}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the app's log says \"${line}\"\n  app log: ${app_log}${log}")
  endif()
endforeach()
