// Start-up, windows and categories, choosing and creating parts, the action switch, the
// per-frame step and the messages of the creature editor.
#include "editor/EditorController.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Main.hpp"
#include "core/Music.hpp"
#include "editor/Idle.hpp"
#include "editor/Improvement.hpp"
#include "editor/ImprovementNull.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"

// Copies the references and settings member by member. The running state (current and retired
// actions, history, the drag's start, the chosen part, the skin texture) is left out, so a copy
// begins without a share in the other's drag. A member added to the class is not copied unless it
// is listed here.
EditorController::EditorController(const EditorController& other)
    : ComponentOf(other),
      body(other.body),
      renderer(other.renderer),
      categoryText(other.categoryText),
      windowText(other.windowText),
      abilityImages(other.abilityImages),
      passiveAbilityImage(other.passiveAbilityImage),
      appearanceParent(other.appearanceParent),
      appearanceWindow(other.appearanceWindow),
      colorContainers(other.colorContainers),
      colors(other.colors),
      improvementChoiceEffect(other.improvementChoiceEffect),
      improvementContainer(other.improvementContainer),
      improvementIcons(other.improvementIcons),
      improvementParent(other.improvementParent),
      improvementWindow(other.improvementWindow),
      improvementName(other.improvementName),
      improvementCost(other.improvementCost),
      uiImprovementInfo(other.uiImprovementInfo),
      improvementChosen(other.improvementChosen),
      upgradeObject(other.upgradeObject),
      upgradeCostText(other.upgradeCostText),
      upgradeDescriptionText(other.upgradeDescriptionText),
      pointsAmountText(other.pointsAmountText),
      communique(other.communique),
      communiqueGroup(other.communiqueGroup),
      textureId(other.textureId),
      textures(other.textures) {}

EditorController::~EditorController() = default;

void EditorController::visitRefs(eng::RefVisitor& v) {
    v(body);
    v(renderer);
    v(categoryText);
    v(windowText);
    v(abilityImages);
    v(passiveAbilityImage);
    v(appearanceParent);
    v(appearanceWindow);
    v(colorContainers);
    v(improvementChoiceEffect);
    v(improvementContainer);
    v(improvementParent);
    v(improvementWindow);
    v(improvementName);
    v(improvementCost);
    v(uiImprovementInfo);
    v(upgradeObject);
    v(upgradeCostText);
    v(upgradeDescriptionText);
    v(pointsAmountText);
    v(communique);
    v(communiqueGroup);
    v(choosenImprovement);
}

// The body's first child holds the bones as its first children, with the head right after them;
// Head relies on the same layout. Without a body or that child the list is empty.
std::vector<eng::Node*> EditorController::Skeleton() const {
    std::vector<eng::Node*> bones;
    eng::Node* holder = body && body->childCount() > 0 ? body->child(0) : nullptr;
    for (int i = 0; holder && i < Engine::bonesInSkieleton; ++i)
        bones.push_back(holder->child(i));
    return bones;
}

eng::Node* EditorController::Head() const {
    eng::Node* holder = body && body->childCount() > 0 ? body->child(0) : nullptr;
    return holder ? holder->child(Engine::bonesInSkieleton) : nullptr;
}

// The order matters. improvementsInfo and scale are read by the part and icon code that
// ApplyImprovements and ApplyAbilities run, and the colours and pattern number must be in place
// before LoadTexture, which may have to paint with them.
void EditorController::start() {
    if (eng::Camera* camera = eng::Camera::main()) camera->setAspect(1.7777778f);
    improvementsInfo = EditorImprovement::Get();
    const std::vector<eng::Node*> skeleton = Skeleton();
    if (body) scale = body->localScale().x;
    if (Music* m = Library::get().music.get()) m->Play(SceneName::CreatureEditor);
    Progress::get().ApplyBodyShape(skeleton);
    if (eng::Node* head = Head())
        if (eng::Node* mouth = Progress::get().ApplyFoodType(*head))
            mouth->setLocalScale({1, 1, 1});
    // The slots' own sprites are remembered before ApplyAbilities covers them. The active slots
    // come first in order and the passive one last, which is how ClearAbilityIcons finds them
    // again.
    for (const auto& image : abilityImages)
        emptySlots_.push_back(image ? image->sprite : nullptr);
    emptySlots_.push_back(passiveAbilityImage ? passiveAbilityImage->sprite : nullptr);
    ApplyImprovements();
    ApplyAbilities();
    if (improvementContainer && body) improvementContainer->setPosition(body->position());
    BeginIdle();
    ChangeWindow();
    UpdateCategory(false, improvementParent.get(), improvementCategoryId);
    SetPoints(0);
    colors = Progress::get().LoadColors();
    ShowColors();
    textureId = Progress::get().LoadOtherEditorChanges();
    // A stored number beyond the present patterns is brought into range here, so ChangeTexture
    // later compares like with like.
    if (!textures.empty())
        textureId = std::clamp(textureId, 0, static_cast<int>(textures.size()) - 1);
    LoadTexture();
}

// Rebuilds the recorded parts through the same CreateBodyPart that a new part uses, so
// choosenImprovement and improvementInfo are set for each entry in turn and cleared at the end.
// Each placed entry counts as two children of the container, a part and its mirror image.
void EditorController::ApplyImprovements() {
    eng::Node* container = improvementContainer.get();
    if (!container) return;
    std::vector<int> holders;
    int placed = 0;
    for (const Progress::ImprovementInfo& entry : Progress::get().improvementInfos) {
        auto it = Info::get().body.allParts.find(entry.name);
        if (it == Info::get().body.allParts.end() || !it->second) {
            // A part the game no longer has: the pairs after it keep their layout.
            spdlog::warn("editor: no body part named '{}'; it is left out", entry.name);
            continue;
        }
        choosenImprovement = it->second;
        improvementInfo = EditorImprovement::Find(improvementsInfo, entry.name);
        eng::Node* part = CreateBodyPart();
        if (!part) continue;
        Progress::get().ApplyImprovement(*part, *container, entry, 1);
        // placed counts only the entries really built, so a skipped one leaves no gap in the
        // numbers: the second part placed starts at child 2 whatever was left out before it.
        if (entry.hand) holders.push_back(2 * placed);
        ++placed;
    }
    // Runs from the last holder to the first, after all pairs exist, since a holder's held part is
    // the pair after it. With an arm as entry 0 and a claw as entry 1, holders is {0}: child 1
    // gets child 3, then child 0 gets child 2.
    std::sort(holders.rbegin(), holders.rend());
    for (int a : holders) {
        ApplyHand(a + 1);
        ApplyHand(a);
    }
    // With nothing chosen, CreateImprovement does nothing until the player picks a part.
    choosenImprovement.reset();
    improvementInfo.reset();
}

// The held part is two places on, not one, because pairs lie side by side: that keeps each side of
// the body with its own side. The Hand sits on the part inside the wrapper, hence child(0).
void EditorController::ApplyHand(int i) {
    eng::Node* container = improvementContainer.get();
    eng::Node* holder = container ? container->child(i) : nullptr;
    eng::Node* held = container ? container->child(i + 2) : nullptr;
    if (!holder || !held || holder->childCount() == 0) return;
    if (Hand* hand = holder->child(0)->object().getComponent<Hand>()) hand->child = held;
}

void EditorController::ApplyAbilities() {
    const size_t active = std::min<size_t>(Progress::get().abilities.size(), activeSlots);
    for (size_t i = 0; i < active; ++i)
        ShowAbilityIcon(static_cast<int>(i), Progress::get().abilities[i].name);
    // An empty name means no passive ability, and its slot keeps the empty picture.
    if (!Progress::get().passiveAbility.name.empty())
        ShowAbilityIcon(passiveSlot, Progress::get().passiveAbility.name);
}

eng::SpritePtr EditorController::GetImprovementIcon(const std::string& name) const {
    for (const eng::SpritePtr& s : improvementIcons)
        if (s && s->name == name) return s;
    return nullptr;
}

void EditorController::ShowAbilityIcon(int slot, const std::string& name) {
    eng::ui::Image* image = nullptr;
    // The passive slot is singled out before the range test, so its number is not used as an
    // index. A name that is not found clears the sprite instead of bringing back the empty slot's
    // picture.
    if (slot == passiveSlot)
        image = passiveAbilityImage.get();
    else if (slot >= 0 && slot < static_cast<int>(abilityImages.size()))
        image = abilityImages[static_cast<size_t>(slot)].get();
    if (!image) return;
    auto info = EditorImprovement::Find(improvementsInfo, name);
    image->sprite = info ? GetImprovementIcon(info->spriteName) : nullptr;
}

void EditorController::ClearAbilityIcons() {
    for (size_t i = 0; i < abilityImages.size(); ++i)
        if (abilityImages[i])
            abilityImages[i]->sprite = i < emptySlots_.size() ? emptySlots_[i] : nullptr;
    if (passiveAbilityImage)
        passiveAbilityImage->sprite = emptySlots_.empty() ? nullptr : emptySlots_.back();
}

// Returns the wrapper made by PrepareBodyPart, not the part itself, and null only when no part is
// chosen. The template's name is passed on because parts are looked up by name. Animations are
// stopped and kept from starting, so the part holds still while it is edited.
eng::Node* EditorController::CreateBodyPart() {
    if (!choosenImprovement) return nullptr;
    eng::SceneObject& part = world().instantiate(*choosenImprovement);
    part.setName(choosenImprovement->name());
    for (eng::Animation* a : part.getComponentsInChildren<eng::Animation>(true)) {
        a->stop();
        a->setPlayAutomatically(false);
    }
    return &PrepareBodyPart(part.node());
}

// Puts the part under a new node that carries the 2D collider the pointer can hit. The box comes
// from the part's own entry when that asks for a different one, otherwise from its renderer's
// world bounds.
eng::Node& EditorController::PrepareBodyPart(eng::Node& part) {
    eng::SceneObject& wrapper = world().create(part.object().name());
    auto& box = wrapper.addComponent<eng::BoxCollider2D>();
    if (improvementInfo && improvementInfo->diffrentCollider) {
        box.setOffset(improvementInfo->offset);
        box.setSize(improvementInfo->size);
    } else if (auto* r = part.object().getComponentInChildren<eng::Renderer>(true)) {
        const eng::Bounds b = r->worldBounds();
        box.setOffset({b.center().x, b.center().y});
        box.setSize({b.size().x, b.size().y});
    }
    // The bounds were measured at the part's unscaled size, so scaling waits until the part is
    // attached: box and part then grow together by the body's scale.
    part.setParent(&wrapper.node(), true);
    wrapper.node().setLocalScale(wrapper.node().localScale() * scale);
    return wrapper.node();
}

// Mirrors by flipping the sign of x, so a second call undoes the first.
void EditorController::ChangeToClone(eng::Node& node) {
    glm::vec3 s = node.localScale();
    s.x = -s.x;
    node.setLocalScale(s);
}

// Pairs sit at an even index and the odd one after it, so this goes both ways: for 4 it gives 4 +
// 1 - 0 = 5, for 5 it gives 5 + 1 - 2 = 4. It holds only while children are added and removed as
// whole pairs.
eng::Node* EditorController::GetCopy(eng::Node& node) {
    eng::Node* parent = node.parent();
    if (!parent) return nullptr;
    const int s = node.siblingIndex();
    return parent->child(s + 1 - 2 * (s % 2));
}

// --- windows and categories

void EditorController::ChangeWindow() {
    // The appearance window takes the flag's old value and the improvement window the flipped one,
    // so exactly one of the two is shown.
    if (appearanceWindow) appearanceWindow->setActive(visibilityOfImprovementWindow);
    visibilityOfImprovementWindow = !visibilityOfImprovementWindow;
    if (improvementWindow) improvementWindow->setActive(visibilityOfImprovementWindow);
    if (windowText) windowText->text = visibilityOfImprovementWindow ? "Improvement" : "Appearance";
    ChangeCategory(false);
}

void EditorController::ChangeCategory(bool change) {
    if (visibilityOfImprovementWindow)
        UpdateCategory(change, improvementParent.get(), improvementCategoryId);
    else
        UpdateCategory(change, appearanceParent.get(), appearanceCategoryId);
    UnselectImprovement();
}

void EditorController::UpdateImprovementCategory(bool change) {
    UpdateCategory(change, improvementParent.get(), improvementCategoryId);
    UnselectImprovement();
}

void EditorController::UpdateAppearanceCategory(bool change) {
    UpdateCategory(change, appearanceParent.get(), appearanceCategoryId);
}

// The id is taken by reference, so each window keeps its own place. With change set, the current
// category is hidden and the next one shown, wrapping at the end: of 3, 2 goes to 0. Without it
// the current one is simply shown again and its name written.
void EditorController::UpdateCategory(bool change, eng::Node* parent, int& categoryId) {
    if (!parent || parent->childCount() == 0) return;
    const int n = parent->childCount();
    categoryId = std::clamp(categoryId, 0, n - 1);
    if (change) {
        parent->child(categoryId)->object().setActive(false);
        categoryId = (categoryId + 1) % n;
    }
    eng::Node* shown = parent->child(categoryId);
    shown->object().setActive(true);
    if (categoryText) categoryText->text = shown->object().name();
}

// --- choosing and creating

void EditorController::ChooseImprovement(eng::Node& button) {
    const std::string& key = button.object().name();
    auto info = EditorImprovement::Find(improvementsInfo, key);
    if (!info) return;
    improvementInfo = info;
    if (improvementChoiceEffect) improvementChoiceEffect->setPosition(button.position());
    auto it = Info::get().body.allParts.find(key);
    // A known entry may have no body part to build; the null left here makes CreateImprovement
    // begin an ImprovementNull.
    choosenImprovement = it != Info::get().body.allParts.end() ? it->second : nullptr;
    if (uiImprovementInfo) uiImprovementInfo->setActive(true);
    if (improvementName) improvementName->text = Main::AddSpacesToSentence(key);
    if (improvementCost)
        improvementCost->text = std::to_string(GetImprovementCost() * displayFactor);
    if (improvementChosen) improvementChosen(info);
}

// Only the display is reset: improvementInfo and choosenImprovement stay as they are.
void EditorController::UnselectImprovement() {
    if (improvementChoiceEffect) improvementChoiceEffect->setLocalPosition({-10, -10, 0});
    if (uiImprovementInfo) uiImprovementInfo->setActive(false);
}

void EditorController::CreateImprovement() {
    // Lifts the block so that update passes the coming frames to the new action.
    controlBlock = false;
    // One drag at a time: a second start would leave the first pair behind.
    if (!improvementInfo || !dynamic_cast<Idle*>(action.get())) return;
    if (choosenImprovement) {
        // The mirrored copy is made first and the main part second; both are needed before the
        // drag begins, as Improvement moves them as a pair.
        eng::Node* copy = CreateBodyPart();
        if (!copy) return;
        ChangeToClone(*copy);
        eng::Node* main = CreateBodyPart();
        BeginAction(std::make_unique<Improvement>(*this, *main, *copy, false));
    } else {
        BeginAction(std::make_unique<ImprovementNull>(*this));
    }
}

// --- actions and frames

void EditorController::BeginAction(std::unique_ptr<EditorAction> next) {
    // An action may ask for this switch from inside its own Update, so the old one is not
    // destroyed here but kept until the next update clears retired_.
    if (action) retired_.push_back(std::move(action));
    if (next && !dynamic_cast<Idle*>(next.get())) NoteDragStart();
    action = std::move(next);
}

void EditorController::BeginIdle() {
    BeginAction(std::make_unique<Idle>(*this));
}

void EditorController::EndAction() {
    BeginIdle();
}

void EditorController::NoteDragStart() {
    // Only the first call counts until update clears the value, so a drag that passes through
    // several actions still becomes one step of history.
    if (!dragStart_) dragStart_ = CaptureState();
}

bool EditorController::PointerOverUpgradeWindow() const {
    // Without a UI system or window the answer is no.
    auto* ui = world().system<eng::ui::UiSystem>();
    if (!ui || !upgradeObject) return false;
    for (eng::ui::Graphic* g : ui->raycastAll(eng::input().pointerPosition()))
        if (g->node().isChildOf(&upgradeObject->node())) return true;
    return false;
}

// Hands the frame to the current action unless a block or the upgrade window holds it back. The
// retired actions go first, while no action's code is running.
void EditorController::update() {
    retired_.clear();
    eng::Input& in = eng::input();
    // The frame of the release is swallowed too, so the action never sees the end of a press it
    // was not given.
    if (controlBlock) {
        if (in.getMouseButtonUp(0)) controlBlock = false;
        return;
    }
    if (upgradeObject && upgradeObject->activeSelf()) {
        // A press on the window itself is for its buttons.
        if (in.getMouseButtonDown(0) && !PointerOverUpgradeWindow()) {
            HideUpgradeWindow();
            // The press that closes the window must not also grab a part, so input stays blocked
            // until the button is released.
            controlBlock = true;
        }
        return;
    }
    if (!action) BeginIdle();
    action->Update();
    // Checked after Update, so a drag that ended in this very frame is recorded at once. One that
    // left everything as it was compares equal and adds no step.
    if (dragStart_ && dynamic_cast<Idle*>(action.get())) {
        // The drag has ended: one step of history if it changed anything.
        EditorState before = std::move(*dragStart_);
        dragStart_.reset();
        if (!(CaptureState() == before)) history.Record(std::move(before));
    }
}

// --- messages

void EditorController::Communique(const std::string& message) {
    if (communique) communique->text = message;
    // Each message takes a new number, by which an older fade still running knows that it has been
    // replaced.
    startRoutine(CommuniqueFade(++communiqueId));
}

// Shows the message at full strength, waits, then lowers alpha by each frame's deltaTime.
eng::Routine EditorController::CommuniqueFade(uint32_t id) {
    if (communiqueGroup) communiqueGroup->alpha = 1;
    co_await eng::wait(2);
    float i = 1.0f;
    while (true) {
        co_await eng::endOfFrame();
        // Tested before alpha is touched, so an outdated fade cannot dim the newer message.
        if (communiqueId != id) co_return;
        if (communiqueGroup) communiqueGroup->alpha = i;
        i -= world().time().deltaTime;
        // Written as a negation so that a NaN ends the loop as well.
        if (!(i > 0)) co_return;
    }
}
