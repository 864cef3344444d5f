# Libraries the desktop build links from their static archives: every shared object is one more file
# for the dynamic loader to map, relocate and bind before main, and a static archive gives only the
# members that are called (SDL_image's SVG rasteriser without its other loaders and their libraries).

# checkpoint_static_archive(<target> <archive> <Debian package> [INCLUDE dirs...] [LINK libraries...])
# makes the imported target <target> for <archive> (e.g. libsqlite3.a), with the include directories
# and the libraries the archive's members call, or stops configuring with the package that has it.
function(checkpoint_static_archive target archive package)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "INCLUDE;LINK")
    string(MAKE_C_IDENTIFIER "CHECKPOINT_ARCHIVE_${archive}" variable)
    find_library(${variable} NAMES ${archive} DOC "Static archive linked into the desktop build")
    if(NOT ${variable})
        message(FATAL_ERROR "${archive} not found: it comes with the Debian package ${package} "
                            "(scripts/setup.sh installs it)")
    endif()
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${variable}}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                                               INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
endfunction()
