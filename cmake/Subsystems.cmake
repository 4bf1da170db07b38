# One static library per folder of the folder map. A folder's sub-folders that are subsystems of
# their own (car/surroundings, race/session, ...) are left to their own library.
#   korvane_subsystem(name folder [USES libs...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                     [SOURCES extra...] [ONLY_FILES stems...] [EXCLUDE_FILES stems...])
set(KV_SUBSYSTEM_FOLDERS car/surroundings race/session race/draw race/hud race/replay frontend/dialogs
    career/season)

# The standard headers nearly every source of the game includes, parsed once per target instead
# of once per file: a clean build (and so every CI run) spends a large part of its time there.
set(KV_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <vector>)

# Precompiles the common headers for a target's C++ sources (TESTS: the test framework's too).
function(korvane_precompile_headers target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    if(NOT KORVANE_PCH)
        return()
    endif()
    set(headers ${KV_PCH_HEADERS})
    if(ARG_TESTS)
        list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    # The resource table is assembler; only C++ takes them.
    list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
    list(TRANSFORM headers APPEND ">")
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(korvane_subsystem name folder)
    cmake_parse_arguments(ARG "" "" "USES;PUBLIC_LIBS;PRIVATE_LIBS;SOURCES;ONLY_FILES;EXCLUDE_FILES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(sub IN LISTS KV_SUBSYSTEM_FOLDERS)
        if(NOT sub STREQUAL folder)
            list(FILTER sources EXCLUDE REGEX "/src/${sub}/")
        endif()
    endforeach()
    if(ARG_ONLY_FILES)
        # A stem whose file is not there (yet) is simply not part of the library.
        set(kept "")
        foreach(stem IN LISTS ARG_ONLY_FILES)
            if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/${stem}.cpp)
                list(APPEND kept ${CMAKE_SOURCE_DIR}/src/${folder}/${stem}.cpp)
            endif()
        endforeach()
        set(sources ${kept})
    endif()
    foreach(stem IN LISTS ARG_EXCLUDE_FILES)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${folder}/${stem}.cpp)
    endforeach()
    list(APPEND sources ${ARG_SOURCES})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
        korvane_precompile_headers(${name})
    else()
        # A subsystem not written yet still passes on what it may use, so the chain holds.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()
