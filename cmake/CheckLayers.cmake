# Fails when a source folder includes a header of a folder above it. The order is the
# house plan's: platform at the bottom; the chart library's folders in their chain; the
# window holders (core/forms), core, engine and sources; the windows and programs on top.
#
# Within a folder it also finds the knots: units (a header taken with its .cpp of the same
# name, or a .cpp alone) that include each other in a circle, so that a reader cannot
# start anywhere in them. Two units that need each other are tolerated; a knot of more
# units fails, except in the folders listed in _untie below, whose knots are reported
# until the folder is untied (then it leaves the list).
#
#   cmake -DSOURCE_DIR=<repository> [-DBY_CLASS=ON] -P cmake/CheckLayers.cmake
#
# With BY_CLASS the units are classes: a .cpp without a header of its own counts with the
# header of each class whose members it defines, as the house plan has it.
#
# Each folder lists the folders it may include besides itself; a folder of the table
# stands for its files outside the deeper folders of the table (platform/ui/qt is apart).
# The extra series' folders stand side by side, but statistical sits on points (the error
# point 3D series is a point 3D series); extra (the library's start-up) sits on them all.
# The editors' folders are in a chain; the files of chart/editors itself (the start-up and
# the tree mode) sit on all of them.
set(_extra "chart/analysis,chart/gauges,chart/maps,chart/hierarchy,chart/polar,chart/triangulation")
string(APPEND _extra ",chart/statistical,chart/financial,chart/points,chart/diagrams")
set(_extra_base "chart/tools,chart/series,chart/engine,chart/canvas,platform")
set(_editors_base "chart/extra,${_extra},chart/tools,chart/io,chart/series,chart/engine,chart/canvas,platform")
set(_e "chart/editors")
set(_editors "${_e}/tools,${_e}/animations,${_e}/functions,${_e}/series,${_e}/shell,${_e}/demos,${_e}/pages,${_e}/sources,${_e}/properties,${_e}/forms")
set(_chart "chart/canvas,chart/engine,chart/series,chart/tools,chart/io,${_extra},chart/extra,chart/editors,${_editors}")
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
  "chart/statistical=chart/points,${_extra_base}"
  "chart/financial=${_extra_base}"
  "chart/points=${_extra_base}"
  "chart/diagrams=${_extra_base}"
  "chart/extra=${_extra},${_extra_base}"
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

# Folders whose knots are still to be untied: reported, not failed. Each leaves the list
# once it is untied, and the list ends empty.
set(_untie "")

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
# A relative folder would make the globbing below find nothing, and the check pass.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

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
set(_knots 0)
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
if(NOT _files)
  message(FATAL_ERROR "no source files found below ${SOURCE_DIR}")
endif()
# The units: a path without its extension, numbered; each knows its folder.
set(_unit_count 0)
set(_all_units "")
foreach(_file ${_files})
  _layer_of("${_file}" _from)
  if(NOT _from)
    continue()
  endif()
  string(REGEX REPLACE "\\.[^./]*$" "" _unit "${_file}")
  string(MAKE_C_IDENTIFIER "${_unit}" _key)
  if(NOT DEFINED _uid_${_key})
    set(_uid_${_key} ${_unit_count})
    set(_uname_${_unit_count} "${_unit}")
    set(_ufolder_${_unit_count} "${_from}")
    set(_adj_${_unit_count} "")
    set(_radj_${_unit_count} "")
    list(APPEND _all_units ${_unit_count})
    math(EXPR _unit_count "${_unit_count} + 1")
  endif()
endforeach()

# Counted by class, a .cpp without a header of its own belongs to the class whose members it
# defines (`Class::member(` at the start of a line): its includes are that class's, so a
# knot cannot hide in a file of another name. A file defining members of several classes
# counts for each of them. Only the classes declared in a header of its own folder count.
set(_by_class OFF)
if(BY_CLASS)
  set(_by_class ON)
endif()
if(_by_class)
  foreach(_file ${_files})
    if(NOT _file MATCHES "\\.h$")
      continue()
    endif()
    _layer_of("${_file}" _from)
    if(NOT _from)
      continue()
    endif()
    string(REGEX REPLACE "\\.[^./]*$" "" _unit "${_file}")
    string(MAKE_C_IDENTIFIER "${_unit}" _key)
    file(STRINGS ${SOURCE_DIR}/${_file} _decls
         REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*([ \t]*(final)?[ \t]*(:[^;]*)?{?)?$")
    foreach(_line ${_decls})
      string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\2" _class "${_line}")
      string(MAKE_C_IDENTIFIER "${_from}" _fkey)
      set(_class_${_fkey}_${_class} ${_uid_${_key}})
    endforeach()
  endforeach()
  foreach(_file ${_files})
    if(NOT _file MATCHES "\\.cpp$")
      continue()
    endif()
    string(REGEX REPLACE "\\.[^./]*$" "" _unit "${_file}")
    if(EXISTS ${SOURCE_DIR}/${_unit}.h)
      continue()
    endif()
    _layer_of("${_file}" _from)
    if(NOT _from)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${_unit}" _key)
    string(MAKE_C_IDENTIFIER "${_from}" _fkey)
    set(_def "^([A-Za-z_][A-Za-z0-9_<>,:*& \t]*[ \t*&])?([A-Za-z_][A-Za-z0-9_]*)::~?[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(")
    file(STRINGS ${SOURCE_DIR}/${_file} _defs REGEX "${_def}")
    set(_owners "")
    foreach(_line ${_defs})
      string(REGEX MATCH "${_def}" _m "${_line}")
      set(_class "${CMAKE_MATCH_2}")
      if(DEFINED _class_${_fkey}_${_class})
        list(APPEND _owners ${_class_${_fkey}_${_class}})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _owners)
    if(_owners)
      set(_owners_${_uid_${_key}} ${_owners})
      set(_joined "")
      foreach(_o ${_owners})
        list(APPEND _joined "${_uname_${_o}}.h")
      endforeach()
      list(JOIN _joined ", " _joined)
      message(VERBOSE "${_file} counts with ${_joined}")
    endif()
  endforeach()
endif()

foreach(_file ${_files})
  _layer_of("${_file}" _from)
  if(NOT _from)
    continue()
  endif()
  _allowed_of("${_from}" _allowed)
  string(REGEX REPLACE "\\.[^./]*$" "" _unit "${_file}")
  string(MAKE_C_IDENTIFIER "${_unit}" _key)
  set(_me ${_uid_${_key}})
  set(_froms ${_me})
  if(DEFINED _owners_${_me})
    set(_froms ${_owners_${_me}})
  endif()
  file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _header "${_line}")
    _layer_of("${_header}" _to)
    if(_to AND _to STREQUAL _from)
      # An include within the folder: an edge between two units.
      string(REGEX REPLACE "\\.[^./]*$" "" _hunit "${_header}")
      string(MAKE_C_IDENTIFIER "${_hunit}" _hkey)
      if(DEFINED _uid_${_hkey})
        foreach(_f ${_froms})
          if(NOT _uid_${_hkey} EQUAL _f)
            list(APPEND _adj_${_f} ${_uid_${_hkey}})
            list(APPEND _radj_${_uid_${_hkey}} ${_f})
          endif()
        endforeach()
      endif()
      continue()
    endif()
    if(NOT _to)
      continue()
    endif()
    if(NOT _to IN_LIST _allowed)
      message(SEND_ERROR "${_file} (${_from}) includes ${_header} (${_to}), a layer above it")
      math(EXPR _violations "${_violations} + 1")
    endif()
  endforeach()
endforeach()
# The knots are the strongly connected components of the unit graph (Kosaraju): a
# depth-first pass gives the finishing order, a pass over the reversed edges in the
# reverse of that order collects one component at a time. Both passes keep their own stack,
# tested against the empty string: a stack holding unit 0 alone reads as false.
set(_order "")
foreach(_start ${_all_units})
  if(_seen_${_start})
    continue()
  endif()
  set(_seen_${_start} 1)
  set(_next_${_start} 0)
  set(_stack ${_start})
  while(NOT "${_stack}" STREQUAL "")
    list(GET _stack -1 _top)
    list(LENGTH _adj_${_top} _n)
    if(_next_${_top} LESS _n)
      list(GET _adj_${_top} ${_next_${_top}} _w)
      math(EXPR _next_${_top} "${_next_${_top}} + 1")
      if(NOT _seen_${_w})
        set(_seen_${_w} 1)
        set(_next_${_w} 0)
        list(APPEND _stack ${_w})
      endif()
    else()
      list(POP_BACK _stack)
      list(APPEND _order ${_top})
    endif()
  endwhile()
endforeach()

list(REVERSE _order)
foreach(_start ${_order})
  if(DEFINED _comp_${_start})
    continue()
  endif()
  set(_comp_${_start} ${_start})
  set(_members ${_start})
  set(_stack ${_start})
  while(NOT "${_stack}" STREQUAL "")
    list(POP_BACK _stack _top)
    foreach(_w ${_radj_${_top}})
      if(NOT DEFINED _comp_${_w})
        set(_comp_${_w} ${_start})
        list(APPEND _members ${_w})
        list(APPEND _stack ${_w})
      endif()
    endforeach()
  endwhile()
  list(LENGTH _members _size)
  if(_size GREATER 2)
    set(_names "")
    foreach(_m ${_members})
      string(LENGTH "${_ufolder_${_m}}/" _prefix)
      string(SUBSTRING "${_uname_${_m}}" ${_prefix} -1 _short)
      list(APPEND _names "${_short}")
    endforeach()
    list(SORT _names)
    list(JOIN _names " " _names)
    set(_folder "${_ufolder_${_start}}")
    # The includes inside the knot, for whoever unties it (--log-level=VERBOSE).
    foreach(_m ${_members})
      set(_to "")
      foreach(_w ${_adj_${_m}})
        if("${_comp_${_w}}" STREQUAL "${_start}")
          list(APPEND _to "${_uname_${_w}}")
        endif()
      endforeach()
      list(REMOVE_DUPLICATES _to)
      list(JOIN _to ", " _to)
      message(VERBOSE "  ${_uname_${_m}} -> ${_to}")
    endforeach()
    if(_folder IN_LIST _untie)
      message(STATUS "${_folder}: a knot of ${_size} units, still to untie: ${_names}")
    else()
      message(SEND_ERROR "${_folder}: a knot of ${_size} units that include each other in a circle: ${_names}")
      math(EXPR _knots "${_knots} + 1")
    endif()
  endif()
endforeach()

if(_violations GREATER 0 OR _knots GREATER 0)
  message(FATAL_ERROR "${_violations} include(s) against the layer order, ${_knots} knot(s) of more than two units")
endif()
if(_untie)
  message(STATUS "Layer order kept, no knot of more than two units outside the folders still to untie")
else()
  message(STATUS "Layer order kept, no knot of more than two units")
endif()
