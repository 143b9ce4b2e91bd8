# Cross-builds the Windows programs on Debian with MinGW-w64 against a Qt built
# for Windows. QUAYLINE_WINDOWS_QT (a cache or environment variable) names
# that Qt's installed folder; the host tools (moc, rcc, uic) are Debian's.
#
# The POSIX-thread flavour of the compilers: the default win32 flavour has no
# std::thread or std::mutex, and the Qt is built with the POSIX one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT QUAYLINE_WINDOWS_QT AND DEFINED ENV{QUAYLINE_WINDOWS_QT})
  set(QUAYLINE_WINDOWS_QT "$ENV{QUAYLINE_WINDOWS_QT}")
endif()
if(NOT QUAYLINE_WINDOWS_QT OR NOT EXISTS "${QUAYLINE_WINDOWS_QT}/lib/cmake/Qt6")
  message(FATAL_ERROR "QUAYLINE_WINDOWS_QT must name a Qt for Windows (with lib/cmake/Qt6)")
endif()
# Try-compiles run with this file again: they need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUAYLINE_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${QUAYLINE_WINDOWS_QT}")
set(CMAKE_PREFIX_PATH "${QUAYLINE_WINDOWS_QT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# The programs carry the MinGW runtime as DLLs beside them, found by the
# packaging from what they import; static runtime would hide it from Qt's.
