/*
 * Shows a column of chips for the effects acting on the player. Every update asks the creature for
 * its current statuses and writes them into a fixed set of chips from the top, so no chip is
 * created or destroyed in play and a status moves up when one before it ends. A status is a kind
 * and the seconds left, where a negative time means that no end can be told. The icons are drawn
 * in code once and shared.
 */
#include "content/game/StatusHud.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "abilities/Camouflage.hpp"
#include "abilities/DiggingAction.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Wing.hpp"
#include "content/controls/ShapePainter.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Library.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "play/creature/Ability.hpp"
#include "play/creature/Player.hpp"

namespace content {

namespace {

// Stamina a creature wins back each second while it is low (its charge's pace).
constexpr float staminaRegain = 5;

// How long the stamina lasts for an ability that pays for every step.
float staminaSeconds(const Creature& c, const MovementAbility& a) {
    // Net loss per second is the movement cost times 30, less the regain. A cost of 0.5 gives 15 -
    // 5 = 10, so 40 stamina lasts 4 seconds; a cost of 0.1 gives -2, the stamina does not run out,
    // and -1 says so.
    const float drain = a.movementCost * 30.0f - staminaRegain;
    if (drain <= 0) return -1;
    return std::max(c.stamina, 0.0f) / drain;
}

// Seconds until whatever carries the creature over water puts it down; -1 when it is up to
// the player (a dig goes on until it is stopped).
float carriedSeconds(Creature& c) {
    MovementAbility* m = c.movementAbility;
    if (auto* jump = dynamic_cast<Jumping*>(m)) return std::max(jump->duration - jump->time, 0.0f);
    if (auto* wing = dynamic_cast<Wing*>(m))
        return wing->fellDown ? 0.0f : staminaSeconds(c, *wing);
    return -1;
}

// Must name the same abilities as carriedSeconds deals with. When there is no movement ability the
// pointer is null, and dynamic_cast of null gives null, so the answer is false.
bool carried(const Creature& c) {
    MovementAbility* m = c.movementAbility;
    return dynamic_cast<Jumping*>(m) || dynamic_cast<Wing*>(m) || dynamic_cast<DiggingAction*>(m);
}

// Draws one 64 by 64 icon around the centre c, on a disc of radius 30 that leaves a rim of two
// pixels clear. Positive y is up in these offsets.
eng::SpritePtr iconSprite(Status::Kind kind) {
    constexpr int s = 64;
    auto t = std::make_shared<eng::Texture>(s, s, eng::Color32{255, 255, 255, 0});
    t->wrapMode = eng::TextureWrapMode::Clamp;
    ShapePainter p(*t);
    const glm::vec2 c(s * 0.5f);
    const eng::Color white{1, 1, 1, 1};
    // A drop is a disc with a triangle on it. The triangle's base lies 0.35 radii above the
    // centre, where the disc is about as wide, so the sides join smoothly; the tip is 2.1 radii
    // up, 25.2 pixels for a radius of 12.
    const auto drop = [&](glm::vec2 at, float r, eng::Color col) {
        p.disc(at, r, col);
        p.triangle(at + glm::vec2(-r * 0.93f, r * 0.35f), at + glm::vec2(r * 0.93f, r * 0.35f),
                   at + glm::vec2(0, r * 2.1f), col);
    };
    switch (kind) {
        case Status::Kind::Poison:  // a green drop with bubbles
            p.disc(c, 30, {0.2f, 0.62f, 0.26f, 1});
            drop(c + glm::vec2(-3, -8), 12, {0.72f, 1, 0.5f, 1});
            p.disc(c + glm::vec2(14, 10), 5, white);
            p.disc(c + glm::vec2(17, -6), 3, white);
            break;
        case Status::Kind::Stun:  // a five-pointed star
            p.disc(c, 30, {0.95f, 0.72f, 0.12f, 1});
            for (int k = 0; k < 5; ++k) {
                // Starts at a quarter turn, so the first arm points up, and steps by 72 degrees.
                // Each arm is a triangle 15 wide at the centre and 22 long; the disc drawn
                // afterwards covers the joints.
                const float a = glm::half_pi<float>() + glm::two_pi<float>() * k / 5.0f;
                const glm::vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
                p.triangle(c + side * 7.5f, c - side * 7.5f, c + d * 22.0f, white);
            }
            p.disc(c, 9, white);
            break;
        case Status::Kind::Web:  // spokes and two rings
            p.disc(c, 30, {0.42f, 0.44f, 0.5f, 1});
            for (int k = 0; k < 4; ++k) {
                const float a = glm::pi<float>() * k / 4.0f;
                const glm::vec2 d{std::cos(a), std::sin(a)};
                p.segment(c - d * 22.0f, c + d * 22.0f, 2.5f, white);
            }
            p.ring(c, 10, 2.5f, white);
            p.ring(c, 19, 2.5f, white);
            break;
        case Status::Kind::Water:  // a drop over a wave: coming down here drowns
            p.disc(c, 30, {0.16f, 0.45f, 0.86f, 1});
            drop(c + glm::vec2(0, 0), 10, white);
            p.arc(c + glm::vec2(-9, -30), 12, 30, 150, 4, 4, white);
            p.arc(c + glm::vec2(9, -26), 12, 210, 330, 4, 4, white);
            break;
        case Status::Kind::Hidden:  // a closed eye
            p.disc(c, 30, {0.16f, 0.6f, 0.58f, 1});
            p.arc(c + glm::vec2(0, 14), 26, 215, 325, 4, 4, white);
            for (float x : {-12.0f, 0.0f, 12.0f})
                p.segment(c + glm::vec2(x, -7), c + glm::vec2(x * 1.3f, -15), 3.5f, white);
            break;
    }
    t->apply();
    return eng::makeSprite(std::move(t), 100, "Status");
}

const eng::SpritePtr& iconOf(Status::Kind kind) {
    // Indexed by the kind's value, so the order has to match the enum, as has the name list in
    // statusText. All five are drawn at the first call, which Build makes, not when a status first
    // appears.
    static const std::array<eng::SpritePtr, 5> icons{
        iconSprite(Status::Kind::Poison), iconSprite(Status::Kind::Stun),
        iconSprite(Status::Kind::Web), iconSprite(Status::Kind::Water),
        iconSprite(Status::Kind::Hidden)};
    return icons[static_cast<size_t>(kind)];
}

}  // namespace

std::vector<Status> statusesOf(Creature& c) {
    std::vector<Status> out;
    if (const int poison = c.PoisonTimeLeft(); poison > 0)
        out.push_back({Status::Kind::Poison, static_cast<float>(poison)});
    if (const float stun = c.StunTimeLeft(); stun > 0) out.push_back({Status::Kind::Stun, stun});
    if (const float web = c.WebTimeLeft(); web > 0) out.push_back({Status::Kind::Web, web});
    if (!c.swim && carried(c) && c.IsSwimming())
        out.push_back({Status::Kind::Water, carriedSeconds(c)});
    for (const auto& a : c.abilities)
        if (auto* hide = dynamic_cast<Camouflage*>(a.get()); hide && hide->IsInUse())
            out.push_back({Status::Kind::Hidden, staminaSeconds(c, *hide)});
    return out;
}

std::string statusText(const Status& s) {
    static const char* const names[] = {"Poison", "Stunned", "Web", "Water", "Hidden"};
    const char* name = names[static_cast<size_t>(s.kind)];
    if (s.secondsLeft < 0) return name;
    if (s.secondsLeft < 1) return fmt::format("{} {:.1f}s", name, s.secondsLeft);
    // Rounds up, so the count does not drop a second early; the 0.05 keeps a hair over a whole
    // second from showing the next one: 2.03 gives 2s, 2.1 gives 3s.
    return fmt::format("{} {}s", name, static_cast<int>(std::ceil(s.secondsLeft - 0.05f)));
}

StatusHud& StatusHud::Build(eng::World&, eng::SceneObject& barsPanel) {
    eng::SceneObject& column = uiNode(barsPanel, "Status", {0, 0}, {0, 0});
    auto& hud = column.addComponent<StatusHud>();
    const auto* rect = barsPanel.getComponent<eng::ui::RectTransform>();
    const glm::vec2 panel = rect ? rect->size : glm::vec2(620, 190);
    for (int i = 0; i < slots; ++i) {
        // Positions count from the panel's centre. With the fallback size of 620 by 190, the
        // chips' left edge is at -310 and the first one's top is chipGap below -95; each further
        // chip is a chip height and a gap lower.
        const glm::vec2 at{-panel.x * 0.5f + chipWidth * 0.5f,
                           -panel.y * 0.5f - chipGap - chipHeight * 0.5f -
                               static_cast<float>(i) * (chipHeight + chipGap)};
        eng::SceneObject& chip = uiNode(column, "Chip", at, {chipWidth, chipHeight});
        chip.addComponent<eng::ui::Image>(roundedRectSprite({chipWidth, chipHeight}, 31),
                                          eng::Color{0.1f, 0.12f, 0.17f, 0.8f})
            .raycastTarget = false;
        eng::SceneObject& icon = uiNode(chip, "Icon", {-chipWidth * 0.5f + 34, 0}, {54, 54});
        auto& image = icon.addComponent<eng::ui::Image>(iconOf(Status::Kind::Poison));
        image.raycastTarget = false;
        eng::ui::Text& text = label(chip, "Text", {34, 0}, {chipWidth - 96, chipHeight}, "", 30);
        text.alignment = eng::ui::TextAnchor::MiddleLeft;
        chip.setActive(false);
        hud.chips_[static_cast<size_t>(i)] = {&chip, &image, &text};
    }
    return hud;
}

void StatusHud::update() {
    Player* player = Library::get().player.get();
    std::vector<Status> now;
    // A missing or destroyed player leaves the list empty, which hides every chip.
    if (player && !player->isDestroyed()) now = statusesOf(*player);
    for (size_t i = 0; i < chips_.size(); ++i) {
        Chip& chip = chips_[i];
        eng::SceneObject* o = chip.object.get();
        if (!o) continue;
        // Statuses beyond the number of chips are not shown; the order in statusesOf decides
        // which.
        const bool shown = i < now.size();
        if (o->activeSelf() != shown) o->setActive(shown);
        if (!shown) continue;
        if (eng::ui::Image* icon = chip.icon.get()) icon->sprite = iconOf(now[i].kind);
        if (eng::ui::Text* text = chip.text.get()) {
            std::string words = statusText(now[i]);
            if (text->text != words) text->text = std::move(words);
        }
    }
}

void StatusHud::visitRefs(eng::RefVisitor& v) {
    for (Chip& c : chips_) {
        v(c.object);
        v(c.icon);
        v(c.text);
    }
}

}  // namespace content
