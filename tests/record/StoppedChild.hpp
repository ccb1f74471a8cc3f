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

// The walk over every place a write and the recovery after it can be stopped: the write, in a
// child, stopped at each of its steps that reach the disk in turn, each time followed by the
// next start-up stopped at each of its own steps in turn, until both run to their end. Before
// each run prepare() makes the folder; afterWrite() looks at what the stopped write left;
// check(writeFinished) looks at the folder after the stopped recovery. It ends at the first
// failure.
template <class Prepare, class AfterWrite, class Check>
void walkStoppedRuns(const std::string& folder, Prepare prepare, const std::function<void()>& write,
                     AfterWrite afterWrite, Check check) {
    bool writeFinished = false;
    for (int writeStep = 1; !writeFinished; ++writeStep) {
        bool recoveryFinished = false;
        for (int recoveryStep = 1; !recoveryFinished; ++recoveryStep) {
            SCOPED_TRACE("stopped at step " + std::to_string(writeStep) +
                         " then at recovery step " + std::to_string(recoveryStep));
            prepare();
            if (::testing::Test::HasFatalFailure()) return;
            writeFinished = !runStoppedAt(folder, writeStep, write);
            afterWrite();
            recoveryFinished = !runStoppedAt(folder, recoveryStep, [] {});
            check(writeFinished);
            if (::testing::Test::HasFailure()) return;
        }
    }
}
