# Queries on the inspector dumps (docs/FORMATS.md "The dump") for the cli tests.

# The entry of the JSON array `list` in `json` whose `key` is `value`, as JSON.
function(entry_where json list key value result)
  string(JSON count LENGTH "${json}" ${list})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON at GET "${json}" ${list} ${i} ${key})
    if(at STREQUAL value)
      string(JSON entry GET "${json}" ${list} ${i})
      set(${result} "${entry}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no ${list} entry with ${key} ${value} in ${json}")
endfunction()

# The scene object at `path` in a dump.
function(object_in dump path result)
  file(READ "${dump}" state)
  entry_where("${state}" objects path "${path}" object)
  set(${result} "${object}" PARENT_SCOPE)
endfunction()

# A field of the first component of `type` in a scene object.
function(field_of object type field result)
  entry_where("${object}" components type "${type}" component)
  string(JSON value GET "${component}" fields ${field})
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# The engine's screen size in a dump, as WxH.
function(screen_in dump result)
  file(READ "${dump}" state)
  string(JSON width GET "${state}" screen 0)
  string(JSON height GET "${state}" screen 1)
  set(${result} "${width}x${height}" PARENT_SCOPE)
endfunction()
