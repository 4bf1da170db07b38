# Builds the fixture game (a copy in WORK) with one file planted in its car folder and checks that
# the build passes or stops with the expected message:
#   cmake -DCASE=name -DWORK=dir -DGAME=source -DCHECKER=exe -DCXX=compiler -P boundaries.cmake
# CASE: clean (nothing planted), include (the car includes the platform, which its row does not
# list), relative (the same include written from the car's folder), media (a model folder includes
# SDL), symbol (the car declares the platform's function itself and calls it: no include to
# refuse, only the link).
set(planted_include "#include \"platform/files.h\"\nint Planted() { return FileSize(); }\n")
set(expected_include "`car` may not include \"platform/files.h\" \\(folder `platform`\\)")
set(planted_relative "#include \"../platform/files.h\"\n")
set(expected_relative "`car` may not include \"../platform/files.h\" \\(folder `platform`\\)")
set(planted_media "#include <SDL2/SDL.h>\n")
set(expected_media "`car` may not include <SDL2/SDL.h> \\(part `platform/media`\\)")
set(planted_symbol "int FileSize();\nint Planted() { return FileSize(); }\n")
set(expected_symbol "korvane_car takes FileSize\\(\\) from korvane_platform, which its row of the folder map does not list")

file(REMOVE_RECURSE ${WORK})
file(COPY ${GAME}/tests/boundaries/fixture/ DESTINATION ${WORK})
if(NOT CASE STREQUAL "clean")
    file(WRITE ${WORK}/src/car/planted.cpp "${planted_${CASE}}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
        -DKV_GAME_SOURCE=${GAME} -DKV_INCLUDE_CHECK=${CHECKER}
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
    RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(CASE STREQUAL "clean")
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "the fixture with nothing planted does not build:\n${out}")
    endif()
elseif(built EQUAL 0)
    message(FATAL_ERROR "the fixture builds with the ${CASE} planted:\n${out}")
elseif(NOT out MATCHES "${expected_${CASE}}")
    message(FATAL_ERROR "the fixture's build stopped, but not on the ${CASE} planted:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
