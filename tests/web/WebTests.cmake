# The unit tests built with emscripten and run under Node: the same GoogleTest sources, with
# GoogleTest built here from Debian's source, minus what needs SDL, SQLite or a second process.
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# Node reads the real files (fixtures, resources, temporary folders) through NodeFiles.js.
set(CHECKPOINT_WEB_TEST_LINK_OPTIONS -lnodefs.js "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/NodeFiles.js" -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 -sFETCH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The desktop-only tests, found by what they include: SDL's backend, the SQLite store, a second
# process (the game's binary) or a loopback server on a thread. The rest is the same sources.
function(checkpoint_web_test_files out)
    set(kept)
    foreach(file IN LISTS ${out})
        file(STRINGS "${file}" desktopOnly REGEX
             "#include \"(engine/backends/sdl/|engine/prefs/SqlitePreferenceStore|support/(ProcessRun|BoundedRun|InspectingRenderer|LoopbackHttpServer))")
        if(NOT desktopOnly)
            list(APPEND kept "${file}")
        endif()
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()
