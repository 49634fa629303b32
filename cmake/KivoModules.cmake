# Source layout rules shared by every subsystem.
#
# src/<subsystem>/*.cpp        core: standard library only (and libjpeg), no Qt
# src/<subsystem>/gui/*.cpp    the subsystem's dialogs and widgets: Qt 6
# src/ui/*.cpp                 shared widgets: Qt 6
#
# A core source that includes a Qt header is refused at configure time.

set(KIVO_SRC_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src)

function(kivo_refuse_qt_includes)
  foreach(f ${ARGN})
    file(STRINGS ${f} qt_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]+/)")
    if(qt_lines)
      message(FATAL_ERROR "Core source ${f} includes a Qt header (${qt_lines}); "
                          "core code must not depend on Qt. Move it to a gui/ folder.")
    endif()
  endforeach()
endfunction()

# kivo_core_module(<target> <dir> [deps...])
function(kivo_core_module target dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  kivo_refuse_qt_includes(${srcs} ${hdrs})
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${KIVO_SRC_DIR})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${KIVO_SRC_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# kivo_gui: every gui/ folder, src/ui and the resources.
function(kivo_gui_library)
  file(GLOB gui_srcs CONFIGURE_DEPENDS
       ${KIVO_SRC_DIR}/*/gui/*.cpp ${KIVO_SRC_DIR}/*/gui/*.h
       ${KIVO_SRC_DIR}/ui/*.cpp ${KIVO_SRC_DIR}/ui/*.h)
  list(FILTER gui_srcs EXCLUDE REGEX ".*/main\\.cpp$")
  file(GLOB qrc CONFIGURE_DEPENDS ${KIVO_SRC_DIR}/res/*.qrc)
  add_library(kivo_gui STATIC ${gui_srcs} ${qrc})
  set_target_properties(kivo_gui PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(kivo_gui PUBLIC ${KIVO_SRC_DIR})
  target_link_libraries(kivo_gui PUBLIC kivo_core Qt6::Widgets Qt6::Network)
  # The English translation, compiled and embedded as :/i18n/KiVoGUI_en.qm. The Korean texts in
  # the sources are the source language.
  qt_add_translations(kivo_gui TS_FILES ${KIVO_SRC_DIR}/res/KiVoGUI_en.ts RESOURCE_PREFIX /i18n
                      LRELEASE_OPTIONS -silent)

  add_executable(KiVoGUI ${KIVO_SRC_DIR}/app/gui/main.cpp)
  target_link_libraries(KiVoGUI PRIVATE kivo_gui)
  set_target_properties(KiVoGUI PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
