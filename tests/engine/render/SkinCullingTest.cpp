#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/null/NullBackend.hpp"

using namespace eng;

// A skinned quad beside a camera's view is neither bent nor drawn; in view, it is both.
TEST(SkinCulling, OnlyRenderersACameraSeesAreBent) {
    World world;
    auto& rs = static_cast<RenderSystem&>(
        world.addSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>(), 640, 360)));
    SceneObject& cam = world.create("Camera");
    cam.addComponent<Camera>();  // at the origin, looking along +z

    SceneObject& o = world.create("Body");
    o.node().setPosition({0, 0, -10});  // behind the camera
    SceneObject& bone = world.create("Bone", &o.node());
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->setBoneWeights(std::vector<BoneWeight>(4));
    mesh->setBindposes({glm::mat4(1)});
    auto& skin = o.addComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.bones = {&bone.node()};
    skin.setSharedMaterial(makeMaterial("Cialo"));

    world.step(1.0f / 30);
    EXPECT_TRUE(skin.skinnedVertices().empty());
    EXPECT_EQ(rs.stats().drawCalls, 0);

    // The bone alone carries the mesh into view, 10 units ahead of the camera.
    bone.node().setLocalPosition({0, 0, 20});
    world.step(1.0f / 30);
    ASSERT_EQ(skin.skinnedVertices().size(), 4u);
    EXPECT_NEAR(skin.skinnedVertices()[0].z, 10, 1e-5f);
    EXPECT_EQ(rs.stats().drawCalls, 1);

    // A camera that cannot see the body's layer does not bend it either.
    o.setLayer(3);
    cam.getComponent<Camera>()->cullingMask = ~(1u << 3);
    bone.node().setLocalPosition({0, 0, 21});
    world.step(1.0f / 30);
    EXPECT_NEAR(skin.skinnedVertices()[0].z, 10, 1e-5f);
    EXPECT_EQ(rs.stats().drawCalls, 0);
}
