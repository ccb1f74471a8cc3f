/*
 * Prepares a whole stage in one pass when the scene wakes. awake fills the shared Library and Info
 * first, because the HUD and the canvas fix read them, then starts the player and the HUD, builds
 * the map and picks the enemies. The stage number decides the land, the map text, the enemies'
 * boost and the slice of templates. A map that can't be built leaves its reason in mapError, and
 * the rest of the setup still runs.
 */
#include "play/stage/Initializer.hpp"
#include "core/Templates.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Engine.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Options.hpp"
#include "engine/render/Camera.hpp"
#include "map/MapCreator.hpp"
#include "map/StageLands.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/MushroomController.hpp"
#include "play/stage/Controller.hpp"
#include "play/stage/UI.hpp"
#include "record/Progress.hpp"

namespace {

// The count consecutive templates from first on, each given its start size. A list too short
// for the stage (broken scene data) gives its last entries instead, with a log line, so the
// population still has templates to make enemies from.
std::vector<eng::Ref<eng::SceneObject>> StageTemplates(
    const std::vector<eng::Ref<eng::SceneObject>>& all, int first, int count, const int* sizes,
    const char* kind) {
    const int available = static_cast<int>(all.size());
    // With 8 templates, a first of 6 and a count of 4 asks for 10, so first drops to 4 and the
    // last four are used; with only 3, all three are used from 0.
    if (first + count > available) {
        spdlog::error("{} enemy templates: {} are needed for this stage, {} exist", kind,
                      first + count, available);
        first = std::max(0, available - count);
        count = std::min(count, available);
    }
    std::vector<eng::Ref<eng::SceneObject>> chosen;
    for (int i = 0; i < count; ++i) {
        const eng::Ref<eng::SceneObject>& t = all[size_t(first + i)];
        chosen.push_back(t);
        if (!t) continue;
        // The size goes into the shared template, not a copy, so it stays until something sets it
        // again.
        if (auto* creature = t->getComponentInChildren<Creature>(true))
            creature->startSize = sizes[i];
    }
    return chosen;
}

}  // namespace

void Initializer::visitRefs(eng::RefVisitor& v) {
    v(controller);
    v(mapCreator);
    v(player);
    v(ui);
    v(meatEnemies);
    v(plantEnemies);
    v(stageInfoAnimation);
    v(stageInfoText);
    v(canvas);
}

int Initializer::LandOfStage(int stage) {
    return landOfStage(stage);
}

int Initializer::StageOfRecord() {
    Progress& record = Progress::get();
    // With 80 stages a mission of 85 becomes 79 and one of -3 becomes 0; the record is corrected
    // as well, so a later win counts on from the stage played.
    const int stage = std::clamp(record.mission, 0, Engine::amountOfLevels - 1);
    if (stage != record.mission) {
        spdlog::warn("the record names stage {}; stage {} is played", record.mission, stage);
        record.mission = stage;
    }
    return stage;
}

std::string Initializer::StageName(int stage) {
    return "Stage " + std::to_string(stage + 1);
}

void Initializer::awake() {
    Library::get().controller = controller;
    Library::get().player = player;
    Library::get().ui = ui;
    Info::get().canvas = canvas;
    Info::get().emptyTransform = &world().create("Empty").node();
    Info::get().controlType = Options::ControlType(Progress::get().store());

    if (controller) controller->stage = stage;
    if (player) player->Begin();
    // Begin copies the player and reads the DNA through Library, so both must be registered above.
    if (ui) ui->Begin();
    BuildWorld(stage);
    Info::get().enemyBoost = Info::EnemyBoostForStage(stage);
    Info::get().enemyAbilityLevel = Info::EnemyAbilityLevelForStage(stage);
    ChooseEnemies(stage);
    SetCanvasResolution();
    ShowBanner(stage);
}

void Initializer::BuildWorld(int stage) {
    MapCreator::Shared::get().landId = LandOfStage(stage);
    if (!mapCreator) {
        mapError = MapTextError{0, "the stage has no world builder"};
        return;
    }
    if (stage < 0 || stage >= static_cast<int>(textMaps.size())) {
        mapError = MapTextError{0, fmt::format("there is no map text for stage {}", stage)};
        spdlog::error("the stage's world was not built: {}", mapError->Describe());
        return;
    }
    eng::Ref<Player> placed = player;
    mapCreator->placePlayer = [placed](glm::vec3 at) {
        if (Player* p = placed.get()) p->SetPosition(at);
    };
    mapError = mapCreator->Beginning(textMaps[size_t(stage)]);
    if (mapError) return;
    // The built land's mushrooms are what the stage's grower puts out; its song starts with it.
    if (const Land* land = mapCreator->BuiltLand())
        Templates::get().mushrooms = land->interactiveObjects;
    if (Music* music = Library::get().music.get()) music->Play(SceneName::Game);
}

void Initializer::ChooseEnemies(int stage) {
    static constexpr int meatSizes[meatEnemiesPerStage] = {-1, 0, 1, 2};
    // Two stages in four bring the stronger pair of plant eaters, and with it more of the
    // strong one.
    const int a = (stage % 4) / 2;
    // Stage 1 gives a = 0: sizes 0 and 2, weak probability 0.75. Stage 2 gives a = 1: sizes -1 and
    // 1, weak probability 0.25.
    const int plantSizes[plantEnemiesPerStage] = {-a, 2 - a};
    CreatureController::Shared::get().probabilityOfWeakPlantEater = 0.75f - 0.5f * float(a);

    // The window moves up one meat template every two stages and one plant template every four:
    // stage 5 takes meat 2 to 5 and plant 1 to 2.
    auto meat = StageTemplates(meatEnemies, stage / 2, meatEnemiesPerStage, meatSizes, "meat");
    auto plant = StageTemplates(plantEnemies, stage / 4, plantEnemiesPerStage, plantSizes, "plant");
    if (CreatureController* population = player ? player->creatureController.get() : nullptr) {
        population->meatEnemies = std::move(meat);
        population->plantEnemies = std::move(plant);
    }
}

// Positions are changed in place, so a second call on the same canvas would shift them again.
void Initializer::SetCanvasResolution() {
    const eng::Camera* camera = eng::Camera::main();
    if (!Info::get().canvas || !camera) return;
    // 1.777778 is 16:9. On a 4:3 screen the offset is about 150.7, so a child at y 540 goes up by
    // that much and one at -270 goes down by 75.3; a wider screen pulls them inward.
    const float offset = (1.777778f - camera->aspect()) * 338.9621f;
    // A 16:9 screen differs from the constant by rounding only: nothing moves there.
    if (std::abs(offset) < 0.01f) return;
    for (eng::Node* child : Info::get().canvas->children()) {
        glm::vec3 p = child->localPosition();
        p.y += offset * p.y / 540.0f;
        child->setLocalPosition(p);
    }
}

void Initializer::ShowBanner(int stage) {
    if (stageInfoText) stageInfoText->text = StageName(stage);
    if (!stageInfoAnimation) return;
    eng::Animation& banner = *stageInfoAnimation;
    banner.play();
    const eng::AnimationState* clip = banner.state(banner.defaultClip());
    // The banner's object lives as long as its default clip, or goes with no delay when there is
    // no clip.
    world().destroy(banner.object(), clip ? clip->length() : 0.0f);
}
