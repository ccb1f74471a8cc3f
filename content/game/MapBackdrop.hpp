#pragma once

namespace eng {
class World;
class Camera;
}  // namespace eng

namespace content {

// The ground beyond the map's edge: the land's open ground, darker and plain, reaching far past
// what the camera can show where its follow limits stop it at a corner, so the view never
// ends in an empty void. The camera's background takes the same colour. Call once the map is
// built (it reads Map::get().width and Map::get().height).
void buildMapBackdrop(eng::World& world, int landSlot, eng::Camera* camera);

}  // namespace content
