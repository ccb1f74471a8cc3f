// A child process saves new creatures and removes slots in a loop and is killed at a random
// moment; whatever the moment, once the next start-up has run, the slots that survive must be
// contiguous and whole, each with its own creature's skin file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "RecordFixture.hpp"
#include "record/ProgressKeys.hpp"

namespace {

// Every value of a creature follows from its serial, which is kept as its texture choice.
void fillCreature(int serial) {
    Progress::abilities.clear();
    for (int k = 0; k < serial % 5; ++k)
        Progress::abilities.emplace_back("a" + std::to_string(serial), k);
    Progress::passiveAbility = Progress::Ability("p" + std::to_string(serial), serial % 3);
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        Progress::bodyShape[k] = static_cast<float>(serial % 1000 + k);
    Progress::foodType = serial % 2;
    Progress::improvementInfos.clear();
    for (int k = 0; k < serial % 13; ++k)
        Progress::improvementInfos.emplace_back("i" + std::to_string(serial), float(k), -float(k),
                                                k % 2 ? 0.5f : 0.0f, k % 3 ? 10.0f : 0.0f, k % 2, 0,
                                                k % 3 == 0);
    Progress::points = serial % 50;
    Progress::mission = serial % 80;
}

Progress::Colors colorsOf(int serial) {
    return {Progress::IntToColor32(serial & 0xffffff),
            Progress::IntToColor32((serial * 7) & 0xffffff)};
}

// The record in memory (just loaded) is the whole creature of one serial.
::testing::AssertionResult isWhole(int slot) {
    const int serial = Progress::LoadOtherEditorChanges();
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
               << "slot " << slot << " (serial " << serial << "): " << what;
    };
    if (serial <= 0) return fail("no texture choice");
    if (Progress::abilities.size() != size_t(serial % 5)) return fail("ability count");
    for (size_t k = 0; k < Progress::abilities.size(); ++k)
        if (Progress::abilities[k].name != "a" + std::to_string(serial) ||
            Progress::abilities[k].level != int(k))
            return fail("ability");
    if (Progress::passiveAbility.name != "p" + std::to_string(serial)) return fail("passive");
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        if (Progress::bodyShape[k] != static_cast<float>(serial % 1000 + k)) return fail("shape");
    if (Progress::foodType != serial % 2) return fail("food type");
    if (Progress::improvementInfos.size() != size_t(serial % 13)) return fail("part count");
    for (size_t k = 0; k < Progress::improvementInfos.size(); ++k) {
        const auto& p = Progress::improvementInfos[k];
        if (p.name != "i" + std::to_string(serial) || p.posX != float(k) ||
            p.posZ != (k % 2 ? 0.5f : 0.0f) || p.rotZ != (k % 3 ? 10.0f : 0.0f) ||
            p.copy != bool(k % 2) || p.hand != (k % 3 == 0))
            return fail("part");
    }
    if (Progress::points != serial % 50 || Progress::mission != serial % 80)
        return fail("points or mission");
    if (Progress::LoadColors() != colorsOf(serial)) return fail("colours");
    return ::testing::AssertionSuccess();
}

int countSlots() {
    Progress::id = -1;
    while (Progress::HasNextSave())
        ++Progress::id;
    return Progress::id + 1;
}

[[noreturn]] void childLoop(const std::string& folder, int firstSerial, int readyPipe) {
    auto opened = eng::KeyValueStore::open(folder + "/store.db");
    if (!opened) _exit(2);
    auto store = std::move(opened).value();
    Progress::UseStore(store.get());
    std::mt19937 random(static_cast<unsigned>(firstSerial));
    char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    close(readyPipe);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int serial = firstSerial; std::chrono::steady_clock::now() < end; ++serial) {
        const int slots = countSlots();
        if (slots < 3 || (slots < 8 && random() % 2)) {
            // As in the editors: the skin exists before the slot does.
            Progress::id = slots;
            if (!eng::files::writeWhole(Progress::TexturePath(), std::to_string(serial))) _exit(4);
            fillCreature(serial);
            Progress::Save(colorsOf(serial), serial);
        } else {
            Progress::RemoveCreature(static_cast<int>(random() % unsigned(slots)));
        }
    }
    _exit(0);
}

}  // namespace

struct RemovalCrashTest : RecordFixture {};

TEST_F(RemovalCrashTest, KilledAtAnyMomentLeavesWholeContiguousSlotsWithSkins) {
    std::mt19937 random(20261223);
    const std::regex slotKey("([0-9]+)a");
    int largestSeen = 0;
    int interrupted = 0;  // kills that left prepared skins behind
    for (int round = 0; round < 200; ++round) {
        Progress::UseStore(nullptr);
        store.reset();  // the child opens the file itself

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            childLoop(folder, 1 + round * 100000, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1) << "the child could not open the store";
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 25000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        interrupted += !preparedSkins().empty();
        reopen();  // start-up: finishes or clears an interrupted removal
        ASSERT_FALSE(HasFatalFailure());
        const int slots = countSlots();
        largestSeen = std::max(largestSeen, slots);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(slots) + " slots");
        for (const auto& k : store->keys()) {
            std::smatch m;
            if (std::regex_match(k, m, slotKey)) {
                ASSERT_LT(std::stoi(m[1]), slots) << "gap at " << k;
            }
        }
        std::set<int> serials;
        for (int slot = 0; slot < slots; ++slot) {
            Progress::id = slot;
            Progress::Load();
            ASSERT_TRUE(isWhole(slot));
            // A half-done removal would show one creature in two slots.
            ASSERT_TRUE(serials.insert(Progress::LoadOtherEditorChanges()).second)
                << "slot " << slot;
            ASSERT_TRUE(eng::files::exists(Progress::TexturePath())) << "slot " << slot;
            // Each skin holds the serial of the creature it was made for.
            ASSERT_EQ(read(Progress::TexturePath()),
                      std::to_string(Progress::LoadOtherEditorChanges()))
                << "slot " << slot << " shows another creature's skin";
        }
        ASSERT_FALSE(store->hasKey(progress_detail::pendingSkinShiftKey));
        ASSERT_TRUE(preparedSkins().empty());
    }
    EXPECT_GE(largestSeen, 3);
    RecordProperty("interruptedRemovals", interrupted);
}
