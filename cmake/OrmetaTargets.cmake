# One static library per source folder. Sources are picked up by glob so that a new
# file in a folder needs no CMake edit.
#
#   ormeta_library(<target> [DIR <dir>] [DEPS <targets...>] [QT_PCH])
#
# The repository root is the include root: #include "platform/ui/Controls.h".
function(ormeta_library target)
  cmake_parse_arguments(ARG "QT_PCH;AUTOMOC" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  file(GLOB _headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(NOT _sources)
    set(_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${_sources} ${_headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  if(ARG_QT_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_pch.h)
  endif()
endfunction()

# One GoogleTest executable per test folder, discovered by CTest.
#   ormeta_test(<target> DIR <dir> DEPS <targets...> [GUI])
# GUI tests get a QApplication (offscreen under CTest), the others a QCoreApplication.
function(ormeta_test target)
  cmake_parse_arguments(ARG "QT_PCH;GUI" "DIR" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ormeta_testmain_gui)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ormeta_testmain)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_QT_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_pch.h)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
