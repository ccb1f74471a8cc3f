/*
 * Builds a type's member list at its first lookup by walking the live objects, then extends it
 * from componentAttached(). Freed members stay listed until the next lookup, which drops them and
 * restores the order. The returned list lives inside types_, so a later lookup or attach may
 * invalidate it.
 */
#include "engine/core/TypeIndex.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"

namespace eng {

void TypeIndex::join(Type& t, Component& c) {
    if (void* typed = t.match(c)) t.members.push_back(Member{c.handle(), &c, typed});
}

const std::vector<TypeIndex::Member>& TypeIndex::members(
    const std::type_info& type, Matcher match,
    const std::vector<std::unique_ptr<SceneObject>>& live) {
    auto it =
        std::find_if(types_.begin(), types_.end(), [&](const Type& t) { return t.type == &type; });
    if (it == types_.end()) {
        types_.push_back(Type{&type, match, {}});
        it = types_.end() - 1;
        for (const auto& o : live)
            for (const auto& c : o->components())
                join(*it, *c);
    }
    auto& list = it->members;
    // Must come before the sort, which follows the members' raw component pointers.
    std::erase_if(list, [](const Member& m) { return Object::resolve(m.handle) == nullptr; });
    // Objects change slots when others are freed, so the order is checked at each lookup; it
    // rarely needs more than that check.
    const auto before = [](const Member& a, const Member& b) {
        const size_t sa = a.component->object().slot_, sb = b.component->object().slot_;
        return sa != sb ? sa < sb : a.component->order_ < b.component->order_;
    };
    if (!std::is_sorted(list.begin(), list.end(), before))
        std::sort(list.begin(), list.end(), before);
    return list;
}

void TypeIndex::componentAttached(Component& c) {
    if (types_.empty()) return;
    Known& k = known_[&typeid(c)];
    // If this dynamic type was checked against 3 indexed types and 2 more came since, only those 2
    // are matched now.
    for (; k.checked < types_.size(); ++k.checked)
        if (types_[k.checked].match(c)) k.matches.push_back(static_cast<uint32_t>(k.checked));
    for (uint32_t i : k.matches)
        join(types_[i], c);
}

}  // namespace eng
