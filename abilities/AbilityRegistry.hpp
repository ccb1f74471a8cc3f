#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "abilities/Ability.hpp"

// Ability classes by name, as the record and the enemy templates name them. Each ability class
// enters itself; a name without a class makes no ability.
struct AbilityRegistry {
    using Factory = std::function<std::unique_ptr<Ability>(Creature&, int level)>;

    static void Register(std::string name, Factory factory) {
        factories()[std::move(name)] = std::move(factory);
    }
    static std::unique_ptr<Ability> Create(std::string_view name, Creature& creature, int level) {
        auto& f = factories();
        auto it = f.find(name);
        return it == f.end() ? nullptr : it->second(creature, level);
    }
    static bool Has(std::string_view name) { return factories().find(name) != factories().end(); }

private:
    static std::map<std::string, Factory, std::less<>>& factories() {
        static std::map<std::string, Factory, std::less<>> map;
        return map;
    }
};
