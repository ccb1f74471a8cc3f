# Keeps a clean build short on a small machine: the heavy library headers are parsed once per
# build (one precompiled header for the code, one for the tests), sources of a folder are
# compiled in batches, and a fast linker is used when the machine has one.
include(CheckLinkerFlag)

option(HATCHLING_PCH "Precompile the heavy library headers (standard library, glm, spdlog, GoogleTest)" ON)
option(HATCHLING_UNITY "Compile the sources of each folder in batches (unity build)" ON)
set(HATCHLING_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# mold, then lld: both link faster than the default ld.
if(NOT HATCHLING_LINKER)
    foreach(linker mold lld)
        check_linker_flag(CXX -fuse-ld=${linker} HATCHLING_HAS_LD_${linker})
        if(HATCHLING_HAS_LD_${linker})
            set(HATCHLING_LINKER ${linker})
            break()
        endif()
    endforeach()
endif()
if(HATCHLING_LINKER)
    add_link_options(-fuse-ld=${HATCHLING_LINKER})
endif()

# Box2D stays out: its targets define B2_SHARED and the others do not, and GCC refuses a
# precompiled header made with other macros.
set(HATCHLING_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <vector>
    <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
    <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>
    <spdlog/spdlog.h>)

# Holders of the two precompiled headers; every other target reuses one of them, so each is
# compiled once. They carry the same flags as the targets that reuse them.
if(HATCHLING_PCH)
    set(pch_source ${PROJECT_BINARY_DIR}/hatchling_pch.cpp)
    file(WRITE ${pch_source} "")
    add_library(hatchling_pch OBJECT ${pch_source})
    target_link_libraries(hatchling_pch PUBLIC glm::glm spdlog::spdlog)
    target_compile_options(hatchling_pch PRIVATE ${HATCHLING_WARNINGS})
    target_precompile_headers(hatchling_pch PRIVATE ${HATCHLING_PCH_HEADERS})

    add_library(hatchling_test_pch OBJECT ${pch_source})
    target_link_libraries(hatchling_test_pch PUBLIC glm::glm spdlog::spdlog GTest::gtest GTest::gmock)
    target_compile_options(hatchling_test_pch PRIVATE ${HATCHLING_WARNINGS})
    target_precompile_headers(hatchling_test_pch PRIVATE ${HATCHLING_PCH_HEADERS}
        <gtest/gtest.h> <gmock/gmock.h>)
endif()

# kind: LIB, TEST or BENCH.
function(hatchling_speed_up target kind)
    if(HATCHLING_PCH)
        if(kind STREQUAL "TEST")
            target_precompile_headers(${target} REUSE_FROM hatchling_test_pch)
            # With the precompiled header, optimised GCC 12 reports its known false bounds
            # warnings inside std::string's inlined copies in test code, which it keeps quiet
            # about without one.
            if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
            endif()
        else()
            target_precompile_headers(${target} REUSE_FROM hatchling_pch)
        endif()
    endif()
    # Test files of a folder each keep their own small helpers under the same names, so the
    # tests are not batched.
    if(HATCHLING_UNITY AND NOT kind STREQUAL "TEST")
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HATCHLING_UNITY_BATCH})
        # In a batch each source is an included file to GCC, which then warns
        # about each class that holds a type of the source's anonymous namespace.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()
