# Packs the streaming assets into the expansion file of a split package: a zip
# whose entries are "assets/" and the path under SOURCE, with fixed times, so
# the same assets always make the same file. Written beside OUTPUT and renamed
# into place, so a cut run leaves no half-written archive.
#   cmake -DSOURCE=assets/StreamingAssets -DOUTPUT=main.1.app.zindelo.obb -P tools/pack_expansion.cmake
if(NOT SOURCE OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DSOURCE=DIR -DOUTPUT=FILE -P pack_expansion.cmake")
endif()
get_filename_component(source "${SOURCE}" ABSOLUTE)
get_filename_component(output "${OUTPUT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${source}")
  message(FATAL_ERROR "no streaming assets folder at ${source}")
endif()
set(stage "${output}.stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY "${source}/" DESTINATION "${stage}/assets")
file(GLOB_RECURSE entries RELATIVE "${stage}" "${stage}/assets/*")
list(SORT entries)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${output}.part" --format=zip --mtime=2020-01-01 -- ${entries}
  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE packed)
file(REMOVE_RECURSE "${stage}")
if(NOT packed EQUAL 0)
  file(REMOVE "${output}.part")
  message(FATAL_ERROR "the expansion file could not be packed")
endif()
file(RENAME "${output}.part" "${output}")
