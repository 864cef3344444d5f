# The browser build, with Debian's emscripten (clang 14, libc++, WebGL 2 through the GLES3 headers).
# It has no SDL, SQLite, utf8proc, libcurl or OpenSSL: the web backend stands in for SDL and keeps
# progress in localStorage, and upper case comes from the browser.

# The engine's error boundary and loading errors are exceptions: emscripten switches catching off by
# default. WebAssembly's own exceptions (Chrome 95, Firefox 100, Safari 15.2, Node 17) rather than
# emscripten's JavaScript ones, which route every call that may throw through a JavaScript trampoline:
# the wasm is 16 % smaller and starts sooner.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# nlohmann/json is header-only: Debian's copy, seen on its own (the rest of /usr/include is the host's).
set(WEB_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${WEB_INCLUDE_ROOT}")
if(NOT EXISTS "${WEB_INCLUDE_ROOT}/nlohmann")
    file(CREATE_LINK /usr/include/nlohmann "${WEB_INCLUDE_ROOT}/nlohmann" SYMBOLIC)
endif()
add_library(web_nlohmann_json INTERFACE)
target_include_directories(web_nlohmann_json SYSTEM INTERFACE "${WEB_INCLUDE_ROOT}")
add_library(nlohmann_json::nlohmann_json ALIAS web_nlohmann_json)

include(cmake/Box2dSource.cmake)

# Linked at the build type's -O3 (binaryen's optimisation and dead-code removal on the whole program).
# -Oz at the link makes 7 % less wasm but next to nothing less once compressed, and frames and start-up
# twice as slow in bench/web; -Os at the link saves 0.2 % compressed. -Os compiling makes 11 % less
# compressed wasm, but in the same bench/web session the mid phone's first frame took 1.4 s against
# 0.84 s and the lobby ran at 34 frames a second against 57: -O3 stays. Measured again with
# WebAssembly's exceptions: -Os compiling and linking makes 992 against 1,262 KB of wasm (275 against
# 324 KB compressed), and the first frame came later still (311-320 against 289 ms, nine loads each).
# The page makes the wasm's memory itself (IMPORTED_MEMORY), so the packed files can be written into the
# in-memory file system while the wasm is still arriving (see web/index.html), not after it.
set(CHECKPOINT_WEB_LINK_OPTIONS
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8 -sFETCH=1
    -sINITIAL_MEMORY=64MB -sIMPORTED_MEMORY=1)

# The page: checkpoint.js, checkpoint.wasm, the resources packed once into checkpoint.data (the
# game's sounds into checkpoint-sounds.data), and our own index.html beside them (emcc's generated
# page is not used), put together by web/package-page.mjs with the build's version; the game's page is
# installable (manifest, icons, service worker).
find_program(CHECKPOINT_NODE node REQUIRED)
find_program(CHECKPOINT_RSVG_CONVERT rsvg-convert REQUIRED)
set(CHECKPOINT_PAGE_SOURCES "${CMAKE_SOURCE_DIR}/web/index.html;${CMAKE_SOURCE_DIR}/web/service-worker.js;${CMAKE_SOURCE_DIR}/web/package-page.mjs;${CMAKE_SOURCE_DIR}/resources/sprites/Badge.svg")

function(checkpoint_package_page target)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CHECKPOINT_PAGE_SOURCES})
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND "${CHECKPOINT_NODE}" "${CMAKE_SOURCE_DIR}/web/package-page.mjs"
                               "$<TARGET_FILE_DIR:${target}>" ${ARGN})
endfunction()

# Packs `folder` into the target's checkpoint.data at `mountPoint`; the page is linked again, and the
# data packed again, whenever a file there changes, is added or goes.
function(checkpoint_pack_folder target folder mountPoint)
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${folder}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${folder}@${mountPoint}")
endfunction()

function(checkpoint_web_page)
    add_executable(checkpoint src/web/main.cpp)
    target_link_libraries(checkpoint PRIVATE checkpoint_game checkpoint_engine_web)
    target_link_options(checkpoint PRIVATE ${CHECKPOINT_WEB_LINK_OPTIONS})
    checkpoint_pack_folder(checkpoint "${CMAKE_SOURCE_DIR}/resources" /resources)
    # The sounds (three fifths of the packed data, compressed) are a file of their own, asked for once
    # the first frame is up: nothing sounds before the player's first touch.
    target_link_options(checkpoint PRIVATE "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/resources/sounds")
    set_target_properties(checkpoint PROPERTIES SUFFIX ".js")
    checkpoint_package_page(checkpoint --installable --sounds "${CMAKE_SOURCE_DIR}/resources/sounds")

    # More pages on the same backend, in their own folders: the render and request checks the browser
    # test reads back, and the empty scene the benchmark measures the game's page against.
    checkpoint_web_extra_page(render-check tests/web/RenderCheck.cpp)
    checkpoint_pack_folder(render-check "${CMAKE_SOURCE_DIR}/tests/fixtures/render" /fixtures)
    target_include_directories(render-check PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    checkpoint_web_extra_page(request-check tests/web/RequestCheck.cpp)
    target_link_libraries(request-check PRIVATE checkpoint_base)
    checkpoint_web_extra_page(empty-scene bench/web/EmptyScene.cpp)
endfunction()

function(checkpoint_web_extra_page name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE checkpoint_engine_web)
    target_link_options(${name} PRIVATE ${CHECKPOINT_WEB_LINK_OPTIONS} ${ARGN})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME checkpoint SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pages/${name}")
    checkpoint_package_page(${name})
endfunction()
