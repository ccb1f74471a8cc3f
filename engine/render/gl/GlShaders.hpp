#pragma once

namespace eng::glsl {

// One program draws everything: texture × material colour × vertex colour, optionally lit by
// one directional light with Lambert's law. Only features common to GLSL 3.30 and GLSL ES 3.00
// are used; the version line is prepended per context.
inline constexpr const char* vertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat3 uNormalMatrix;
out vec2 vUV;
out vec4 vColor;
out vec3 vNormal;
void main() {
    gl_Position = uMVP * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
    vNormal = uNormalMatrix * aNormal;
}
)";

inline constexpr const char* fragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in vec3 vNormal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUV) * uColor * vColor;
    if (uLit > 0.5) {
        float d = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    fragColor = c;
}
)";

inline constexpr const char* desktopPrefix = "#version 330 core\n";
inline constexpr const char* gles3Prefix = "#version 300 es\n";

}  // namespace eng::glsl
