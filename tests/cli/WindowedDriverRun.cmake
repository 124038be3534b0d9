# Runs a driver script (bash) under a private X server for the cli tests that
# work a window with real X events (xdotool), in a fresh WORK_DIR:
#   include(WindowedDriverRun.cmake)
#   windowed_driver_run(NAME <what> DRIVER <file> DISPLAY <first display number>
#                       [SCREEN <W>x<H>] [TOOLS <more programs the driver needs>...])
# The screen is 800x1000 unless SCREEN says otherwise. The app's config folder
# is WORK_DIR/config, never the user's. Returns from the calling script, with a
# note, where xvfb-run, xdotool or one of TOOLS is missing; fails when the
# driver does not exit 0. Sets `log` (the run's output) for the checks that
# follow.

foreach(required ZINDELO SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "-D${required}=... is required")
  endif()
endforeach()

macro(windowed_driver_run)
  cmake_parse_arguments(RUN "" "NAME;DRIVER;DISPLAY;SCREEN" "TOOLS" ${ARGN})
  if(NOT RUN_SCREEN)
    set(RUN_SCREEN 800x1000)
  endif()
  set(windowed_tools_found TRUE)
  foreach(tool xvfb-run xdotool ${RUN_TOOLS})
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      message(STATUS "${tool} is not installed: the ${RUN_NAME} is skipped")
      set(windowed_tools_found FALSE)
    endif()
  endforeach()
  if(NOT windowed_tools_found)
    return()
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=ZINDELO_ASSETS --unset=WAYLAND_DISPLAY
            "XDG_CONFIG_HOME=${WORK_DIR}/config"
            "${found_xvfb-run}" -a -n ${RUN_DISPLAY} -s "-screen 0 ${RUN_SCREEN}x24"
            bash "${RUN_DRIVER}" "${ZINDELO}" "${SOURCE_DIR}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 280)
  set(log "\n  stdout: ${out}\n  stderr: ${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${RUN_NAME} exits 0 (got ${code})${log}")
  endif()
endmacro()
