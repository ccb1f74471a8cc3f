#pragma once

// The land slot a stage plays in (an index into landList() and MapCreator::lands). Stages share
// a land in runs of Engine::mapPerLand; the ten runs of the 80 stages visit the five lands
// twice. A stage outside 0 to Engine::amountOfLevels - 1 takes the land of the nearest run, so
// a bad stage number still builds a world. The stage setup and the map generator both read it.
int landOfStage(int stage);
