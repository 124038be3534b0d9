# Checks the include graph against the layers: a file of src/platform/AREA/
# includes only platform headers of AREA and the areas it USES; a file of the
# app's folders includes the service areas (not the engine or the hosts) and
# other app folders. LAYERS is the table the build writes from its areas.

cmake_policy(SET CMP0057 NEW)
include(${LAYERS})
string(REPLACE " " ";" app_folders "${APP_FOLDERS}")
string(REPLACE " " ";" app_excluded "${APP_EXCLUDED_AREAS}")

set(faults "")
function(check_file file allowed_areas)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"platform/([a-z]+)/")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed_areas)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        set(faults "${faults}\n  ${shown}: ${line}" PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

foreach(area IN LISTS LAYER_AREAS)
  string(REPLACE " " ";" allowed "${LAYER_${area}}")
  list(APPEND allowed ${area})
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/platform/${area}/*.h ${SOURCE_DIR}/src/platform/${area}/*.cpp)
  foreach(file IN LISTS files)
    check_file(${file} "${allowed}")
  endforeach()
endforeach()

set(app_allowed ${LAYER_AREAS})
list(REMOVE_ITEM app_allowed ${app_excluded})
foreach(folder IN LISTS app_folders)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    check_file(${file} "${app_allowed}")
  endforeach()
endforeach()

# A platform folder that is no area would escape every rule.
file(GLOB folders LIST_DIRECTORIES true ${SOURCE_DIR}/src/platform/*)
foreach(folder IN LISTS folders)
  get_filename_component(name ${folder} NAME)
  if(IS_DIRECTORY ${folder} AND NOT name IN_LIST LAYER_AREAS)
    set(faults "${faults}\n  src/platform/${name}/ is not an area of the build")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run against the layers:${faults}")
endif()
