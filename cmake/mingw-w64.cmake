# Cross-build for 64-bit Windows with mingw-w64's posix-thread compilers, against the Qt and the
# libraries that tools/windows_qt.sh and tools/windows_bagimliliklar.sh build from Debian's
# source packages (passed in as VZ_WINDOWS_QT and VZ_WINDOWS_BAGIMLILIK). The C++ runtime is
# linked dynamically, as Qt's DLLs are: one runtime across all the DLLs of the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VZ_WINDOWS_QT} ${VZ_WINDOWS_BAGIMLILIK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic come from the host's own Qt of the same version.
set(QT_HOST_PATH /usr)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CC dpkg-architecture -qDEB_HOST_MULTIARCH
                OUTPUT_VARIABLE _vz_coklu_mimari OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${_vz_coklu_mimari}/cmake)

# Tests run under Wine, through a wrapper that keeps Wine's helper processes off ctest's pipe.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine_calistir.sh)
