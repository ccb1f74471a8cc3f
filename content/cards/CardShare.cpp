#include "content/cards/CardShare.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "content/cards/RecordSnapshot.hpp"
#include "content/controls/ShapePainter.hpp"
#include "content/editor/EditorWidgets.hpp"
#include "content/game/GameHud.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/EditorController.hpp"
#include "editor/Idle.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

namespace content::cards {

namespace {

// A run that keeps nothing (its saved game cannot be used) writes no card: the card would go to
// that run's scratch folder, which is removed when the run ends, after the player was told it was
// saved, and the data folder stays as it is in such a run.
bool runKeepsNothing() {
    return Progress::get().store().inMemory();
}
constexpr const char* noCardInThisRun =
    "No card can be saved in this run: your progress is not kept.";

// What the player reads after a share: the card's place inside the data folder.
std::string told(const Transfer& done) {
    if (!done.ok) return done.message;
    return "Card saved: cards/" + std::filesystem::path(done.path).filename().string();
}

// Keeps the main window's hint in step with sharing mode.
class ShareHint : public eng::ComponentOf<ShareHint> {
public:
    eng::Ref<MainMenu> menu;
    void update() override {
        MainMenu* m = menu.get();
        if (!m || m->sharing == shown_) return;
        shown_ = m->sharing;
        eng::SceneObject* w = m->windowMain.get();
        eng::Node* hint = w ? w->node().find("Hint") : nullptr;
        auto* text = hint ? hint->object().getComponentInChildren<eng::ui::Text>(true) : nullptr;
        if (!text) return;
        if (shown_) {
            previous_ = text->text;
            text->text = "Sharing is on: tap a creature to save its card";
        } else if (!m->removing && !previous_.empty()) {
            text->text = previous_;
        }
    }
    void visitRefs(eng::RefVisitor& v) override { v(menu); }

private:
    bool shown_ = false;
    std::string previous_;
};

// Puts the share button into the main window's row of round buttons, right after the removal
// button (both choose a creature next), and spaces the row out again evenly, so the keys and
// the pad reach it along the row and up from the row still leads into the gallery.
void joinButtonRow(eng::SceneObject& window, eng::SceneObject& share) {
    eng::Node* remove = window.node().find("Remove");
    if (!remove) return;
    const float y = remove->localPosition().y;
    std::vector<eng::Node*> row;
    for (int i = 0; i < window.node().childCount(); ++i) {
        eng::Node* child = window.node().child(i);
        if (child != &share.node() && child->object().getComponent<eng::ui::Button>() &&
            std::abs(child->localPosition().y - y) < 1)
            row.push_back(child);
    }
    std::sort(row.begin(), row.end(), [](eng::Node* a, eng::Node* b) {
        return a->localPosition().x < b->localPosition().x;
    });
    row.insert(std::find(row.begin(), row.end(), remove) + 1, &share.node());
    const float step = std::min(240.0f, 1440.0f / static_cast<float>(row.size() - 1));
    const float first = -step * static_cast<float>(row.size() - 1) / 2;
    for (size_t k = 0; k < row.size(); ++k)
        row[k]->setLocalPosition({first + step * static_cast<float>(k), y, 0});
}

}  // namespace

eng::SpritePtr shareSprite() {
    static const eng::SpritePtr s = [] {
        constexpr int side = 96;
        auto tex = std::make_shared<eng::Texture>(side, side, eng::Color32{255, 255, 255, 0});
        tex->wrapMode = eng::TextureWrapMode::Clamp;
        tex->name = "Share";
        ShapePainter p(*tex);
        const eng::Color ink{1, 1, 1, 1};
        const glm::vec2 a{28, 48}, b{68, 72}, c{68, 24};
        p.segment(a, b, 7, ink);
        p.segment(a, c, 7, ink);
        for (glm::vec2 dot : {a, b, c})
            p.disc(dot, 13, ink);
        tex->apply();
        return eng::makeSprite(std::move(tex), 100, "Share");
    }();
    return s;
}

std::string shareFromEditor(EditorController& e) {
    eng::Node* container = e.improvementContainer.get();
    // Mid-drag the dragged pair is not where it will be.
    if (!container || !dynamic_cast<Idle*>(e.action.get())) return {};
    if (runKeepsNothing()) return noCardInThisRun;
    CardCreature creature;
    {
        RecordSnapshot keep;
        if (!Progress::get().TakeImprovements(*container)) return "At least one pair of leg needed";
        if (!e.playerTexture) e.RecolorTexture();
        eng::Image skin;
        if (e.playerTexture)
            skin = {e.playerTexture->width(), e.playerTexture->height(),
                    e.playerTexture->rgbaTopDown()};
        creature = fromProgress(e.colors, e.textureId, std::move(skin));
    }
    return told(writeCard(creature, newCardPath(Progress::get().id, Progress::get().mission),
                          portraitMaker(e.world())));
}

void addEditorShareButton(eng::SceneObject& root, EditorController& editor) {
    eng::Ref<EditorController> ref(&editor);
    editorScene::onClick(editorScene::iconButton(root, "Share", {464, 468}, 100, shareSprite()),
                         [ref] {
                             EditorController* e = ref.get();
                             if (!e) return;
                             const std::string message = shareFromEditor(*e);
                             if (!message.empty()) e->Communique(message);
                         });
}

void addMenuShare(eng::World& world, MainMenu& menu) {
    eng::World* w = &world;
    menu.shareCard = [w](int slot) {
        if (runKeepsNothing()) return std::string(noCardInThisRun);
        return told(exportSlot(slot,
                               newCardPath(slot,
                                           [slot] {
                                               RecordSnapshot keep;
                                               Progress::get().id = slot;
                                               Progress::get().LoadMission();
                                               return Progress::get().mission;
                                           }()),
                               portraitMaker(*w)));
    };
    eng::SceneObject* main = menu.windowMain.get();
    if (!main) return;
    constexpr float side = 128;
    eng::SceneObject& o = uiNode(*main, "Share", {0, 0}, {side, side});
    uiNode(o, "Shadow", {0, -6}, {side + 8, side + 8})
        .addComponent<eng::ui::Image>(discSprite(), palette::shadow)
        .raycastTarget = false;
    // White like the removal button's face; sharing mode tints it.
    auto& face = o.addComponent<eng::ui::Image>(discSprite(), eng::Color{1, 1, 1, 1});
    auto& button = o.addComponent<eng::ui::Button>();
    button.normalColor = {0.9f, 0.9f, 0.9f, 1};
    button.highlightedColor = {1, 1, 1, 1};
    button.pressedColor = {0.65f, 0.65f, 0.65f, 1};
    uiNode(o, "Icon", {0, 0}, {side * 0.66f, side * 0.66f})
        .addComponent<eng::ui::Image>(shareSprite(), eng::Color{0.22f, 0.26f, 0.36f, 1})
        .raycastTarget = false;
    label(o, "Caption", {0, -side * 0.5f - 30}, {260, 44}, "Share", 30, palette::text);
    joinButtonRow(*main, o);
    eng::Ref<MainMenu> ref(&menu);
    eng::Ref<eng::ui::Image> faceRef(&face);
    button.addListener([ref, faceRef] {
        playClick();
        if (MainMenu* m = ref.get(); m && !m->block) m->ToggleSharing(faceRef.get());
    });
    eng::SceneObject& helper = world.create("ShareHint");
    helper.addComponent<ShareHint>().menu = &menu;
}

}  // namespace content::cards
