/*
 * Plays the creature editor by queued pointer events, carrying out one row of the shop strategy at
 * a time. Each frame runs at most one waiting step; once the queue is empty, Plan judges the last
 * row by check_, picks the next and has Carry queue its clicks or drag along with a new check_.
 * When no row is left, Finish is clicked instead. Screen points are worked out when a step runs,
 * not when it is queued, because earlier steps change what the screen shows.
 */
#include "diagnostics/autoplay/EditorPilot.hpp"

#include <algorithm>

#include <glm/vec4.hpp>

#include "diagnostics/autoplay/Autoplay.hpp"
#include "editor/EditorController.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

namespace {

// Heights tried for a part on the body's outline, as fractions from its lowest point up to the
// parts' highest: the lower back first, where legs belong.
constexpr float outlineHeights[] = {0.12f, 0.3f, 0.45f, 0.6f, 0.75f, 0.22f, 0.38f};
// One try for each height, the first included, before a Place row is given up.
constexpr int outlineTries = static_cast<int>(std::size(outlineHeights));
// Frames a dragged part is held over its spot before the release, so the drag has settled.
constexpr int holdFrames = 6;
// Moves between press and release, so the pointer travels to the spot instead of jumping there.
constexpr int dragMoves = 8;

// The search starts at node itself; a null node gives null, which callers rely on when their
// anchor is missing.
eng::Node* canvasRoot(eng::Node* node) {
    for (; node; node = node->parent())
        if (node->object().getComponent<eng::ui::Canvas>()) return node;
    return nullptr;
}

glm::vec2 screenOf(const eng::World& world) {
    const auto* input = world.system<eng::Input>();
    return input ? glm::vec2(input->screenWidth(), input->screenHeight()) : glm::vec2(1280, 720);
}

// The centre of a user-interface element on the screen; off the screen without one, so the
// press lands nowhere.
glm::vec2 uiPoint(const eng::World& world, eng::Node* node) {
    const glm::vec2 screen = screenOf(world);
    eng::Node* root = canvasRoot(node);
    const auto* canvas = root ? root->object().getComponent<eng::ui::Canvas>() : nullptr;
    if (!node || !canvas) return {-100, -100};
    const glm::vec4 p = canvas->nodeToScreen(*node, screen) * glm::vec4(0, 0, 0, 1);
    return {p.x, p.y};
}

glm::vec2 worldPoint(glm::vec3 p) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return {0, 0};
    const glm::vec3 s = camera->worldToScreenPoint(p);
    return {s.x, s.y};
}

// A name the editor has no info for counts as no leg.
bool isLeg(const EditorController& editor, const std::string& name) {
    const EditorImprovement::InfoPtr info = EditorImprovement::Find(editor.improvementsInfo, name);
    return info && info->rotationType == RotationType::Leg;
}

int placedCount(const EditorController& editor) {
    eng::Node* container = editor.improvementContainer.get();
    return container ? container->childCount() : 0;
}

// Gives -1 for what is not owned, so a comparison with an earlier level also notices a first
// purchase.
int ownedLevel(const std::string& name) {
    if (Progress::get().passiveAbility.name == name) return Progress::get().passiveAbility.level;
    for (const Progress::Ability& a : Progress::get().abilities)
        if (a.name == name) return a.level;
    return -1;
}

// An upgrade is named by the level it leads to: one owned at level 1 is reported as level 2.
std::string rowName(const ShopRow& row, int levelBefore) {
    switch (row.action) {
        case ShopRow::Action::Upgrade:
            return row.key + " level " + std::to_string(levelBefore + 1);
        case ShopRow::Action::Place:
        case ShopRow::Action::Buy:
            break;
    }
    return row.key;
}

}  // namespace

// Taken afresh for each choice, so the points and levels left by the previous row count in the
// next one.
ShopView EditorPilot::View(EditorController& editor) const {
    ShopView v;
    for (const Progress::Ability& a : Progress::get().abilities)
        v.abilities.push_back({a.name, a.level});
    v.passive = {Progress::get().passiveAbility.name, Progress::get().passiveAbility.level};
    v.points = Progress::get().points;
    v.defeats = defeats;
    // Children are read as pairs, a part followed by its copy, and only the first of each is
    // looked at: legs at 0 and 1 make one pair.
    if (eng::Node* container = editor.improvementContainer.get())
        for (int i = 0; i < container->childCount(); i += 2)
            if (isLeg(editor, container->child(i)->object().name())) ++v.legPairs;
    return v;
}

void EditorPilot::update() {
    EditorController* editor = world().findObjectOfType<EditorController>();
    if (!editor) return;
    // Taken before any press, so the points are those from before the first purchase.
    if (!started_) {
        started_ = true;
        if (stats) {
            stats->shopVisits += 1;
            stats->shopPointsBefore = Progress::get().points;
        }
    }
    // Only frames in which an editor exists are counted.
    if (++frames_ < settleFrames) return;
    if (!steps_.empty()) {
        Step& s = steps_.front();
        // A wait of 0 acts on the first frame the step is at the front, a wait of 1 on the second.
        if (s.wait-- > 0) return;
        // The action is moved out first, as pop_front destroys the step that s refers to.
        const std::function<void()> act = std::move(s.act);
        steps_.pop_front();
        if (act) act();
        return;
    }
    // A frame that ran a step has already returned, so Plan never shares a frame with the last
    // event queued.
    Plan(*editor);
}

void EditorPilot::Note(const std::string& what) {
    if (stats) stats->shopBought.push_back(what);
}

void EditorPilot::Plan(EditorController& editor) {
    // The row carried out last: kept when it worked, tried at another spot or given up.
    if (check_) {
        // The check is dropped once read, so a row is judged only once. Finish sets none, and
        // later passes skip this part.
        const bool worked = check_();
        check_ = nullptr;
        if (worked) {
            Note(doing_);
            attempt_ = 0;
        } else if (row_ >= 0 &&
                   strategy[static_cast<size_t>(row_)].action == ShopRow::Action::Place &&
                   ++attempt_ < outlineTries) {
            // The raised attempt_ makes Carry choose the next height: a part that failed at 0.12
            // is dropped at 0.3 next. Carry also sets the new check_.
            Carry(editor, row_);
            return;
        } else {
            if (stats) stats->shopRefused.push_back(doing_);
            if (row_ >= 0) tried_.push_back(row_);
            attempt_ = 0;
        }
    }
    // Once finishing, no more rows are chosen. The first press is not counted in finishes_, so
    // Finish is pressed finishTries times in all.
    if (finishing_) {
        // Still here after Finish: the editor refused it.
        if (++finishes_ >= finishTries) return;
    } else {
        const int next = nextShopRow(strategy, View(editor), editor.improvementsInfo, tried_);
        if (next >= 0) {
            row_ = next;
            attempt_ = 0;
            Carry(editor, next);
            return;
        }
    }
    finishing_ = true;
    if (stats) stats->shopPointsAfter = Progress::get().points;
    // The text serves only as a way up to the canvas. If it is missing when the click comes, the
    // press lands off the screen.
    eng::Ref<eng::Node> anchor(editor.windowText ? &editor.windowText->node() : nullptr);
    QueueClick(
        [this, anchor] {
            eng::Node* root = canvasRoot(anchor.get());
            return uiPoint(world(), root ? root->findBelow("Finish") : nullptr);
        },
        30);
}

// Only queues the row's steps and sets doing_ and check_; nothing is pressed yet. It needs an
// empty queue, since the levels, counts and category read here must still hold when the steps
// begin.
void EditorPilot::Carry(EditorController& editor, int row) {
    const ShopRow& r = strategy[static_cast<size_t>(row)];
    const int levelBefore = ownedLevel(r.key);
    doing_ = rowName(r, levelBefore);
    eng::Ref<EditorController> ed(&editor);
    const std::string key = r.key;

    if (r.action == ShopRow::Action::Upgrade) {
        // A key not found among the abilities keeps this value and is taken for the passive one.
        int slot = EditorController::passiveSlot;
        for (size_t k = 0; k < Progress::get().abilities.size(); ++k)
            if (Progress::get().abilities[k].name == key) slot = static_cast<int>(k);
        QueueClick([this, ed, slot] {
            EditorController* e = ed.get();
            // A slot the screen does not show (a record with more abilities than slots) is
            // pressed nowhere.
            if (!e || (slot != EditorController::passiveSlot &&
                       static_cast<size_t>(slot) >= e->abilityImages.size()))
                return glm::vec2(-100, -100);
            const auto& image = slot == EditorController::passiveSlot
                                    ? e->passiveAbilityImage
                                    : e->abilityImages[static_cast<size_t>(slot)];
            return uiPoint(world(), image ? &image->node() : nullptr);
        });
        const auto inWindow = [this, ed](const char* name) {
            EditorController* e = ed.get();
            eng::SceneObject* window = e ? e->upgradeObject.get() : nullptr;
            eng::Node* button =
                window && window->activeInHierarchy() ? window->node().findBelow(name) : nullptr;
            // Off screen when the window is not up: the press lands nowhere.
            return button ? uiPoint(world(), button) : glm::vec2(-100, -100);
        };
        // The slot's click opens the window these two act in. Close follows whether or not the
        // upgrade took, so the window does not stay up during the next row.
        QueueClick([inWindow] { return inWindow("UpgradeButton"); }, 8);
        QueueClick([inWindow] { return inWindow("Close"); }, 8);
        // A press without effect leaves the level equal, and the row is refused without another
        // try, as only Place rows are repeated.
        check_ = [key, levelBefore] { return ownedLevel(key) > levelBefore; };
        return;
    }

    // The tile's category first: the arrow steps through them, after the last comes the first.
    QueueCategory(key);
    // Looked up when the drag starts, after the category clicks have run.
    const auto tile = [this, ed, key] {
        EditorController* e = ed.get();
        eng::Node* parent = e ? e->improvementParent.get() : nullptr;
        return uiPoint(world(), parent ? parent->findBelow(key) : nullptr);
    };
    const bool eye = [&] {
        const auto info = EditorImprovement::Find(editor.improvementsInfo, key);
        return info && info->eye;
    }();
    // The height is a share of the body's vertical range: with bounds from -1 to 2, the first try
    // (0.12) lands at y = -0.64.
    const float height = outlineHeights[attempt_ % outlineTries];
    const auto spot = [ed, eye, height, pure = r.action == ShopRow::Action::Buy] {
        EditorController* e = ed.get();
        if (!e || !e->body) return glm::vec2(0);
        const glm::vec3 body = e->body->position();
        // A Buy row is dropped on the body's own position, so the outline heights play no part.
        if (pure) return worldPoint(body);
        // bodyBounds is a vertical range here: x is its lowest point and y its highest.
        const float low = e->bodyBounds.x, high = e->bodyBounds.y;
        const float y = low + (high - low) * height;
        // On the front for eye-like parts, just left of the centre line (the copy goes right);
        // on the left outline for the rest, which the editor finds from any x of the body's half.
        return worldPoint({body.x - (eye ? 0.3f : 0.0f), y, 0});
    };
    QueueDrag(tile, spot);
    // Counted before the queued drag runs, for the check to compare with.
    const int before = placedCount(editor);
    // True only for an ability not owned yet, which must then appear in the record. One already
    // owned would prove nothing there, so a Place row is then judged by the part count alone.
    const bool ability = ownedLevel(key) < 0 && [&] {
        const auto info = EditorImprovement::Find(editor.improvementsInfo, key);
        return info && info->IsAbility();
    }();
    // A Place row needs a new child in the container, and a new ability in the record as well
    // where it brings one. A Buy row does not look at the container.
    check_ = [ed, key, before, ability, pure = r.action == ShopRow::Action::Buy] {
        if (ability && ownedLevel(key) < 0) return false;
        EditorController* e = ed.get();
        return pure || (e && placedCount(*e) > before);
    };
}

// Queues the arrow clicks that bring up the category holding key; none when it is already shown or
// no category has it.
void EditorPilot::QueueCategory(const std::string& key) {
    EditorController* editor = world().findObjectOfType<EditorController>();
    eng::Node* parent = editor ? editor->improvementParent.get() : nullptr;
    if (!parent || parent->childCount() == 0) return;
    int target = -1;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->findBelow(key)) target = i;
    if (target < 0) return;
    const int n = parent->childCount();
    // Adding n keeps the difference from going negative: from category 3 to 1 of 5 takes (1 - 3 +
    // 5) % 5 = 3 clicks, by way of 4 and 0.
    const int clicks = (target - editor->improvementCategoryId + n) % n;
    eng::Ref<eng::Node> anchor(editor->windowText ? &editor->windowText->node() : nullptr);
    for (int i = 0; i < clicks; ++i)
        QueueClick([this, anchor] {
            eng::Node* root = canvasRoot(anchor.get());
            return uiPoint(world(), root ? root->findBelow("NextCategory") : nullptr);
        });
}

void EditorPilot::QueueClick(std::function<glm::vec2()> where, int after) {
    // The point is taken when the press comes, from what the screen shows then.
    auto at = std::make_shared<glm::vec2>(0);
    // The shared point outlives this step, so the release lands where the press did even if the
    // element has moved since.
    steps_.push_back({after, [this, where, at] {
                          *at = where();
                          SendPointer(eng::InputEvent::Type::MouseMove, *at);
                          SendPointer(eng::InputEvent::Type::MouseDown, *at);
                      }});
    steps_.push_back({1, [this, at] { SendPointer(eng::InputEvent::Type::MouseUp, *at); }});
}

// Press, moves and release share id 0, so they belong to one pointer.
void EditorPilot::SendPointer(eng::InputEvent::Type type, glm::vec2 at) {
    auto* input = world().system<eng::Input>();
    if (!input) return;
    eng::InputEvent e;
    e.type = type;
    e.position = at;
    e.id = 0;
    input->queue(e);
}

// Both ends are fixed when the press comes, and the later steps share them, so the path stays
// straight whatever moves on the screen meanwhile.
void EditorPilot::QueueDrag(std::function<glm::vec2()> from, std::function<glm::vec2()> to) {
    auto a = std::make_shared<glm::vec2>(0);
    auto b = std::make_shared<glm::vec2>(0);
    const auto send = [this](eng::InputEvent::Type type, glm::vec2 at) { SendPointer(type, at); };
    steps_.push_back({4, [a, b, from, to, send] {
                          *a = from();
                          *b = to();
                          send(eng::InputEvent::Type::MouseMove, *a);
                          send(eng::InputEvent::Type::MouseDown, *a);
                      }});
    for (int i = 1; i <= dragMoves; ++i)
        steps_.push_back({1, [a, b, i, send] {
                              // t runs from 1/8 to 1, so the last move ends on the target: from x
                              // 100 to 500 the first goes to 150.
                              const float t = float(i) / float(dragMoves);
                              send(eng::InputEvent::Type::MouseMove, *a + (*b - *a) * t);
                          }});
    // A last nudge of a pixel: the part snaps to where the pointer rests.
    steps_.push_back(
        {holdFrames, [b, send] { send(eng::InputEvent::Type::MouseMove, *b + glm::vec2(1, 0)); }});
    // Released at the nudged point, since another position would move the part once more.
    steps_.push_back(
        {holdFrames, [b, send] { send(eng::InputEvent::Type::MouseUp, *b + glm::vec2(1, 0)); }});
    // An empty step that only waits, giving the editor time to take the part before Plan reads
    // check_.
    steps_.push_back({6, nullptr});
}

}  // namespace diagnostics
