// SQLite's memory for a fuzz target, from free lists of a few sizes that are never handed back.
//
// SQLite allocates and frees for every statement it steps. Through the sanitizer's allocator
// each of those costs a quarantine entry, a stack record and libFuzzer's malloc hooks, which
// together took more of a run than the record's loads being fuzzed; and since SQLite's cache
// keeps some of what it allocates from one input to the next, libFuzzer's malloc/free count
// differed often enough to make it re-run inputs looking for leaks. SQLite is not built with
// the sanitizers, so nothing is lost on its side: the game's own code still goes through the
// sanitizer's allocator, and what it reads from SQLite it copies at once.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace fuzz {

class SqlitePool {
public:
    // Installs the pool; call before anything opens a database.
    static void install() {
        static const sqlite3_mem_methods methods{&allocate, &release, &resize,   &size,
                                                 &roundUp,  &init,    &shutdown, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    }

private:
    // A block is a header holding its class's capacity, then the caller's bytes; a free one
    // keeps the next free block of its class where the caller's bytes were.
    struct alignas(16) Header {
        size_t capacity;
    };
    static constexpr size_t smallest = 16;
    static constexpr int classes = 13;  // 16 bytes to 64 kB; larger ones go to malloc as they are

    static std::array<void*, classes>& freeLists() {
        static std::array<void*, classes> lists{};
        return lists;
    }
    static int classOf(size_t bytes) {
        int c = 0;
        for (size_t capacity = smallest; capacity < bytes; capacity *= 2)
            ++c;
        return c;
    }
    static Header* headerOf(void* p) { return static_cast<Header*>(p) - 1; }

    static void* allocate(int bytes) {
        if (bytes <= 0) return nullptr;
        const size_t wanted = static_cast<size_t>(bytes);
        const int c = classOf(wanted);
        if (c < classes) {
            void*& head = freeLists()[c];
            if (head) {
                void* p = head;
                std::memcpy(&head, p, sizeof(void*));
                return p;
            }
        }
        const size_t capacity = c < classes ? smallest << c : wanted;
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
        if (!h) return nullptr;
        h->capacity = capacity;
        return h + 1;
    }
    static void release(void* p) {
        if (!p) return;
        Header* h = headerOf(p);
        const int c = classOf(h->capacity);
        if (c >= classes || (smallest << c) != h->capacity) {
            std::free(h);
            return;
        }
        void*& head = freeLists()[c];
        std::memcpy(p, &head, sizeof(void*));
        head = p;
    }
    static void* resize(void* p, int bytes) {
        if (!p) return allocate(bytes);
        if (bytes <= 0) {
            release(p);
            return nullptr;
        }
        const size_t had = headerOf(p)->capacity;
        if (static_cast<size_t>(bytes) <= had) return p;
        void* q = allocate(bytes);
        if (!q) return nullptr;
        std::memcpy(q, p, had);
        release(p);
        return q;
    }
    static int size(void* p) { return p ? static_cast<int>(headerOf(p)->capacity) : 0; }
    static int roundUp(int bytes) {
        const int c = classOf(static_cast<size_t>(bytes > 0 ? bytes : 1));
        return c < classes ? static_cast<int>(smallest << c) : (bytes + 15) & ~15;
    }
    static int init(void*) { return SQLITE_OK; }
    static void shutdown(void*) {}
};

}  // namespace fuzz
