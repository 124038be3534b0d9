# The installed layout: `cmake --install` into a fresh prefix, then the
# installed zindelo, from another working folder and with ZINDELO_ASSETS
# unset, runs a headless script on the assets under its own prefix; the
# desktop entry and the AppStream metadata validate where the tools are there.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P InstallTest.cmake
# Every check runs; any failure makes the run fail.

foreach(required BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "InstallTest: -D${required}=... is required")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/CliCheck.cmake")

set(prefix "${WORK_DIR}/prefix")
set(elsewhere "${WORK_DIR}/elsewhere")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DESTDIR "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("cmake --install succeeds" code EQUAL 0)

foreach(file
    bin/zindelo
    share/zindelo/scenes/main.json
    share/zindelo/scripts/photo_flow.json
    share/zindelo/StreamingAssets
    share/applications/app.zindelo.Zindelo.desktop
    share/icons/hicolor/scalable/apps/app.zindelo.Zindelo.svg
    share/icons/hicolor/256x256/apps/app.zindelo.Zindelo.png
    share/metainfo/app.zindelo.Zindelo.metainfo.xml
    share/man/man1/zindelo.1)
  check("the install holds ${file}" EXISTS "${prefix}/${file}")
endforeach()

# A scene only the installed assets have: the run can open it only if it
# reads them, not the source tree's assets the build knows.
file(COPY_FILE "${prefix}/share/zindelo/scenes/demo.json" "${prefix}/share/zindelo/scenes/installed_demo.json")

macro(run_installed)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=ZINDELO_ASSETS "${prefix}/bin/zindelo" ${ARGN}
    WORKING_DIRECTORY "${elsewhere}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 120)
endmacro()

run_installed(--version)
check("--version exits 0" code EQUAL 0)
check("--version names the version (got ${out})" out MATCHES "^zindelo [0-9]+\\.[0-9]+\\.[0-9]+")

run_installed(--headless --scene installed_demo --script "${SOURCE_DIR}/tests/cli/good-script.json")
check("the installed zindelo runs a script on its installed assets" code EQUAL 0)
set(dump "${elsewhere}/out/state.json")
check("the script's dump is written under the working folder" EXISTS "${dump}")
if(EXISTS "${dump}")
  file(READ "${dump}" state)
  string(JSON scene ERROR_VARIABLE json_error GET "${state}" scene)
  check("the dump names the installed scene (got ${scene})" scene STREQUAL installed_demo)
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(
    COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/app.zindelo.Zindelo.desktop"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(remarks "${out}${err}")
  check("the desktop entry validates" code EQUAL 0)
  check("the desktop entry gets no remark" NOT remarks)
else()
  message(STATUS "desktop-file-validate is not installed: the desktop entry is not validated")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(
    COMMAND "${APPSTREAMCLI}" validate --no-net "${prefix}/share/metainfo/app.zindelo.Zindelo.metainfo.xml"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  check("the AppStream metadata validates" code EQUAL 0)
else()
  message(STATUS "appstreamcli is not installed: the AppStream metadata is not validated")
endif()
