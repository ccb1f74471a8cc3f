/*
 * Puts a ring and a hidden cost tag on each ability button once, then every frame works out
 * whether the player's matching ability is ready, short of stamina or running, and shows it.
 * Button, face and ability are matched by index alone, so their orders must agree. start() has to
 * run first, as update() passes over a face without a button or ring. Tint and tag change only
 * with the state; the ring is set every frame.
 */
#include "content/controls/AbilityReadiness.hpp"

#include <cmath>
#include <string>

#include "abilities/AirBomb.hpp"
#include "content/controls/AbilityIcons.hpp"
#include "content/ui/RingGauge.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Library.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Player.hpp"

namespace content {

namespace {

const eng::Color staminaYellow{0.99f, 0.77f, 0.26f, 1};
const eng::Color grey{0.5f, 0.52f, 0.58f, 0.9f};
const eng::Color white{1, 1, 1, 1};

enum State { Ready, Short, Running };

void tintButton(eng::ui::Button& b, bool greyed) {
    const float k = greyed ? 0.55f : 1.0f;
    const float a = greyed ? 0.85f : 1.0f;
    b.normalColor = {k, k, k * 1.04f, a};
    b.highlightedColor = {0.96f * k, 0.96f * k, 0.96f * k, a};
    b.pressedColor = {0.78f * k, 0.78f * k, 0.78f * k, a};
}

}  // namespace

float AbilityReadiness::Needed(const Ability& a) {
    return a.startCost + static_cast<float>(a.requiredSurplus);
}

bool AbilityReadiness::Affordable(const Ability& a, const Creature& c) {
    // A bomb already out goes off at the next press, whatever the stamina.
    if (const auto* bomb = dynamic_cast<const AirBomb*>(&a); bomb && bomb->bomb) return true;
    // Exactly the needed amount is enough: with a cost of 20 and a surplus of 10, stamina 30
    // passes and 29.9 does not.
    return c.stamina >= Needed(a);
}

void AbilityReadiness::start() {
    eng::Node* parent = buttonsParent.get();
    if (!parent) return;
    const float side = AbilityIcons::side;
    for (int i = 0; i < AbilityButtons::count; ++i) {
        eng::Node* child = parent->child(i);
        // A skipped child leaves its own face empty and does not shift the later ones, so the
        // indices still match.
        if (!child || child->object().isDestroyed()) continue;
        eng::SceneObject& b = child->object();
        Face& f = faces_[static_cast<size_t>(i)];
        f.button = b.getComponent<eng::ui::Button>();
        const auto* rect = b.getComponent<eng::ui::RectTransform>();
        const float size = rect ? rect->size.x : 176;
        // Round the face, which sits a little above the picture's centre (its shadow is below).
        const float face = 2 * AbilityIcons::faceRadius * size / side;
        // For a button 176 wide the face is 143 across, the lift about 3.7 and the ring's node 165
        // wide.
        const float lift = (AbilityIcons::faceCentreY - side * 0.5f) * size / side;
        eng::SceneObject& ringObject = uiNode(b, "Ring", {0, lift}, {face + 22, face + 22});
        auto& ring = ringObject.addComponent<RingGauge>();
        ring.width = 9;
        ring.raycastTarget = false;
        ring.fill = 0;
        f.ring = &ring;
        // The stamina a start needs, on a dark tag low on the face.
        eng::SceneObject& tag = uiNode(b, "Cost", {0, lift - face * 0.3f}, {92, 44});
        tag.addComponent<eng::ui::Image>(roundedRectSprite({92, 44}, 22),
                                         eng::Color{0.06f, 0.07f, 0.1f, 0.85f})
            .raycastTarget = false;
        eng::SceneObject& words = uiNode(tag, "Amount", {0, 1}, {92, 44});
        f.cost = &words.addComponent<eng::ui::Text>("", 30.0f, staminaYellow);
        f.cost->alignment = eng::ui::TextAnchor::MiddleCenter;
        f.cost->raycastTarget = false;
        tag.setActive(false);
        f.costTag = &tag;
    }
}

void AbilityReadiness::update() {
    Player* player = Library::get().player.get();
    if (!player || player->isDestroyed()) return;
    const float dt = world().time().unscaledDeltaTime;
    for (size_t i = 0; i < faces_.size(); ++i) {
        Face& f = faces_[i];
        eng::ui::Button* button = f.button.get();
        RingGauge* ring = f.ring.get();
        if (!button || !ring) continue;
        Ability* a = i < player->abilities.size() ? player->abilities[i].get() : nullptr;
        if (!a) continue;
        if (a->uses != f.uses) {
            f.uses = a->uses;
            f.sweep = 0;
        }
        // Running is tested before the stamina, so an ability that has drained the bar below its
        // own cost is not greyed meanwhile.
        const bool running = a->IsInUse();
        const State state = running ? Running : Affordable(*a, *player) ? Ready : Short;
        // shown begins at -1, which equals no state, so the first pass always sets tint and tag.
        if (static_cast<int>(state) != f.shown) {
            f.shown = static_cast<int>(state);
            tintButton(*button, state == Short);
            if (eng::SceneObject* tag = f.costTag.get()) tag->setActive(state == Short);
            // Rounded up, so the tag never names less than is needed: 12.3 shows as 13.
            if (eng::ui::Text* cost = f.cost.get())
                cost->text = std::to_string(static_cast<int>(std::ceil(Needed(*a))));
        }
        if (state == Short) {
            // Fills as the stamina comes back; full, the button lights up again.
            ring->color = staminaYellow;
            ring->fill = player->stamina / std::max(Needed(*a), 1.0f);
        } else if (f.sweep < 1) {
            // Unscaled time keeps the sweep at 0.45 seconds whatever the time scale. The alpha
            // drops late: halfway round it is still 0.675.
            f.sweep = std::min(1.0f, f.sweep + dt / sweepSeconds);
            ring->color = white;
            ring->color.a = 0.9f * (1 - f.sweep * f.sweep);
            ring->fill = f.sweep;
        } else if (state == Running) {
            // Lit white, as the rim already wears the accent.
            ring->color = {1, 1, 1, 0.85f};
            ring->fill = 1;
        } else {
            ring->fill = 0;
        }
    }
}

void AbilityReadiness::visitRefs(eng::RefVisitor& v) {
    v(buttonsParent);
    for (Face& f : faces_) {
        v(f.button);
        v(f.ring);
        v(f.costTag);
        v(f.cost);
    }
}

}  // namespace content
