# The demo's script in a window under a private X server: the same road of
# one photo as headless, the same modes in its dumps, every screenshot
# written. Where xvfb-run is missing the run is left out, with a note.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P WindowedPhotoFlowTest.cmake

foreach(required ZINDELO SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "WindowedPhotoFlowTest: -D${required}=... is required")
  endif()
endforeach()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run is not installed: the windowed run is skipped")
  return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=ZINDELO_ASSETS --unset=WAYLAND_DISPLAY
          "XDG_CONFIG_HOME=${WORK_DIR}/config" "${XVFB_RUN}" -a -s "-screen 0 1280x2000x24"
          "${ZINDELO}" --camera "file:${SOURCE_DIR}/assets/video/portrait_480x640.webm"
          --script "${SOURCE_DIR}/assets/scripts/photo_flow.json"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 240)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the windowed photo flow exits 0 (got ${code})\n  stdout: ${out}\n  stderr: ${err}")
endif()

set(shots "${WORK_DIR}/out/photo_flow")
foreach(shot 1_wall 2_wall_page2 3_wall_page3 4_preview 5_decorate 6_back_to_preview
        7_switched_camera 8_wall_again)
  if(NOT EXISTS "${shots}/${shot}.png")
    message(SEND_ERROR "the windowed run writes ${shot}.png")
  endif()
endforeach()

# The page-mode controller's mode in a dump; the controller is found by its path.
function(mode_in dump result)
  file(READ "${dump}" state)
  string(JSON count LENGTH "${state}" objects)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON path GET "${state}" objects ${i} path)
    if(path STREQUAL "AppManager")
      string(JSON mode GET "${state}" objects ${i} components 0 fields m_PageMode)
      set(${result} "${mode}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "no AppManager" PARENT_SCOPE)
endfunction()

mode_in("${shots}/decorate.json" decorate_mode)
mode_in("${shots}/state.json" end_mode)
if(NOT decorate_mode STREQUAL "DECORATE_MENU")
  message(SEND_ERROR "the photo opens the decorate menu (got ${decorate_mode})")
endif()
if(NOT end_mode STREQUAL "FLITER_MENU")
  message(SEND_ERROR "the walk ends on the live wall (got ${end_mode})")
endif()
