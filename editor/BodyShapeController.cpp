/*
 * Turns slider drags into bone widths and hands the result to the record. start registers this
 * object as the shared slider controller, lays out the sliders and writes the skin file. After
 * that the shared current slider is the input: BeginSlide finds the bone it stands for and keeps
 * it in currentBone, which UpdateSlide needs before it can widen anything. The chosen widths live
 * only on the bones themselves until ApplyChanges passes those bones to Progress.
 */
#include "editor/BodyShapeController.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/Info.hpp"
#include "core/Main.hpp"
#include "core/Scene.hpp"
#include "editor/MySlider.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"

void BodyShapeController::start() {
    if (eng::Camera* camera = eng::Camera::main()) camera->setAspect(aspect);
    CreateSliders();
    WriteBeginningTexture();
}

// Another controller may have registered itself in the meantime, so the shared pointer is cleared
// only while it still points here.
void BodyShapeController::onDestroy() {
    if (MySlider::Shared::get().sliderController == this)
        MySlider::Shared::get().sliderController = nullptr;
}

void BodyShapeController::CreateSliders() {
    MySlider::Shared::get().sliderController = this;
    eng::Node* parent = slidersParent.get();
    eng::SceneObject* slider = sliderTemplate.get();
    if (!parent || !slider) {
        spdlog::warn("body shape: no slider template or slider parent; no sliders");
        return;
    }
    // Every skeleton slot gets a slider, even one without a bone (at y 0), because BeginSlide
    // takes a slider's place among its siblings as the bone number. Skipping a slot would shift
    // all the later ones.
    for (size_t i = 0; i < skeleton.size(); ++i) {
        const eng::Node* bone = skeleton[i].get();
        const float y = !bone ? 0.0f : (sliderY ? sliderY(*bone) : 1.2f * bone->position().y);
        eng::Node& made = Main::CanvasChildNew(*parent, *slider, {0.0f, y});
        if (sliderMade)
            if (auto* s = made.object().getComponent<MySlider>())
                sliderMade(*s, static_cast<int>(i));
    }
}

bool BodyShapeController::WriteBeginningTexture() {
    const std::string path = Progress::get().TexturePath();
    // A failed delete is only logged: the save below is tried all the same, and its outcome alone
    // decides the return value.
    if (eng::files::exists(path))
        if (auto removed = eng::files::remove(path); !removed)
            spdlog::warn("body shape: could not delete the old skin {}: {}", path,
                         removed.message());
    eng::Texture skin(512, Info::textureHeight);
    if (const eng::Texture* source = beginningTexture.get()) {
        for (int y = 0; y < skin.height(); ++y)
            for (int x = 0; x < skin.width(); ++x)
                skin.setPixel(x, y, source->getPixel(x, y));
    }
    eng::Image image{skin.width(), skin.height(), skin.rgbaTopDown()};
    if (auto saved = eng::png::save(path, image); !saved) {
        spdlog::warn("body shape: could not write the starting skin {}: {}", path, saved.message());
        return false;
    }
    return true;
}

void BodyShapeController::BeginSlide() {
    MySlider* slider = MySlider::Shared::get().current.get();
    if (!slider) return;
    if (slider->node().parent() != slidersParent.get()) {
        currentBone = nullptr;  // not one of this editor's sliders: it shapes no bone
        return;
    }
    const int k = slider->node().siblingIndex();
    currentBone = k >= 0 && k < static_cast<int>(skeleton.size()) ? skeleton[k] : nullptr;
}

// The two branches meet at 1, so the width does not jump there: 0.4 gives 0.4 + 0.6 × 0.5 = 0.7, 0
// gives 0.5, and 1.5 stays 1.5.
float BodyShapeController::BoneScale(float v) {
    return v < 1 ? v + (1 - v) * 0.5f : v;
}

void BodyShapeController::UpdateSlide() {
    MySlider* slider = MySlider::Shared::get().current.get();
    eng::Node* bone = currentBone.get();
    if (!slider || !bone) return;
    const float v = BoneScale(slider->value);
    bone->setLocalScale({v, 1, v});
}

void BodyShapeController::RestoreDefault() {
    eng::Node* parent = slidersParent.get();
    if (!parent) return;
    // Walks a copy of the child list, which stays valid even if restoring a value changes the
    // children.
    for (eng::Node* child : std::vector<eng::Node*>(parent->children()))
        if (auto* slider = child->object().getComponent<MySlider>()) slider->RestoreValue();
}

void BodyShapeController::ChangeFoodType(eng::Node& button) {
    if (eng::Node* marker = selectionOfFoodType.get()) marker->setPosition(button.position());
    nameOfFoodType = button.object().name();
}

void BodyShapeController::ApplyChanges() {
    // Null bones stay in the list, so an index here is the same bone number as in skeleton.
    std::vector<eng::Node*> bones;
    for (const auto& bone : skeleton)
        bones.push_back(bone.get());
    const bool saved = Progress::get().Atomic([&] {
        Progress::get().SetBodyShape(bones);
        // Any name other than exactly "Plant" is stored as 0, an empty one included.
        Progress::get().SetFoodType(nameOfFoodType == "Plant" ? 1 : 0);
    });
    if (!saved) {
        const char* message =
            "The body shape could not be saved now. It is kept, and saved with the creature "
            "when you finish it.";
        spdlog::error("body shape: {}", message);
        if (tell) tell(message);
    }
    Scene::Load(SceneName::CreatureEditor);
}

void BodyShapeController::visitRefs(eng::RefVisitor& v) {
    v(selectionOfFoodType);
    for (auto& bone : skeleton)
        v(bone);
    v(slidersParent);
    v(sliderTemplate);
    v(currentBone);
}
