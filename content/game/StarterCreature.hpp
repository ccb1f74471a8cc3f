#pragma once

namespace content {

// Makes sure the record's slot (Progress::get().id) holds a creature to play with: when the store
// has none there, a small plant eater (four walking legs, two eyes, a soft two-tone skin) is saved
// with its skin, stage 0 and the 5 points a new game gives, so a first start can play at once
// and spend them in the editor. A plant eater, because plants are the food every stage has
// from its first second. Returns true when it made one; a slot that already holds a creature
// is only loaded.
bool ensureStarterCreature();

}  // namespace content
