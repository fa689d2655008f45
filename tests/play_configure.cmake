# Configures a scratch build the way `make run` does, with the tests off and the test and
# benchmark libraries made unfindable: asking for one of them is then an error, so this
# fails as soon as playing needs something only the test packages bring.
# Run as: cmake -DSOURCE=<tree> -DSCRATCH=<directory> -DGENERATOR=<generator> -P play_configure.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${SCRATCH} -G ${GENERATOR}
            -DBUILD_TESTING=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring without the test packages failed:\n${output}")
endif()

# Only the program and what makes it are left to build.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH} --target help
                OUTPUT_VARIABLE targets RESULT_VARIABLE status)
foreach(needed IN ITEMS quenzo vardelo_dll quenzo_help quenzo_artgen)
    if(NOT targets MATCHES "(^|[\n ])${needed}[\n:]")
        message(FATAL_ERROR "the play build lacks the target ${needed}:\n${targets}")
    endif()
endforeach()
foreach(unwanted IN ITEMS _test bench_ startup_ fixture)
    if(targets MATCHES "${unwanted}")
        message(FATAL_ERROR "the play build still has a ${unwanted} target:\n${targets}")
    endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "the program configures without the test packages")
