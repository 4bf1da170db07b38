# One static library per folder of the folder map. A folder's sub-folders that are subsystems of
# their own (car/surroundings, race/session, ...) are left to their own library.
#   korvane_subsystem(name folder [USES libs...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                     [SOURCES extra...] [ONLY_FILES stems...] [EXCLUDE_FILES stems...] [OWN_PCH] [MODEL])
# MODEL: a library the headless programs link; it may not include the media part of the platform.
set(KV_SUBSYSTEM_FOLDERS car/surroundings race/session race/draw race/hud race/replay frontend/dialogs
    career/season)

# The standard headers nearly every source of the game includes, parsed once per target instead
# of once per file: a clean build (and so every CI run) spends a large part of its time there.
set(KV_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <vector>)

# Precompiles the common headers for a target's C++ sources (TESTS: the test framework's too).
# A header precompiled with one set of flags serves every target compiled with the same, so the
# game's libraries share one and the test programs another instead of each building its own;
# OWN is for a target whose definitions differ (SDL's -D_REENTRANT), which the shared one would
# not fit.
function(korvane_precompile_headers target)
    cmake_parse_arguments(ARG "TESTS;OWN" "" "" ${ARGN})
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
    if(ARG_OWN)
        target_precompile_headers(${target} PRIVATE ${headers})
        return()
    endif()
    if(ARG_TESTS)
        set(holder korvane_test_pch)
    else()
        set(holder korvane_pch)
    endif()
    if(NOT TARGET ${holder})
        # A library of one empty source whose only product is the shared header.
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${holder}.cpp CONTENT "// Holds the shared precompiled header.\n")
        add_library(${holder} STATIC ${CMAKE_BINARY_DIR}/${holder}.cpp)
        if(ARG_TESTS)
            # The test programs' flags: the test support's definitions and the framework's.
            target_link_libraries(${holder} PRIVATE korvane_test_support)
        endif()
        target_precompile_headers(${holder} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# The folder map as a step of each library's build: the library's sources and its folder's headers
# are checked against their rows before any of them compiles, so an include the map forbids stops
# that library's build (and everything over it) instead of waiting for a test. Reading a few
# dozen files takes milliseconds; the step runs again only when one of them or the map changes.
set(KV_FOLDER_MAP ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md)
function(korvane_check_includes name folder sources model)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(sub IN LISTS KV_SUBSYSTEM_FOLDERS)
        if(NOT sub STREQUAL folder)
            list(FILTER headers EXCLUDE REGEX "/src/${sub}/")
        endif()
    endforeach()
    set(files ${sources} ${headers})
    # The generated sources (the resource table) are nobody's includes.
    list(FILTER files INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/")
    list(TRANSFORM files REPLACE "^${CMAKE_SOURCE_DIR}/src/" "" OUTPUT_VARIABLE relative)
    set(flags "")
    if(model)
        set(flags --model)
    endif()
    set(stamp ${CMAKE_BINARY_DIR}/boundaries/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND korvane_include_check ${KV_FOLDER_MAP} ${CMAKE_SOURCE_DIR}/src --library ${name} ${flags}
            --stamp ${stamp} ${relative}
        DEPENDS korvane_include_check ${KV_FOLDER_MAP} ${files}
        COMMENT "Checking ${name}'s includes against the folder map"
        VERBATIM)
    add_custom_target(${name}_includes DEPENDS ${stamp})
    add_dependencies(${name} ${name}_includes)
endfunction()

function(korvane_subsystem name folder)
    cmake_parse_arguments(ARG "OWN_PCH;MODEL" "" "USES;PUBLIC_LIBS;PRIVATE_LIBS;SOURCES;ONLY_FILES;EXCLUDE_FILES" ${ARGN})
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
        korvane_check_includes(${name} ${folder} "${sources}" ${ARG_MODEL})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
        if(ARG_OWN_PCH)
            korvane_precompile_headers(${name} OWN)
        else()
            korvane_precompile_headers(${name})
        endif()
    else()
        # A subsystem not written yet still passes on what it may use, so the chain holds.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()
