/*
 * Turns a map text into the stage's objects and occupancy grid. Beginning picks the land by the
 * shared landId, checks the text and the templates, then builds ground and environment under map,
 * marks the grid, sets the walls and destroys the component. The private builders rely on those
 * checks and do not repeat them.
 */
#include "map/MapCreator.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/Engine.hpp"
#include "map/Map.hpp"

namespace {

// Cell (0, 0) is centred on the origin; with a fieldSize of 2, cell (3, 2) lies at (6, 4).
glm::vec3 CellCentre(glm::ivec2 cell) {
    return {float(cell.x * Engine::fieldSize), float(cell.y * Engine::fieldSize), 0.0f};
}

}  // namespace

void MapCreator::visitRefs(eng::RefVisitor& v) {
    for (Land& l : lands)
        l.visitRefs(v);
    v(bound.bottom);
    v(bound.top);
    v(bound.right);
    v(bound.left);
    v(map);
}

std::optional<MapTextError> MapCreator::Beginning(std::string_view text) {
    auto fail = [](MapTextError error) {
        spdlog::error("the stage's world was not built: {}", error.Describe());
        return std::optional<MapTextError>(std::move(error));
    };
    if (Shared::get().landId < 0 || Shared::get().landId >= static_cast<int>(lands.size()))
        return fail({0, fmt::format("there is no land {}", Shared::get().landId)});
    // Points into lands, so growing that vector afterwards could leave it dangling. It is set this
    // early because TemplateOf reads it in the checks below.
    land = &lands[static_cast<size_t>(Shared::get().landId)];
    if (!map) return fail({0, "the builder has no map node to build under"});

    // The whole text is checked before anything is built, so a broken map never leaves half
    // a world behind.
    const LandShape shape{static_cast<int>(land->grounds.size()),
                          static_cast<int>(land->food.size()),
                          static_cast<int>(land->environment.size())};
    const MapTextResult parsed = ParseMapText(text, shape);
    if (!parsed) return fail(parsed.error);
    for (const auto& g : land->grounds)
        if (!g) return fail({0, fmt::format("land \"{}\" lacks a ground piece", land->Name)});
    // An empty group instantiates nothing, so its template may be missing.
    for (const auto& group : parsed->groups)
        if (!group.cells.empty() && !TemplateOf(group.type))
            return fail({0, fmt::format("land \"{}\" has no template for type {}", land->Name,
                                        group.type)});

    // From here on nothing is refused, so a failed call never moves the player.
    if (placePlayer) placePlayer(CellCentre(parsed->start));
    // Create comes before CreateEnvironment, which marks cells in the new grid; SetGrid comes
    // after both builders because it reads the colliders they put under map.
    Map::get().Create(parsed->width, parsed->height);
    CreateTerrain(*parsed);
    CreateEnvironment(*parsed);
    Map::get().SetGrid(*map);
    SetBounds();
    if (mapMaterial) mapMaterial->mainTexture = land->texture;
    world().destroy(*this);
    return std::nullopt;
}

void MapCreator::CreateTerrain(const MapText& text) {
    eng::World& w = world();
    for (int x = 0; x < text.width; ++x) {
        for (int y = 0; y < text.height; ++y) {
            const eng::SceneObject& piece = *land->grounds[size_t(text.GroundAt(x, y))];
            w.instantiate(piece, map.get()).node().setPosition(CellCentre({x, y}));
        }
    }
}

// With two foods, type 0 is the mountain, 1 and 2 are foods and 3 is environment[0]. The upper end
// is not checked here, so type must fit the land's counts.
const eng::SceneObject* MapCreator::TemplateOf(int type) const {
    const int foodCount = static_cast<int>(land->food.size());
    if (type < 1) return land->mountain.get();
    if (type <= foodCount) return land->food[size_t(type - 1)].get();
    return land->environment[size_t(type - foodCount - 1)].get();
}

void MapCreator::CreateEnvironment(const MapText& text) {
    eng::World& w = world();
    for (const EnvironmentGroup& group : text.groups) {
        const eng::SceneObject* tmpl = TemplateOf(group.type);
        for (const glm::ivec2 cell : group.cells) {
            eng::Node& node = w.instantiate(*tmpl, map.get()).node();
            node.setPosition(CellCentre(cell));
            node.setRotation(eng::eulerToQuat({0.0f, 0.0f, world().random().value() * 360.0f}));
            // Marked directly, so an object without a collider blocks its cell too.
            Map::get().Set(cell.x, cell.y, static_cast<uint8_t>(GridType::Terrain));
        }
    }
}

void MapCreator::SetBounds() {
    // For 10 by 6 cells the bottom and top walls are 20 long, centred at x = 10, at y = 0 and y =
    // 12.
    const float w = float(Map::get().width), h = float(Map::get().height);
    struct Wall {
        eng::CapsuleCollider2D* collider;
        glm::vec2 offset, size;
    } walls[] = {
        {bound.bottom.get(), {w, 0}, {2 * w, 1}},
        {bound.top.get(), {w, 2 * h}, {2 * w, 1}},
        {bound.right.get(), {0, h}, {1, 2 * h}},
        {bound.left.get(), {2 * w, h}, {1, 2 * h}},
    };
    for (const Wall& wall : walls) {
        if (!wall.collider) continue;
        wall.collider->setOffset(wall.offset);
        wall.collider->setSize(wall.size);
    }
}
