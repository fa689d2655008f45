# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, so
# that std::thread and std::latch work), for the toolkit, libjpeg and the program alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(prefixo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${prefixo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${prefixo}-g++-posix)
set(CMAKE_RC_COMPILER ${prefixo}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
# Programs run at build time are the build machine's; libraries and headers are Windows'.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The toolkit and libjpeg built for Windows by scripts/windows/toolchain.
if(QUENZO_FERRAMENTAS_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUENZO_FERRAMENTAS_WINDOWS}/qt ${QUENZO_FERRAMENTAS_WINDOWS}/libjpeg)
    set(QT_HOST_PATH /usr)
endif()
