# Builds the four screen images from their art, the one place that says which
# art, legend and load address each image gets.
#
#   cmake -DMKSCREEN=path/to/mkscreen -DART_DIR=data -DOUT_DIR=dir
#         [-DCOMPARE_DIR=data] -P tools/make_screens.cmake
#
# With COMPARE_DIR every image built must equal the one of the same name
# there, so the committed images cannot drift from their art.

foreach(var MKSCREEN ART_DIR OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_screens.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT_DIR}")

set(stale "")
function(build_screen image art)
  execute_process(
    COMMAND "${MKSCREEN}" ${ARGN} "${ART_DIR}/${art}" "${OUT_DIR}/${image}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "mkscreen failed on ${art} for ${image}")
  endif()
  if(DEFINED COMPARE_DIR)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${image}" "${COMPARE_DIR}/${image}"
      RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      set(stale "${stale} ${image}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Colour images live in pages 1 and 2 (their address is not used when they
# are loaded); monochrome ones are loaded to their own address, the screen.
build_screen(SC1C7000.SCR title.art --colour --page 1)
build_screen(SC2C7000.SCR main.art --colour --page 2)
build_screen(SC1M7000.SCR title.art --mono --address B000:0000)
build_screen(SC2M7000.SCR main.art --mono --address B000:0000)

if(NOT stale STREQUAL "")
  message(FATAL_ERROR "out of date with their art:${stale}\n"
                      "rebuild with `ninja screens` and copy ${OUT_DIR}/*.SCR to ${COMPARE_DIR}/")
endif()
