# End-to-end check of the zindelo executable: its help, a good headless
# script and the dump it writes, and bad scripts (among them the fault files
# of tests/data/faults) failing with exit code 2.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P HeadlessScriptTest.cmake
# Every check runs; any failure makes the run fail.

foreach(required ZINDELO SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "HeadlessScriptTest: -D${required}=... is required")
  endif()
endforeach()

set(scripts "${SOURCE_DIR}/tests/cli")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs zindelo in WORK_DIR with the built-in assets; sets code, out and err.
macro(run_zindelo)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=ZINDELO_ASSETS "${ZINDELO}" ${ARGN}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 120)
endmacro()

include("${CMAKE_CURRENT_LIST_DIR}/CliCheck.cmake")

function(check_contains text fragment what)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${what}: '${fragment}' not found in:\n${text}")
  endif()
endfunction()

# --help lists the options.
run_zindelo(--help)
check("--help exits 0" code EQUAL 0)
foreach(option --help --version --headless --scene --script --size --camera --camera-size
               --data-dir --resources --fullscreen --kiosk --idle-seconds Ctrl+Alt+Q)
  check_contains("${out}" "${option}" "--help lists ${option}")
endforeach()

# Headless runs take the window's kiosk settings (nothing to show) and check the idle time.
run_zindelo(--headless --fullscreen --kiosk --idle-seconds 5 --scene demo
            --script "${scripts}/good-script.json")
check("a headless kiosk run exits 0" code EQUAL 0)
run_zindelo(--headless --idle-seconds -1 --scene demo)
check("a negative --idle-seconds is refused" NOT code EQUAL 0)
check_contains("${err}" "--idle-seconds" "the refusal names --idle-seconds")

# --camera-size takes WxH with sides up to 4096.
run_zindelo(--headless --scene demo --camera test --camera-size 1280x720)
check("a good --camera-size runs" code EQUAL 0)
foreach(size 1280 0x720 4097x100)
  run_zindelo(--headless --scene demo --camera-size ${size})
  check("--camera-size ${size} is refused" code EQUAL 1)
  check_contains("${err}" "--camera-size" "the refusal of ${size} names --camera-size")
endforeach()

# A good script runs the demo scene and dumps 2 + 30 + 28 frames.
run_zindelo(--headless --scene demo --script "${scripts}/good-script.json")
check("a good script exits 0" code EQUAL 0)
set(dump "${WORK_DIR}/out/state.json")
if(NOT EXISTS "${dump}")
  message(SEND_ERROR "a good script writes its dump at ${dump}\n  stderr: ${err}")
else()
  file(READ "${dump}" state)
  string(JSON frame ERROR_VARIABLE json_error GET "${state}" frame)
  string(JSON scene ERROR_VARIABLE json_error GET "${state}" scene)
  string(JSON width ERROR_VARIABLE json_error GET "${state}" screen 0)
  string(JSON path ERROR_VARIABLE json_error GET "${state}" objects 3 path)
  string(JSON speed ERROR_VARIABLE json_error GET "${state}" objects 3 components 2 fields degreesPerSecond)
  string(JSON pulses ERROR_VARIABLE json_error GET "${state}" objects 3 components 2 fields pulses)
  check("the dump is taken after 60 frames (got ${frame})" frame EQUAL 60)
  check("the dump names the scene (got ${scene})" scene STREQUAL demo)
  check("the script's size is the screen size (got ${width})" width EQUAL 360)
  check("the dump lists Stage/Wheel fourth, after the camera, Stage and its Frame (got ${path})" path STREQUAL Stage/Wheel)
  if(NOT speed MATCHES "^45(\\.0*)?$")
    message(SEND_ERROR "set reached the Spinner: degreesPerSecond is ${speed}, not 45")
  endif()
  check("the invoked Pulse finished its first half (got ${pulses})" pulses EQUAL 1)
endif()

# A bad step stops the script with exit code 2, naming the step and the reason.
run_zindelo(--headless --scene demo --script "${scripts}/bad-step-script.json")
check("a bad step exits with code 2" code EQUAL 2)
check_contains("${err}" "zindelo: script step 1: invoke: no scene object at 'Stage/Whel'" "a bad step is reported")
check("steps after the bad one do not run" NOT EXISTS ${WORK_DIR}/out/never.json)

# A script that is not JSON fails as a whole, also with code 2.
run_zindelo(--headless --scene demo --script "${scripts}/not-json-script.json")
check("a script that is not JSON exits with code 2" code EQUAL 2)
check_contains("${err}" "zindelo: script: ${scripts}/not-json-script.json: not valid JSON: " "an unreadable script is reported")

# A first scene that does not exist, or a screen the renderer cannot make, is
# refused before anything runs: no empty scene, no blank screenshots.
run_zindelo(--headless --scene no-such-scene --script "${scripts}/good-script.json")
check("a missing first scene exits 1" code EQUAL 1)
check_contains("${err}" "zindelo: --scene: there is no scene 'no-such-scene'" "a missing scene is reported")
file(REMOVE_RECURSE "${WORK_DIR}/out")
run_zindelo(--headless --scene demo --size 99999x99999 --script "${scripts}/good-script.json")
check("a screen larger than the renderer can draw exits 1" code EQUAL 1)
check_contains("${err}" "zindelo: --size 99999x99999 is larger than the renderer can draw here" "an oversized screen is reported")
check("an oversized screen runs no step" NOT EXISTS ${WORK_DIR}/out/state.json)


# Scripts that once aborted the app or ran no frames (tests/data/faults/README.md).
set(faults "${SOURCE_DIR}/tests/data/faults")
foreach(fault
    "script_number_overflow.json|zindelo: script: ${faults}/script_number_overflow.json: not valid JSON: number overflow parsing '1e400'"
    "script_deep_step.json|zindelo: script: ${faults}/script_deep_step.json: not valid JSON: arrays and objects nested deeper than"
    "script_seconds_overflow.json|zindelo: script step 0: seconds: seconds must take at most")
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 file)
  list(GET fault 1 message)
  run_zindelo(--headless --scene demo --script "${faults}/${file}")
  check("${file} exits with code 2" code EQUAL 2)
  check_contains("${err}" "${message}" "${file} is refused")
endforeach()

# A --resources folder of bad pictures and a catalogue climbing out of it over built-in names: the
# main scene still opens, each bad one named in one warning line (tests/data/faults/README.md).
set(bad "${WORK_DIR}/bad-resources")
file(MAKE_DIRECTORY "${bad}/Sticker" "${bad}/Frame")
file(COPY_FILE "${faults}/wide_16385x1.png" "${bad}/Sticker/sticker_16.png")
file(COPY_FILE "${faults}/truncated_sticker.png" "${bad}/Sticker/sticker_3.png")
file(COPY_FILE "${faults}/lying_sof_8000x8000.jpg" "${bad}/Frame/frame_polaroid.jpg")
file(COPY_FILE "${faults}/catalogue_dotdot/MeshSpriteCatalogue.json" "${bad}/MeshSpriteCatalogue.json")
file(WRITE "${WORK_DIR}/three-frames.json" [[{"steps": [{"frames": 3}]}]])
run_zindelo(--headless --scene main --resources "${bad}" --script "${WORK_DIR}/three-frames.json")
check("the main scene runs with bad resources" code EQUAL 0)
foreach(name "Resources/Sticker/sticker_16" "Resources/Sticker/sticker_3"
             "Resources/Frame/frame_polaroid" "Resources/../../")
  check_contains("${err}" "[warning] Asset \"${name}" "${name} is reported")
endforeach()
string(FIND "${err}" "couldn't be loaded" failedScene)
check("no scene fails" failedScene EQUAL -1)
