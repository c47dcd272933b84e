# The hardening flags every Debian package is built with (what dpkg-buildflags
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified C library
# calls, the strong stack protector, a position-independent executable, and
# full RELRO with immediate binding; and stack clash protection and
# control-flow protection, which Debian 13's dpkg adds (Debian 12's C start-up files lack its marking, so the
# linked program cannot carry it there, but Tavlo's own code has it).
# Tavlo reads outside input (the clipboard, the preferences file), so the
# program users run gets them: the release preset turns this on. The debug
# build leaves it off; its sanitizers check more, and fortification needs the
# optimiser.
option(TAVLO_HARDENING "Build with Debian's hardening flags" OFF)

if(TAVLO_HARDENING)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "TAVLO_HARDENING needs GCC or Clang")
  endif()
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Qt asks for -fPIC, which the PIE link takes as well.
  # A package build's flags (dpkg-buildflags) may choose the fortification
  # level already; a second definition would clash with it.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions(_FORTIFY_SOURCE=2)
  endif()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection
                      -Wformat -Werror=format-security)
  # Control-flow protection (CET) exists on x86 only.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
