#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "editor/EditorAction.hpp"
#include "editor/EditorHistory.hpp"
#include "editor/EditorImprovement.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "record/Progress.hpp"

// Runs the creature editor: shows the creature of the record with its parts and abilities, sells
// parts and abilities for points, upgrades abilities, paints the skin, and on finish stores the
// creature and starts the game. Pointer handling is the current EditorAction's.
//
// Placed parts live under improvementContainer in pairs: the main part at 2k, its mirror copy at
// 2k + 1; a part held by a hand or tail follows the pair that holds it. Every change of the
// record made here (placing, moving, selling, buying, upgrading, colours, pattern) can be undone.
class EditorController : public eng::ComponentOf<EditorController> {
public:
    // --- scene
    eng::Ref<eng::Node> body;  // first child: bones 0-8 and the head (9)
    eng::Ref<eng::Renderer> renderer;
    eng::Ref<eng::ui::Text> categoryText;
    eng::Ref<eng::ui::Text> windowText;
    std::vector<eng::Ref<eng::ui::Image>> abilityImages;  // the four active slots
    eng::Ref<eng::ui::Image> passiveAbilityImage;
    eng::Ref<eng::Node> appearanceParent;
    eng::Ref<eng::SceneObject> appearanceWindow;
    std::vector<eng::Ref<eng::ui::Image>> colorContainers;
    std::array<eng::Color32, 2> colors{};
    eng::Ref<eng::Node> improvementChoiceEffect;
    eng::Ref<eng::Node> improvementContainer;
    std::vector<eng::SpritePtr> improvementIcons;
    eng::Ref<eng::Node> improvementParent;  // categories of buttons named by catalogue keys
    eng::Ref<eng::SceneObject> improvementWindow;
    eng::Ref<eng::ui::Text> improvementName;
    eng::Ref<eng::ui::Text> improvementCost;
    eng::Ref<eng::SceneObject> uiImprovementInfo;
    // Told of every entry chosen in the body-part window, after the panel above has opened.
    std::function<void(const EditorImprovement::InfoPtr&)> improvementChosen;
    eng::Ref<eng::SceneObject> upgradeObject;
    eng::Ref<eng::ui::Text> upgradeCostText;
    eng::Ref<eng::ui::Text> upgradeDescriptionText;
    eng::Ref<eng::ui::Text> pointsAmountText;
    eng::Ref<eng::ui::Text> communique;
    eng::Ref<eng::ui::CanvasGroup> communiqueGroup;
    uint32_t communiqueId = 0;
    int textureId = 0;
    std::vector<eng::TexturePtr> textures;  // skin patterns
    // --- run time
    glm::vec2 bodyBounds{0.0f, 2.1f};  // lowest and highest world height of parts
    EditorImprovement::InfoPtr improvementInfo;
    std::unique_ptr<EditorAction> action;
    int abilityInfo = -1;  // slot of the open upgrade window: 0-3 active, 4 passive
    int appearanceCategoryId = 0;
    eng::Ref<eng::SceneObject> choosenImprovement;  // template of the chosen entry, or none
    int improvementCategoryId = 0;
    eng::TexturePtr playerTexture;
    float scale = 1;
    bool visibilityOfImprovementWindow = false;
    EditorImprovement::Catalogue improvementsInfo;
    bool controlBlock = false;

    EditorController() = default;
    EditorController(const EditorController& other);
    ~EditorController() override;

    void start() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

    // --- scene controls
    void ChangeWindow();
    void UpdateImprovementCategory(bool change);
    void UpdateAppearanceCategory(bool change);
    void ChooseImprovement(eng::Node& button);
    void CreateImprovement();
    void ShowUpgradeWindow(int id);
    void UpgradeImprovement();
    // False (and a message) when the creature could not be stored; the editor stays. Refused
    // while a part is being dragged.
    bool Finish();
    void Undo();
    void Redo();
    bool CanUndo() const { return history.CanUndo(); }
    bool CanRedo() const { return history.CanRedo(); }

    // --- colours and skin
    void LoadTexture();
    void RecolorTexture();
    void ChooseColor(int colorId, eng::Color32 choosenColor);
    void ChangeTexture(int textureId);

    // --- for the pointer actions
    bool SetImprovement(bool success, bool created);
    void SellImprovement(const std::string& name);
    static eng::Node* GetCopy(eng::Node& node);
    void BeginAction(std::unique_ptr<EditorAction> next);
    void BeginIdle();
    void EndAction();
    // The editor's record state before a drag changed it; the drag's release records it.
    void NoteDragStart();

    // --- inner workings, public for the scene's tests
    void ApplyImprovements();
    void ApplyHand(int i);
    void ApplyAbilities();
    bool SetAbility();
    int GetImprovementCost() const;
    bool IsImprovementBuyable() const;
    eng::SpritePtr GetImprovementIcon(const std::string& name) const;
    eng::Node* CreateBodyPart();
    eng::Node& PrepareBodyPart(eng::Node& part);
    static void ChangeToClone(eng::Node& node);
    void UnselectImprovement();
    void ChangeCategory(bool change);
    void UpdateCategory(bool change, eng::Node* parent, int& categoryId);
    void ShowUpgradeWindow();
    void HideUpgradeWindow();
    void SetPoints(int value);
    void Communique(const std::string& message);
    // The owned ability of the open upgrade window, or null.
    Progress::Ability* AbilityInfo() const;
    // The skeleton's nine bones and the head, from the body.
    std::vector<eng::Node*> Skeleton() const;
    eng::Node* Head() const;

    // The record state the history keeps, as it stands now.
    EditorState CaptureState() const;
    // Puts a captured state back: record, placed parts, slots, points and skin.
    void RestoreState(const EditorState& state);

    EditorHistory history;

    static constexpr int displayFactor = 5;  // points are shown five times larger
    static constexpr int activeSlots = 4;
    static constexpr int passiveSlot = 4;

private:
    eng::Routine CommuniqueFade(uint32_t id);
    void ShowAbilityIcon(int slot, const std::string& name);
    void ClearAbilityIcons();
    void ShowColors();
    void ClearContainer();
    bool PointerOverUpgradeWindow() const;
    std::vector<eng::SpritePtr> emptySlots_;              // what the slots show without an ability
    std::vector<std::unique_ptr<EditorAction>> retired_;  // replaced while running
    std::optional<EditorState> dragStart_;
};
