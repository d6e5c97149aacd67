#include "engine/platform/GL_RENDER_DEVICE.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdio>

namespace VEL::platform {

namespace {

constexpr int kInitialVertices = 512;  // grows when a point batch needs more

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uMatrix;
uniform float uPointSize;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = uMatrix * vec4(aPos.xy, 0.0, 1.0);
    gl_PointSize = uPointSize;
    vColor = aColor.bgra;   // ARGB words arrive as bytes B, G, R, A
    vUV = aUV;
}
)";

const char* kFragmentShader = R"(#version 330 core
uniform sampler2D uTex;
uniform int uColorOp;   // 0 texture x diffuse, 1 texture + diffuse
uniform int uPoints;    // 1 while drawing point sprites
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, uPoints == 1 ? gl_PointCoord : vUV);
    vec3 rgb = uColorOp == 1 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;
    fragColor = vec4(rgb, t.a * vColor.a);
}
)";

unsigned Compile(GLenum kind, const char* src) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GL_RENDER_DEVICE::GL_RENDER_DEVICE(std::function<void()> swapFn) : swap(std::move(swapFn)) {}

GL_RENDER_DEVICE::~GL_RENDER_DEVICE() {
    // The context may be gone at process exit; GL objects go with it.
}

bool GL_RENDER_DEVICE::Init() {
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glUseProgram(program);
    locMatrix = glGetUniformLocation(program, "uMatrix");
    locPointSize = glGetUniformLocation(program, "uPointSize");
    locColorOp = glGetUniformLocation(program, "uColorOp");
    locPoints = glGetUniformLocation(program, "uPoints");
    locTex = glGetUniformLocation(program, "uTex");
    glUniform1i(locTex, 0);
    glUniform1i(locColorOp, 0);
    glUniform1i(locPoints, 0);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    vboCapacity = kInitialVertices;
    glBufferData(GL_ARRAY_BUFFER, vboCapacity * sizeof(RENDER_VERTEX), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RENDER_VERTEX), reinterpret_cast<void*>(offsetof(RENDER_VERTEX, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RENDER_VERTEX), reinterpret_cast<void*>(offsetof(RENDER_VERTEX, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RENDER_VERTEX), reinterpret_cast<void*>(offsetof(RENDER_VERTEX, u)));

    const GLushort indices[6] = {0, 2, 1, 0, 3, 2};  // the quad's two triangles
    glGenBuffers(1, &quadIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);

    glGenSamplers(1, &samplerNearest);
    glSamplerParameteri(samplerNearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(samplerNearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenSamplers(1, &samplerLinear);
    glSamplerParameteri(samplerLinear, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(samplerLinear, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindSampler(0, samplerNearest);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    return glGetError() == GL_NO_ERROR;
}

bool GL_RENDER_DEVICE::ResizeTargets(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    backW = w;
    backH = h;
    if (!sceneTexture) glGenTextures(1, &sceneTexture);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    current = RENDER_TARGET::BackBuffer;
    return complete;
}

unsigned GL_RENDER_DEVICE::CreateTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

void GL_RENDER_DEVICE::UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    uploadedBytes += static_cast<long long>(w) * h * static_cast<long long>(sizeof(std::uint32_t));
}

void GL_RENDER_DEVICE::DeleteTexture(unsigned id) {
    GLuint t = id;
    if (t) glDeleteTextures(1, &t);
}

void GL_RENDER_DEVICE::BeginTarget(RENDER_TARGET target, std::uint32_t clear) {
    current = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target == RENDER_TARGET::Scene ? framebuffer : 0);
    glViewport(0, 0, backW, backH);
    // The scene image is stored top row first, so point sprites must count rows downward there too.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, target == RENDER_TARGET::Scene ? GL_LOWER_LEFT : GL_UPPER_LEFT);
    glClearColor(((clear >> 16) & 0xFF) / 255.0f, ((clear >> 8) & 0xFF) / 255.0f, (clear & 0xFF) / 255.0f,
                 ((clear >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GL_RENDER_DEVICE::SetMatrix(const float* m) { glUniformMatrix4fv(locMatrix, 1, GL_FALSE, m); }

void GL_RENDER_DEVICE::SetBlend(int mode) {
    // Colour blends with the source alpha; the target's alpha only accumulates coverage, so the
    // scene image stays opaque where it was cleared opaque.
    switch (mode) {
    case 0:
        glDisable(GL_BLEND);
        colorOp = 0;
        break;
    case 1:
    case 4:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        colorOp = 0;
        break;
    case 2:
    case 5:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        colorOp = 0;
        break;
    case 3:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        colorOp = 1;
        break;
    default:
        break;
    }
    glUniform1i(locColorOp, colorOp);
}

void GL_RENDER_DEVICE::SetSmooth(bool on) { glBindSampler(0, on ? samplerLinear : samplerNearest); }

void GL_RENDER_DEVICE::Upload(const RENDER_VERTEX* v, int count) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (count > vboCapacity) {
        vboCapacity = count;
        glBufferData(GL_ARRAY_BUFFER, vboCapacity * sizeof(RENDER_VERTEX), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for earlier draws.
        glBufferData(GL_ARRAY_BUFFER, vboCapacity * sizeof(RENDER_VERTEX), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, count * sizeof(RENDER_VERTEX), v);
}

void GL_RENDER_DEVICE::Bind(unsigned texture, bool points) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(locPoints, points ? 1 : 0);
}

void GL_RENDER_DEVICE::DrawQuad(const RENDER_VERTEX* v, unsigned texture) {
    Upload(v, 4);
    Bind(texture, false);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

void GL_RENDER_DEVICE::DrawTriangle(const RENDER_VERTEX* v, unsigned texture) {
    Upload(v, 4);
    Bind(texture, false);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

void GL_RENDER_DEVICE::DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) {
    if (count < 2) return;
    Upload(v, count);
    Bind(texture, false);
    glDrawArrays(GL_LINES, 0, count);
    ++drawCalls;
}

void GL_RENDER_DEVICE::DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) {
    if (count <= 0) return;
    Upload(v, count);
    Bind(texture, true);
    glUniform1f(locPointSize, size);
    glDrawArrays(GL_POINTS, 0, count);
    ++drawCalls;
    glUniform1i(locPoints, 0);
}

void GL_RENDER_DEVICE::Present() {
    if (swap) swap();
}

bool GL_RENDER_DEVICE::ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) {
    w = backW;
    h = backH;
    if (w <= 0 || h <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target == RENDER_TARGET::Scene ? framebuffer : 0);
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, current == RENDER_TARGET::Scene ? framebuffer : 0);
    out.resize(raw.size());
    // The scene image already holds its top row first; the window's rows run bottom-up.
    for (int y = 0; y < h; ++y) {
        const int src = target == RENDER_TARGET::Scene ? y : h - 1 - y;
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(src) * w, w, out.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return glGetError() == GL_NO_ERROR;
}

void GL_RENDER_DEVICE::Finish() { glFinish(); }

bool GL_RENDER_DEVICE::WasReset() {
    // Robustness resets are reported only by contexts created for them; ordinary contexts never lose state.
    if (!epoxy_has_gl_extension("GL_ARB_robustness") && !epoxy_has_gl_extension("GL_KHR_robustness")) return false;
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
}

}  // namespace VEL::platform
