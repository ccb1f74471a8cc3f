/*
 * Builds a quad and a cube as new meshes with normals, UVs and one colour throughout. Triangles
 * are wound so that the cross product used by Mesh::recalculateNormals points the way the face
 * looks.
 */
#include "engine/render/Primitives.hpp"

#include <glm/geometric.hpp>

namespace eng::primitives {

MeshPtr quad(float w, float h, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    const float x = w * 0.5f, y = h * 0.5f;
    m->setVertices({{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}});
    m->setNormals(std::vector<glm::vec3>(4, {0, 0, -1}));
    m->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->setColors(std::vector<Color32>(4, color));
    // Clockwise as the camera sees it, like every front face here.
    m->setTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

MeshPtr cube(float size, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float s = size * 0.5f;
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> t;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& nn : normals) {
        // Two axes spanning the face, ordered so the face winds clockwise seen from outside.
        const glm::vec3 a = std::abs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(a, nn);
        const auto base = static_cast<uint32_t>(v.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // Steps from the face's centre along both axes: with size 2 the +x face has a = (0, 1,
            // 0) and b = (0, 0, -1), so its first corner is (1, -1, 1).
            v.push_back((nn + a * c.x + b * c.y) * s);
            n.push_back(nn);
            uv.push_back((c + 1.0f) * 0.5f);
        }
        // Tests corners 0, 1, 2 against the outward normal; if they point inwards, the second and
        // third index of each triangle are swapped.
        const glm::vec3 face = glm::cross(v[base + 1] - v[base], v[base + 2] - v[base]);
        if (glm::dot(face, nn) > 0)
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            t.insert(t.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUV(std::move(uv));
    // Counts through the mesh because v was moved away above, so setVertices has to come first.
    m->setColors(std::vector<Color32>(m->vertexCount(), color));
    m->setTriangles(std::move(t));
    return m;
}

}  // namespace eng::primitives
