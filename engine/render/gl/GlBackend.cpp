/*
 * Turns a RenderFrame into OpenGL calls with one shader program. A frame's quads are uploaded
 * together, then each camera pass draws its opaque and blended items, and the overlay comes last.
 * Meshes and textures are looked up by id in caches that upload again when the version differs,
 * and entries that go unused are freed at the end of a frame. create() must succeed first, and its
 * context must be current for each later call, destruction included. Reading pixels back relies on
 * the size the last draw() stored.
 */
#include "engine/render/gl/GlBackend.hpp"

#ifdef __EMSCRIPTEN__
// WebGL 2: emscripten's GLES 3.0 functions, nothing to load.
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/GlShaders.hpp"

namespace eng {

namespace {

// GPU copies that no frame used for this long are freed (the CPU objects may be gone).
constexpr uint64_t evictAfterFrames = 120;
// The longest wait for the GPU to finish a frame (a second): a stuck driver slows the game
// down instead of freezing it.
constexpr GLuint64 kFrameWaitNs = 1000000000;

// Returns 0 and fills error when the shader does not compile. The prefix goes in as a separate
// first string because GLSL wants its version line before any other code.
GLuint compile(GLenum type, const char* prefix, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {prefix, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One interleaved vertex as it lies in the buffer: 12 bytes of position, 12 of normal, 8 of uv and
// 4 of colour, 36 in all. The attribute pointers in mesh() take their offsets from here, so a
// changed field needs a matching change there.
struct MeshVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// GPU side of one Mesh. version and trianglesVersion are those of the last upload, and lastUsed is
// the frame number that evict() measures age from.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint64_t trianglesVersion = 0;  // of the indices in ibo
    uint64_t lastUsed = 0;
    uint32_t vertexCount = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

}  // namespace

struct GlBackend::Impl {
    GLuint program = 0;
    GLint uMVP = -1, uNormalMatrix = -1, uTexture = -1, uColor = -1, uLit = -1,
          uLightDirection = -1, uLightColor = -1, uAmbient = -1;
    GLuint quadVao = 0, quadVbo = 0;
    // In bytes, not vertices.
    size_t quadCapacity = 0;
    GLuint white = 0;
    uint64_t frame = 0;
    GLsync lastFrameDone = nullptr;  // fenced at the end of the last frame's commands
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    // Reused by each mesh upload, so that repeated uploads need not allocate again.
    std::vector<MeshVertex> scratch;

    // Also runs when create() gives up early and the names are still 0, which the glDelete calls
    // ignore.
    ~Impl() {
        if (lastFrameDone) glDeleteSync(lastFrameDone);
        for (auto& [id, m] : meshes)
            freeMesh(m);
        for (auto& [id, t] : textures)
            glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &quadVbo);
        glDeleteVertexArrays(1, &quadVao);
        glDeleteProgram(program);
    }

    static void freeMesh(const GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }

    GLuint texture(const Texture* t) {
        // Items without a texture sample a white pixel, so the shader's product leaves just
        // material colour times vertex colour.
        if (!t) return white;
        // A first lookup inserts an entry with id 0, which leads to the upload below. lastUsed is
        // set on a hit as well, or a texture that never changes would be evicted while in use.
        GpuTexture& g = textures[t->id()];
        g.lastUsed = frame;
        if (g.id && g.version == t->version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->getPixels32().data());
        const bool point = t->filterMode == FilterMode::Point;
        // The bilinear minifying filter reads mipmaps, and without them the texture would be
        // incomplete and not sample properly. Filter and wrap modes are set only during an upload,
        // so changing them on a texture already on the GPU takes effect after its next apply().
        if (!point) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t->version();
        return g.id;
    }

    // Returns the up-to-date GPU copy. The reference survives later insertions, as unordered_map
    // keeps its elements in place, but not evict().
    GpuMesh& mesh(const Mesh& m) {
        GpuMesh& g = meshes[m.id()];
        g.lastUsed = frame;
        if (g.vao && g.version == m.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // The vertex array remembers this index buffer binding, so binding the vertex array
            // later brings the right indices along.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            // GL_TRUE maps bytes 0 to 255 onto 0.0 to 1.0 for the shader.
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        }
        const size_t n = m.vertexCount();
        scratch.resize(n);
        for (size_t i = 0; i < n; ++i) {
            MeshVertex& v = scratch[i];
            const glm::vec3& p = m.vertices()[i];
            // Normals, uvs and colours may be shorter than the vertices. The fallback normal
            // points along -z, towards a camera that looks along +z.
            const glm::vec3 nn = i < m.normals().size() ? m.normals()[i] : glm::vec3(0, 0, -1);
            const glm::vec2 uv = i < m.uv().size() ? m.uv()[i] : glm::vec2(0);
            const Color32 c = i < m.colors().size() ? m.colors()[i] : Color32{};
            v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
        }
        // Must be bound before the index upload below: GL_ELEMENT_ARRAY_BUFFER belongs to the
        // bound vertex array, and the data would otherwise land in another mesh's buffer.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)),
                     scratch.data(), GL_DYNAMIC_DRAW);
        // Which indices are kept depends on the vertex count too.
        if (g.trianglesVersion != m.trianglesVersion() || g.vertexCount != n) {
            // Indices past the vertices would read outside the buffer: drop such triangles.
            std::vector<uint32_t> idx;
            const auto& tris = m.triangles();
            idx.reserve(tris.size());
            // One or two indices left over at the end are ignored. With 4 vertices, the list 0 1
            // 2, 2 3 7 becomes 0 1 2, 0 0 0: the bad triangle covers no area, and a sub-mesh
            // starting at index 6 still starts there.
            for (size_t k = 0; k + 3 <= tris.size(); k += 3) {
                if (tris[k] >= n || tris[k + 1] >= n || tris[k + 2] >= n) {
                    idx.insert(idx.end(), {0, 0, 0});  // keeps sub-mesh offsets valid
                    continue;
                }
                idx.insert(idx.end(), {tris[k], tris[k + 1], tris[k + 2]});
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4),
                         idx.data(), GL_STATIC_DRAW);
            g.trianglesVersion = m.trianglesVersion();
        }
        // Stored only now, because the test above compares the new count with the old one.
        g.vertexCount = static_cast<uint32_t>(n);
        g.version = m.version();
        return g;
    }

    // Call it after the frame's drawing, when whatever was drawn has lastUsed equal to frame. An
    // entry last used in frame 10 is kept up to frame 130 and freed in frame 131. lastUsed is
    // never ahead of frame, so the unsigned subtraction cannot wrap.
    void evict() {
        std::erase_if(meshes, [&](auto& kv) {
            if (frame - kv.second.lastUsed <= evictAfterFrames) return false;
            freeMesh(kv.second);
            return true;
        });
        std::erase_if(textures, [&](auto& kv) {
            if (frame - kv.second.lastUsed <= evictAfterFrames) return false;
            glDeleteTextures(1, &kv.second.id);
            return true;
        });
    }
};

std::unique_ptr<GlBackend> GlBackend::create(std::string& error) {
#ifdef __EMSCRIPTEN__
    const bool gles = true;
    const int version = 30;
#else
    const bool gles = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
#endif
    // Versions are ten times the major number plus the minor one, so 33 is 3.3, and 21 would be
    // reported as "2.1".
    if ((gles && version < 30) || (!gles && version < 33)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                " is too old (need 3.3 or ES 3.0)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const char* prefix = gles ? glsl::gles3Prefix : glsl::desktopPrefix;
    GLuint vs = compile(GL_VERTEX_SHADER, prefix, glsl::vertex, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix, glsl::fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs the shader objects. While attached they are only marked
    // for deletion, and they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        // The program is not in impl yet, so its destructor would not free it.
        glDeleteProgram(p);
        return nullptr;
    }
    Impl& i = *impl;
    i.program = p;
    // A uniform the linker removed gets location -1, which the glUniform calls silently ignore.
    i.uMVP = glGetUniformLocation(p, "uMVP");
    i.uNormalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    i.uTexture = glGetUniformLocation(p, "uTexture");
    i.uColor = glGetUniformLocation(p, "uColor");
    i.uLit = glGetUniformLocation(p, "uLit");
    i.uLightDirection = glGetUniformLocation(p, "uLightDirection");
    i.uLightColor = glGetUniformLocation(p, "uLightColor");
    i.uAmbient = glGetUniformLocation(p, "uAmbient");

    glGenVertexArrays(1, &i.quadVao);
    glGenBuffers(1, &i.quadVbo);
    glBindVertexArray(i.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.quadVbo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    // Quads carry no normal. With the array off, attribute 1 takes the constant value that draw()
    // sets before each quad item.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &i.white);
    glBindTexture(GL_TEXTURE_2D, i.white);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, which this one-pixel texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl), gles));
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl, bool gles) : impl_(std::move(impl)), gles_(gles) {}
GlBackend::~GlBackend() = default;

void GlBackend::draw(const RenderFrame& f) {
    Impl& i = *impl_;
    // Raised before any lookup, so that everything this frame uses is stamped with the new number.
    // Offscreen frames count too.
    ++i.frame;
    stats_ = {};
    lastWidth_ = f.width;
    lastHeight_ = f.height;

    glViewport(0, 0, f.width, f.height);
    glDisable(GL_CULL_FACE);
    // glClear leaves the depth buffer alone while depth writes are off, so they must be on before
    // the first clear.
    glDepthMask(GL_TRUE);
    // The first camera usually clears; otherwise the frame starts from the background.
    if (f.passes.empty() || !f.passes.front().clearColor) {
        glClearColor(f.background.r, f.background.g, f.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(i.program);
    // The sampler reads texture unit 0, the one made active on the next line, where all later
    // binds go.
    glUniform1i(i.uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(i.uLightDirection, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
    glUniform3f(i.uLightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(i.uAmbient, f.ambient.r, f.ambient.g, f.ambient.b);

    // The frame's quads go up in one buffer.
    glBindVertexArray(i.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.quadVbo);
    const size_t quadBytes = f.quadVertices.size() * sizeof(QuadVertex);
    // Growth at least doubles the buffer, so a slowly rising quad count seldom reallocates: from
    // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. The old contents may be
    // lost, as the whole frame's quads are written next.
    if (quadBytes > i.quadCapacity) {
        i.quadCapacity = std::max(quadBytes, i.quadCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.quadCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    if (quadBytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadBytes),
                        f.quadVertices.data());

    // A marker that is only compared, never read through. Null cannot serve, since it stands for
    // the white texture, and the first item would then skip its bind.
    const Texture* boundTex = reinterpret_cast<const Texture*>(1);
    // Draws one item with the depth and blend state the caller has set. Empty items and quad
    // ranges past the vertex data are skipped and not counted in the statistics.
    auto drawItem = [&](const DrawItem& d, const glm::mat4& viewProj) {
        if (d.count == 0) return;
        const glm::mat4 mvp = viewProj * d.model;
        glUniformMatrix4fv(i.uMVP, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform4f(i.uColor, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform1f(i.uLit, d.lit ? 1.0f : 0.0f);
        if (d.lit) {
            // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a
            // model scaled by (2, 1, 1) scales normals by (0.5, 1, 1). The shader normalises the
            // result. Unlit items ignore their normal, so they skip this work.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
            glUniformMatrix3fv(i.uNormalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
        }
        if (d.texture != boundTex) {
            glBindTexture(GL_TEXTURE_2D, i.texture(d.texture));
            boundTex = d.texture;
        }
        if (d.mesh) {
            GpuMesh& g = i.mesh(*d.mesh);
            glBindVertexArray(g.vao);
            // The offset is in bytes and indices are 4 bytes wide, so first = 6 becomes byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(d.first) * 4));
        } else {
            if (d.first + d.count > f.quadVertices.size()) return;
            // Bound for each quad item, because a mesh drawn before it leaves its own vertex array
            // bound.
            glBindVertexArray(i.quadVao);
            glVertexAttrib3f(1, 0, 0, -1);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        }
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(d.count / 3);
    };

    for (const CameraPass& p : f.passes) {
        if (p.clearColor) {
            glClearColor(p.clear.r, p.clear.g, p.clear.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the colours drawn so far but forgets their depth, so this camera's items land
            // on top of the earlier passes.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 vp = p.projection * p.view;
        glEnable(GL_DEPTH_TEST);
        // A later item at exactly the same depth as an earlier one still draws.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const auto& d : p.opaque)
            drawItem(d, vp);
        // Blended items are still tested against the opaque depth, so solid things hide them, but
        // they do not write their own and so never hide each other. They mix in list order, which
        // makes that order matter.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        for (const auto& d : p.blended)
            drawItem(d, vp);
        // The next pass clears depth, which needs writes enabled again.
        glDepthMask(GL_TRUE);
    }

    if (!f.overlay.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // One unit is one pixel, with the origin at the bottom left: in a frame 800 wide, x = 400
        // lands in the middle. With the depth test off, later overlay items cover earlier ones.
        const glm::mat4 ortho = glm::orthoLH_NO(0.0f, static_cast<float>(f.width), 0.0f,
                                                static_cast<float>(f.height), -1.0f, 1.0f);
        for (const auto& d : f.overlay)
            drawItem(d, ortho);
    }
    glBindVertexArray(0);
    i.evict();
    // At most one frame waits on the GPU. A software rasteriser otherwise queues frame after
    // frame (with their buffers) when nothing reads the pixels back, and memory grows without
    // a bound; waiting for the frame before this one keeps the CPU and the GPU both busy.
    if (i.lastFrameDone) {
        // The flush bit makes sure the fence itself reaches the GPU, as waiting on an unsent fence
        // could last the full timeout. The result is not looked at: after a timeout the frame
        // simply carries on.
        glClientWaitSync(i.lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(i.lastFrameDone);
    }
    i.lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Draws into a temporary framebuffer of the frame's size and reads it back. It goes through
// draw(), so it shares the caches, and also ages them by one frame and waits on the previous
// fence.
bool GlBackend::drawOffscreen(const RenderFrame& f, std::vector<Color32>& topDown) {
    if (f.width <= 0 || f.height <= 0 || f.width > maxTextureSide || f.height > maxTextureSide)
        return false;
    // The screen is not assumed to be framebuffer 0: whatever was bound on entry is put back at
    // the end.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    GLuint fbo = 0, buffers[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, f.width, f.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, f.width, f.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    bool drawn = false;
    // If the framebuffer is not complete nothing is drawn, but the clean-up below still runs and
    // the result is false.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // The screen's frame stays the one screenshots and the statistics speak of.
        const int width = lastWidth_, height = lastHeight_;
        const RenderStats stats = stats_;
        draw(f);
        int w = 0, h = 0;
        // Must come while the temporary framebuffer is bound and before the old size is restored,
        // since readPixels() takes both the bound framebuffer and lastWidth_ and lastHeight_ as
        // they are.
        drawn = readPixels(w, h, topDown);
        lastWidth_ = width;
        lastHeight_ = height;
        stats_ = stats;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &fbo);
    return drawn;
}

void GlBackend::finish() {
    // Blocks until the GPU has carried out all commands sent so far.
    glFinish();
}

bool GlBackend::readPixels(int& width, int& height, std::vector<Color32>& topDown) {
    // Nothing has been drawn yet, or the last frame had no area. The outputs are left untouched.
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    width = lastWidth_;
    height = lastHeight_;
    std::vector<Color32> rows(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    topDown.resize(rows.size());
    // GL returns the bottom row first, so the rows are turned over: with a height of 3, row 2 as
    // read becomes row 0 of topDown.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<size_t>(height - 1 - y) * width, width,
                    topDown.begin() + static_cast<size_t>(y) * width);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace eng
