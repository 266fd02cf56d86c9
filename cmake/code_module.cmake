# Builds what the host loads at run time; see docs/code-modules.md.

# tovra_add_code_module(<target> <source>...)
# The image is <target>.so in the current build folder: $<TARGET_FILE:target>.
function(tovra_add_code_module target)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/code_module.ld)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE tovra_host)
  target_link_options(${target} PRIVATE LINKER:-T,${script})
  # No search path: the module binds to the host that is already loaded.
  set_target_properties(${target} PROPERTIES PREFIX "" SKIP_BUILD_RPATH ON LINK_DEPENDS ${script})

  # Symbols stay visible on purpose. Hidden, the module would get its own copy of what the host's
  # headers define (inline statics, the identity of error types) instead of sharing the host's.
  # But g++ must not mark statics as unique in the process, or two modules would share theirs.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

  # A missing symbol should fail the build, not the launch. A sanitizer's are in the program.
  if(NOT TOVRA_SANITIZE)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# tovra_add_metadata_images(<target> <host module>...)
# The images are metadata/<host module>.bytes in the current build folder; the target's property
# IMAGES lists them.
function(tovra_add_metadata_images target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/metadata)
  set(images "")
  foreach(module IN LISTS ARGN)
    set(image ${folder}/${module}.bytes)
    add_custom_command(OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND write_metadata ${module} ${image}
      DEPENDS write_metadata VERBATIM)
    list(APPEND images ${image})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${images})
  set_target_properties(${target} PROPERTIES IMAGES "${images}")
endfunction()
