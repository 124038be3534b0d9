# The areas of the engine layer and the rules between them.
#
# Every area is an object library that names the areas it uses; an area may
# use only areas named before it, so the layers come out of the order of the
# zindelo_area() calls. A third-party library is linked PRIVATE to the one
# area that wraps it; every other target gets a stand-in for each of its
# headers that stops the compile and says where that library belongs, so
# `#include <SDL.h>` in the app does not build even though the header sits in
# /usr/include. tests/layers/ proves both rules.

# Third-party libraries an area may wrap: the areas that may wrap it, the
# imported target, and the headers that are refused everywhere else.
set(ZINDELO_WRAPPED gles spng jpeg freetype sdl gstreamer imgui opencv pugixml zip sqlite gio)
set(ZINDELO_WRAPPED_gles_AREAS render)
set(ZINDELO_WRAPPED_gles_TARGET PkgConfig::GLES)
set(ZINDELO_WRAPPED_gles_HEADERS GLES2/gl2.h GLES2/gl2ext.h GLES3/gl3.h GLES3/gl31.h GLES3/gl32.h
    EGL/egl.h GL/gl.h)
set(ZINDELO_WRAPPED_spng_AREAS render)
set(ZINDELO_WRAPPED_spng_TARGET PkgConfig::SPNG)
set(ZINDELO_WRAPPED_spng_HEADERS spng.h)
set(ZINDELO_WRAPPED_jpeg_AREAS render)
set(ZINDELO_WRAPPED_jpeg_TARGET PkgConfig::TURBOJPEG)
set(ZINDELO_WRAPPED_jpeg_HEADERS turbojpeg.h jpeglib.h)
set(ZINDELO_WRAPPED_freetype_AREAS text gui)
set(ZINDELO_WRAPPED_freetype_TARGET PkgConfig::FREETYPE)
set(ZINDELO_WRAPPED_freetype_HEADERS ft2build.h freetype/freetype.h)
set(ZINDELO_WRAPPED_sdl_AREAS host)
set(ZINDELO_WRAPPED_sdl_TARGET PkgConfig::SDL2)
set(ZINDELO_WRAPPED_sdl_HEADERS SDL.h SDL2/SDL.h SDL_opengles2.h SDL2/SDL_opengles2.h)
set(ZINDELO_WRAPPED_gstreamer_AREAS devicecam)
set(ZINDELO_WRAPPED_gstreamer_TARGET PkgConfig::GSTREAMER)
set(ZINDELO_WRAPPED_gstreamer_HEADERS gst/gst.h gst/app/gstappsink.h gst/app/gstappsrc.h gst/video/video.h glib.h)
set(ZINDELO_WRAPPED_imgui_AREAS gui)
set(ZINDELO_WRAPPED_imgui_TARGET PkgConfig::IMGUI)
set(ZINDELO_WRAPPED_imgui_HEADERS imgui.h imgui_freetype.h imgui/imgui.h)
set(ZINDELO_WRAPPED_sqlite_AREAS native)
set(ZINDELO_WRAPPED_sqlite_TARGET PkgConfig::SQLITE)
set(ZINDELO_WRAPPED_sqlite_HEADERS sqlite3.h)
# glib.h is GStreamer's base and GIO's too: an area that wraps either may include it.
set(ZINDELO_WRAPPED_gio_AREAS native)
set(ZINDELO_WRAPPED_gio_TARGET PkgConfig::GIO)
set(ZINDELO_WRAPPED_gio_HEADERS gio/gio.h glib.h)
set(ZINDELO_WRAPPED_zip_AREAS io)
set(ZINDELO_WRAPPED_zip_TARGET PkgConfig::LIBZIP)
set(ZINDELO_WRAPPED_zip_HEADERS zip.h zipconf.h)
set(ZINDELO_WRAPPED_opencv_AREAS ar)
set(ZINDELO_WRAPPED_opencv_TARGET zindelo_opencv)
set(ZINDELO_WRAPPED_opencv_HEADERS opencv2/core.hpp opencv2/opencv.hpp opencv2/features2d.hpp
    opencv2/calib3d.hpp opencv2/imgproc.hpp)
set(ZINDELO_WRAPPED_pugixml_AREAS ar)
set(ZINDELO_WRAPPED_pugixml_TARGET PkgConfig::PUGIXML)
set(ZINDELO_WRAPPED_pugixml_HEADERS pugixml.hpp pugiconfig.hpp)

set(ZINDELO_AREA_TARGETS "")
set(ZINDELO_LAYER_TABLE "")

# Stand-ins for the headers of every wrapped library not in `allowed`, but
# for the headers an allowed library shares. A stand-in names every owner.
function(zindelo_guard_headers target allowed)
  set(dir ${CMAKE_BINARY_DIR}/guarded-headers/${target})
  # Written afresh: a library this area has come to wrap must lose its stand-in.
  file(REMOVE_RECURSE ${dir})
  set(allowed_headers "")
  foreach(lib IN LISTS allowed)
    list(APPEND allowed_headers ${ZINDELO_WRAPPED_${lib}_HEADERS})
  endforeach()
  set(refused "")
  foreach(lib IN LISTS ZINDELO_WRAPPED)
    list(TRANSFORM ZINDELO_WRAPPED_${lib}_AREAS PREPEND "src/platform/" OUTPUT_VARIABLE areas)
    list(JOIN areas " or " area)
    foreach(header IN LISTS ZINDELO_WRAPPED_${lib}_HEADERS)
      if(NOT header IN_LIST allowed_headers)
        list(APPEND refused ${header})
        list(APPEND "owners_${header}" "${area} (${lib})")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES refused)
  foreach(header IN LISTS refused)
    list(JOIN "owners_${header}" " or " owner)
    file(CONFIGURE OUTPUT ${dir}/${header} CONTENT
      "#error \"<${header}> belongs to ${owner}; use that area's interface\"\n")
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${dir})
endfunction()

# zindelo_area(NAME [USES AREA...] [WRAPS LIBRARY...]): src/platform/NAME/.
macro(zindelo_area name)
  cmake_parse_arguments(AREA "" "" "USES;WRAPS" ${ARGN})
  set(target zindelo_${name})
  file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/${name}/*.cpp)
  add_library(${target} OBJECT ${area_sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${zindelo_warnings})
  foreach(used IN LISTS AREA_USES)
    if(NOT TARGET zindelo_${used})
      message(FATAL_ERROR "area ${name} uses ${used}, which is not below it")
    endif()
    target_link_libraries(${target} PUBLIC zindelo_${used})
  endforeach()
  foreach(lib IN LISTS AREA_WRAPS)
    if(NOT "${name}" IN_LIST ZINDELO_WRAPPED_${lib}_AREAS)
      message(FATAL_ERROR "area ${name} wraps ${lib}, which belongs to ${ZINDELO_WRAPPED_${lib}_AREAS}")
    endif()
    target_link_libraries(${target} PRIVATE ${ZINDELO_WRAPPED_${lib}_TARGET})
  endforeach()
  zindelo_guard_headers(${target} "${AREA_WRAPS}")
  list(APPEND ZINDELO_AREA_TARGETS ${target})
  string(REPLACE ";" " " uses_text "${AREA_USES}")
  string(APPEND ZINDELO_LAYER_TABLE "set(LAYER_${name} \"${uses_text}\")\n")
  list(APPEND ZINDELO_AREAS ${name})
endmacro()

# The areas the app may use: every service area, not the engine or the hosts.
set(ZINDELO_APP_EXCLUDED_AREAS engine host)

# An object library of app folders on the service areas, with no third-party library.
function(zindelo_app_library target)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_compile_options(${target} PRIVATE ${zindelo_warnings})
  foreach(area IN LISTS ZINDELO_AREAS)
    if(NOT area IN_LIST ZINDELO_APP_EXCLUDED_AREAS)
      target_link_libraries(${target} PUBLIC zindelo_${area})
    endif()
  endforeach()
  zindelo_guard_headers(${target} "")
  set(ZINDELO_APP_FOLDERS ${ARGN} PARENT_SCOPE)
endfunction()

# The layer rules as tests: the include graph follows the areas' USES lists,
# and an app source that includes a third-party header does not build.
function(zindelo_layer_tests)
  set(table "${ZINDELO_LAYER_TABLE}")
  string(REPLACE ";" " " app_folders "${ZINDELO_APP_FOLDERS}")
  string(REPLACE ";" " " excluded "${ZINDELO_APP_EXCLUDED_AREAS}")
  string(APPEND table "set(LAYER_AREAS \"${ZINDELO_AREAS}\")\n")
  string(APPEND table "set(APP_FOLDERS \"${app_folders}\")\n")
  string(APPEND table "set(APP_EXCLUDED_AREAS \"${excluded}\")\n")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers.cmake CONTENT "${table}")
  add_test(NAME layers.includes_follow_the_layers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DLAYERS=${CMAKE_BINARY_DIR}/layers.cmake -P ${PROJECT_SOURCE_DIR}/tests/layers/CheckIncludes.cmake)

  set(probes "")
  foreach(probe sdl gles)
    add_library(layer_probe_${probe} OBJECT EXCLUDE_FROM_ALL
      ${PROJECT_SOURCE_DIR}/tests/layers/app_includes_${probe}.cpp)
    target_link_libraries(layer_probe_${probe} PRIVATE zindelo_app)
    zindelo_guard_headers(layer_probe_${probe} "")
    list(APPEND probes layer_probe_${probe})
  endforeach()
  string(REPLACE ";" "," probe_list "${probes}")
  add_test(NAME layers.app_cannot_include_third_party_headers
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPROBES=${probe_list}
            -P ${PROJECT_SOURCE_DIR}/tests/layers/ExpectRefused.cmake)
  set_tests_properties(layers.app_cannot_include_third_party_headers PROPERTIES RUN_SERIAL TRUE)
endfunction()
