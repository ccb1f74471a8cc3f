#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.hpp"

// Small stateless helpers shared by the whole game. The random helpers draw from the engine's
// shared source in the order written, so a seeded run repeats.
struct Main {
    // A copy of child under parent with scale one and no rotation (its local position is the
    // template's, or the given one).
    static eng::Node& CanvasChildNew(eng::Node& parent, const eng::SceneObject& child);
    static eng::Node& CanvasChildNew(eng::Node& parent, const eng::SceneObject& child,
                                     glm::vec2 position);

    // A world point's position on the HUD canvas (1920 × 1080 units, origin at the centre),
    // through the main camera; the centre when there is no camera.
    static glm::vec3 WorldToCanvasPosition(glm::vec3 position);
    // The pointer's screen position as a world point of the main camera, with z = 0.
    static glm::vec3 GetMouseWorldPosition();

    // Random values draw from the stream given, the world's in play, so a seeded run repeats.
    static bool RandomBool(eng::Random& random);
    static int RandomSign(eng::Random& random);
    // |x| + |y| = 1: not a unit vector.
    static glm::vec2 RandomNormalizedVector2(eng::Random& random);
    static glm::vec3 RandomNormalizedVector3(eng::Random& random);
    static glm::vec3 RandomVector3(eng::Random& random, int range);
    static glm::vec3 RandomVector3(eng::Random& random, int x, int y);

    // The angle about z, in degrees, that turns a body's local -y along direction.
    static float CalculateRotation(glm::vec2 direction);

    // The component T (or null) of every direct child tagged tag, in child order.
    template <class T>
    static std::vector<T*> GetAllChildrenWithTag(const eng::Node& parent, std::string_view tag) {
        std::vector<T*> out;
        for (eng::Node* c : parent.children())
            if (c->object().compareTag(tag)) out.push_back(c->object().getComponent<T>());
        return out;
    }

    static std::string AddSpacesToSentence(const std::string& text);

    // One line in the development log: each value followed by two tabs.
    template <class... Ts>
    static void Print(const Ts&... values) {
        std::ostringstream line;
        ((line << Text(values) << "\t\t"), ...);
        WriteLog(line.str());
    }

private:
    template <class T>
    static auto Text(const T& v) -> decltype(std::declval<std::ostream&>() << v, std::string()) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string Text(const glm::vec2& v);
    static std::string Text(const glm::vec3& v);
    static std::string Text(bool v) { return v ? "True" : "False"; }
    static void WriteLog(const std::string& line);
};
