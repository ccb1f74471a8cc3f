// A child process saves new creatures, saves used slots again and removes slots in a loop, taking
// backups as the game does, and is killed at a random moment; whatever the moment, once the next
// start-up has run, the slots that survive must be contiguous and whole, each with its own
// creature's skin file, and nothing else may be left in the data folder.
//
// HATCHLING_CRASH_ROUNDS sets the number of kills (200 by default).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "RecordFixture.hpp"
#include "record/ProgressKeys.hpp"

namespace {

// A slot's key cut at its digits: "0an12" is slot 0, letters "an", index "12"; "3a" is slot 3,
// letters "a", no index. Nothing for a key that is not digits, letters, then digits or nothing.
struct SlotKey {
    int slot = 0;
    std::string letters, index;
};
std::optional<SlotKey> splitSlotKey(const std::string& key) {
    const auto digitsFrom = [&key](size_t at) {
        size_t end = at;
        while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end])))
            ++end;
        return end;
    };
    const size_t slotEnd = digitsFrom(0);
    size_t lettersEnd = slotEnd;
    while (lettersEnd < key.size() && std::islower(static_cast<unsigned char>(key[lettersEnd])))
        ++lettersEnd;
    if (slotEnd == 0 || lettersEnd == slotEnd || digitsFrom(lettersEnd) != key.size())
        return std::nullopt;
    return SlotKey{std::stoi(key.substr(0, slotEnd)), key.substr(slotEnd, lettersEnd - slotEnd),
                   key.substr(lettersEnd)};
}

// Every value of a creature follows from its serial, which is kept as its texture choice.
void fillCreature(int serial) {
    Progress::get().abilities.clear();
    for (int k = 0; k < serial % 5; ++k)
        Progress::get().abilities.emplace_back("a" + std::to_string(serial), k);
    Progress::get().passiveAbility = Progress::Ability("p" + std::to_string(serial), serial % 3);
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        Progress::get().bodyShape[k] = static_cast<float>(serial % 1000 + k);
    Progress::get().foodType = serial % 2;
    Progress::get().improvementInfos.clear();
    for (int k = 0; k < serial % 13; ++k)
        Progress::get().improvementInfos.emplace_back("i" + std::to_string(serial), float(k),
                                                      -float(k), k % 2 ? 0.5f : 0.0f,
                                                      k % 3 ? 10.0f : 0.0f, k % 2, 0, k % 3 == 0);
    Progress::get().points = serial % 50;
    Progress::get().mission = serial % 80;
}

Progress::Colors colorsOf(int serial) {
    return {Progress::IntToColor32(serial & 0xffffff),
            Progress::IntToColor32((serial * 7) & 0xffffff)};
}

// The record in memory (just loaded) is the whole creature of one serial.
::testing::AssertionResult isWhole(int slot) {
    const int serial = Progress::get().LoadOtherEditorChanges();
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
               << "slot " << slot << " (serial " << serial << "): " << what;
    };
    if (serial <= 0) return fail("no texture choice");
    if (Progress::get().abilities.size() != size_t(serial % 5)) return fail("ability count");
    for (size_t k = 0; k < Progress::get().abilities.size(); ++k)
        if (Progress::get().abilities[k].name != "a" + std::to_string(serial) ||
            Progress::get().abilities[k].level != int(k))
            return fail("ability");
    if (Progress::get().passiveAbility.name != "p" + std::to_string(serial)) return fail("passive");
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        if (Progress::get().bodyShape[k] != static_cast<float>(serial % 1000 + k))
            return fail("shape");
    if (Progress::get().foodType != serial % 2) return fail("food type");
    if (Progress::get().improvementInfos.size() != size_t(serial % 13)) return fail("part count");
    for (size_t k = 0; k < Progress::get().improvementInfos.size(); ++k) {
        const auto& p = Progress::get().improvementInfos[k];
        if (p.name != "i" + std::to_string(serial) || p.posX != float(k) ||
            p.posZ != (k % 2 ? 0.5f : 0.0f) || p.rotZ != (k % 3 ? 10.0f : 0.0f) ||
            p.copy != bool(k % 2) || p.hand != (k % 3 == 0))
            return fail("part");
    }
    if (Progress::get().points != serial % 50 || Progress::get().mission != serial % 80)
        return fail("points or mission");
    if (Progress::get().LoadColors() != colorsOf(serial)) return fail("colours");
    return ::testing::AssertionSuccess();
}

int countSlots() {
    Progress::get().id = -1;
    while (Progress::get().HasNextSave())
        ++Progress::get().id;
    return Progress::get().id + 1;
}

[[noreturn]] void childLoop(const std::string& folder, int firstSerial, int readyPipe) {
    auto opened = eng::KeyValueStore::open(folder + "/store.db");
    if (!opened) _exit(2);
    auto store = std::move(opened).value();
    Progress::get().UseStore(store.get());
    std::mt19937 random(static_cast<unsigned>(firstSerial));
    char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    close(readyPipe);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    if (!Progress::get().BackUp()) _exit(4);  // as start-up does
    for (int serial = firstSerial; std::chrono::steady_clock::now() < end; ++serial) {
        const int slots = countSlots();
        const unsigned choice = random() % 3;
        if (slots < 3 || (choice == 0 && slots < 8)) {
            Progress::get().id = slots;
        } else if (choice != 2) {
            Progress::get().id = static_cast<int>(random() % unsigned(slots));
        } else {
            Progress::get().RemoveCreature(static_cast<int>(random() % unsigned(slots)));
            continue;
        }
        // As the editor's finish does: the record with its skin, then a backup.
        fillCreature(serial);
        const std::string skin = std::to_string(serial);
        if (!Progress::get().SaveWithSkin(
                colorsOf(serial), serial,
                std::span(reinterpret_cast<const uint8_t*>(skin.data()), skin.size())))
            _exit(5);
        if (!Progress::get().BackUp()) _exit(6);
    }
    _exit(0);
}

}  // namespace

int roundsToRun() {
    const char* set = std::getenv("HATCHLING_CRASH_ROUNDS");
    const int rounds = set ? std::atoi(set) : 0;
    return rounds > 0 ? rounds : 200;
}

// Files that a kill leaves until the next start-up has dealt with them.
bool unfinishedFilesIn(const std::string& folder) {
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        for (const char* mark : {".shift", ".new", ".tmp-"})
            if (name.find(mark) != std::string::npos) return true;
    }
    return false;
}

struct RemovalCrashTest : RecordFixture {
    // The backup is a sound store of contiguous slots, none of them mid-change.
    void expectSoundBackup() {
        const std::string backup = folder + "/store.db.backup";
        if (!eng::files::exists(backup)) return;
        const std::string copy = folder + "-backup-check.db";
        std::filesystem::copy_file(backup, copy, std::filesystem::copy_options::overwrite_existing);
        {
            auto opened = eng::KeyValueStore::open(copy);
            ASSERT_TRUE(opened.ok()) << opened.message();
            auto& kept = *opened.value();
            EXPECT_EQ(kept.repair().outcome, eng::KeyValueStore::Repair::Outcome::None);
            EXPECT_FALSE(kept.hasKey(progress_detail::pendingSkinShiftKey));
            int slots = 0;
            while (kept.hasKey(std::to_string(slots) + "a"))
                ++slots;
            for (const auto& k : kept.keys())
                if (std::isdigit(static_cast<unsigned char>(k[0]))) {
                    EXPECT_LT(std::stoi(k), slots) << "the backup has a gap at " << k;
                }
        }
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(copy + suffix);
    }
};

TEST_F(RemovalCrashTest, KilledAtAnyMomentLeavesWholeContiguousSlotsWithTheirOwnSkins) {
    std::mt19937 random(20261223);
    const std::set<std::string> listsOfElements{"an", "al", "in", "ix", "iy",
                                                "iz", "ir", "ic", "ih"};
    int largestSeen = 0;
    int interrupted = 0;  // kills that left unfinished files behind
    const int rounds = roundsToRun();
    for (int round = 0; round < rounds; ++round) {
        Progress::get().UseStore(nullptr);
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

        interrupted += unfinishedFilesIn(folder);
        reopen();  // start-up: finishes or clears an interrupted removal or save
        ASSERT_FALSE(HasFatalFailure());
        const int slots = countSlots();
        largestSeen = std::max(largestSeen, slots);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(slots) + " slots");
        for (const auto& k : store->keys()) {
            const auto parts = splitSlotKey(k);
            if (parts && parts->letters == "a" && parts->index.empty()) {
                ASSERT_LT(parts->slot, slots) << "gap at " << k;
            }
            // Every slot key, list elements included, belongs to a slot that exists.
            if (std::isdigit(static_cast<unsigned char>(k[0]))) {
                ASSERT_LT(std::stoi(k), slots) << "a key of no slot: " << k;
            }
        }
        std::set<int> serials;
        for (int slot = 0; slot < slots; ++slot) {
            Progress::get().id = slot;
            Progress::get().Load();
            ASSERT_TRUE(isWhole(slot));
            // A half-done removal would show one creature in two slots.
            ASSERT_TRUE(serials.insert(Progress::get().LoadOtherEditorChanges()).second)
                << "slot " << slot;
            ASSERT_TRUE(eng::files::exists(Progress::get().TexturePath())) << "slot " << slot;
            // Each skin holds the serial of the creature it was made for.
            ASSERT_EQ(read(Progress::get().TexturePath()),
                      std::to_string(Progress::get().LoadOtherEditorChanges()))
                << "slot " << slot << " shows another creature's skin";
            // No element of a longer, earlier list is left beyond the counts.
            for (const std::string& k : keysOf(slot)) {
                const auto parts = splitSlotKey(k);
                if (!parts || parts->index.empty() || !listsOfElements.count(parts->letters))
                    continue;
                const size_t count = parts->letters[0] == 'a'
                                         ? Progress::get().abilities.size()
                                         : Progress::get().improvementInfos.size();
                ASSERT_LT(std::stoul(parts->index), count) << "slot " << slot << " keeps " << k;
            }
        }
        ASSERT_FALSE(store->hasKey(progress_detail::pendingSkinShiftKey));
        ASSERT_EQ(litter(), std::vector<std::string>{});
        expectSoundBackup();
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GE(largestSeen, 3);
    RecordProperty("rounds", rounds);
    RecordProperty("interruptedChanges", interrupted);
}
