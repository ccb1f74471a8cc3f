#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class MainMenu;

namespace content {

// A name plate over every gallery creature: its name and the stage it has reached. The record
// keeps no names, so a creature is called by its place in the gallery ("Creature 1" is slot 0),
// which follows the slots down when one is removed. Plates stay on the screen and never cover
// one another: a plate that would is lifted above the other.
class GalleryPlates : public eng::ComponentOf<GalleryPlates> {
public:
    static constexpr glm::vec2 plateSize{210, 82};
    static constexpr float lift = 1.9f;  // world units above the creature's ground point

    eng::Ref<MainMenu> menu;
    eng::Ref<eng::SceneObject> root;  // the plates' canvas

    static std::string NameOf(int slot);
    static std::string StageOf(int mission);

    void start() override { lateUpdate(); }
    void lateUpdate() override;
    void visitRefs(eng::RefVisitor& v) override;

    struct Plate {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::ui::Text> name, stage;
        eng::Ref<eng::SceneObject> creature;
        int slot = -1, mission = -1;
    };
    const std::vector<Plate>& plates() const { return plates_; }

private:
    void Make();
    std::vector<Plate> plates_;
};

// Builds the plates' canvas (under the menu's windows) and its keeper.
GalleryPlates& buildGalleryPlates(eng::World& world, MainMenu& menu);

}  // namespace content
