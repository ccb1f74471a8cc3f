/*
 * Keeps one list per frame phase, sorted by attachment order, and calls that phase's hook on its
 * entries. add puts a component in a shared queue, join later moves the queue into the lists, and
 * remove blanks entries where they stand. run does the joining and cleaning before it loops, and
 * settle does the same outside a phase. running_ counts nested runs, so that only the outermost
 * one changes the length of a list.
 */
#include "engine/core/ActiveLists.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"

namespace eng {
namespace {

// Indexed by Phase, so the order must match that enum.
constexpr uint8_t kPhaseHooks[ActiveLists::kPhaseCount] = {kHookFixedUpdate, kHookUpdate,
                                                           kHookLateUpdate};
constexpr uint8_t kAnyPhaseHook = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;

}  // namespace

void ActiveLists::add(Component& c) {
    // A component with no phase hook, such as one with only trigger hooks, is never listed, so
    // remove returns early for it too.
    if (c.listed_ || (c.hooks_ & kAnyPhaseHook) == 0) return;
    c.listed_ = true;
    // Add, remove, add leaves two waiting entries with different stamps for one component; only
    // the second matches in join, so it is not listed twice.
    ++c.listStamp_;
    waiting_.push_back(Waiting{c.order_, c.handle(), c.listStamp_});
}

void ActiveLists::remove(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;  // a waiting entry now reads as stale
    for (int p = 0; p < kPhaseCount; ++p) {
        if ((c.hooks_ & kPhaseHooks[p]) == 0) continue;
        List& list = lists_[p];
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), c.order_,
                                   [](const Entry& e, uint64_t order) { return e.order < order; });
        // A component still waiting has no entry here, so the search may land on another one.
        // Blanking keeps the entry's order, which leaves the list sorted for later searches.
        if (it != list.entries.end() && it->component == &c) {
            it->component = nullptr;
            list.hasBlanks = true;
        }
    }
}

void ActiveLists::dropBlanks(List& list) {
    if (!list.hasBlanks) return;
    std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
    list.hasBlanks = false;
}

void ActiveLists::join() {
    if (waiting_.empty()) return;
    joining_.clear();
    for (const Waiting& w : waiting_) {
        auto* c = static_cast<Component*>(Object::resolve(w.handle));
        if (c && c->listed_ && c->listStamp_ == w.stamp) joining_.push_back(Entry{w.order, c});
    }
    waiting_.clear();
    const auto less = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    if (!std::is_sorted(joining_.begin(), joining_.end(), less))
        std::sort(joining_.begin(), joining_.end(), less);
    for (int p = 0; p < kPhaseCount; ++p) {
        List& list = lists_[p];
        // A component that left and came back must not meet its own blank.
        dropBlanks(list);
        // Marks the end of the old sorted run. If orders 1 and 5 are listed and 3 joins, 3 is
        // below 5, so the two runs are merged into 1, 3, 5.
        const size_t before = list.entries.size();
        for (const Entry& e : joining_)
            if (e.component->hooks_ & kPhaseHooks[p]) list.entries.push_back(e);
        // New components come last in attachment order, so the merge is rarely needed.
        if (before > 0 && before < list.entries.size() &&
            less(list.entries[before], list.entries[before - 1]))
            std::inplace_merge(list.entries.begin(), list.entries.begin() + before,
                               list.entries.end(), less);
    }
}

void ActiveLists::settle() {
    if (running_ > 0) return;
    join();
    for (List& list : lists_)
        dropBlanks(list);
}

template <void (Component::*hook)()>
void ActiveLists::callEach(const List& list) {
    // Nothing reallocates the entries while a phase runs: joining and dropping blanks wait.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.entries[i].component;
        // A component that has not started keeps its place and is passed over.
        if (c && c->started_) (c->*hook)();
    }
}

void ActiveLists::run(Phase phase) {
    List& list = lists_[phase];
    // A nested run skips this, since an outer loop may be walking the same list by index.
    if (running_ == 0) {
        join();
        dropBlanks(list);
    }
    ++running_;
    switch (phase) {
        case kFixedUpdate:
            callEach<&Component::fixedUpdate>(list);
            break;
        case kUpdate:
            callEach<&Component::update>(list);
            break;
        case kLateUpdate:
            callEach<&Component::lateUpdate>(list);
            break;
        default:
            break;
    }
    --running_;
}

size_t ActiveLists::count(Phase phase) const {
    size_t n = 0;
    for (const Entry& e : lists_[phase].entries)
        if (e.component) ++n;
    for (const Waiting& w : waiting_) {
        auto* c = static_cast<const Component*>(Object::resolve(w.handle));
        // The same test as in join, so a stale wait does not count a component twice.
        if (c && c->listed_ && c->listStamp_ == w.stamp && (c->hooks_ & kPhaseHooks[phase])) ++n;
    }
    return n;
}

}  // namespace eng
