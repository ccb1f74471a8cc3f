#pragma once

namespace eng {
class World;
}

namespace content {

// The CreatureEditor scene, registered under SceneName::CreatureEditor's number: the creature
// of the current record (Progress) on its stand in the right half, the body-part and
// appearance windows on the left, the points, the ability slots, undo and redo, and Finish,
// which stores the creature and starts the Game scene. Keys and a pad work its buttons.
void registerCreatureEditorScene(eng::World& world);

}  // namespace content
