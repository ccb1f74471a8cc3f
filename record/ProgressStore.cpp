/*
 * Builds the keys of the current slot, reads stored values back within bounds, and routes writes
 * through Writer, which counts failures instead of stopping. Atomic relies on that count: it runs
 * a batch of changes in one transaction and commits only if the count did not move. UseStore picks
 * the store the rest works on and at once finishes interrupted removals and skin saves; with none
 * set, store() supplies one in memory.
 */
#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>

#include "record/Progress.hpp"
#include "record/ProgressKeys.hpp"

namespace progress_detail {

// Keys are built for every value a load reads, a thousand of them for a long list: in one
// allocation at most (none for the short keys of a real record), with the numbers written in
// place.
std::string key(std::string_view suffix, std::string_view index) {
    // Sixteen characters hold any 32-bit int, whose longest form has 11. The number comes from
    // Progress::id, so a caller sets the slot first: id 12 with suffix "in" and index 3 gives
    // "12in3".
    char id[16];
    const size_t idSize =
        static_cast<size_t>(std::to_chars(id, id + sizeof id, Progress::get().id).ptr - id);
    std::string k;
    k.reserve(idSize + suffix.size() + index.size());
    k.append(id, idSize).append(suffix).append(index);
    return k;
}

std::string key(std::string_view suffix) {
    return key(suffix, std::string_view{});
}

std::string key(std::string_view suffix, int index) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return key(suffix, std::string_view(digits, static_cast<size_t>(end - digits)));
}

int readCount(const std::string& k) {
    const int count = Progress::get().store().getInt(k);
    // A count out of range becomes 0 rather than the nearest bound, so a load does not loop over
    // elements that were never stored.
    if (count < 0 || count > Progress::maxStoredCount) {
        spdlog::warn("record: key {} holds the count {}; reading it as an empty list", k, count);
        return 0;
    }
    return count;
}

int readBounded(const std::string& k, int low, int high) {
    const int value = Progress::get().store().getInt(k);
    if (value >= low && value <= high) return value;
    // Unlike a count, a single value out of range is pulled to the nearer bound: with 0 to 10, 14
    // reads as 10 and -3 as 0.
    const int bounded = value < low ? low : high;
    spdlog::warn("record: key {} holds {}; reading it as {}", k, value, bounded);
    return bounded;
}

float readFloat(const std::string& k) {
    const float value = Progress::get().store().getFloat(k);
    if (std::isfinite(value) && std::fabs(value) <= Progress::maxStoredMagnitude) return value;
    // Too large a value keeps its sign and takes the greatest allowed magnitude; NaN and the
    // infinities have no usable size and become 0.
    const float bounded =
        std::isfinite(value) ? std::copysign(Progress::maxStoredMagnitude, value) : 0.0f;
    spdlog::warn("record: key {} holds {}; reading it as {}", k, value, bounded);
    return bounded;
}

// Deletes the elements a shortened list no longer covers. In slot 1 with suffix "in" and count 3,
// 1in3 and above go while 1in0 to 1in2 stay.
void deleteListTail(std::string_view suffix, int count) {
    const std::string prefix = key(suffix);
    for (const std::string& k : Progress::get().store().keysWithPrefix(prefix)) {
        const char* first = k.data() + prefix.size();
        const char* last = k.data() + k.size();
        int index = 0;
        const auto [end, error] = std::from_chars(first, last, index);
        // Only element keys: the passive ability's "an" and "al" have no index.
        if (first == last || error != std::errc{} || end != last || index < count) continue;
        Writer::remove(k);
    }
}

namespace {
void check(const eng::Status& s, const std::string& k) {
    if (s) return;
    ++Writer::get().failures;
    spdlog::error("record: cannot write {}: {}", k, s.message());
}
}  // namespace

void Writer::setInt(const std::string& k, int value) {
    check(Progress::get().store().setInt(k, value), k);
}
void Writer::setFloat(const std::string& k, float value) {
    check(Progress::get().store().setFloat(k, value), k);
}
void Writer::setString(const std::string& k, const std::string& value) {
    check(Progress::get().store().setString(k, value), k);
}
void Writer::remove(const std::string& k) {
    check(Progress::get().store().deleteKey(k), k);
}

}  // namespace progress_detail

// A null pointer goes back to the in-memory store and skips recovery, as there are no files to
// settle against it.
void Progress::UseStore(eng::KeyValueStore* s) {
    store_ = s;
    backupRefusal.clear();
    if (!store_) return;
    RecoverRemoval();
    RecoverSkinSave();
}

eng::KeyValueStore& Progress::store() {
    if (store_) return *store_;
    // Created on first use and then kept, so later calls see what earlier ones wrote.
    if (!fallback_) {
        spdlog::warn("record: no store was set; the record lives in memory only");
        fallback_ = eng::KeyValueStore::openInMemory();
    }
    return *fallback_;
}

// The changes must write through Writer: a failure that does not reach its counter would not stop
// the commit.
bool Progress::Atomic(const std::function<void()>& changes) {
    using progress_detail::Writer;
    auto& s = store();
    auto transaction = s.begin();
    if (!transaction.active()) {
        // Counted as a failed write too, so a caller comparing the counter before and after sees
        // that nothing was saved.
        ++Writer::get().failures;
        spdlog::error("record: cannot start a transaction; nothing saved");
        return false;
    }
    // The counter runs on across saves, so only a difference tells of this batch: 2 before and 3
    // after means one write failed and everything is rolled back.
    const int before = Writer::get().failures;
    changes();
    if (Writer::get().failures != before) {
        transaction.rollback();
        spdlog::error("record: a write failed; the stored record is left as it was");
        return false;
    }
    if (eng::Status c = transaction.commit(); !c) {
        ++Writer::get().failures;
        spdlog::error("record: cannot commit: {}", c.message());
        return false;
    }
    return true;
}
