# Sources in the order of their file names, whatever folder they are in, so that the
# unity batches of a library or suite do not change when its files move between its
# folders.
function(_ormeta_sort_by_name out)
  set(_keyed)
  foreach(_file ${ARGN})
    get_filename_component(_name ${_file} NAME)
    list(APPEND _keyed "${_name} ${_file}")
  endforeach()
  list(SORT _keyed)
  list(TRANSFORM _keyed REPLACE "^[^ ]* " "")
  set(${out} ${_keyed} PARENT_SCOPE)
endfunction()

# Unity batches of CMAKE_UNITY_BUILD_BATCH_SIZE sources in the folder's order (CMake's own).
# A source whose private names clash with another's in its folder is set apart in the
# folder's CMakeLists:
#   set_source_files_properties(X.cpp PROPERTIES UNITY_GROUP apart)
# and batched with the other sources set apart under that group name, which costs far less
# than compiling it alone. The batches are formed once the folder is read, so the property
# may be set before or after the target.
function(ormeta_unity_batches target)
  get_target_property(_sources ${target} SOURCES)
  set(_free)
  set(_apart FALSE)
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.(c|cpp|cxx)$")
      continue()
    endif()
    get_source_file_property(_group ${_source} UNITY_GROUP)
    get_source_file_property(_skip ${_source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_options ${_source} COMPILE_OPTIONS)
    get_source_file_property(_defs ${_source} COMPILE_DEFINITIONS)
    if(_group)
      set(_apart TRUE)
      list(APPEND _free -)
    elseif(NOT (_skip OR _options OR _defs))
      list(APPEND _free ${_source})
    endif()
  endforeach()
  if(NOT _apart)
    return()
  endif()
  # The others keep the batches CMake would give them: a source set apart leaves a gap, so
  # that no two sources meet that did not before.
  set(_size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  set(_count 0)
  foreach(_source ${_free})
    math(EXPR _batch "${_count} / ${_size}")
    if(NOT _source STREQUAL "-")
      set_source_files_properties(${_source} PROPERTIES UNITY_GROUP ${_batch})
    endif()
    math(EXPR _count "${_count} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

function(ormeta_defer_unity_batches target)
  if(CMAKE_UNITY_BUILD)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL ormeta_unity_batches [[${target}]])")
  endif()
endfunction()

# The files of the folders (with RECURSE, of the folders below them too) that match the
# patterns, in the order of their file names.
function(_ormeta_folder_files out recurse)
  cmake_parse_arguments(ARG "" "" "DIRS;PATTERNS" ${ARGN})
  set(_glob GLOB)
  if(recurse)
    set(_glob GLOB_RECURSE)
  endif()
  set(_files)
  foreach(_dir ${ARG_DIRS})
    foreach(_pattern ${ARG_PATTERNS})
      file(${_glob} _found CONFIGURE_DEPENDS ${_dir}/${_pattern})
      list(APPEND _files ${_found})
    endforeach()
  endforeach()
  _ormeta_sort_by_name(_files ${_files})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# One static library per source folder. Sources are picked up by glob so that a new
# file in a folder needs no CMake edit.
#
#   ormeta_library(<target> [DIR <dirs...>] [RECURSE] [DEPS <targets...>] [QT_PCH])
#
# A library may take several folders, and with RECURSE the folders below them too.
# The repository root is the include root: #include "platform/ui/Controls.h".
function(ormeta_library target)
  cmake_parse_arguments(ARG "QT_PCH;AUTOMOC;RECURSE" "" "DIR;DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  _ormeta_folder_files(_sources "${ARG_RECURSE}" DIRS ${ARG_DIR} PATTERNS *.cpp *.c)
  _ormeta_folder_files(_headers "${ARG_RECURSE}" DIRS ${ARG_DIR} PATTERNS *.h)
  set(_empty FALSE)
  if(NOT _sources)
    set(_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    set(_empty TRUE)
  endif()
  add_library(${target} STATIC ${_sources} ${_headers})
  ormeta_defer_unity_batches(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  # A library without sources of its own gains nothing from a precompiled header.
  if(ARG_QT_PCH AND NOT _empty)
    ormeta_qt_pch_host()
    target_precompile_headers(${target} REUSE_FROM ormeta_qt_pch)
  endif()
endfunction()

# The Qt libraries share one precompiled header (cmake/qt_pch.h), built once by a stub
# library. It sees only QtCore and QtGui: GCC takes a header built with fewer Qt module
# macros than the user defines, not one built with more.
function(ormeta_qt_pch_host)
  if(TARGET ormeta_qt_pch)
    return()
  endif()
  add_library(ormeta_qt_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(ormeta_qt_pch PRIVATE Qt6::Core Qt6::Gui)
  target_precompile_headers(ormeta_qt_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_pch.h)
endfunction()

# The test executables share one precompiled header (cmake/test_pch.h), built once by a
# stub executable so that its compile options (-fPIE) match those of the tests.
function(ormeta_test_pch_host)
  if(TARGET ormeta_test_pch)
    return()
  endif()
  add_executable(ormeta_test_pch ${PROJECT_SOURCE_DIR}/cmake/test_pch_main.cpp)
  target_link_libraries(ormeta_test_pch PRIVATE GTest::gtest Qt6::Core)
  target_compile_options(ormeta_test_pch PRIVATE ${ORMETA_TEST_OPT})
  target_precompile_headers(ormeta_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/test_pch.h)
endfunction()

# Test code is compiled for a quick build; the code under test keeps the build's own
# optimisation (set in the libraries).
set(ORMETA_TEST_OPT -O1 CACHE STRING "Optimisation flags of the test sources")

# The seed of the shuffled whole-suite runs; another one: cmake -DORMETA_TEST_SEED=<n>.
set(ORMETA_TEST_SEED 2311 CACHE STRING "Seed of the shuffled test runs")

# One GoogleTest executable per test folder (or per library's folders), discovered by CTest.
#   ormeta_test(<target> DIR <dirs...> [RECURSE] DEPS <targets...> [GUI])
# GUI tests get a QApplication (offscreen under CTest), the others a QCoreApplication.
function(ormeta_test target)
  cmake_parse_arguments(ARG "GUI;RECURSE" "" "DIR;DEPS" ${ARGN})
  _ormeta_folder_files(_sources "${ARG_RECURSE}" DIRS ${ARG_DIR} PATTERNS *.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  ormeta_defer_unity_batches(${target})
  target_compile_options(${target} PRIVATE ${ORMETA_TEST_OPT})
  # A test executable at a fixed address: the loader need not relocate its tables in every
  # one of the thousands of processes CTest starts (one per test).
  target_link_options(${target} PRIVATE -no-pie)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # The highest layer the suite links picks the reach of the common state reset.
  set(_state platform)
  foreach(_pair "ormeta_forms=forms" "ormeta_core=core" "ormeta_converter=core" "ormeta_engine=engine"
                "ormeta_worker=engine" "ormeta_sources=sources" "ormeta_ui=ui")
    string(REPLACE "=" ";" _pair ${_pair})
    list(GET _pair 0 _lib)
    list(GET _pair 1 _level)
    if(_lib IN_LIST ARG_DEPS)
      set(_state ${_level})
    endif()
  endforeach()
  # Below the layers that have a reset of their own, the chart library's suites.
  if(_state STREQUAL "platform" AND "${ARG_DEPS}" MATCHES "(^|;)duz_(engine|series|tools|io|extra|editors)(;|$)")
    set(_state chart)
    # Suites that link the editors take their registration back too.
    if("${ARG_DEPS}" MATCHES "(^|;)duz_editors(;|$)")
      set(_state editors)
    endif()
  endif()
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ormeta_testmain_gui ormeta_teststate_${_state})
  else()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} ormeta_testmain ormeta_teststate_${_state})
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  ormeta_test_pch_host()
  target_precompile_headers(${target} REUSE_FROM ormeta_test_pch)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
  # The whole suite in one process, in its order and shuffled with a fixed seed (GoogleTest
  # prints it), so that a test depending on what ran before it fails here.
  # Each run in a folder of its own: they run beside the single tests.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tests/whole/${target} ${CMAKE_BINARY_DIR}/tests/shuffled/${target})
  add_test(NAME ${target}.whole COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/whole/${target})
  add_test(NAME ${target}.shuffled COMMAND ${target} --gtest_shuffle --gtest_random_seed=${ORMETA_TEST_SEED}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/shuffled/${target})
  # They take the longest: started first, they leave no long run for the end on few cores
  # (CTest runs the costliest first until it has times of its own from an earlier run).
  set_tests_properties(${target}.whole ${target}.shuffled PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       COST 100)
endfunction()
