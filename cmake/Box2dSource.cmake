# Box2D is compiled from Debian's source package (scripts/setup.sh unpacks it into build/deps/box2d):
# Debian has no wasm build of it for the browser, and on the desktop its shared library is the one
# C++ library that would make the game load libstdc++ as a shared library too (see the binary's link
# options: the C++ runtime is linked in, which start-up would otherwise spend binding symbols for).
set(BOX2D_SOURCE_DIR "${CMAKE_SOURCE_DIR}/build/deps/box2d" CACHE PATH "Box2D 2.4 source tree (Debian's)")
if(NOT EXISTS "${BOX2D_SOURCE_DIR}/include/box2d/box2d.h")
    message(FATAL_ERROR "No Box2D source in ${BOX2D_SOURCE_DIR}: run bash scripts/setup.sh, which unpacks "
                        "Debian's source package of Box2D 2.4.1")
endif()
file(GLOB_RECURSE BOX2D_SOURCES CONFIGURE_DEPENDS "${BOX2D_SOURCE_DIR}/src/*.cpp")
add_library(checkpoint_box2d STATIC ${BOX2D_SOURCES})
target_include_directories(checkpoint_box2d SYSTEM PUBLIC "${BOX2D_SOURCE_DIR}/include"
                           PRIVATE "${BOX2D_SOURCE_DIR}/src")
target_compile_options(checkpoint_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS checkpoint_box2d)
