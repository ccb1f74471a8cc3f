#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/Engine.hpp"
#include "editor/ISliderController.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Texture.hpp"

class MySlider;

// Runs the body-shape editor: one slider per bone widens or narrows it, two buttons choose the
// food, and applying stores both in the record and goes on to the creature editor. At start it
// also writes the new creature's starting skin.
class BodyShapeController : public eng::ComponentOf<BodyShapeController>, public ISliderController {
public:
    static constexpr float aspect = 1.7777778f;

    eng::TexturePtr beginningTexture;
    eng::Ref<eng::Node> selectionOfFoodType;
    std::array<eng::Ref<eng::Node>, Engine::bonesInSkieleton> skeleton;
    eng::Ref<eng::Node> slidersParent;
    eng::Ref<eng::SceneObject> sliderTemplate;
    eng::Ref<eng::Node> currentBone;
    std::string nameOfFoodType;

    // The canvas y of a bone's slider: 1.2 × its world y unless the scene, whose canvas and
    // world differ in scale, places the sliders beside the bones another way.
    std::function<float(const eng::Node& bone)> sliderY;
    // Called for each new slider with its bone number, for the scene to dress it (a name).
    std::function<void(MySlider& slider, int bone)> sliderMade;
    // Tells the player something went wrong (the scene shows it); unset, it is logged only.
    std::function<void(const std::string& message)> tell;

    void start() override;
    void onDestroy() override;

    void CreateSliders();
    // Writes beginningTexture (512 × Info::textureHeight) as the slot's skin file, replacing
    // any file there. False, with a log line, when it could not be written.
    bool WriteBeginningTexture();

    void BeginSlide() override;
    void EndSlide() override {}
    void UpdateSlide() override;

    void RestoreDefault();
    void ChangeFoodType(eng::Node& button);
    // Stores shape and food as one and goes on to the creature editor; when they cannot be
    // stored the player is told, and the editor goes on with them in memory (its finish saves
    // the whole creature).
    void ApplyChanges();

    // A slider value as the bone's width: values below 1 pulled half-way back toward 1.
    static float BoneScale(float value);

    void visitRefs(eng::RefVisitor& v) override;
};
