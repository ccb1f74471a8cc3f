/*
 * Places and colours the sonar's icons every frame while its panel is shown. Begin links the panel
 * to its sonar, onEnable starts the countdown and fade, and update matches pools of icons to the
 * enemy lists or to the plants found by a physics search. Enemy icons change picture with the
 * danger to the sonar's owner, while plant icons keep one picture. Positions go through the shared
 * Limit, which Begin must have set from the icon's size.
 */
#include "abilities/SonarController.hpp"

#include <algorithm>

#include "abilities/Sonar.hpp"
#include "core/Info.hpp"
#include "core/Layer.hpp"
#include "core/Main.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "play/creature/Creature.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/Carrion.hpp"

namespace {

constexpr int sonarSearchEvery = 4;  // frames between two plant searches, less one
constexpr int sonarFallbackSearchDistance = 30;

// A living enemy of the population's lists, or null: the lists hold handles to enemies that may
// have died or gone since. Only the creature side of the enemy is needed here.
Creature* livingCreature(const eng::Ref<Enemy>& e) {
    // The handle is resolved afresh on each call, so a vanished enemy gives null here. Without a
    // carrion the creature counts as gone too, since SetIconStatus judges danger by it.
    auto* c = dynamic_cast<Creature*>(eng::Object::resolve(e.handle()));
    if (!c || c->death || c->isDestroyed() || !c->carrion) return nullptr;
    return c;
}

const eng::Color sonarWhite{1, 1, 1, 1};
const eng::Color sonarClear{0, 0, 0, 0};

}  // namespace

SonarController::Icon::Icon(eng::SceneObject& o, eng::ui::Image* i, eng::Node& t)
    : gameObject(&o), image(i), transform(&t) {}

void SonarController::Icon::SetActive(bool value) {
    if (gameObject) gameObject->setActive(value);
}

void SonarController::Icon::Opaque() {
    if (auto* i = image.get(); i && i->color != sonarWhite) i->color = sonarWhite;
}

// A clear icon stays active and keeps its place in the pool, so the icons after it still match
// their list entries.
void SonarController::Icon::Transparent() {
    if (auto* i = image.get(); i && i->color != sonarClear) i->color = sonarClear;
}

SonarController::SonarController()
    : meatEater(CreatureController::Shared::get().meatEaters),
      plantEater(CreatureController::Shared::get().plantEaters) {}

// A copy is a new panel: its pools start empty and it has no sonar until Begin.
SonarController::SonarController(const SonarController& other)
    : ComponentOf(other),
      canvasGroup(other.canvasGroup),
      icon(other.icon),
      transform(other.transform),
      dangerous(other.dangerous),
      notDangerous(other.notDangerous),
      meatEater(CreatureController::Shared::get().meatEaters),
      plantEater(CreatureController::Shared::get().plantEaters) {}

void SonarController::visitRefs(eng::RefVisitor& v) {
    v(canvasGroup);
    v(icon);
    v(transform);
}

int SonarController::PlantSearchDistance() {
    // As far as the population makes enemies; before it has set up, a fixed reach.
    return CreatureController::Shared::get().distance > 0
               ? CreatureController::Shared::get().distance
               : sonarFallbackSearchDistance;
}

void SonarController::Begin(Sonar& s) {
    sonar = &s;
    float width = 0;
    if (icon)
        if (auto* rect = icon->getComponent<eng::ui::RectTransform>()) width = rect->size.x;
    // Half an icon's width is kept free at each edge, on both axes, so the whole icon stays
    // visible. A width of 64 gives h = 32 and limits of 928 and 508 either way; without a template
    // or its rectangle the limits are the full 960 and 540.
    const int h = static_cast<int>(width * 0.5f);
    Limit::get().maxX = 960 - h;
    Limit::get().maxY = 540 - h;
    Limit::get().minX = h - 960;
    Limit::get().minY = h - 540;
}

void SonarController::onEnable() {
    // The last fade left the panel nearly invisible, so each showing starts by restoring the
    // alpha.
    if (canvasGroup) canvasGroup->alpha = 1;
    if (sonar) startRoutine(Duration());
}

eng::Routine SonarController::Duration() {
    co_await eng::wait(static_cast<double>(sonar->duration));
    float t = 1;
    // Alpha falls by 3 per second, so the fade takes about a third of a second: at 1/30 s a step
    // takes off 0.1. End comes after the loop because it switches off this very panel.
    while (t >= 0) {
        if (canvasGroup) canvasGroup->alpha = t;
        t -= world().time().deltaTime * 3.0f;
        co_await Info::wait;
    }
    sonar->End();
}

void SonarController::update() {
    if (!sonar) return;
    UpdateIconsPosition(meatEater);
    // Two members share this name: the sonar's flag says whether food is shown at all, while this
    // class's plantEater is the pool of plant-eating enemies. The owner's diet then picks that
    // pool or the plants.
    if (sonar->plantEater) {
        if (sonar->creature->meatEater)
            UpdateIconsPosition(plantEater);
        else
            UpdatePlantIcons();
    }
}

// The icon template must be set, as it is used unchecked. A missing transform falls back to the
// panel's own node, and a missing image is allowed because the icon's methods test for it.
SonarController::Icon SonarController::CreateIcon() {
    eng::Node& n = Main::CanvasChildNew(transform ? *transform : node(), *icon);
    return Icon(n.object(), n.object().getComponent<eng::ui::Image>(), n);
}

void SonarController::UpdateIcon(Icon& i, Creature& c) {
    SetIconStatus(i, c);
    SetIconPosition(i, c.GetPosition());
}

// Something off screen gets its icon at the edge: with a limit of 928, a canvas x of 1500 becomes
// 928. The returned position is the one before clamping.
glm::vec3 SonarController::SetIconPosition(Icon& i, glm::vec3 position) {
    const glm::vec3 q = Main::WorldToCanvasPosition(position);
    if (i.transform)
        i.transform->setLocalPosition({std::clamp(q.x, static_cast<float>(Limit::get().minX),
                                                  static_cast<float>(Limit::get().maxX)),
                                       std::clamp(q.y, static_cast<float>(Limit::get().minY),
                                                  static_cast<float>(Limit::get().maxY)),
                                       0.0f});
    return q;
}

// The icon's dangerous flag records which picture it carries, so the sprite is written only on a
// change and the two must change together. A new icon starts with the flag true and no sprite set
// here, so the template has to carry the danger picture. A creature neither dangerous nor eatable
// goes clear.
void SonarController::SetIconStatus(Icon& i, Creature& c) {
    Creature& owner = *sonar->creature;
    Carrion* body = c.carrion.get();
    const bool d = body && body->IsDangerous(owner);
    const bool e = body && body->IsEatable(owner);
    if (i.dangerous) {
        if (e) {
            if (sonar->plantEater) {
                if (i.image) i.image->sprite = notDangerous;
                i.dangerous = false;
            }
        } else if (!d) {
            i.Transparent();
        } else {
            i.Opaque();
        }
    } else if (d) {
        if (i.image) i.image->sprite = dangerous;
        i.dangerous = true;
        i.Opaque();
    } else if (!e) {
        i.Transparent();
    } else {
        i.Opaque();
    }
}

void SonarController::UpdateIconsPosition(Eater& eater) {
    const auto& list = *eater.creatures;
    const size_t things = list.size();
    // The count before growing separates icons updated on creation from those updated in the last
    // loop. With 3 icons and 5 enemies, the first loop makes and updates icons 3 and 4, and the
    // last one updates 0 to 2.
    const size_t old = eater.icons.size();
    while (eater.icons.size() < things) {
        Icon made = CreateIcon();
        made.SetActive(true);
        eater.icons.push_back(made);
        if (Creature* c = livingCreature(list[eater.icons.size() - 1]))
            UpdateIcon(eater.icons.back(), *c);
        else
            eater.icons.back().Transparent();
    }
    // A shrunken list leaves spare icons at the end of the pool; they are switched off, and
    // switched on again when the list grows.
    for (size_t k = 0; k < eater.icons.size(); ++k)
        eater.icons[k].SetActive(k < things);
    eater.amountOfActivated = static_cast<int>(things);
    for (size_t k = 0; k < std::min(old, things); ++k) {
        // A dead enemy's body is never asked about: its icon only goes clear.
        if (Creature* c = livingCreature(list[k]))
            UpdateIcon(eater.icons[k], *c);
        else
            eater.icons[k].Transparent();
    }
}

void SonarController::UpdatePlantIcons() {
    // The physics search runs on every fifth call: it sets waiting to 4, the next four calls count
    // down to 0, and the one after searches again.
    if (waiting == 0) {
        colliders.clear();
        if (auto* physics = world().system<eng::Physics2D>()) {
            // This setting belongs to the whole physics system, so its old value is put back right
            // after the search.
            const bool triggers = physics->queriesHitTriggers();
            physics->setQueriesHitTriggers(true);
            const glm::vec3 p = sonar->creature->GetPosition();
            for (eng::Collider2D* c : physics->overlapCircleAll(
                     {p.x, p.y}, static_cast<float>(PlantSearchDistance()), Layer::plant))
                colliders.emplace_back(c);
            physics->setQueriesHitTriggers(triggers);
        }
        waiting = sonarSearchEvery;
    } else {
        --waiting;
        // Plants can vanish between searches, and the loops below use each collider unchecked.
        // Removing one moves later plants to lower indexes, which is harmless because the icons
        // are positioned anew on every call.
        std::erase_if(colliders, [](const eng::Ref<eng::Collider2D>& c) {
            return !c || c->isDestroyed() || c->object().isDestroyed();
        });
    }
    const size_t things = colliders.size();
    const size_t old = icons.size();
    while (icons.size() < things) {
        Icon made = CreateIcon();
        // Plants never go through SetIconStatus, so their picture is set once, here.
        if (made.image) made.image->sprite = notDangerous;
        made.SetActive(true);
        icons.push_back(made);
        SetIconPosition(icons.back(), colliders[icons.size() - 1]->node().position());
    }
    for (size_t k = 0; k < icons.size(); ++k)
        icons[k].SetActive(k < things);
    amountOfActivated = static_cast<int>(things);
    for (size_t k = 0; k < std::min(old, things); ++k)
        SetIconPosition(icons[k], colliders[k]->node().position());
}
