# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# cmake -DBUILD_DIR=... -DROWS=... -P layering_test.cmake
# Builds each layering probe (tests/CMakeLists.txt): a source of one line,
# #include of HEADER, in a target that links LIBRARY alone. A row that
# "compiles" must build; a row that "fails" must fail to build, and for the
# reason asked: the header not found, not some other error.
set(failed 0)
set(passed 0)
foreach(row IN LISTS ROWS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 library)
  list(GET fields 2 header)
  list(GET fields 3 expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "compiles")
    if(result EQUAL 0)
      math(EXPR passed "${passed} + 1")
    else()
      math(EXPR failed "${failed} + 1")
      message("FAIL: ${name}: a user of ${library} cannot include ${header}:\n${output}")
    endif()
  else()
    string(FIND "${output}" "${header}: No such file or directory" found)
    if(NOT result EQUAL 0 AND NOT found EQUAL -1)
      math(EXPR passed "${passed} + 1")
    elseif(result EQUAL 0)
      math(EXPR failed "${failed} + 1")
      message("FAIL: ${name}: a user of ${library} includes ${header} across the line, and it compiles")
    else()
      math(EXPR failed "${failed} + 1")
      message("FAIL: ${name}: the probe failed, but not for want of ${header}:\n${output}")
    endif()
  endif()
endforeach()
message("layering_test: ${passed} passed, ${failed} failed")
if(failed GREATER 0)
  message(FATAL_ERROR "an include across the line compiled, or a lawful one did not")
endif()
