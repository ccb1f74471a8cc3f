#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/render/Material.hpp"
#include "map/Land.hpp"
#include "map/MapText.hpp"

// Builds a stage's world from its map text: ground, environment objects, occupancy grid and
// the four walls; then removes itself.
class MapCreator : public eng::ComponentOf<MapCreator> {
public:
    // The four walls that keep creatures on the map.
    struct Bound {
        eng::Ref<eng::CapsuleCollider2D> bottom;
        eng::Ref<eng::CapsuleCollider2D> top;
        eng::Ref<eng::CapsuleCollider2D> right;
        eng::Ref<eng::CapsuleCollider2D> left;
    };

    std::vector<Land> lands;
    Bound bound;
    eng::Ref<eng::Node> map;  // parent of everything built
    eng::MaterialPtr mapMaterial;
    struct Shared : SessionState<Shared> {
        int landId = 0;  // the land of the stage built last
    };

    // Where the player is put (the start cell's centre). The stage setup connects it to its
    // player; unset, the start is only recorded.
    std::function<void(glm::vec3)> placePlayer;

    // Builds the world, or nothing at all when the text is broken: the error (with its line)
    // is logged and returned so the stage can show it. Only the map is built: what the stage
    // does with its land (the mushroom grower, the music) is the stage setup's.
    std::optional<MapTextError> Beginning(std::string_view text);
    // The land the world was built from; null until Beginning has built one.
    const Land* BuiltLand() const { return land; }

    void visitRefs(eng::RefVisitor& v) override;

private:
    void CreateTerrain(const MapText& text);
    void CreateEnvironment(const MapText& text);
    void SetBounds();
    const eng::SceneObject* TemplateOf(int type) const;

    const Land* land = nullptr;
};
