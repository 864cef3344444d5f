# Compiles one fixture with a target's include folders (cmake -P, from CMakeLists.txt beside it).
#   EXPECT=compiles   the fixture must compile.
#   EXPECT=fails      it must fail on its own include, and that header must compile with FOUND_WITH's
#                     folders: a refused header that does not exist proves nothing, so that fails too.
# INCLUDES and FOUND_WITH are folder lists, DEFINES and FOUND_WITH_DEFINES definition lists, each
# joined with "|".
function(compile_fixture folders definitions result output)
    string(REPLACE "|" ";" folders "${folders}")
    string(REPLACE "|" ";" definitions "${definitions}")
    set(flags)
    foreach(folder IN LISTS folders)
        list(APPEND flags "-I${folder}")
    endforeach()
    foreach(definition IN LISTS definitions)
        list(APPEND flags "-D${definition}")
    endforeach()
    execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${flags} "${FIXTURE}"
                    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
    set(${result} "${code}" PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

compile_fixture("${INCLUDES}" "${DEFINES}" code output)
if(EXPECT STREQUAL "compiles")
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${FIXTURE} should compile:\n${output}")
    endif()
    return()
endif()

file(STRINGS "${FIXTURE}" include REGEX "^#include [<\"]" LIMIT_COUNT 1)
string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${include}")
if(NOT header)
    message(FATAL_ERROR "${FIXTURE} includes nothing to refuse")
endif()
if(code EQUAL 0)
    message(FATAL_ERROR "${FIXTURE} compiled, but <${header}> should be out of reach")
endif()
string(FIND "${output}" "${header}" named)
if(named EQUAL -1)
    message(FATAL_ERROR "${FIXTURE} failed for another reason than <${header}>:\n${output}")
endif()
compile_fixture("${FOUND_WITH}" "${FOUND_WITH_DEFINES}" code output)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "<${header}> does not compile where it is allowed either, so refusing it proves nothing:\n${output}")
endif()
