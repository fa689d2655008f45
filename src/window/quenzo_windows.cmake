# quenzo.exe: a program of the graphical subsystem (no console opens with it), with the
# resources Windows reads from it itself (quenzo_windows.rc.in) and the toolkit's Windows
# plug-ins linked in, as the toolkit is a static library.

enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set_target_properties(quenzo PROPERTIES WIN32_EXECUTABLE ON)

# The icon, at every size the art has, from the Linux build's pictures.
set(icone ${CMAKE_CURRENT_BINARY_DIR}/quenzo.ico)
set(pngs_do_icone "")
foreach(lado IN ITEMS 16 22 24 32 48 64 128 256)
    list(APPEND pngs_do_icone ${QUENZO_DESKTOP_ICONS_DIR}/${lado}x${lado}/apps/quenzo.png)
endforeach()
add_custom_command(
    OUTPUT ${icone}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/icone_windows.py ${icone} ${pngs_do_icone}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/icone_windows.py ${pngs_do_icone}
    COMMENT "Packing the icon of quenzo.exe"
    VERBATIM)
add_custom_target(quenzo_icone DEPENDS ${icone})
set(QUENZO_ICONE_WINDOWS ${icone} CACHE INTERNAL "The program's icon as a Windows .ico")

# Version 1.01 is 1.1.0.0 where Windows wants four numbers.
math(EXPR menor "${PROJECT_VERSION_MINOR}")
set(QUENZO_VERSAO_NUMEROS "${PROJECT_VERSION_MAJOR},${menor},0,0")
set(QUENZO_VERSAO_WINDOWS "${PROJECT_VERSION_MAJOR}.${menor}.0.0" CACHE INTERNAL
    "The version in the four numbers of Windows, for the manifest and the installer")
set(QUENZO_ICONE ${icone})
set(QUENZO_MANIFESTO ${CMAKE_CURRENT_BINARY_DIR}/quenzo.manifest)
configure_file(quenzo_windows.manifest ${QUENZO_MANIFESTO} @ONLY)
configure_file(quenzo_windows.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quenzo.rc @ONLY)
target_sources(quenzo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/quenzo.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/quenzo.rc PROPERTIES OBJECT_DEPENDS "${icone};${QUENZO_MANIFESTO}")
add_dependencies(quenzo quenzo_icone)

# The platform plug-in and the Windows style; the toolkit's image readers are left out,
# as the program decodes its pictures itself.
qt_import_plugins(quenzo
    INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin
    EXCLUDE_BY_TYPE imageformats)
