# The browser build (configured with emcmake by `make web`): the same libraries and the same game
# code, linked against the C libraries that scripts/build-web-deps.sh built for wasm from Debian's
# sources, and the header-only libraries of Debian's -dev packages. Tests, benchmarks and the
# command-line tools stay desktop-only.
set(HATCHLING_WEB_DEPS "${PROJECT_BINARY_DIR}/deps" CACHE PATH "Prefix of the wasm libraries")
set(deps ${HATCHLING_WEB_DEPS})
if(NOT EXISTS ${deps}/lib/libSDL2.a)
    message(FATAL_ERROR "no wasm libraries in ${deps}: run scripts/build-web-deps.sh first")
endif()

# emcc links with its own wasm-ld; the desktop's linker choice does not apply.
set(HATCHLING_HAS_LD_mold OFF CACHE INTERNAL "")
set(HATCHLING_HAS_LD_lld OFF CACHE INTERNAL "")

# Header-only libraries: only their own folders of /usr/include are put on the path, so no
# header of the desktop's C library is ever seen by the wasm compiler.
set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm spdlog fmt CLI toml++ stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup-web.sh")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

# C++ exceptions are caught in the game (a settings file that does not parse, a thread that
# cannot be had), so they are on everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(web_interface name)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

web_interface(SDL2::SDL2 INCLUDES ${deps}/include LIBS ${deps}/lib/libSDL2.a)
web_interface(SDL2_mixer::SDL2_mixer INCLUDES ${deps}/include LIBS ${deps}/lib/libSDL2_mixer.a)
web_interface(box2d::box2d INCLUDES ${deps}/include LIBS ${deps}/lib/libbox2d.a)
web_interface(SQLite::SQLite3 INCLUDES ${deps}/include LIBS ${deps}/lib/libsqlite3.a)
web_interface(PkgConfig::SPNG INCLUDES ${deps}/include
    LIBS ${deps}/lib/libspng_static.a ${deps}/lib/libz.a DEFINES SPNG_STATIC)
# WebGL 2 is GLES 3.0, whose functions emscripten provides itself: there is nothing to load.
web_interface(PkgConfig::EPOXY)
# glm is named by every library, so the standard library's missing piece travels with it.
web_interface(glm::glm INCLUDES ${web_headers} ${PROJECT_SOURCE_DIR}/web/compat)
web_interface(spdlog::spdlog INCLUDES ${web_headers}
    DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
web_interface(CLI11::CLI11 INCLUDES ${web_headers})
web_interface(tomlplusplus::tomlplusplus INCLUDES ${web_headers})
set(STB_INCLUDE_DIR ${web_headers}/stb)
# Named by the tests' precompiled header only; no test is built here.
web_interface(GTest::gtest)
web_interface(GTest::gmock)

include(cmake/BuildSpeed.cmake)
include(cmake/Hatchling.cmake)
if(TARGET hatchling_test_pch)
    set_target_properties(hatchling_test_pch PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

hatchling_add_libraries()
# The stage maps travel in the data file, under /assets.
set_property(TARGET content PROPERTY COMPILE_DEFINITIONS HATCHLING_ASSETS_DIR="/assets")

# The game, as hatchling.js + hatchling.wasm + hatchling.data, and the page that starts it.
set(web_dir ${PROJECT_SOURCE_DIR}/web)
add_executable(hatchling ${PROJECT_SOURCE_DIR}/app/hatchling/main.cpp)
target_link_libraries(hatchling PRIVATE diagnostics content engine_demo engine_app CLI11::CLI11)
target_compile_options(hatchling PRIVATE ${HATCHLING_WARNINGS})
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(hatchling PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    # (htons and ntohs: emscripten 3.1.6 forgets them when the socket calls are linked)
    -sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs]
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]
    # SDL's Web Audio code resumes the sound on the first tap or key with these.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json
    --pre-js ${web_dir}/pre.js
    # (SHELL: keeps CMake from merging the repeated option)
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/maps@/assets/maps"
    "SHELL:--preload-file ${font}@${font}")
# What goes into the link, the data file and the site besides the objects.
file(GLOB stage_maps CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/maps/*)
set_property(TARGET hatchling APPEND PROPERTY LINK_DEPENDS
    ${web_dir}/pre.js ${web_dir}/index.html ${web_dir}/library-funcs.json ${stage_maps} ${font})
set(HATCHLING_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
set_target_properties(hatchling PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HATCHLING_WEB_SITE})
add_custom_command(TARGET hatchling POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${HATCHLING_WEB_SITE}/index.html)
