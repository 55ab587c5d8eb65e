# Refuses an #include of a header of the given Qt modules in the sources of a
# folder. The compiler alone cannot do it: Qt Core's include path also holds
# the parent of every module's folder, so <QtGui/QPainter> would compile.
#
#   cmake -DSOURCE_DIR=<folder> -DQT_HEADERS=<Qt's include folder>
#         -DMODULES=QtGui,QtWidgets,QtPrintSupport -DSTAMP=<file> -P CheckIncludes.cmake
#
# A header counts as one of a module's when it is named with the module's
# folder (<QtGui/qimage.h>) or when the module's folder holds a file of that
# name and Qt Core's does not (<QImage>, <qpainter.h>).
string(REPLACE "," ";" modules "${MODULES}")
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(refused "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    foreach(module IN LISTS modules)
      if(header MATCHES "^${module}/" OR header STREQUAL module
         OR (EXISTS "${QT_HEADERS}/${module}/${header}"
             AND NOT EXISTS "${QT_HEADERS}/QtCore/${header}"))
        file(RELATIVE_PATH name "${SOURCE_DIR}/.." "${source}")
        string(APPEND refused "  ${name}: <${header}> is a ${module} header\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(refused)
  get_filename_component(folder "${SOURCE_DIR}" NAME)
  string(REPLACE "," ", " names "${MODULES}")
  message(FATAL_ERROR "${folder}/ may not use ${names}, but includes:\n${refused}")
endif()
file(TOUCH "${STAMP}")
