#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/StaticBatcher.hpp"

namespace eng {

// Draws on top of the scene (the user interface); called once per frame after the cameras.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void drawOverlay(World& world, RenderFrame& frame) = 0;
};

// Gathers what every camera sees (cameras by depth, static batches and renderers culled by the
// view frustum, blended things sorted far to near), adds the overlays and hands the frame to
// the backend.
class RenderSystem : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend, int width = 1280,
                          int height = 720);

    void render(World& world) override;
    void sceneUnloaded(World& world) override;

    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Called by renderers, cameras and lights when they are enabled; renderers also tell when
    // they are disabled and when something static batches copy has changed.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void changed(Renderer& renderer);
    void add(Camera& camera);
    void setLight(Light& light) { light_ = &light; }
    Camera* mainCamera();

    // Overlays must stay alive while the system draws (both belong to the same world).
    void addOverlay(RenderOverlay* overlay);
    void removeOverlay(RenderOverlay* overlay);

    // One view of the world drawn into a picture of its own, not on the screen: what the view
    // sees of the layers in cullingMask, lit as the frame is. False when the backend makes no
    // pixels (headless). Skinned meshes it sees are bent for it.
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        Color clear{0, 0, 0, 1};
        uint32_t cullingMask = 0xffffffffu;
    };
    bool renderOffscreen(const View& view, int width, int height, std::vector<Color32>& topDown);

    RenderBackend& backend() { return *backend_; }
    const RenderStats& stats() const { return backend_->stats(); }
    const StaticBatcher& staticBatches() const { return statics_; }
    int culledLastFrame() const { return culled_; }
    const RenderFrame& lastFrame() const { return frame_; }

private:
    void prune();
    void drawCamera(const Camera& camera);
    void drawView(const View& view, bool clearColor, const glm::vec3& eye, const glm::vec3& forward,
                  const glm::vec3& right, const glm::vec3& up);
    void takeLight();
    const Texture* particleDot();

    std::unique_ptr<RenderBackend> backend_;
    int width_;
    int height_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    Ref<Light> light_;
    StaticBatcher statics_;
    std::vector<RenderOverlay*> overlays_;
    RenderFrame frame_;
    TexturePtr particleDot_;
    int culled_ = 0;
};

}  // namespace eng
