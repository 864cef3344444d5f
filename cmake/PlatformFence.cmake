# checkpoint_platform_fence: an include folder with a header that stops the compile for each of SDL's
# headers, in both of the forms they are reached by (<SDL2/SDL.h> and <SDL.h>). Linked PRIVATE by
# every layer that must not see SDL, it is searched before the system's folders; the SDL backend
# never links it, so its own includes find the real headers.
set(CHECKPOINT_PLATFORM_FENCE "${CMAKE_BINARY_DIR}/platform-fence")
set(fenced SDL.h)
if(SDL2_INCLUDE_DIRS)
    foreach(dir IN LISTS SDL2_INCLUDE_DIRS)
        file(GLOB found RELATIVE "${dir}" "${dir}/SDL*.h")
        list(APPEND fenced ${found})
    endforeach()
    list(REMOVE_DUPLICATES fenced)
endif()
foreach(header IN LISTS fenced)
    foreach(form "${header}" "SDL2/${header}")
        # Written only when it changes, so a new configure recompiles nothing.
        file(CONFIGURE OUTPUT "${CHECKPOINT_PLATFORM_FENCE}/${form}" @ONLY
             CONTENT "#error \"<${form}>: SDL is the SDL backend's alone (src/engine/backends/sdl)\"\n")
    endforeach()
endforeach()
add_library(checkpoint_platform_fence INTERFACE)
target_include_directories(checkpoint_platform_fence INTERFACE "${CHECKPOINT_PLATFORM_FENCE}")
