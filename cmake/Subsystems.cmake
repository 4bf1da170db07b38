# One static library per folder of the folder map. A folder's sub-folders that are subsystems of
# their own (car/surroundings, race/session, ...) are left to their own library.
#   korvane_subsystem(name folder [USES libs...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                     [SOURCES extra...] [ONLY_FILES stems...] [EXCLUDE_FILES stems...])
set(KV_SUBSYSTEM_FOLDERS car/surroundings race/session race/draw race/hud race/replay frontend/dialogs
    career/season)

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
    else()
        # A subsystem not written yet still passes on what it may use, so the chain holds.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()
