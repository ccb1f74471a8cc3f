#pragma once
#include "engine/core/Core.hpp"

// The stage flow: the DNA bar that decides the stage and the stage's end. For now it holds the
// two calls the player's creature makes; winning and the end-of-stage window build on them.
class Controller : public eng::ComponentOf<Controller> {
public:
    float DNA = 0;
    int defeats = 0;  // how often the player's health fell to 0 or below in this stage

    void SetDNA(float value) { DNA += value; }
    void Defeat() { ++defeats; }
};
