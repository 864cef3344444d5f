# The debug build links with lld where it is installed (scripts/setup.sh installs it): the sanitizers'
# test executables link in less than half the default linker's time, and that link is most of the
# wait between an edit and its test. Release builds keep the default linker the benchmarks measured.
if(NOT EMSCRIPTEN AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld CHECKPOINT_HAVE_LLD)
    if(CHECKPOINT_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
