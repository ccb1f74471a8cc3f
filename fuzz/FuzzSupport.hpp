#pragma once
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Shared by the fuzz targets: quiet logs, the input as text, a check that stops the run as a
// crash, and the PNG chunk numbers the mutators of picture files write.
namespace fuzz {

// The readers log every refused input; at thousands of inputs a second that would be the run.
inline void silenceLogs() {
    spdlog::set_level(spdlog::level::off);
}

// The input's bytes as text.
inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A PNG chunk's length field and checksum are big-endian.
inline uint32_t readBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void writeBigEndian(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Writes every whole chunk's checksum anew (length, type, data, checksum after the signature);
// the targets that call it link zlib.
inline void fixChecksums(uint8_t* data, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = readBigEndian(data + at);
        if (length > size - at - 12) break;
        const uLong crc = crc32(0L, data + at + 4, uInt(length) + 4);
        writeBigEndian(data + at + 8 + length, uint32_t(crc));
        at += 12 + size_t(length);
    }
}

}  // namespace fuzz

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

// The mutator of a file made of PNG chunks: mutateInside(data, size, maxSize) (a mutation of
// what a chunk holds, 0 when it cannot make one) when inside is true, else libFuzzer's byte
// mutation, with every checksum written anew for seven seeds in eight.
template <class MutateInside>
size_t mutateChunks(uint8_t* data, size_t size, size_t maxSize, unsigned int seed, bool inside,
                    MutateInside mutateInside) {
    if (inside)
        if (const size_t mutated = mutateInside(data, size, maxSize)) return mutated;
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0) fixChecksums(data, size);
    return size;
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

// The start of a target that needs nothing but quiet logs.
#define FUZZ_QUIET_INITIALIZE()                          \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        ::fuzz::silenceLogs();                           \
        return 0;                                        \
    }

#define FUZZ_CHECK(condition) ((condition) ? void(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))
