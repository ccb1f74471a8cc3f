#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/Texture.hpp"

// One biome: its look and the templates a map text refers to.
struct Land {
    std::string Name;
    eng::TexturePtr texture;  // set on the map material when the land is built
    std::vector<eng::Ref<eng::SceneObject>> environment;         // decoration
    std::vector<eng::Ref<eng::SceneObject>> food;                // food sources
    std::vector<eng::Ref<eng::SceneObject>> interactiveObjects;  // mushrooms (at least two)
    eng::Ref<eng::SceneObject> mountain;
    std::vector<eng::Ref<eng::SceneObject>> grounds;  // by ground index; 23 pieces

    void visitRefs(eng::RefVisitor& v) {
        v(environment);
        v(food);
        v(interactiveObjects);
        v(mountain);
        v(grounds);
    }
};

// The generator's ground codes.
struct TerrainType {
    static constexpr int grass = 0;
    static constexpr int water = 1;
    static constexpr int dirt = 2;
};
