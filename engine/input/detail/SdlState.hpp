#pragma once
// The SDL side of Input: only the input library's sources include this.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "engine/input/Input.hpp"

namespace eng {

struct Input::Sdl {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to our touch ids
    glm::vec2 rawStick{0};
    bool mouseHeld = false;  // the primary button holds touch 0

    ~Sdl() {
        for (auto& [id, controller] : controllers)
            SDL_GameControllerClose(controller);
    }
};

}  // namespace eng
