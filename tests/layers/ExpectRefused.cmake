# Builds each probe (an app source that includes a third-party header) and
# passes only when every one is refused by the header's stand-in.

string(REPLACE "," ";" probes "${PROBES}")
foreach(probe IN LISTS probes)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${probe} built: the app could include a third-party header")
  endif()
  if(NOT output MATCHES "belongs to src/platform/")
    message(FATAL_ERROR "${probe} failed for another reason than the layer rule:\n${output}")
  endif()
endforeach()
