/*
 * Checks a saved data folder from outside the game and lists what breaks the record's rules,
 * opening the store read-only. It first counts the slots and notes how long each slot's lists
 * should be, then holds every slot key against those lengths. After that it looks for traces of
 * unfinished changes and compares the backup's slot count with the store's. Problems are gathered
 * as text, so one finding does not hide the next; only an unreadable store ends the check early.
 */
#include "record/RecordCheck.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "core/Info.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

namespace record_check {

namespace {

// A slot key split into its slot, its suffix letters and its element index (-1 when none).
struct SlotKey {
    int slot = -1;
    std::string suffix;
    int index = -1;
};

// Splits "12ih3" into slot 12, suffix "ih" and index 3; "12an" keeps index -1, and "12ih3x" gets
// -2 because text follows the number. A slot number that does not fit an int returns the default,
// with slot -1.
SlotKey split(const std::string& key) {
    SlotKey k;
    const char* p = key.data();
    const char* end = key.data() + key.size();
    auto [afterSlot, e1] = std::from_chars(p, end, k.slot);
    if (e1 != std::errc{} || afterSlot == p) return {};
    const char* letters = afterSlot;
    while (letters != end && std::isalpha(static_cast<unsigned char>(*letters)))
        ++letters;
    k.suffix.assign(afterSlot, letters);
    if (letters != end) {
        auto [afterIndex, e2] = std::from_chars(letters, end, k.index);
        if (e2 != std::errc{} || afterIndex != end) k.index = -2;  // not a key of the record
    }
    return k;
}

// Takes the store as a parameter so that the same count serves the main store and its backup. It
// stops at the first slot without an "a" key.
int slotsOf(const eng::KeyValueStore& s) {
    int n = 0;
    while (s.hasKey(std::to_string(n) + "a"))
        ++n;
    return n;
}

}  // namespace

std::vector<std::string> checkDataFolder(const std::string& folder, int32_t applicationId) {
    std::vector<std::string> problems;
    const std::string path = folder + "/" + eng::KeyValueStore::fileName;
    auto opened = eng::KeyValueStore::openReadOnly(path, applicationId);
    if (!opened) return {"the store cannot be read: " + opened.message()};
    // Refers into opened, which therefore has to live until the end of the check.
    const eng::KeyValueStore& s = *opened.value();
    const int slots = slotsOf(s);
    // Slots begun but unfinished: their keys are allowed in the first free slot only.
    const std::set<std::string> unfinished = {"c", "bs", "ft", "pt"};
    // Expected length by slot and suffix. Suffixes not entered here have no length to be checked
    // against.
    std::map<int, std::map<std::string, int>> counts;
    for (int slot = 0; slot < slots; ++slot) {
        const std::string n = std::to_string(slot);
        // Both ability lists share the count under "a": with 4 there, 0an3 is in range and 0an4 is
        // reported.
        counts[slot]["an"] = counts[slot]["al"] = s.getInt(n + "a");
        const int parts = s.getInt(n + "i");
        for (const char* list : {"in", "ix", "iy", "iz", "ir", "ic", "ih"})
            counts[slot][list] = parts;
        if (s.getInt(n + "a") < 0 || s.getInt(n + "a") > Progress::maxStoredCount || parts < 0 ||
            parts > Progress::maxStoredCount)
            problems.push_back("slot " + n + " has a count out of bounds");
        const int food = s.getInt(n + "ft");
        if (food != 0 && food != 1)
            problems.push_back("slot " + n + " has food type " + std::to_string(food));
        const int points = s.getInt(n + "pt");
        if (points < 0 || points > Progress::maxStoredPoints)
            problems.push_back("slot " + n + " has " + std::to_string(points) + " points");
        const int stage = s.getInt(n + "ms");
        // Stages run from 0 to one below amountOfLevels, whereas the ability levels further down
        // may equal their maximum.
        if (stage < 0 || stage >= Engine::amountOfLevels)
            problems.push_back("slot " + n + " is at stage " + std::to_string(stage));
        auto skin = eng::png::load(folder + "/" + n + ".png");
        if (!skin)
            problems.push_back("slot " + n + " has no usable skin: " + skin.message());
        else if (skin->width != 512 || skin->height != Info::textureHeight)
            problems.push_back("slot " + n + " has a skin of the wrong size");
    }
    for (const std::string& key : s.keys()) {
        // Slot keys begin with a digit, so others are skipped. This also keeps out a leading
        // minus, which from_chars would accept.
        if (key.empty() || !std::isdigit(static_cast<unsigned char>(key[0]))) continue;
        const SlotKey k = split(key);
        if (k.slot < 0 || k.index == -2) {
            problems.push_back("the key " + key + " is no key of the record");
            continue;
        }
        // With 3 slots, 0 to 2, the key 3ft may remain from a creature being made, but 3in0 and 4c
        // are reported.
        if (k.slot > slots || (k.slot == slots && !unfinished.count(k.suffix))) {
            problems.push_back("the key " + key + " belongs to no slot");
            continue;
        }
        if (k.slot == slots) continue;
        // Testing for the suffix first keeps the map's [] from adding a length of 0 for suffixes
        // that have none. The passive ability's "an" and "al" have index -1 and pass.
        if (k.index >= 0 && counts[k.slot].count(k.suffix) && k.index >= counts[k.slot][k.suffix])
            problems.push_back("the key " + key + " lies beyond its list's count");
        if (k.suffix == "al") {
            const int level = s.getInt(key);
            if (level < 0 || level > Engine::amountOfAbilityLevels)
                problems.push_back("the key " + key + " holds the level " + std::to_string(level));
        }
        // The type is asked first so that only values stored as floats are read as floats.
        if (s.typeOf(key) == eng::KeyValueStore::Type::Float && !std::isfinite(s.getFloat(key)))
            problems.push_back("the key " + key + " holds a number that is not finite");
    }
    // The marker is deleted last in a removal, so its presence means the records have moved but
    // the skins may not all have.
    if (s.hasKey(progress_detail::pendingSkinShiftKey))
        problems.push_back("a removal is left unfinished");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const char* mark : {".png.new", ".png.shift", ".tmp-"})
            if (name.find(mark) != std::string::npos)
                problems.push_back("the file " + name + " is left from an unfinished change");
    }
    auto backup = opened.value()->openBackup();
    // A folder without a backup is no problem; one that exists but cannot be opened is.
    if (std::filesystem::exists(eng::KeyValueStore::backupPathFor(path), ec)) {
        if (!backup) {
            problems.push_back("the backup cannot be read: " + backup.message());
        } else {
            const int kept = slotsOf(*backup.value());
            // Removals made since the backup explain why it may hold more creatures. With 3 slots
            // now, 5 in the backup and removal counts of 7 and 6, one removal explains 4, so 5 is
            // reported. The subtraction is done in long long because the difference of two ints
            // may not fit an int.
            const long long removed =
                static_cast<long long>(s.getInt(progress_detail::removalsKey)) -
                backup.value()->getInt(progress_detail::removalsKey);
            // A backup whose removal count is ahead gives a negative difference, which is taken as
            // 0 so that it does not lower the allowance.
            if (kept > slots + std::max(removed, 0LL))
                problems.push_back("the backup holds " + std::to_string(kept) +
                                   " creatures the store lost");
        }
    }
    return problems;
}

// Returns -1 for a store that cannot be opened, which keeps it apart from 0, a readable store with
// no creatures.
int slotsIn(const std::string& folder, int32_t applicationId) {
    auto opened = eng::KeyValueStore::openReadOnly(folder + "/" + eng::KeyValueStore::fileName,
                                                   applicationId);
    return opened ? slotsOf(*opened.value()) : -1;
}

}  // namespace record_check
