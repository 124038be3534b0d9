# Recording a clip with real X clicks in a window under a private X server:
# the photo/video switch, the video button and, about 3 s later, the stop
# button (windowed-video-driver.sh) leave one complete clip in the Videos
# folder given, no temporary file beside it, that a standard player plays to
# its end (GStreamer's playbin) and that reads as VP8 at the window's size,
# 2 to 5 s long. Where xvfb-run or xdotool is missing the run is left out
# with a note that ctest reports as a skip.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P WindowedVideoTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/WindowedDriverRun.cmake")
windowed_driver_run(NAME "windowed video run" DRIVER "${SOURCE_DIR}/tests/cli/windowed-video-driver.sh" DISPLAY 190)
include("${CMAKE_CURRENT_LIST_DIR}/CliCheck.cmake")

set(album "${WORK_DIR}/videos/Zindelo")
file(GLOB clips "${album}/Zindlo_*.webm")
file(GLOB left LIST_DIRECTORIES true "${album}/*" "${album}/.*")
list(LENGTH clips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "one recording keeps one clip in the album (got ${clips})${log}")
endif()
if(NOT left STREQUAL clips)
  message(SEND_ERROR "the album holds the clip alone, no temporary file (got ${left})${log}")
endif()

# The player's sinks take the pictures and sound as fast as they come.
foreach(tool gst-launch-1.0 gst-discoverer-1.0)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is not installed (scripts/setup installs it)")
  endif()
endforeach()
execute_process(
  COMMAND "${found_gst-launch-1.0}" -q playbin "uri=file://${clips}" video-sink=fakesink audio-sink=fakesink
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 60)
check("playbin plays the clip to its end without an error" code EQUAL 0 AND NOT err MATCHES "ERROR")

execute_process(
  COMMAND "${found_gst-discoverer-1.0}" "${clips}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 60)
check("gst-discoverer reads the clip" code EQUAL 0)
string(REGEX MATCH "video #[0-9]+: VP8" vp8 "${out}")
check("the clip's picture is VP8" vp8)
string(REGEX MATCH "Width: ([0-9]+)" _ "${out}")
set(width "${CMAKE_MATCH_1}")
string(REGEX MATCH "Height: ([0-9]+)" _ "${out}")
set(height "${CMAKE_MATCH_1}")
check("the clip has the window's size, 360 x 640 (got ${width} x ${height})" width EQUAL 360 AND height EQUAL 640)
string(REGEX MATCH "Duration: 0:00:([0-9][0-9]\\.[0-9]+)" _ "${out}")
set(seconds "${CMAKE_MATCH_1}")
check("the clip lasts 2 to 5 s (got ${seconds})" seconds GREATER_EQUAL 2 AND seconds LESS_EQUAL 5)
