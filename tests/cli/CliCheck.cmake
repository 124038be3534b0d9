# check(WHAT CONDITION...): the condition as if() takes it; on failure the last run's exit code
# and output (`code`, `out`, `err`) go with the message.
function(check what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "${what}\n  exit code: ${code}\n  stdout: ${out}\n  stderr: ${err}")
  endif()
endfunction()
