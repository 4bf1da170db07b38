# One static library per folder of the folder map. A folder's sub-folders that are subsystems of
# their own (car/surroundings, race/session, ...) are left to their own library.
#   korvane_subsystem(name folder [USES libs...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                     [SOURCES extra...] [ONLY_FILES stems...] [EXCLUDE_FILES stems...] [OWN_PCH] [MODEL]
#                     [ROW row] [PIECE] [ANSWERED_BY lib])
# The libraries a library links come from its row of the folder map (ROW, the folder by default):
# a MODEL library (one the headless programs link, which may not include the media part of the
# platform) links the model libraries of the folders its row lists; any other library links its
# own folder's model libraries and every library of the folders its row lists. A PIECE is a part
# of a folder compiled apart for a program that needs no more (the replay file's reader): it
# links what USES says, and the folder's libraries link it.
# ANSWERED_BY is for the platform's model library, which declares the picture calls of
# platform/image_handle.h without defining them: the program answers them, a headless one with
# platform/no_graphics.cpp compiled in (korvane_headless_program) and any other with the media
# part. A static link takes a symbol only from a library after the one that asks for it, and the
# model libraries that make the calls may not link the media, so in a program with graphics the
# platform's library links the answer itself: behind it, and so behind every library that lists
# it, whatever order the rest of the line takes.
set(KV_FOLDER_MAP ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KV_FOLDER_MAP})
file(STRINGS ${KV_FOLDER_MAP} kv_map_lines ENCODING UTF-8 REGEX "^\\| ")
set(kv_in_map FALSE)
foreach(line IN LISTS kv_map_lines)
    if(line MATCHES "^\\| (folder|part) \\|")
        if(CMAKE_MATCH_1 STREQUAL "folder")
            set(kv_in_map TRUE)
        else()
            set(kv_in_map FALSE)
        endif()
    elseif(kv_in_map AND line MATCHES "^\\| `([^`]+)` \\|[^|]*\\|([^|]*)\\|")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" row)
        string(REGEX MATCHALL "`[^`]+`" listed "${CMAKE_MATCH_2}")
        list(TRANSFORM listed REPLACE "`" "")
        set(KV_ROW_${row} ${listed})
        set(KV_ROW_${row}_KNOWN TRUE)
    endif()
endforeach()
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

# Keeps in the list variable only the files of the folder itself: its sub-folders that are
# subsystems of their own belong to their own library.
function(korvane_own_files var folder)
    set(files ${${var}})
    foreach(sub IN LISTS KV_SUBSYSTEM_FOLDERS)
        if(NOT sub STREQUAL folder)
            list(FILTER files EXCLUDE REGEX "/src/${sub}/")
        endif()
    endforeach()
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# The folder map as a step of each library's build: the library's sources and its folder's headers
# are checked against their rows before any of them compiles, so an include the map forbids stops
# that library's build (and everything over it) instead of waiting for a test. Reading a few
# dozen files takes milliseconds; the step runs again only when one of them or the map changes.
function(korvane_check_includes name folder sources model)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    korvane_own_files(headers ${folder})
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
    cmake_parse_arguments(ARG "OWN_PCH;MODEL;PIECE" "ROW;ANSWERED_BY" "USES;PUBLIC_LIBS;PRIVATE_LIBS;SOURCES;ONLY_FILES;EXCLUDE_FILES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    korvane_own_files(sources ${folder})
    if(ARG_ONLY_FILES)
        # A stem whose file is missing is not part of the library.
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

    if(NOT ARG_ROW)
        set(ARG_ROW ${folder})
    endif()
    string(MAKE_C_IDENTIFIER "${ARG_ROW}" row)
    if(NOT KV_ROW_${row}_KNOWN)
        message(FATAL_ERROR "${name}: the folder map (${KV_FOLDER_MAP}) has no row `${ARG_ROW}`")
    endif()
    if(ARG_PIECE)
        set(uses ${ARG_USES})
    else()
        if(ARG_USES)
            message(FATAL_ERROR "${name}: a library links what its row of the folder map lists, not USES")
        endif()
        get_property(uses GLOBAL PROPERTY KV_MODEL_LIBS_${row})
        foreach(listed IN LISTS KV_ROW_${row})
            string(MAKE_C_IDENTIFIER "${listed}" listed)
            if(ARG_MODEL)
                get_property(libs GLOBAL PROPERTY KV_MODEL_LIBS_${listed})
            else()
                get_property(libs GLOBAL PROPERTY KV_LIBS_${listed})
            endif()
            list(APPEND uses ${libs})
        endforeach()
    endif()
    set_property(GLOBAL APPEND PROPERTY KV_LIBS_${row} ${name})
    if(ARG_MODEL)
        set_property(GLOBAL APPEND PROPERTY KV_MODEL_LIBS_${row} ${name})
    endif()

    if(NOT sources)
        message(FATAL_ERROR "${name}: no sources in src/${folder}")
    endif()
    add_library(${name} STATIC ${sources})
    korvane_check_includes(${name} ${folder} "${sources}" ${ARG_MODEL})
    list(JOIN uses "," listed)
    set_property(GLOBAL APPEND PROPERTY KV_LINK_MANIFEST "${name}|$<TARGET_FILE:${name}>|${listed}")
    set_property(GLOBAL APPEND PROPERTY KV_LINK_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${uses} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    if(ARG_ANSWERED_BY)
        # Read on the program being linked. A static library links nothing: one that lists this
        # one neither links nor waits for the answer.
        set(answered "$<NOT:$<BOOL:$<TARGET_PROPERTY:KORVANE_HEADLESS>>>")
        set(linking "$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>>")
        target_link_libraries(${name} INTERFACE "$<LINK_ONLY:$<$<AND:${linking},${answered}>:${ARG_ANSWERED_BY}>>")
        set_property(GLOBAL PROPERTY KV_CALLS_ANSWERED_BY_${name} ${ARG_ANSWERED_BY})
    endif()
    if(ARG_OWN_PCH)
        korvane_precompile_headers(${name} OWN)
    else()
        korvane_precompile_headers(${name})
    endif()
endfunction()

# A program without graphics: it answers the platform's picture calls itself with the stand-ins of
# platform/no_graphics.cpp, and the platform's library links no media behind it.
function(korvane_headless_program target)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/no_graphics.cpp)
    set_target_properties(${target} PROPERTIES KORVANE_HEADLESS ON)
endfunction()

# The folder map at link time, once every library is defined: a library may take a symbol only from
# itself and from the libraries its row lists. A program's link finds any symbol in any static
# library on its line, so the check reads the libraries' symbol tables (nm) and the game's programs
# wait for it: a symbol from a folder the row does not list fails their build. The picture calls
# of platform/image_handle.h (the symbols of platform/no_graphics.cpp's stand-ins) may come from
# what the platform's library links behind itself to answer them (ANSWERED_BY), and from
# nowhere else: a library its taker does not list would be anywhere on the line.
function(korvane_check_links)
    add_library(korvane_no_graphics_symbols OBJECT ${CMAKE_SOURCE_DIR}/src/platform/no_graphics.cpp)
    target_include_directories(korvane_no_graphics_symbols PRIVATE ${CMAKE_SOURCE_DIR}/src)
    get_property(lines GLOBAL PROPERTY KV_LINK_MANIFEST)
    get_property(libraries GLOBAL PROPERTY KV_LINK_LIBRARIES)
    get_property(answers GLOBAL PROPERTY KV_CALLS_ANSWERED_BY_korvane_platform)
    list(APPEND lines "calls:korvane_platform|$<TARGET_OBJECTS:korvane_no_graphics_symbols>|${answers}")
    string(JOIN "\n" content ${lines})
    set(manifest ${CMAKE_BINARY_DIR}/boundaries/links.txt)
    file(GENERATE OUTPUT ${manifest} CONTENT "${content}\n")
    set(stamp ${CMAKE_BINARY_DIR}/boundaries/links.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND korvane_include_check --links ${manifest} --nm ${CMAKE_NM} --stamp ${stamp}
        DEPENDS korvane_include_check ${manifest} ${libraries} korvane_no_graphics_symbols
        COMMENT "Checking the libraries' symbols against the folder map"
        VERBATIM)
    add_custom_target(korvane_link_map DEPENDS ${stamp})
endfunction()
