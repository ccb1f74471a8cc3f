// Finishing, and undoing and redoing the editor's changes: the record state is captured before
// each change and put back whole, through the same path that built the editor at start.
#include <spdlog/spdlog.h>

#include "core/Hand.hpp"
#include "core/Scene.hpp"
#include "editor/EditorController.hpp"
#include "editor/Idle.hpp"

bool EditorController::Finish() {
    eng::Node* container = improvementContainer.get();
    // Mid-drag the dragged pair is hidden or not in the container yet: it would not be saved.
    if (!container || !dynamic_cast<Idle*>(action.get())) return false;
    std::vector<Progress::ImprovementInfo> previous = Progress::get().improvementInfos;
    if (!Progress::get().TakeImprovements(*container)) {
        Communique("At least one pair of leg needed");
        return false;
    }
    if (!playerTexture) RecolorTexture();
    eng::Image skin;
    if (playerTexture) {
        skin.width = playerTexture->width();
        skin.height = playerTexture->height();
        skin.rgba = playerTexture->rgbaTopDown();
    }
    // The record and its skin go in one save, so a failure leaves the stored creature whole.
    if (!playerTexture || !Progress::get().SaveWithSkin(colors, textureId, skin)) {
        Progress::get().improvementInfos = std::move(previous);
        Communique("Could not save your creature");
        return false;
    }
    // The save settled everything it found and placed its skin: the copy can follow in the
    // background while the stage loads.
    Progress::get().BackUpInBackground();
    Scene::Load(SceneName::Game);
    return true;
}

EditorState EditorController::CaptureState() const {
    EditorState s;
    s.points = Progress::get().points;
    s.abilities = Progress::get().abilities;
    s.passiveAbility = Progress::get().passiveAbility;
    s.colors = colors;
    s.textureId = textureId;
    eng::Node* container = improvementContainer.get();
    if (!container) return s;
    // In container order, each pair as the record keeps it, so a restore rebuilds the same
    // pairs in the same places, holders followed by what they hold.
    const int count = container->childCount();
    for (int k = 0; k + 1 < count; k += 2) {
        eng::Node* main = container->child(k);
        eng::Node* copy = container->child(k + 1);
        if (!main->object().activeSelf()) continue;
        const glm::vec3 p = main->localPosition();
        Progress::ImprovementInfo info;
        info.name = main->object().name();
        info.posX = -p.x;
        info.posY = p.y;
        info.posZ = p.z;
        info.rotZ = main->localEulerAngles().z;
        info.copy = copy->object().activeSelf();
        info.size = static_cast<int>(main->localScale().x * 10.0f);
        if (main->childCount() > 0)
            if (Hand* hand = main->child(0)->object().getComponent<Hand>())
                info.hand = static_cast<bool>(hand->child);
        s.improvementInfos.push_back(std::move(info));
    }
    return s;
}

void EditorController::ClearContainer() {
    eng::Node* container = improvementContainer.get();
    if (!container) return;
    while (container->childCount() > 0) {
        eng::Node* child = container->child(container->childCount() - 1);
        child->setParent(nullptr, true);
        child->object().setActive(false);
        world().destroy(child->object());
    }
}

void EditorController::RestoreState(const EditorState& state) {
    BeginIdle();
    dragStart_.reset();
    HideUpgradeWindow();
    UnselectImprovement();
    Progress::get().points = state.points;
    Progress::get().abilities = state.abilities;
    Progress::get().passiveAbility = state.passiveAbility;
    Progress::get().improvementInfos = state.improvementInfos;
    ClearContainer();
    ApplyImprovements();
    ClearAbilityIcons();
    ApplyAbilities();
    SetPoints(0);
    const bool repaint = colors != state.colors || textureId != state.textureId;
    colors = state.colors;
    textureId = state.textureId;
    ShowColors();
    if (repaint) RecolorTexture();
}

void EditorController::Undo() {
    // Not in the middle of a drag: the dragged pair is not in the container yet.
    if (!dynamic_cast<Idle*>(action.get())) return;
    if (auto state = history.Undo(CaptureState())) RestoreState(*state);
}

void EditorController::Redo() {
    if (!dynamic_cast<Idle*>(action.get())) return;
    if (auto state = history.Redo(CaptureState())) RestoreState(*state);
}
