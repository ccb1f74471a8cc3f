#include "content/enemies/DangerMarker.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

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

eng::SpritePtr DangerMarker::PreySprite() {
    static const eng::SpritePtr sprite = [] {
        eng::TexturePtr t = blankMark();
        ShapePainter paint(*t);
        const float c = markPixels * 0.5f;
        paint.softDisc({c, c - 4}, 38, 10, {0, 0, 0, 0.2f});
        // A round token with a soft highlight: calm and cool.
        paint.disc({c, c}, 34, {1, 1, 1, 1});
        paint.disc({c, c}, 28, {0.22f, 0.74f, 0.36f, 1});
        paint.disc({c - 8, c + 9}, 8, {0.6f, 0.95f, 0.62f, 1});
        t->apply();
        return eng::makeSprite(t, markPixels / markSize, "Mark/Prey");
    }();
    return sprite;
}

DangerMarker::Kind DangerMarker::KindFor(Enemy& enemy, Player& player) {
    if (player.carrion && player.carrion->IsEatable(enemy)) return Kind::Danger;
    if (enemy.carrion && enemy.carrion->IsEatable(player)) return Kind::Prey;
    return Kind::None;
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
    Player* player = Library::player.get();
    eng::SpriteRenderer* s = sprite.get();
    if (!e || !s || !mark || !e->model) return;

    const Kind kind = player && !e->death ? KindFor(*e, *player) : Kind::None;
    if (kind != shown) {
        shown = kind;
        s->sprite = kind == Kind::Danger ? DangerSprite() : PreySprite();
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
