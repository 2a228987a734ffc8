# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# CPack runs this on the staged tree of the Debian package, before packing it
# (CPACK_PRE_BUILD_SCRIPTS), to do what dh_compress and dh_strip would:
# - every manual page gzipped (-9, no name or time stamp), and a link to a
#   page pointed at the compressed page;
# - every ELF file rid of .comment and .note, which `strip` alone keeps.
# Whatever programs and pages the install rules put there are handled.

set(root ${CPACK_TEMPORARY_DIRECTORY})

file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/usr/share/man/*")
foreach(page IN LISTS pages)
  if(page MATCHES "\\.gz$")
    continue()
  endif()
  if(IS_SYMLINK "${page}")
    file(READ_SYMLINK "${page}" target)
    file(REMOVE "${page}")
    file(CREATE_LINK "${target}.gz" "${page}.gz" SYMBOLIC)
  else()
    execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${page} failed")
    endif()
  endif()
endforeach()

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
