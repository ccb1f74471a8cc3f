#pragma once
#include "core/SessionState.hpp"
#include "engine/core/Ref.hpp"

class Controller;
class Music;
class Player;
class Plug;
class UI;
class CreatureController;

// Where components find the scene's singletons (the session's: Library::get()). Each Game scene
// registers its own objects again when it wakes; a Ref reads null once the object it named is
// gone.
struct Library : SessionState<Library> {
    eng::Ref<Controller> controller;
    eng::Ref<Music> music;
    eng::Ref<Player> player;
    eng::Ref<Plug> plug;
    eng::Ref<UI> ui;
    eng::Ref<CreatureController> creatureController;
};
