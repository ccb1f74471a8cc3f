#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/SessionState.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

class Creature;
class Enemy;
class Sonar;

// The sonar's HUD panel: one icon per creature shown, kept on screen at its edge, the panel
// fading out after the sonar's duration. Icons are pooled: icon i always stands for thing i of
// its list, and icons beyond the list are hidden for later use.
//
// The two pictures differ in shape as well as colour (a spiked warning sign against a round
// dot), so a player who cannot tell the colours apart still tells danger from prey.
class SonarController : public eng::ComponentOf<SonarController> {
public:
    class Icon {
    public:
        bool dangerous = true;
        eng::Ref<eng::SceneObject> gameObject;
        eng::Ref<eng::ui::Image> image;
        eng::Ref<eng::Node> transform;

        Icon(eng::SceneObject& gameObject, eng::ui::Image* image, eng::Node& transform);
        void SetActive(bool value);
        void Opaque();
        void Transparent();
    };

    class Eater {
    public:
        std::vector<Icon> icons;
        // The population's live list, shared, never copied.
        const std::vector<eng::Ref<Enemy>>* creatures = nullptr;
        int amountOfActivated = 0;
        explicit Eater(const std::vector<eng::Ref<Enemy>>& creatures) : creatures(&creatures) {}
    };

    // The area icons are kept in, in HUD canvas units (origin at the centre).
    struct Limit : SessionState<Limit> {
        int maxX = 960, maxY = 540, minX = -960, minY = -540;
    };

    eng::Ref<eng::ui::CanvasGroup> canvasGroup;
    eng::Ref<eng::SceneObject> icon;  // template of one icon
    eng::Ref<eng::Node> transform;    // icons are made under it
    eng::SpritePtr dangerous;
    eng::SpritePtr notDangerous;
    Eater meatEater;
    Eater plantEater;
    Sonar* sonar = nullptr;
    std::vector<Icon> icons;  // plants
    int amountOfActivated = 0;
    std::vector<eng::Ref<eng::Collider2D>> colliders;  // the plants last found
    int waiting = 0;                                   // frames until the next plant search

    SonarController();
    SonarController(const SonarController& other);

    void Begin(Sonar& sonar);
    Icon CreateIcon();
    eng::Routine Duration();
    void UpdateIcon(Icon& icon, Creature& creature);
    glm::vec3 SetIconPosition(Icon& icon, glm::vec3 position);
    void SetIconStatus(Icon& icon, Creature& creature);
    void UpdateIconsPosition(Eater& eater);
    void UpdatePlantIcons();

    // The radius of the plant search: the distance at which the population makes enemies.
    static int PlantSearchDistance();

    void onEnable() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;
};
