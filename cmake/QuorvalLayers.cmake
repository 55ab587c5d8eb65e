# The layers are proved by the build: quorval_check_includes(TARGET FOLDER
# MODULES) makes TARGET depend on a check that refuses, before TARGET is
# compiled, any #include of a header of the Qt MODULES (comma-separated, e.g.
# QtWidgets,QtPrintSupport) in the sources of FOLDER.

# Qt's include folder is the parent of Qt Core's own.
get_target_property(quorval_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS quorval_qt_core_includes)
  if(dir MATCHES "/QtCore/?$")
    get_filename_component(QUORVAL_QT_HEADERS "${dir}" DIRECTORY)
  endif()
endforeach()
if(NOT QUORVAL_QT_HEADERS)
  message(FATAL_ERROR "Qt's include folder not found in ${quorval_qt_core_includes}")
endif()

function(quorval_check_includes target folder modules)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-includes.checked)
  get_filename_component(name "${folder}" NAME)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${folder} -DQT_HEADERS=${QUORVAL_QT_HEADERS}
            -DMODULES=${modules} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking that ${name}/ includes no ${modules} header"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
