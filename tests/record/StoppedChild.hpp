#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/storage/KeyValueStore.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

// Runs body in a child process that opens the store itself (start-up recovery included) and dies
// at its n-th step that reaches the disk. Returns true when it died there, false when it finished
// first.
inline bool runStoppedAt(const std::string& folder, int n, const std::function<void()>& body) {
    static int stepsTaken = 0;
    static int stopAtStep = 0;
    const pid_t child = fork();
    if (child == 0) {
        auto opened = eng::KeyValueStore::open(folder + "/store.db");
        if (!opened) _exit(2);
        stepsTaken = 0;
        stopAtStep = n;
        progress_detail::diskStepHook = [] {
            if (++stepsTaken == stopAtStep) _exit(42);
        };
        Progress::get().UseStore(opened.value().get());
        body();
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 42 || code == 0) << "the child failed with " << code;
    return code == 42;
}
