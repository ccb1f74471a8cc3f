# One static library per folder, built from every source file in it, so a folder can grow
# without touching the build files of the others.
function(hatchling_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        target_compile_options(${name} PRIVATE ${HATCHLING_WARNINGS})
        hatchling_speed_up(${name} LIB)
        set_property(GLOBAL APPEND PROPERTY HATCHLING_LIBRARIES ${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest executable per test folder; every test is registered with CTest. Each links the
# tests' support library (tests/support/), whose main runs the tests.
function(hatchling_tests name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    target_compile_options(${name} PRIVATE ${HATCHLING_WARNINGS})
    hatchling_speed_up(${name} TEST)
    target_compile_definitions(${name} PRIVATE
        HATCHLING_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        HATCHLING_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        HATCHLING_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    if(HATCHLING_SANITIZE)
        # Under the leak checker each test runs through a launcher that runs it once more when
        # the checker itself broke down (`make test` lists such reruns).
        set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
            "${PROJECT_SOURCE_DIR}/scripts/run-under-leak-check.sh")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
endfunction()

# One Google Benchmark executable per benchmark folder.
function(hatchling_bench name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    # The process's game session (bench/support/BenchSession.cpp).
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/bench/support/BenchSession.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    target_compile_options(${name} PRIVATE ${HATCHLING_WARNINGS})
    hatchling_speed_up(${name} BENCH)
    target_compile_definitions(${name} PRIVATE
        HATCHLING_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        HATCHLING_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    set_property(GLOBAL APPEND PROPERTY HATCHLING_BENCHES ${name})
endfunction()

# The engine and the game's libraries, each folder after the ones it builds on; the desktop and
# the web build both add them this way.
macro(hatchling_add_libraries)
    # Engine layer: knows nothing of the game.
    add_subdirectory(engine)
    add_subdirectory(core)
    add_subdirectory(record)
    add_subdirectory(map)
    add_subdirectory(tools/mapgen)
    add_subdirectory(play)
    add_subdirectory(abilities)
    add_subdirectory(editor)
    add_subdirectory(menu)
    add_subdirectory(synth)
    add_subdirectory(content)
    add_subdirectory(diagnostics)
endmacro()
