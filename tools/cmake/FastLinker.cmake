# Links with LLVM's lld where it is installed: the sanitized test programs are hundreds of megabytes
# each, and lld links them in a third of the time GNU ld takes. Without it, the default linker is used.
find_program(VOX_LLD_PROGRAM ld.lld)
if(VOX_LLD_PROGRAM AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
endif()
