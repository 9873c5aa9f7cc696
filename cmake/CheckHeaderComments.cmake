# Fails when a header does not open with a comment saying what it holds: the first line
# that is not blank must be a comment.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckHeaderComments.cmake
cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(_missing 0)
file(GLOB_RECURSE _headers RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/chart/*.h
  ${SOURCE_DIR}/converter/*.h ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/engine/*.h
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/sources/*.h ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/viewer/*.h ${SOURCE_DIR}/worker/*.h)
foreach(_header ${_headers})
  file(STRINGS ${SOURCE_DIR}/${_header} _first LIMIT_COUNT 1 REGEX "[^ \t\r]")
  if(NOT _first MATCHES "^[ \t]*(//|/\\*)")
    message(SEND_ERROR "${_header} does not open with a comment")
    math(EXPR _missing "${_missing} + 1")
  endif()
endforeach()
if(_missing GREATER 0)
  message(FATAL_ERROR "${_missing} header(s) without an opening comment")
endif()
message(STATUS "Every header opens with a comment")
