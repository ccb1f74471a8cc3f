#pragma once
#include "engine/audio/AudioSource.hpp"
#include "play/creature/Creature.hpp"

class CameraController;
class CreatureController;
class UI;

// The player's creature: dressed from the record, its moves drive the camera and the enemies'
// area, its bites fill the stage's DNA bar, its numbers show on the HUD and its death ends the
// stage (it keeps its body, so a revival goes on with it).
class Player : public eng::ComponentOf<Player, Creature> {
public:
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<CameraController> cameraController;
    eng::Ref<CreatureController> creatureController;
    eng::Ref<UI> ui;

    void Begin();
    void Move(glm::vec2 direction);

    void PlaySound() override;
    void Eat(Food food, float size) override;
    void Death() override;
    void SetHealth(float value) override;
    void SetStamina(float value) override;

    void visitRefs(eng::RefVisitor& v) override;
};
