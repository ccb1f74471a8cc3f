#pragma once
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"

class Enemy;
class Player;

namespace eng {
class SpriteRenderer;
}

namespace content {

// Over every enemy, what it means to the player at a glance, by shape as well as colour: a red
// pointed triangle with teeth for one that can eat the player; an orange spiked star for one
// that cannot, but hurts with claws, spikes or webs; a green round token for one the player can
// eat, ringed with orange spikes when it fights back; nothing for one that is harmless and out
// of reach. Looked at again every frame, so it changes as soon as either grows. It also lifts
// the enemy's health bar above the body, under the mark.
class DangerMarker : public eng::ComponentOf<DangerMarker> {
public:
    enum class Kind { None, Danger, Armed, Prey, ArmedPrey };

    // What the enemy is to the player: by the same rules the mouths and sensors use, and by
    // the attacks it makes (claws, spikes, and webs unless the player walks on them).
    static Kind KindFor(Enemy& enemy, Player& player);
    static bool CanHurt(Enemy& enemy, Player& player);
    static eng::SpritePtr SpriteFor(Kind kind);
    static eng::SpritePtr DangerSprite();
    static eng::SpritePtr ArmedSprite();
    static eng::SpritePtr PreySprite();
    static eng::SpritePtr ArmedPreySprite();

    Kind shown = Kind::None;
    eng::Ref<eng::Node> mark;
    eng::Ref<eng::SpriteRenderer> sprite;

    void start() override;
    void lateUpdate() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(mark);
        v(sprite);
    }

    static constexpr float markSize = 1.15f;
    // Tipped toward the stage camera, so the marks face it instead of lying flat.
    static constexpr float tiltDegrees = -34.0f;

private:
    eng::Ref<Enemy> enemy_;
};

}  // namespace content
