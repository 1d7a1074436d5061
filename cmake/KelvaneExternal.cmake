# kelvane_add_external(Name [WITHOUT_CHANNEL_CORE]): builds externals/<Name>/ into <Name>.so
# (Linux), <Name>.mxe (32-bit Windows) or <Name>.mxe64 (64-bit Windows), with its own copy of
# the core; an external that opens no channel takes only the core's text formatting. The
# host's and the device library's functions are imported by name, never compiled in.
function(kelvane_add_external name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUT_CHANNEL_CORE" "" "")
  set(core kelvane_core)
  if(arg_WITHOUT_CHANNEL_CORE)
    set(core kelvane_format)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/externals/${name}/*.cpp)
  add_library(${name} MODULE ${sources} $<TARGET_OBJECTS:${core}>)
  target_link_libraries(${name} PRIVATE kelvane_interfaces)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/core)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${KELVANE_EXTERNALS_DIR})
  if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(suffix ".mxe64")
    else()
      set(suffix ".mxe")
    endif()
    set_target_properties(${name} PROPERTIES SUFFIX ${suffix})
    # Company, product and file version in the file's resources, compiled by windres.
    set(KELVANE_RC_NAME ${name})
    set(KELVANE_RC_FILE ${name}${suffix})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    target_link_libraries(${name} PRIVATE MaxAPI kelvane22)
    # The toolchain links the C++ runtime in (-static); here whatever main does not reach is dropped.
    target_compile_options(${name} PRIVATE -Os)
    target_link_options(${name} PRIVATE -Wl,--gc-sections -s)
  else()
    set_target_properties(${name} PROPERTIES SUFFIX ".so")
    # Only main leaves the file, so two externals loaded side by side never share a symbol.
    target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/external.map)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELVANE_EXTERNALS ${name})
  if(KELVANE_PD)
    kelvane_add_pd_external(${ARGV})
  endif()
endfunction()
