#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Scene.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace eng {
class Animation;
namespace ui {
class Image;
class Scrollbar;
class Canvas;
}  // namespace ui
}  // namespace eng
class Creature;

// The first scene's controller: the gallery of every saved creature walking about, the egg that
// hatches a new one, removal with a camera flight to the creature, the options string (control
// scheme and music), the windows with their back history, messages, credits, help and quit.
//
// The scene's content fills the references; whatever content cannot give (a skin loader, the
// application's quit) comes in as functions, so the menu itself needs no content code.
class MainMenu : public eng::ComponentOf<MainMenu> {
public:
    // --- scene references
    std::vector<eng::Ref<eng::SceneObject>> activity;  // window history for going back
    eng::Ref<eng::Node> cameraTransform;
    eng::Ref<eng::Node> canvas;  // windows are its children
    eng::Ref<eng::Animation> controllerAnimation;
    eng::Ref<eng::SceneObject> creatureCollider;  // template, under each gallery creature
    eng::Ref<eng::Animation> eggAnimation;        // clip "birth"
    eng::Ref<eng::SceneObject> emptyCreature;     // template with an Enemy
    eng::Ref<eng::ui::Image> musicImage;
    std::vector<eng::SpritePtr> musicSprites;  // 0 music off, 1 music on
    // A mark on each steering scheme's button, shown on the chosen one (index = scheme).
    std::vector<eng::Ref<eng::SceneObject>> controlMarks;
    eng::Ref<eng::SceneObject> plug;  // template, made once when none is registered
    eng::Ref<eng::ui::Scrollbar> scrollbar;
    eng::Ref<eng::Node> creditText;
    eng::Ref<eng::SceneObject> windowDelete;
    eng::Ref<eng::SceneObject> windowMain;
    eng::Ref<eng::SceneObject> windowLoading;
    eng::Ref<eng::ui::Canvas> canvasScaler;

    // --- run-time state
    glm::vec3 cameraPosition{0};
    glm::quat cameraRotation{1, 0, 0, 0};
    // Each gallery creature's click collider with the save slot it shows.
    struct Shown {
        eng::Ref<eng::SceneObject> collider;
        eng::Ref<eng::SceneObject> creature;  // the whole tree the removal destroys
        int slot = 0;
        int mission = 0;  // the stage the creature has reached, from its record
    };
    std::vector<Shown> creatureId;
    bool block = false;
    eng::Ref<eng::Node> choosen;
    eng::Ref<eng::SceneObject> windowOld;
    SceneName sceneName = SceneName::Menu;
    bool removing = false;
    bool creatureZoomed = false;
    bool zooming = false;
    // Sharing mode: a tap on a creature makes its card instead of opening it, once.
    bool sharing = false;

    static constexpr int control = 0;
    static constexpr int music = 1;
    static constexpr float flightSeconds = 1.0f;
    // The gallery's floor, where creatures are put down.
    static constexpr float spotMinX = -10, spotMaxX = 8, spotMinY = -3, spotMaxY = 8;
    // Tries of a free spot before the gallery takes the last one anyway: a floor crowded with
    // colliders must never hang the menu.
    static constexpr int spotTries = 64;
    // Removal mode tints the removal button with this colour.
    static constexpr float removingTint[3] = {0.8f, 0.2f, 0.2f};
    // Sharing mode tints the share button with this colour.
    static constexpr float sharingTint[3] = {1.0f, 0.82f, 0.32f};

    // --- what content supplies
    // The current slot's skin (Progress::get().TexturePath, repainted when missing); null: the
    // creature keeps the template's skin.
    std::function<eng::TexturePtr()> skinLoader;
    // Puts a skin on a dressed creature's body material.
    std::function<void(Creature&, const eng::TexturePtr&)> skinApplier;
    std::function<void()> quit;
    std::string helpAddress;
    std::function<std::string(const std::string&)> openAddress;  // "" on success
    std::function<void()> clickSound;
    // Writes the card of a slot's creature; returns what to tell the player.
    std::function<std::string(int slot)> shareCard;

    // --- engine hooks
    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

    // --- scene controls
    void Control(int id);
    void Music();
    void ToggleRemoving(eng::ui::Image* image);
    void BeginRemoving(eng::ui::Image* image);
    void EndRemoving(eng::ui::Image* image);
    void RemoveCreature();
    // Sharing mode on or off; the button's image wears the accent while it is on. Turning one
    // of sharing and removal on turns the other off.
    void ToggleSharing(eng::ui::Image* image);
    void BeginSharing(eng::ui::Image* image);
    void EndSharing();
    // Makes the card of the chosen creature and says where it went; sharing mode ends.
    void ShareChoosen();
    void CancelZoom();
    void WindowShow(eng::SceneObject* window);
    void WindowShow(int id);
    void WindowShow(const std::string& name);
    void WindowLoading();
    void WindowThanks();
    void Return();
    void Communique(const std::string& text);
    void Help();
    void Quit();
    void MoveText();
    void Play();

    // --- options
    int OptionGet(uint8_t id) const;
    int OptionChange(uint8_t id);
    int OptionChange(uint8_t id, char c);
    int OptionChange(uint8_t id, int valueNew);
    void ControlUpdate(int value, int old = 0);
    void MusicUpdate(int id);

    // --- gallery and flow
    void LoadCreatures();
    void LoadCreature();
    void StartNewGame();
    // What a hatching prepares in the slot Progress::get().id names: an empty record with the first
    // points and the white and black colours (also used to start at the body-shape editor).
    static void PrepareNewCreature();
    void LoadGame();
    bool Catch();
    // What a tap on `choosen` starts, whether it came from the pointer or the keys: the egg
    // hatches, a creature opens in the editor or, in removal mode, the flight to it begins.
    // Nothing while a window or the flight holds the gallery.
    void TakeChoosen();
    void ZoomInCreature();
    void ZoomOutCreature();
    void EnableZoom(bool enable);
    eng::Routine Zooming(glm::vec3 pos1, glm::vec3 pos2, glm::quat rot1, glm::quat rot2,
                         bool disableZoom);
    eng::Routine BeginCommunique(std::string text);
    void SetCanvasResolution();

    // The gallery creature a click collider belongs to, and the slot it shows (-1: none).
    int SlotOf(const eng::SceneObject& collider) const;
    // A free spot of the gallery floor, or the last one tried when none was found.
    glm::vec3 PickSpot() const;
    // The escape key, or the pad's back, as the menu reads it.
    bool BackPressed() const;

private:
    eng::Routine StartUp();
    eng::RoutineId flight_ = 0;
    eng::Ref<eng::ui::Image> removeImage_;
    eng::Ref<eng::ui::Image> shareImage_;
};
