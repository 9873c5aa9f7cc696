# Fails when a source folder includes a header of a folder above it. The order is the
# house plan's: platform at the bottom; the chart library's folders in their chain; the
# window holders (core/forms), core, engine and sources; the windows and programs on top.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
#
# Each folder lists the folders it may include besides itself; a folder of the table
# stands for its files outside the deeper folders of the table (platform/ui/qt is apart).
# The extra series' folders stand side by side; moreseries (with the library's start-up)
# sits on the others. The editors' folders are in a chain; the files of chart/editors
# itself (the start-up and the tree mode) sit on all of them.
set(_extra "chart/analysis,chart/gauges,chart/maps,chart/hierarchy,chart/polar,chart/triangulation")
set(_extra_base "chart/tools,chart/series,chart/engine,chart/canvas,platform")
set(_editors_base "chart/moreseries,${_extra},chart/tools,chart/io,chart/series,chart/engine,chart/canvas,platform")
set(_e "chart/editors")
set(_editors "${_e}/tools,${_e}/animations,${_e}/functions,${_e}/series,${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms")
set(_chart "chart/canvas,chart/engine,chart/series,chart/tools,chart/io,${_extra},chart/moreseries,chart/editors,${_editors}")
set(_layers
  "platform=platform"
  "platform/ui/qt=platform"
  "chart/canvas=platform"
  "chart/engine=chart/canvas,platform"
  "chart/series=chart/engine,chart/canvas,platform"
  "chart/tools=chart/io,chart/series,chart/engine,chart/canvas,platform"
  "chart/io=chart/series,chart/engine,chart/canvas,platform"
  "chart/analysis=${_extra_base}"
  "chart/gauges=${_extra_base}"
  "chart/maps=${_extra_base}"
  "chart/hierarchy=${_extra_base}"
  "chart/polar=${_extra_base}"
  "chart/triangulation=${_extra_base}"
  "chart/moreseries=${_extra},${_extra_base}"
  "${_e}/forms=${_editors_base}"
  "${_e}/properties=${_e}/forms,${_editors_base}"
  "${_e}/sources=${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/pages=${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/demos=${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/shell=${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/series=${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/functions=${_e}/series,${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/animations=${_e}/functions,${_e}/series,${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "${_e}/tools=${_e}/animations,${_e}/functions,${_e}/series,${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms,${_editors_base}"
  "chart/editors=${_editors},${_editors_base}"
  "core/forms=platform"
  "core=core/forms,platform"
  "engine=core,core/forms,platform"
  "sources=engine,core,core/forms,platform"
  "worker=engine,core,core/forms,platform"
  "converter=core,core/forms,${_chart},platform,platform/ui/qt"
  "viewer=platform,platform/ui/qt"
  "ui=sources,engine,core,core/forms,${_chart},platform,platform/ui/qt"
)

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

# The layer of a path: the longest folder of the table it starts with.
function(_layer_of path out)
  set(_best "")
  foreach(_entry ${_layers})
    string(REPLACE "=" ";" _pair "${_entry}")
    list(GET _pair 0 _folder)
    string(LENGTH "${_folder}" _len)
    string(LENGTH "${_best}" _bestlen)
    if(path MATCHES "^${_folder}/" AND _len GREATER _bestlen)
      set(_best "${_folder}")
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

function(_allowed_of layer out)
  foreach(_entry ${_layers})
    string(FIND "${_entry}" "=" _eq)
    string(SUBSTRING "${_entry}" 0 ${_eq} _folder)
    if(_folder STREQUAL layer)
      math(EXPR _start "${_eq} + 1")
      string(SUBSTRING "${_entry}" ${_start} -1 _list)
      string(REPLACE "," ";" _list "${_list}")
      set(${out} "${_list}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(_violations 0)
file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/chart/*.h ${SOURCE_DIR}/chart/*.cpp
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/sources/*.h ${SOURCE_DIR}/sources/*.cpp
  ${SOURCE_DIR}/worker/*.h ${SOURCE_DIR}/worker/*.cpp
  ${SOURCE_DIR}/converter/*.h ${SOURCE_DIR}/converter/*.cpp
  ${SOURCE_DIR}/viewer/*.h ${SOURCE_DIR}/viewer/*.cpp
  ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)
foreach(_file ${_files})
  _layer_of("${_file}" _from)
  if(NOT _from)
    continue()
  endif()
  _allowed_of("${_from}" _allowed)
  file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _header "${_line}")
    _layer_of("${_header}" _to)
    if(NOT _to OR _to STREQUAL _from)
      continue()
    endif()
    if(NOT _to IN_LIST _allowed)
      message(SEND_ERROR "${_file} (${_from}) includes ${_header} (${_to}), a layer above it")
      math(EXPR _violations "${_violations} + 1")
    endif()
  endforeach()
endforeach()
if(_violations GREATER 0)
  message(FATAL_ERROR "${_violations} include(s) against the layer order")
endif()
message(STATUS "Layer order kept")
