#include "content/lands/LandFood.hpp"

#include "content/lands/FoodCue.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/FruitTree.hpp"

namespace content::landFood {

namespace {

// Swells from nothing a little past full size and settles, so a regrown plant does not pop in.
eng::ClipPtr growClip() {
    static const eng::ClipPtr clip = [] {
        auto c = std::make_shared<eng::AnimationClip>("grow", eng::WrapMode::Once, growLength);
        c->scale("", {{0.0f, glm::vec3(0)},
                      {0.75f * growLength, glm::vec3(1.1f)},
                      {growLength, glm::vec3(1)}});
        return eng::ClipPtr(c);
    }();
    return clip;
}

template <class P>
void dress(eng::SceneObject& o, bool poison) {
    auto& anim = o.addComponent<eng::Animation>();
    anim.addClip(growClip());
    anim.setDefaultClip("grow");
    // Only a plant that was eaten grows; one placed whole stays as it is.
    anim.setPlayAutomatically(false);
    auto& p = o.addComponent<P>();
    p.food.poison = poison;
    p.animation = &anim;
    p.collider = o.getComponent<eng::Collider2D>();
    const auto* circle = o.getComponent<eng::CircleCollider2D>();
    foodCue::addRing(o, circle ? circle->radius() : 0.5f, poison);
    p.transform = &o.node();
}

}  // namespace

void makeBush(eng::SceneObject& bush) {
    dress<Bush>(bush, false);
}

void makeFruit(eng::SceneObject& fruit, bool poison) {
    dress<Fruit>(fruit, poison);
}

void makeFruitTree(eng::SceneObject& tree, eng::SceneObject& fruit) {
    tree.addComponent<FruitTree>().fruit = &fruit;
}

}  // namespace content::landFood
