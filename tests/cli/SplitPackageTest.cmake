# The start of a split package, end to end: the first run extracts the
# dataset from the expansion file into the data folder and opens the main
# scene; a second run finds the files and extracts nothing; a missing
# expansion file leaves the start-up screen up.
#   cmake -DZINDELO=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DSTREAMING_ASSETS=<dir>
#         [-DEXPANSION=<obb>] -P SplitPackageTest.cmake
# Without EXPANSION the test packs STREAMING_ASSETS itself, with the build's packer.

foreach(required ZINDELO SOURCE_DIR WORK_DIR STREAMING_ASSETS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "SplitPackageTest: -D${required}=... is required")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT EXPANSION)
  set(EXPANSION "${WORK_DIR}/main.1.app.zindelo.obb")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${STREAMING_ASSETS} -DOUTPUT=${EXPANSION}
            -P "${SOURCE_DIR}/tools/pack_expansion.cmake"
    RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "the test's expansion file could not be packed from ${STREAMING_ASSETS}")
  endif()
endif()
set(data "${WORK_DIR}/data")
set(script "${SOURCE_DIR}/tests/cli/split-package-script.json")

macro(run_split_package package)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=ZINDELO_ASSETS "${ZINDELO}" --headless
            --split-package "${package}" --data-dir "${data}" --script "${script}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 120)
endmacro()

include("${CMAKE_CURRENT_LIST_DIR}/CliCheck.cmake")

function(scene_of dump variable)
  file(READ "${WORK_DIR}/out/${dump}" state)
  string(JSON scene GET "${state}" scene)
  set(${variable} "${scene}" PARENT_SCOPE)
endfunction()

function(count_extractions variable)
  string(REGEX MATCHALL "Extracting [^\n]* to Persistant Data" lines "${err}")
  list(LENGTH lines count)
  set(${variable} ${count} PARENT_SCOPE)
endfunction()

# The first start: every file of the streaming assets' dataset lands in the data folder.
run_split_package("${EXPANSION}")
check("the first run exits 0" code EQUAL 0)
count_extractions(extracted)
check("the first run extracts both dataset files (${extracted} lines)" extracted EQUAL 2)
scene_of(startup.json first)
scene_of(after.json opened)
check("the run starts in the start-up scene (got ${first})" first STREQUAL startup)
check("the main scene opens after the extraction (got ${opened})" opened STREQUAL main)
file(GLOB packed RELATIVE "${STREAMING_ASSETS}" "${STREAMING_ASSETS}/*/Ludrin.*")
list(LENGTH packed packed_count)
check("the streaming assets hold the two dataset files" packed_count EQUAL 2)
foreach(file ${packed})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${STREAMING_ASSETS}/${file}"
                          "${data}/${file}" RESULT_VARIABLE differs)
  check("${file} is extracted as packed" differs EQUAL 0)
endforeach()

# The second start reuses them.
run_split_package("${EXPANSION}")
check("the second run exits 0" code EQUAL 0)
count_extractions(extracted)
check("the second run extracts nothing (${extracted} lines)" extracted EQUAL 0)
scene_of(after.json opened)
check("the second run opens the main scene too (got ${opened})" opened STREQUAL main)

# Without the expansion file the installation error stays and nothing opens.
run_split_package("${WORK_DIR}/gone.obb")
check("a run without the expansion file still exits 0" code EQUAL 0)
scene_of(after.json stayed)
check("without the expansion file the start-up scene stays (got ${stayed})" stayed STREQUAL startup)
