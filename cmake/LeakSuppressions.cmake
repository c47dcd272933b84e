# In a build with AddressSanitizer, every executable carries the suppressions of
# cmake/qt_leak_suppressions.cpp: the few allocations Qt's own libraries keep
# until the process ends. Compiled in, they hold however a program is started
# (ctest, a test script, by hand); LSAN_OPTIONS may add more, never fewer.
# Call once, after every target is defined.
function(tavlo_add_leak_suppressions)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    return()
  endif()
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qt_leak_suppressions.cpp)
      endif()
    endforeach()
  endwhile()
endfunction()
