#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "play/creature/Ability.hpp"

// Ability classes by name, as the record and the enemy templates name them; a name without a
// class makes no ability.
//
// The creature code only looks names up here; the ability classes live above it and are entered
// by whoever sets up a world with creatures (InstallAbilities in abilities/Abilities.hpp), so the
// creature never depends on the abilities it is given.
class AbilityRegistry {
public:
    using Factory =
        std::function<std::unique_ptr<Ability>(Creature&, int level, const HeldParts& held)>;

    void Add(std::string name, Factory factory) {
        factories_[std::move(name)] = std::move(factory);
    }

    // A class made from its creature and level, and from the held parts when it takes them.
    template <class T>
    void Add(std::string name) {
        Add(std::move(name),
            [](Creature& c, int level, const HeldParts& held) -> std::unique_ptr<Ability> {
                if constexpr (std::is_constructible_v<T, Creature&, int, const HeldParts&>)
                    return std::make_unique<T>(c, level, held);
                else
                    return std::make_unique<T>(c, level);
            });
    }

    // Adds to the process's table, in place of a class of the same name (a test's stand-in).
    static void Register(std::string name, Factory factory) {
        table().Add(std::move(name), std::move(factory));
    }
    // Adds a group's classes to the process's table; a name entered before keeps its class, so
    // a stand-in stays whenever the group comes.
    static void Register(const std::function<void(AbilityRegistry&)>& group) {
        AbilityRegistry added;
        group(added);
        for (auto& [name, factory] : added.factories_)
            table().factories_.emplace(name, std::move(factory));
    }

    static std::unique_ptr<Ability> Create(std::string_view name, Creature& creature, int level,
                                           const HeldParts& held = {}) {
        auto& f = table().factories_;
        auto it = f.find(name);
        return it == f.end() || !it->second ? nullptr : it->second(creature, level, held);
    }
    static bool Has(std::string_view name) {
        return table().factories_.find(name) != table().factories_.end();
    }

private:
    static AbilityRegistry& table() {
        static AbilityRegistry registry;
        return registry;
    }
    std::map<std::string, Factory, std::less<>> factories_;
};
