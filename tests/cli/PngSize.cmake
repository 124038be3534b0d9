# png_size(FILE RESULT): the width and height of a PNG as WxH, from its header.
function(png_size file result)
  file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${result} "${width}x${height}" PARENT_SCOPE)
endfunction()
