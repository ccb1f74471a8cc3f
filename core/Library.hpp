#pragma once
#include "engine/core/Ref.hpp"

class Controller;
class Music;
class Player;
class Plug;
class UI;
class CreatureController;

// Where components find the scene's singletons. Each Game scene registers its own objects again
// when it wakes; a Ref reads null once the object it named is gone.
struct Library {
    static inline eng::Ref<Controller> controller;
    static inline eng::Ref<Music> music;
    static inline eng::Ref<Player> player;
    static inline eng::Ref<Plug> plug;
    static inline eng::Ref<UI> ui;
    static inline eng::Ref<CreatureController> creatureController;
};
