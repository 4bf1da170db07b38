# Builds the fixture game (a copy in WORK) with one file planted in its car folder and checks that
# the build passes or stops with the expected message:
#   cmake -DCASE=name -DWORK=dir -DGAME=source -DCHECKER=exe -DCXX=compiler -P boundaries.cmake
# CASE: clean (nothing planted: the track model's picture call links with the default linker),
# include (the car includes the platform, which its row does not list), relative (the same
# include written from the car's folder), media (a model folder includes SDL), symbol (the car
# declares the platform's function itself and calls it: no include to refuse, only the link),
# unanswered (the platform does not link the picture call's answer behind itself), nm_missing and
# nm_silent (the symbol planted, and an nm that cannot run or lists nothing: the check must not
# pass on tables it did not read).
set(planted_include "#include \"platform/files.h\"\nint Planted() { return FileSize(); }\n")
set(expected_include "`car` may not include \"platform/files.h\" \\(folder `platform`\\)")
set(planted_relative "#include \"../platform/files.h\"\n")
set(expected_relative "`car` may not include \"../platform/files.h\" \\(folder `platform`\\)")
set(planted_media "#include <SDL2/SDL.h>\n")
set(expected_media "`car` may not include <SDL2/SDL.h> \\(part `platform/media`\\)")
set(planted_symbol "int FileSize();\nint Planted() { return FileSize(); }\n")
set(expected_symbol "korvane_car takes FileSize\\(\\) from korvane_platform, which its row of the folder map does not list")
set(options_unanswered -DKV_UNANSWERED=ON)
set(expected_unanswered "korvane_track takes LoadPicture\\(\\) from korvane_platform_media, which its row of the folder map \
does not list \\(korvane_platform declares it but does not link korvane_platform_media behind itself\\)")
set(planted_nm_missing "${planted_symbol}")
set(options_nm_missing -DCMAKE_NM=${WORK}/no-such-nm)
set(expected_nm_missing "the symbol tables cannot be read: .*no-such-nm.* ended with status 127")
find_program(true_program true REQUIRED)
set(planted_nm_silent "${planted_symbol}")
set(options_nm_silent -DCMAKE_NM=${true_program})
set(expected_nm_silent "listed no symbols of .*libkorvane_")

file(REMOVE_RECURSE ${WORK})
file(COPY ${GAME}/tests/boundaries/fixture/ DESTINATION ${WORK})
if(DEFINED planted_${CASE})
    file(WRITE ${WORK}/src/car/planted.cpp "${planted_${CASE}}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
        -DKV_GAME_SOURCE=${GAME} -DKV_INCLUDE_CHECK=${CHECKER} ${options_${CASE}}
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
