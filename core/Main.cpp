/*
 * Helpers for points, random draws, template copies and log text. Nothing is kept between calls:
 * the main camera and the pointer are looked up afresh, and random numbers come from the stream
 * the caller passes in.
 */
#include "core/Main.hpp"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cmath>
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

using eng::Random;

eng::Node& Main::CanvasChildNew(eng::Node& parent, const eng::SceneObject& child) {
    eng::SceneObject& copy = parent.object().world().instantiate(child, &parent);
    copy.node().setLocalScale(glm::vec3(1.0f));
    copy.node().setLocalRotation(glm::quat(1, 0, 0, 0));
    return copy.node();
}

eng::Node& Main::CanvasChildNew(eng::Node& parent, const eng::SceneObject& child,
                                glm::vec2 position) {
    eng::Node& n = CanvasChildNew(parent, child);
    n.setLocalPosition({position.x, position.y, 0.0f});
    return n;
}

glm::vec3 Main::WorldToCanvasPosition(glm::vec3 position) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return glm::vec3(0.0f);
    const glm::vec3 v = camera->worldToViewportPoint(position);
    // Viewport coordinates put the middle of the view at 0.5, so v.x = 0.5 gives 0 and v.x = 1
    // gives 960.
    return {(v.x - 0.5f) * 1920.0f, (v.y - 0.5f) * 1080.0f, 0.0f};
}

glm::vec3 Main::GetMouseWorldPosition() {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return glm::vec3(0.0f);
    const glm::vec2 pointer = eng::input().pointerPosition();
    glm::vec3 p = camera->screenToWorldPoint(glm::vec3(pointer, 0.0f));
    p.z = 0.0f;
    return p;
}

bool Main::RandomBool(eng::Random& random) {
    return random.value() > 0.5f;
}

int Main::RandomSign(eng::Random& random) {
    return random.value() > 0.5f ? -1 : 1;
}

// Takes three draws in a fixed order: the share of x, then the two signs. Draws of 0.3, 0.8 and
// 0.2 give (-0.3, 0.7).
glm::vec2 Main::RandomNormalizedVector2(eng::Random& random) {
    const float r1 = random.value();
    const float r2 = random.value();
    const float r3 = random.value();
    const float s2 = r2 > 0.5f ? -1.0f : 1.0f;
    const float s3 = r3 > 0.5f ? -1.0f : 1.0f;
    return {r1 * s2, (1.0f - r1) * s3};
}

glm::vec3 Main::RandomNormalizedVector3(eng::Random& random) {
    const glm::vec2 v = RandomNormalizedVector2(random);
    return {v.x, v.y, 0.0f};
}

glm::vec3 Main::RandomVector3(eng::Random& random, int range) {
    return RandomVector3(random, range, range);
}

glm::vec3 Main::RandomVector3(eng::Random& random, int x, int y) {
    const int a = random.range(-x, x + 1);
    const int b = random.range(-y, y + 1);
    return {float(a), float(b), 0.0f};
}

float Main::CalculateRotation(glm::vec2 direction) {
    // A direction of (0, -1) has an angle of -90 degrees and gives 0, no turn; (1, 0) gives 90.
    return std::atan2(direction.y, direction.x) * 57.29578f + 90.0f;
}

std::string Main::AddSpacesToSentence(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // isupper is undefined for negative values, which a plain char can hold. Each capital
        // after the first character is split off, so "AirBomb" becomes "Air Bomb" and "DNA"
        // becomes "D N A".
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (i > 0 && std::isupper(c) && text[i - 1] != ' ') out.push_back(' ');
        out.push_back(text[i]);
    }
    return out;
}

std::string Main::Text(const glm::vec2& v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ")";
}

std::string Main::Text(const glm::vec3& v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")";
}

void Main::WriteLog(const std::string& line) {
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    spdlog::info("{}", line);
}
