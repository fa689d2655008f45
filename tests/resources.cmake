# The resource module reader's tests. Two small modules are made from fixtures/resources
# by the standard Windows resource tools, as PE32 and as PE32+. Their input files are named
# relative to the working directory: those tools take a word starting with "/" for an option.

find_program(QUENZO_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
find_program(QUENZO_LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
find_program(QUENZO_LLVM_READOBJ NAMES llvm-readobj llvm-readobj-14)

set(resources_fixture_src ${QUENZO_FIXTURES}/resources)
set(resources_fixture_out ${CMAKE_CURRENT_BINARY_DIR}/resources_fixture)
add_custom_command(
    OUTPUT ${resources_fixture_out}/fixture.res
    COMMAND ${CMAKE_COMMAND} -E make_directory ${resources_fixture_out}
    COMMAND ${QUENZO_LLVM_RC} /fo ${resources_fixture_out}/fixture.res fixture.rc
    WORKING_DIRECTORY ${resources_fixture_src}
    DEPENDS ${resources_fixture_src}/fixture.rc ${resources_fixture_src}/strip24.bmp
            ${resources_fixture_src}/pal8.bmp ${resources_fixture_src}/data.bin
    COMMENT "Compiling the resource fixture"
    VERBATIM)
foreach(machine IN ITEMS x86 x64)
    add_custom_command(
        OUTPUT ${resources_fixture_out}/fixture_${machine}.dll
        COMMAND ${QUENZO_LLD_LINK} /dll /noentry /machine:${machine} /timestamp:0
                /out:${resources_fixture_out}/fixture_${machine}.dll
                /implib:${resources_fixture_out}/fixture_${machine}.lib
                fixture.res
        WORKING_DIRECTORY ${resources_fixture_out}
        DEPENDS ${resources_fixture_out}/fixture.res
        COMMENT "Linking the ${machine} resource fixture module"
        VERBATIM)
endforeach()
add_custom_target(resources_fixture_dlls
    DEPENDS ${resources_fixture_out}/fixture_x86.dll ${resources_fixture_out}/fixture_x64.dll)

add_executable(resources_test ${CMAKE_CURRENT_LIST_DIR}/recursos_de_teste.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources_module_test.cpp ${CMAKE_CURRENT_LIST_DIR}/resources_pictures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources_corridas_test.cpp)
# The test makes its own JPEG streams with libjpeg's encoder.
target_link_libraries(resources_test PRIVATE quenzo_resources JPEG::JPEG GTest::gtest GTest::gtest_main)
add_dependencies(resources_test resources_fixture_dlls)
target_compile_definitions(resources_test PRIVATE
    QUENZO_FIXTURE_DLL32="${resources_fixture_out}/fixture_x86.dll"
    QUENZO_FIXTURE_DLL64="${resources_fixture_out}/fixture_x64.dll")

if(TARGET vardelo_dll)
    add_dependencies(resources_test vardelo_dll)
    target_compile_definitions(resources_test PRIVATE QUENZO_VARDELO_DLL="${CMAKE_BINARY_DIR}/Vardelo.dll")
    if(QUENZO_LLVM_READOBJ)
        # An independent reader must see the same names and number in the built module.
        add_test(NAME VardeloDll.ListedByLlvmReadobj
                 COMMAND ${CMAKE_COMMAND} -DREADOBJ=${QUENZO_LLVM_READOBJ} -DMODULE=${CMAKE_BINARY_DIR}/Vardelo.dll
                         -P ${CMAKE_CURRENT_LIST_DIR}/check_vardelo_resources.cmake)
        set_tests_properties(VardeloDll.ListedByLlvmReadobj PROPERTIES LABELS resources)
    endif()
endif()

quenzo_descobre_testes(resources_test ROTULOS resources)
