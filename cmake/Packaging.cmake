# Debian package of Tavlo, made with CPack:
#   cmake --preset release -B build/pkg -DTAVLO_BUILD_BENCH=OFF
#   cmake --build build/pkg -j2
#   (cd build/pkg && cpack -G DEB)        # -> tavlo_<version>_<arch>.deb
# It holds what the install rules put under /usr: the program (built with
# Debian's hardening flags by the release preset, stripped), the launcher
# entry, the icons, the AppStream metadata, the manual page, the changelog
# and the licence.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavlo RENAME copyright)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tavlo")
set(CPACK_PACKAGE_VENDOR "The Tavlo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RPN desktop calculator")
# The long description in lines under 80 columns, as Debian wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tavlo is a desktop calculator that works in reverse Polish notation."
  "Numbers are pushed onto a stack and every operator takes its operands"
  "from the stack. The window shows the lowest four stack levels above a"
  "keypad of 32 keys. Tavlo has undo, six memory registers, copy and"
  "paste of numbers, a choice of decimals and a thousands separator, and"
  "light, dark and system themes. It is fully usable from the keyboard"
  "and with a screen reader, on X11 and as a native Wayland client.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavlo developers <maintainers@tavlo.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

# Loaded at run time, so no library scan can find them: the QML modules the
# window imports (Controls with its Material style pulls in the templates),
# and the monospace font of the stack display.
set(tavlo_runtime_packages
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-templates
    qml6-module-qtquick-layouts
    qml6-module-qtquick-window
    qml6-module-qtqml-workerscript
    fonts-dejavu-core)

# The libraries the program links (Qt, double-conversion, the C++ runtime)
# come from dpkg-shlibdeps, with the versions the build saw; CPack needs it
# and "file" for that (Debian packages dpkg-dev and file). Without them, the
# libraries are named by hand.
find_program(TAVLO_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(TAVLO_FILE_PROGRAM file)
if(TAVLO_DPKG_SHLIBDEPS AND TAVLO_FILE_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps or file not found: "
                 "the package's library dependencies are listed by hand")
  list(PREPEND tavlo_runtime_packages
       "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)" "libqt6qml6 (>= 6.4)"
       "libqt6quick6 (>= 6.4)" "libqt6dbus6 (>= 6.4)"
       libdouble-conversion3 libstdc++6 libgcc-s1 libc6)
endif()
list(JOIN tavlo_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# Qt's Wayland platform plug-in, also loaded at run time: with it Tavlo runs
# as a native Wayland client; without it, through XWayland (xcb ships with
# libqt6gui6), so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
