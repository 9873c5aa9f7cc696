# The installed programs (cmake --install into a temporary prefix): the layout the
# programs look for, each program started there with --smoke-test, Ormeta also through the
# installed launcher and from a copy of its program folder started elsewhere, each time
# finding its help pages.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch folder> -P CheckInstall.cmake
if(NOT BUILD_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "BUILD_DIR and WORK_DIR are needed")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(programs ${prefix}/lib/ormeta)
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home} ${WORK_DIR}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

foreach(file Ormeta OrmetaDV Trasnel Lumenar Ormeta.htm docs/index.html docs/run.html Profile/IPE.iPR Profile/IPE.iPRa
             Profile/HP.iPRa Examples/beam.dAN Examples/resistance.dis)
  if(NOT EXISTS ${programs}/${file})
    message(FATAL_ERROR "not installed: lib/ormeta/${file}")
  endif()
endforeach()
if(NOT EXISTS ${prefix}/bin/ormeta)
  message(FATAL_ERROR "not installed: bin/ormeta")
endif()

set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config QT_QPA_PLATFORM=offscreen)

# Runs a program with --smoke-test in `dir`; fails unless it ends with 0, and for Ormeta
# unless it names the help page Ormeta.htm of the program folder `expected_help`.
function(smoke dir expected_help)
  execute_process(COMMAND ${env} ${ARGN} --smoke-test WORKING_DIRECTORY ${dir} TIMEOUT 120
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} --smoke-test in ${dir} ended with ${rc}:\n${out}\n${err}")
  endif()
  if(expected_help)
    string(FIND "${out}" "help: ${expected_help}/Ormeta.htm" at)
    if(at LESS 0)
      message(FATAL_ERROR "${ARGN} did not find its help in ${expected_help}:\n${out}\n${err}")
    endif()
  endif()
endfunction()

foreach(program OrmetaDV Trasnel Lumenar)
  smoke(${programs} "" ${programs}/${program})
endforeach()
smoke(${programs} "${programs}" ${programs}/Ormeta)

# The launcher, started from any folder: the program runs in its program folder, and the
# user gets the data folders and the example.
smoke(${WORK_DIR}/elsewhere "${programs}" ${prefix}/bin/ormeta)
foreach(dir "Documents/Deriduradad/Graphs and Prints" "Documents/Deriduradad/Ormeta/Projects"
            "Documents/Deriduradad/Ormeta/Results2010")
  if(NOT IS_DIRECTORY "${home}/${dir}")
    message(FATAL_ERROR "the launcher did not make ${dir}")
  endif()
endforeach()
if(NOT EXISTS ${home}/Documents/Deriduradad/Ormeta/Examples/beam.dAN)
  message(FATAL_ERROR "the launcher did not copy the example")
endif()

# A copy of the program folder, started from another folder, finds its help beside it.
file(COPY ${programs}/ DESTINATION ${WORK_DIR}/copy)
smoke(${WORK_DIR}/elsewhere "${WORK_DIR}/copy" ${WORK_DIR}/copy/Ormeta)
file(REMOVE_RECURSE ${WORK_DIR})
