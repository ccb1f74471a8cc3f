#pragma once
#include "engine/core/Core.hpp"

namespace eng {
class RewardedVideo;
namespace ui {
class Text;
}
}  // namespace eng

namespace content {

// Draws the rewarded-video stand-in while it shows: a full-screen "sponsored break" over
// everything, with the seconds left and a close button (Escape or the pad's Back close it too).
// Closing before the countdown ends earns nothing, as with a real video. It reads the
// service's state every frame in real time, so it works while the game's time stands still.
class SponsoredBreak : public eng::ComponentOf<SponsoredBreak> {
public:
    // A canvas of its own in the current scene, over every other; hidden until the service shows.
    static SponsoredBreak& Build(eng::World& world, eng::RewardedVideo* service);

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    eng::RewardedVideo* service_ = nullptr;
    eng::Ref<eng::SceneObject> overlay_;
    eng::Ref<eng::ui::Text> countdown_;
    eng::Ref<eng::SceneObject> ring_;
    float spin_ = 0;
};

}  // namespace content
