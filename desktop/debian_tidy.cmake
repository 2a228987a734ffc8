# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# CPack runs this on the staged tree of the Debian package, before packing it
# (CPACK_PRE_BUILD_SCRIPTS), to do what dh_strip would: every ELF file rid of
# .comment and .note, which `strip` alone keeps, whatever programs the install
# rules put there. (The manual pages are installed compressed already.)

set(root ${CPACK_TEMPORARY_DIRECTORY})

file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_KELVADO_OBJCOPY}" --remove-section=.comment
                            --remove-section=.note "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "objcopy ${file} failed")
    endif()
  endif()
endforeach()
