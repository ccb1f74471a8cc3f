#include "content/enemies/DangerMarker.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/Shooting.hpp"
#include "content/controls/ShapePainter.hpp"
#include "core/Library.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"

namespace content {

namespace {

constexpr int markPixels = 96;
// How far above the body's resting point the bar and the mark float, and the bar's size.
constexpr float barLift = 1.6f;
constexpr float barLiftPerScale = 1.0f;
constexpr float barScale = 0.85f;

eng::TexturePtr blankMark() {
    auto t = std::make_shared<eng::Texture>(markPixels, markPixels, eng::Color32{255, 255, 255, 0});
    t->wrapMode = eng::TextureWrapMode::Clamp;
    return t;
}

}  // namespace

eng::SpritePtr DangerMarker::DangerSprite() {
    static const eng::SpritePtr sprite = [] {
        eng::TexturePtr t = blankMark();
        ShapePainter paint(*t);
        const float c = markPixels * 0.5f;
        paint.softDisc({c, c - 4}, 40, 10, {0, 0, 0, 0.2f});
        // A triangle standing on its point, with teeth along its top edge: sharp and warm.
        const glm::vec2 a{8, 82}, b{88, 82}, tip{c, 8};
        paint.triangle(a, b, tip, {1, 1, 1, 1});
        paint.triangle({15, 78}, {81, 78}, {c, 18}, {0.86f, 0.14f, 0.1f, 1});
        for (int k = 0; k < 4; ++k) {
            const float x = 14 + 22.7f * static_cast<float>(k);
            paint.triangle({x, 80}, {x + 22.7f, 80}, {x + 11.3f, 94}, {1, 1, 1, 1});
            paint.triangle({x + 4, 80}, {x + 18.7f, 80}, {x + 11.3f, 89}, {0.86f, 0.14f, 0.1f, 1});
        }
        paint.segment({c, 68}, {c, 44}, 8, {1, 0.96f, 0.88f, 1});
        paint.disc({c, 32}, 4.5f, {1, 0.96f, 0.88f, 1});
        t->apply();
        return eng::makeSprite(t, markPixels / markSize, "Mark/Danger");
    }();
    return sprite;
}

eng::SpritePtr DangerMarker::ArmedSprite() {
    static const eng::SpritePtr sprite = [] {
        eng::TexturePtr t = blankMark();
        ShapePainter paint(*t);
        const float c = markPixels * 0.5f;
        paint.softDisc({c, c - 4}, 38, 10, {0, 0, 0, 0.2f});
        // A star of eight spikes round a hub: sharp like the danger mark, but no mouth of teeth,
        // and orange rather than red.
        const auto star = [&](float outer, float inner, eng::Color color) {
            for (int k = 0; k < 8; ++k) {
                const float a = glm::radians(22.5f + 45.0f * static_cast<float>(k));
                const glm::vec2 dir{std::cos(a), std::sin(a)};
                const glm::vec2 side{-dir.y, dir.x};
                paint.triangle(glm::vec2(c) + side * inner, glm::vec2(c) - side * inner,
                               glm::vec2(c) + dir * outer, color);
            }
            paint.disc(glm::vec2(c), inner * 1.7f, color);
        };
        star(46, 14, {1, 1, 1, 1});
        star(39, 10, {0.97f, 0.5f, 0.1f, 1});
        paint.disc(glm::vec2(c), 8, {1, 0.96f, 0.88f, 1});
        t->apply();
        return eng::makeSprite(t, markPixels / markSize, "Mark/Armed");
    }();
    return sprite;
}

namespace {

// The prey's round token; ringed with small orange spikes when it fights back.
eng::SpritePtr preyToken(bool armed) {
    eng::TexturePtr t = blankMark();
    ShapePainter paint(*t);
    const float c = markPixels * 0.5f;
    paint.softDisc({c, c - 4}, 38, 10, {0, 0, 0, 0.2f});
    const float r = armed ? 28 : 34;
    if (armed) {
        for (int k = 0; k < 10; ++k) {
            const float a = glm::radians(36.0f * static_cast<float>(k));
            const glm::vec2 dir{std::cos(a), std::sin(a)};
            const glm::vec2 side{-dir.y, dir.x};
            const glm::vec2 base = glm::vec2(c) + dir * (r - 2);
            paint.triangle(base + side * 8.0f, base - side * 8.0f, base + dir * 17.0f,
                           {1, 1, 1, 1});
            paint.triangle(base + side * 5.0f, base - side * 5.0f, base + dir * 12.0f,
                           {0.97f, 0.5f, 0.1f, 1});
        }
    }
    // A round token with a soft highlight: calm and cool.
    paint.disc({c, c}, r, {1, 1, 1, 1});
    paint.disc({c, c}, r - 6, {0.22f, 0.74f, 0.36f, 1});
    paint.disc({c - r * 0.24f, c + r * 0.26f}, r * 0.24f, {0.6f, 0.95f, 0.62f, 1});
    t->apply();
    return eng::makeSprite(t, markPixels / DangerMarker::markSize,
                           armed ? "Mark/ArmedPrey" : "Mark/Prey");
}

}  // namespace

eng::SpritePtr DangerMarker::PreySprite() {
    static const eng::SpritePtr sprite = preyToken(false);
    return sprite;
}

eng::SpritePtr DangerMarker::ArmedPreySprite() {
    static const eng::SpritePtr sprite = preyToken(true);
    return sprite;
}

eng::SpritePtr DangerMarker::SpriteFor(Kind kind) {
    switch (kind) {
        case Kind::Danger:
            return DangerSprite();
        case Kind::Armed:
            return ArmedSprite();
        case Kind::Prey:
            return PreySprite();
        case Kind::ArmedPrey:
            return ArmedPreySprite();
        case Kind::None:
            break;
    }
    return nullptr;
}

bool DangerMarker::CanHurt(Enemy& enemy, Player& player) {
    // The attacks an enemy makes on its own timer; the others it owns it never starts.
    for (const std::unique_ptr<Ability>& a : enemy.abilities) {
        if (auto* claw = dynamic_cast<Claw*>(a.get()); claw && !claw->claws.empty()) return true;
        if (auto* shot = dynamic_cast<Shooting*>(a.get()); shot && shot->data) return true;
        if (dynamic_cast<Cobweb*>(a.get()) && !player.webWalker) return true;
    }
    return false;
}

DangerMarker::Kind DangerMarker::KindFor(Enemy& enemy, Player& player) {
    if (player.carrion && player.carrion->IsEatable(enemy)) return Kind::Danger;
    const bool armed = CanHurt(enemy, player);
    if (enemy.carrion && enemy.carrion->IsEatable(player))
        return armed ? Kind::ArmedPrey : Kind::Prey;
    return armed ? Kind::Armed : Kind::None;
}

void DangerMarker::start() {
    enemy_ = object().getComponent<Enemy>();
    if (!mark) {
        eng::SceneObject& o = object().createChild("Mark");
        mark = &o.node();
        sprite = &o.addComponent<eng::SpriteRenderer>();
    }
    if (sprite) sprite->setEnabled(false);
}

void DangerMarker::lateUpdate() {
    Enemy* e = enemy_.get();
    Player* player = Library::get().player.get();
    eng::SpriteRenderer* s = sprite.get();
    if (!e || !s || !mark || !e->model) return;

    const Kind kind = player && !e->death ? KindFor(*e, *player) : Kind::None;
    if (kind != shown) {
        shown = kind;
        s->sprite = SpriteFor(kind);
        s->setEnabled(kind != Kind::None);
    }

    const glm::vec3 p = e->model->position();
    const float scale = e->model->localScale().x;
    const glm::quat tilt = glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1, 0, 0));
    // Above the body, however big it is; with a bar shown the mark sits at its left end, as
    // the badge of a name plate.
    const float height = barLift + barLiftPerScale * scale;
    eng::Node* bar = e->healthBarParent.get();
    if (kind != Kind::None) {
        const float markScale = 0.85f + 0.25f * scale;
        const float shift =
            bar ? -(Enemy::healthBarWidth * 0.5f * barScale + markSize * 0.4f * markScale) : 0;
        mark->setPosition({p.x + shift, p.y, p.z - height});
        mark->setRotation(tilt);
        // Big creatures get a slightly bigger mark, so it reads over their bulk.
        mark->setLocalScale(glm::vec3(markScale));
    }
    if (bar) {
        bar->setPosition({p.x, p.y, p.z - height});
        bar->setRotation(tilt);
        // The bar hangs under the scaled body but keeps one size on screen.
        const glm::vec3 parent = bar->parent() ? bar->parent()->lossyScale() : glm::vec3(1);
        bar->setLocalScale(glm::vec3(barScale / std::max(parent.x, 0.01f)));
    }
}

}  // namespace content
