#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "abilities/Ability.hpp"

// Ability classes by name, as the record and the enemy templates name them; a name without a
// class makes no ability.
//
// The table fills itself on first use from one registration function per group of abilities,
// so each group enters its classes in its own file. Filling on first use rather than from
// static initialisers also keeps the linker from dropping a group that nothing else names.
class AbilityRegistry {
public:
    using Factory = std::function<std::unique_ptr<Ability>(Creature&, int level)>;

    void Add(std::string name, Factory factory) {
        factories_[std::move(name)] = std::move(factory);
    }

    template <class T>
    void Add(std::string name) {
        Add(std::move(name), [](Creature& c, int level) -> std::unique_ptr<Ability> {
            return std::make_unique<T>(c, level);
        });
    }

    // Adds to the filled table (tests add stand-ins this way). A group's registration function
    // must use Add on the registry it is handed: Register from there would re-enter the fill.
    static void Register(std::string name, Factory factory) {
        table().Add(std::move(name), std::move(factory));
    }
    static std::unique_ptr<Ability> Create(std::string_view name, Creature& creature, int level) {
        auto& f = table().factories_;
        auto it = f.find(name);
        return it == f.end() || !it->second ? nullptr : it->second(creature, level);
    }
    static bool Has(std::string_view name) {
        return table().factories_.find(name) != table().factories_.end();
    }

private:
    static AbilityRegistry& table();
    std::map<std::string, Factory, std::less<>> factories_;
};

// Running, Jumping, Wing, Digging and Camouflage.
void RegisterMovementAbilities(AbilityRegistry& registry);
// Claw, Shooting, Cobweb, AirBomb and Sonar.
void RegisterAttackAbilities(AbilityRegistry& registry);

inline AbilityRegistry& AbilityRegistry::table() {
    static AbilityRegistry registry = [] {
        AbilityRegistry r;
        RegisterMovementAbilities(r);
        RegisterAttackAbilities(r);
        return r;
    }();
    return registry;
}
