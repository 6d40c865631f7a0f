# Cross-compiling for 64-bit Windows with mingw-w64 (Debian's g++-mingw-w64-x86-64).
#
# The -posix compilers on purpose: Debian's default (-win32 thread model) has no
# std::thread or std::mutex in GCC 12, which Qt 6 needs. Programs built with them need
# libstdc++-6.dll, libgcc_s_seh-1.dll and libwinpthread-1.dll at run time.
#
# The Qt for Windows is named by MOTTOBAR_QT_WINDOWS (a cache variable or an environment
# variable): the folder that holds its lib/cmake/Qt6. Its tools (moc, rcc, uic) come from
# the host's Qt of the same version (Debian's qt6-base-dev-tools).
#
#   cmake --preset windows -DMOTTOBAR_QT_WINDOWS=/path/to/qt6-mingw

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MOTTOBAR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MOTTOBAR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MOTTOBAR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MOTTOBAR_MINGW_TRIPLE}-windres)

if(NOT MOTTOBAR_QT_WINDOWS AND DEFINED ENV{MOTTOBAR_QT_WINDOWS})
    set(MOTTOBAR_QT_WINDOWS "$ENV{MOTTOBAR_QT_WINDOWS}")
endif()
set(MOTTOBAR_QT_WINDOWS "${MOTTOBAR_QT_WINDOWS}" CACHE PATH "The Qt built for Windows (holds lib/cmake/Qt6)")
# try_compile() projects read the toolchain file again: hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOTTOBAR_QT_WINDOWS)

# Headers, libraries and CMake packages from the mingw sysroot and the Windows Qt only;
# programs (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MOTTOBAR_MINGW_TRIPLE} ${MOTTOBAR_QT_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(MOTTOBAR_QT_WINDOWS)
    list(APPEND CMAKE_PREFIX_PATH ${MOTTOBAR_QT_WINDOWS})
endif()

# The host's Qt, for the tools. Debian keeps its CMake packages under the multiarch folder.
set(QT_HOST_PATH /usr CACHE PATH "")
if(EXISTS /usr/lib/x86_64-linux-gnu/cmake/Qt6)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()

# Windows programs built here run under Wine.
find_program(MOTTOBAR_WINE NAMES wine wine64)
if(MOTTOBAR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MOTTOBAR_WINE})
endif()
