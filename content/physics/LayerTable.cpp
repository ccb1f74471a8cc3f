#include "content/physics/LayerTable.hpp"

#include <array>
#include <cstdint>

#include "engine/physics2d/Physics2D.hpp"

namespace content {

const std::vector<LayerRow>& layerRows() {
    using namespace layers;
    static const std::vector<LayerRow> rows{
        // Walls hold bodies (walking or swimming) inside the map.
        {defaultLayer, "default", {defaultLayer, meat, duck, creatureShell}},
        // Water stops walking bodies; swimmers on `duck` pass.
        {water, "water", {meat}},
        // Plants are only touched by plant eaters' mouths and by what looks for food.
        {plant, "plant", {plantMouth, sensor}},
        {plantMouth, "plantMouth", {plant}},
        // Bodies bump into walls, water, mountains and one another, are bitten by meat mouths,
        // seen by sensors and hit by missiles.
        {meat, "meat", {defaultLayer, water, meat, meatMouth, sensor, missile, duck, terrainOnly}},
        // A meat eater bites bodies, meat pieces and swimmers.
        {meatMouth, "meatMouth", {meat, duck}},
        // Sensors notice food, bodies and swimmers; nothing notices them.
        {sensor, "sensor", {plant, meat, duck}},
        // Missiles and webs catch bodies, walking or swimming.
        {missile, "missile", {meat, duck}},
        // Swimmers meet everything a walking body meets except the water.
        {duck, "duck", {defaultLayer, meat, meatMouth, sensor, missile, duck, terrainOnly}},
        // Mountains and trunks stop bodies.
        {terrainOnly, "terrain", {meat, duck}},
        // A body out of physics meets nothing.
        {outOfPhysics, "outOfPhysics", {}},
        // A creature's shell keeps it inside the walls and nothing else.
        {creatureShell, "creatureShell", {defaultLayer}},
    };
    return rows;
}

eng::CollisionTable gameCollisionTable() {
    std::array<uint32_t, 32> rows;
    rows.fill(0);
    uint32_t named = 0;
    for (const LayerRow& r : layerRows())
        named |= 1u << r.layer;
    for (int a = 0; a < 32; ++a)
        if (!((named >> a) & 1u)) rows[a] = ~named;
    for (const LayerRow& r : layerRows())
        for (int b : r.meets)
            rows[r.layer] |= 1u << b;
    eng::CollisionTable table;
    table.setRows(rows);
    return table;
}

void applyLayerTable(eng::Physics2D& physics) {
    physics.setCollisionTable(gameCollisionTable());
}

}  // namespace content
