/*
 * Builds the two GLSL programs and looks up the uniform locations that drawing code sets by
 * number. Each Build function hands a vertex and fragment source to Link, which compiles both
 * through Compile and joins them into a program. A failure at any stage travels back as a zero id,
 * with the driver's log in the caller's error string. All of it makes GL calls, so a context must
 * be current.
 */
#include "engine/render/backend/GlShaders.h"

#include <vector>

namespace engine::backend {
namespace {

// Attribute locations here must agree with the Attribute enum; the mat4 takes 4 to 7, one per
// column. vWorld is passed on so the fragment stage can find the direction to the eye.
constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The inverse transpose keeps normals square to their surface under non-uniform scale.
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uSmoothness;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv) * vColor;
  if (uLit == 0) {
    fragColor = base;
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;  // double-sided materials light their back from the back
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toLight + toEye);
  float shininess = exp2(10.0 * uSmoothness + 1.0);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uSmoothness * 0.6 : 0.0;
  vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight;
  fragColor = vec4(rgb, base.a);
}
)";

// There is no model matrix, so positions must already be in world space. Location 1 is skipped to
// keep the numbering shared with the mesh layout.
constexpr const char* kSpriteVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The sources above are GLSL 3.30 and GLSL ES 3.00 alike; only their first lines differ, chosen
// here for the context the build asks for (OpenGL 3.3 core, or OpenGL ES 3.0 in the browser).
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLines = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// The newline matters: a #version directive must end before the source that follows it.
constexpr const char* kVersionLines = "#version 330 core\n";
#endif

// On success the caller owns the shader; on failure it is already deleted and set to 0.
bool Compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
  shader = glCreateShader(kind);
  const char* parts[] = {kVersionLines, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The length may be 0 when the driver has no log; one zeroed char still makes an empty C string.
  std::vector<char> log(static_cast<size_t>(std::max(1, length)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  shader = 0;
  return false;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = 0, fs = 0;
  if (!Compile(GL_VERTEX_SHADER, vertex, vs, error)) return 0;
  if (!Compile(GL_FRAGMENT_SHADER, fragment, fs, error)) {
    // The vertex shader compiled before the fragment one failed, so it must be released here.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it along with the program. Doing this
  // before the status check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(std::max(1, length)));
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = std::string("link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace

// Overwrites p.id without deleting an earlier program. A name that matches no active uniform
// yields -1, which glUniform calls silently ignore, so a misspelling shows up only in the picture.
bool BuildMeshProgram(MeshProgram& p, std::string& error) {
  p.id = Link(kMeshVertex, kMeshFragment, error);
  if (p.id == 0) return false;
  p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
  p.uvTransform = glGetUniformLocation(p.id, "uUvTransform");
  p.texture = glGetUniformLocation(p.id, "uTexture");
  p.color = glGetUniformLocation(p.id, "uColor");
  p.lit = glGetUniformLocation(p.id, "uLit");
  p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.eye = glGetUniformLocation(p.id, "uEye");
  p.smoothness = glGetUniformLocation(p.id, "uSmoothness");
  return true;
}

bool BuildSpriteProgram(SpriteProgram& p, std::string& error) {
  p.id = Link(kSpriteVertex, kSpriteFragment, error);
  if (p.id == 0) return false;
  p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
  p.texture = glGetUniformLocation(p.id, "uTexture");
  return true;
}

}  // namespace engine::backend
