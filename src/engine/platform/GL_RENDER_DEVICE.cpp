/*
 * Draws textured quads, triangles, lines and point sprites through OpenGL into the window or an
 * off-screen scene image. Queue gathers quads and Flush draws them in one call, with whichever of
 * four shader programs suits the textures gathered. The other shapes flush first and draw at once,
 * so everything lands in the order given. A new matrix, blend mode or target flushes too, because
 * gathered quads take that state when they are drawn. Init needs a current GL context and must
 * succeed before any drawing; ResizeTargets must then give the size before BeginTarget.
 */
#include "engine/platform/GL_RENDER_DEVICE.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

namespace VEL::platform {

namespace {

constexpr int kInitialVertices = 512;  // grows when a point batch or a gathered run needs more
// A full batch is 16,000 x 4 = 64,000 vertices, so its highest index is 63,999 and still fits a
// GLushort.
constexpr int kMaxBatchQuads = 16000;  // 16-bit indices reach 65,536 vertices: 16,384 quads
constexpr int kInitialIndexQuads = 1024;
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
constexpr int kTextureSlots = GL_RENDER_DEVICE::kTextureSlots;
constexpr int kLayerUnit = kTextureSlots;  // the unit of the first array texture, after the slots
constexpr int kArraySlots = GL_RENDER_DEVICE::kArraySlots;
// The share of the target above which a quad is drawn only with quads of its own texture: a software
// rasteriser fills such a quad (the table, a picture, the open drawer) faster with the one-texture program.
constexpr float kLargeQuadShare = 0.5f;
constexpr int kLeastLayers = 256;  // layers every GL 3.3 driver must allow in one array texture

// Plain textures and point sprites; the slots program shares it.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aSlot;
uniform mat4 uMatrix;
uniform float uPointSize;
out vec4 vColor;
out vec2 vUV;
flat out int vSlot;
void main() {
    gl_Position = uMatrix * vec4(aPos.xy, 0.0, 1.0);
    gl_PointSize = uPointSize;
    vColor = aColor.bgra;   // ARGB words arrive as bytes B, G, R, A
    vUV = aUV;
    vSlot = int(aSlot + 0.5);
}
)";

// One plain texture: most batches, and every large fill (a software rasteriser pays for branches).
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

// Quads from up to kTextureSlots plain textures, each quad's on the unit of its slot. A slot is the same
// for every fragment of a primitive, so each branch samples with the primitive's own derivatives.
std::string SlotsFragmentShader() {
    // GLSL 3.30 lets an array of samplers be indexed by constant expressions alone, so the slot is
    // picked by a chain of ifs written out here, one constant index per branch.
    const int slots = kTextureSlots;
    std::string src = "#version 330 core\nuniform sampler2D uSlots[" + std::to_string(slots) + "];\n";
    src += "uniform int uColorOp;\nin vec4 vColor;\nin vec2 vUV;\nflat in int vSlot;\nout vec4 fragColor;\n";
    src += "vec4 Sample(vec2 uv) {\n";
    // The last slot gets no test and is the fall-through return, so the generated function returns
    // on each path. With three slots the loop would write tests for 0 and 1, and slot 2 would fall
    // through.
    for (int k = 0; k + 1 < slots; ++k)
        src += "    if (vSlot == " + std::to_string(k) + ") return texture(uSlots[" + std::to_string(k) + "], uv);\n";
    src += "    return texture(uSlots[" + std::to_string(slots - 1) + "], uv);\n}\n";
    src += "void main() {\n    vec4 t = Sample(vUV);\n";
    src += "    vec3 rgb = uColorOp == 1 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;\n";
    src += "    fragColor = vec4(rgb, t.a * vColor.a);\n}\n";
    return src;
}

// Quads whose texels come from a layer of an array texture (LAYER_SOURCE).
const char* kLayerVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aLayer;
layout(location = 4) in vec4 aBox;
layout(location = 5) in vec4 aClip;
layout(location = 6) in float aArray;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUV;
flat out float vLayer;
flat out vec4 vBox;
flat out vec4 vClip;
flat out int vArray;
void main() {
    gl_Position = uMatrix * vec4(aPos.xy, 0.0, 1.0);
    vColor = aColor.bgra;
    vUV = aUV;
    vLayer = aLayer;
    vBox = aBox;
    vClip = aClip;
    vArray = int(aArray + 0.5);
}
)";

// Example for the sampling below: in a box 100 texels wide with layers 32 wide, vUV.x = 0.7 gives
// p.x = 70. Then 70 / 32 = 2.1875, which repeat wrapping reduces to 0.1875, texel 6 of the layer,
// and 70 modulo 32 is 6. The clip test is made on p before that wrapping; without it the kept part
// would show again every 32 texels.
const char* kLayerFragmentShader = R"(#version 330 core
uniform sampler2DArray uLayers;
uniform int uColorOp;
in vec4 vColor;
in vec2 vUV;
flat in float vLayer;
flat in vec4 vBox;     // box texels wide and high, 1 / layer width and height
flat in vec4 vClip;    // box texel coordinates drawn: left, top, right, bottom
out vec4 fragColor;
void main() {
    // The box texel coordinate a picture of its own would be sampled at; the power-of-two layer
    // size turns it back into the same coordinate inside the sampler.
    vec2 p = vUV * vBox.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec4 t = texture(uLayers, vec3(p * vBox.zw, vLayer));
    vec3 rgb = uColorOp == 1 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;
    fragColor = vec4(rgb, t.a * vColor.a);
}
)";

// Layer quads from up to kArraySlots array textures, each quad's on the unit of its array slot; the
// same as the one-array program for each quad (the slot is the same for every fragment of a primitive).
std::string ArraysFragmentShader() {
    // Clip test, scaling and colour sums must stay in step with kLayerFragmentShader. Flush picks
    // between the two programs by how many arrays a batch holds, so a difference would make a
    // quad's look depend on its neighbours.
    const int arrays = kArraySlots;
    std::string src = "#version 330 core\nuniform sampler2DArray uArrays[" + std::to_string(arrays) + "];\n";
    src += "uniform int uColorOp;\nin vec4 vColor;\nin vec2 vUV;\nflat in float vLayer;\nflat in vec4 vBox;\n";
    src += "flat in vec4 vClip;\nflat in int vArray;\nout vec4 fragColor;\n";
    src += "vec4 Sample(vec3 p) {\n";
    for (int k = 0; k + 1 < arrays; ++k)
        src += "    if (vArray == " + std::to_string(k) + ") return texture(uArrays[" + std::to_string(k) + "], p);\n";
    src += "    return texture(uArrays[" + std::to_string(arrays - 1) + "], p);\n}\n";
    src += "void main() {\n    vec2 p = vUV * vBox.xy;\n";
    src += "    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;\n";
    src += "    vec4 t = Sample(vec3(p * vBox.zw, vLayer));\n";
    src += "    vec3 rgb = uColorOp == 1 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;\n";
    src += "    fragColor = vec4(rgb, t.a * vColor.a);\n}\n";
    return src;
}

// Uses up both shaders: once flagged for deletion they live only as long as the program they are
// attached to. A shader can therefore not be linked twice, which is why Init compiles the shared
// vertex sources once per program. Answers 0 when linking fails.
unsigned Link(unsigned vs, unsigned fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

// Answers 0 on failure, after printing the driver's log to stderr, cut to what 1024 bytes hold.
// Zero is never a valid shader name, so Init can search its list for it.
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

// Builds the programs, the one vertex array with its buffers, and the samplers. False when a
// shader does not compile, a program does not link or GL has an error recorded at the end; error
// flags stick until read, so an error from before this call counts as well.
bool GL_RENDER_DEVICE::Init() {
    // Vertex and fragment shader of each program, in program order.
    const unsigned shaders[2 * kPrograms] = {
        Compile(GL_VERTEX_SHADER, kVertexShader),      Compile(GL_FRAGMENT_SHADER, kFragmentShader),
        Compile(GL_VERTEX_SHADER, kLayerVertexShader), Compile(GL_FRAGMENT_SHADER, kLayerFragmentShader),
        Compile(GL_VERTEX_SHADER, kVertexShader),      Compile(GL_FRAGMENT_SHADER, SlotsFragmentShader().c_str()),
        Compile(GL_VERTEX_SHADER, kLayerVertexShader), Compile(GL_FRAGMENT_SHADER, ArraysFragmentShader().c_str())};
    if (std::find(std::begin(shaders), std::end(shaders), 0u) != std::end(shaders)) return false;
    for (int k = 0; k < kPrograms; ++k) {
        PROGRAM& p = programs[k];
        p.id = Link(shaders[2 * k], shaders[2 * k + 1]);
        if (!p.id) return false;
        glUseProgram(p.id);
        // A program that lacks one of these uniforms gets location -1, and GL silently ignores
        // writes to -1. That lets one loop set up all the programs, though none of them has every
        // name.
        p.locMatrix = glGetUniformLocation(p.id, "uMatrix");
        p.locColorOp = glGetUniformLocation(p.id, "uColorOp");
        p.locPointSize = glGetUniformLocation(p.id, "uPointSize");
        p.locPoints = glGetUniformLocation(p.id, "uPoints");
        GLint units[kTextureSlots];
        for (int u = 0; u < kTextureSlots; ++u) units[u] = u;
        glUniform1iv(glGetUniformLocation(p.id, "uSlots"), kTextureSlots, units);
        glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
        glUniform1i(glGetUniformLocation(p.id, "uLayers"), kLayerUnit);
        GLint arrayUnits[kArraySlots];
        // The array units follow the plain slots: arrays 0, 1, 2 sit on kLayerUnit, kLayerUnit +
        // 1, kLayerUnit + 2. Flush and Bind must bind to these same units.
        for (int u = 0; u < kArraySlots; ++u) arrayUnits[u] = kLayerUnit + u;
        glUniform1iv(glGetUniformLocation(p.id, "uArrays"), kArraySlots, arrayUnits);
        glUniform1i(p.locColorOp, 0);
        glUniform1i(p.locPoints, 0);
    }
    // The loop above bound programs directly. Going through Use records the plain one in
    // currentProgram, and from here on SetMatrix and SetBlend pass their values to GL.
    Use(kPlainProgram);
    GLint layers = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    maxLayers = std::max(kLeastLayers, static_cast<int>(layers));

    glGenVertexArrays(1, &vao);
    // This vertex array stays bound from here on. It remembers the attribute layout set below and
    // the index buffer bound in GrowIndices, so the draw calls need no set-up of their own.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    vboCapacity = kInitialVertices;
    glBufferData(GL_ARRAY_BUFFER, vboCapacity * sizeof(GL_VERTEX), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei kStride = sizeof(GL_VERTEX);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, x)));
    glEnableVertexAttribArray(1);
    // Four normalised bytes: the word 0xFF102030 lies in little-endian memory as 30 20 10 FF, and
    // the vertex shader's bgra swizzle turns that into red 10, green 20, blue 30, alpha FF.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, u)));
    glEnableVertexAttribArray(3);
    // One field with two meanings: the plain vertex shader reads it as the texture slot, the layer
    // shader as the layer number. A layer quad's array slot travels in location 6 instead.
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, layer)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, box)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, clip)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(GL_VERTEX, array)));

    glGenBuffers(1, &quadIndices);
    // Has to come after the vertex array is bound, since the index buffer binding is part of the
    // vertex array's state.
    GrowIndices(kInitialIndexQuads);

    glGenSamplers(kSamplings, samplers);
    // The index is the sampling value itself, a combination of the linear and edge flags, so what
    // QuadSampling answers picks its sampler directly. All values but kNearest filter linearly.
    for (int k = 0; k < kSamplings; ++k) {
        const GLint filter = k == kNearest ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(samplers[k], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers[k], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(samplers[k], GL_TEXTURE_WRAP_S, k & kEdgeS ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        glSamplerParameteri(samplers[k], GL_TEXTURE_WRAP_T, k & kEdgeT ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    }
    // A sampler overrides the filter and wrapping of the texture on its unit. The textures here
    // set no filter of their own, and GL's default one expects mipmaps that are never made, so a
    // unit without a sampler would treat them as incomplete.
    for (int u = 0; u < kLayerUnit + kArraySlots; ++u) glBindSampler(static_cast<GLuint>(u), samplers[kNearest]);
    smooth = 0;  // each unit's sampler is bound again with what it draws

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Makes the gl_PointSize written by the vertex shader count; otherwise the size given to
    // DrawPoints would have no effect.
    glEnable(GL_PROGRAM_POINT_SIZE);
    return glGetError() == GL_NO_ERROR;
}

void GL_RENDER_DEVICE::GrowIndices(int quads) {
    // Each quad's two triangles, split along its 0-2 diagonal as a single quad always was.
    std::vector<GLushort> indices(static_cast<std::size_t>(quads) * kIndicesPerQuad);
    for (int q = 0; q < quads; ++q) {
        // Quad 1 starts at vertex 4 and gets 4, 6, 5 and 4, 7, 6. Flush may ask for more than
        // 16,384 quads when it doubles the buffer, and the entries past that wrap around, but no
        // draw reads them because Queue ends a batch at kMaxBatchQuads.
        const auto b = static_cast<GLushort>(q * kVerticesPerQuad);
        const GLushort one[kIndicesPerQuad] = {b, static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 1),
                                               b, static_cast<GLushort>(b + 3), static_cast<GLushort>(b + 2)};
        std::copy(one, one + kIndicesPerQuad, indices.begin() + static_cast<std::ptrdiff_t>(q) * kIndicesPerQuad);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    indexQuads = quads;
}

// Sizes the scene image and records the size BeginTarget and ReadPixels use. A side of zero or
// less changes nothing and answers false; false also means the framebuffer came out incomplete.
// The window is the target afterwards, so BeginTarget must be called again before drawing to the
// scene.
bool GL_RENDER_DEVICE::ResizeTargets(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    Flush();
    backW = w;
    backH = h;
    if (!sceneTexture) glGenTextures(1, &sceneTexture);
    // Unit 0 is the active unit whenever Flush and Bind have returned, so binding here disturbs
    // unit 0 alone, and each draw binds its own texture there anew.
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture, 0);
    // Checked while the framebuffer is still bound, as the status asked for is that of the current
    // binding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    current = RENDER_TARGET::BackBuffer;
    return complete;
}

// Gives a name without storage; UploadTexture supplies size and pixels. The wrapping set here
// gives way to that of the sampler on the unit.
unsigned GL_RENDER_DEVICE::CreateTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

void GL_RENDER_DEVICE::UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) {
    Flush();  // quads gathered earlier show the pixels they were given with
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // BGRA with the reversed 8-8-8-8 type reads each 32-bit word as 0xAARRGGBB. The storage is
    // specified anew on each call, so the size may differ from the last upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    // Widening w first makes the whole product 64-bit. A 1024 x 1024 picture adds 4,194,304 bytes.
    uploadedBytes += static_cast<long long>(w) * h * static_cast<long long>(sizeof(std::uint32_t));
}

void GL_RENDER_DEVICE::DeleteTexture(unsigned id) {
    // The batch holds texture names, not pixels, so quads using this one must be drawn while the
    // name still stands for it. A name of 0 deletes nothing.
    Flush();
    GLuint t = id;
    if (t) glDeleteTextures(1, &t);
}

unsigned GL_RENDER_DEVICE::CreateTextureArray() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

void GL_RENDER_DEVICE::AllocateLayers(unsigned id, int w, int h, int layers) {
    // Giving the array new storage discards its old layers, so quads waiting on them go first.
    // When the batch does not use this array it can keep gathering.
    if (ArraySlotOf(id) >= 0) Flush();
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, layers, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
}

void GL_RENDER_DEVICE::UploadLayers(unsigned id, int w, int h, int first, int count, const std::uint32_t* argb) {
    if (count <= 0) return;
    // Only quads gathered from the layers written must be drawn first.
    if (const int slot = ArraySlotOf(id); slot >= 0)
        for (int use : batchLayers)
            if (use % kArraySlots == slot && use / kArraySlots >= first && use / kArraySlots < first + count) {
                Flush();
                // Flush has just emptied batchLayers, the very list being walked, so the loop must
                // end here.
                break;
            }
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, first, w, h, count, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    uploadedBytes += static_cast<long long>(w) * h * count * static_cast<long long>(sizeof(std::uint32_t));
}

void GL_RENDER_DEVICE::BeginTarget(RENDER_TARGET target, std::uint32_t clear) {
    // Quads gathered so far belong to the old target and must reach it before the binding changes.
    Flush();
    current = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target == RENDER_TARGET::Scene ? framebuffer : 0);
    glViewport(0, 0, backW, backH);
    // The scene image is stored top row first, so point sprites must count rows downward there too.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, target == RENDER_TARGET::Scene ? GL_LOWER_LEFT : GL_UPPER_LEFT);
    // The clear colour is an ARGB word: 0xFF336699 becomes red 0.2, green 0.4, blue 0.6, alpha 1.
    glClearColor(((clear >> 16) & 0xFF) / 255.0f, ((clear >> 8) & 0xFF) / 255.0f, (clear & 0xFF) / 255.0f,
                 ((clear >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GL_RENDER_DEVICE::SetMatrix(const float* m) {
    // Gathered vertices are still untransformed; the shader applies the matrix at draw time, so
    // they have to be drawn under the old one.
    Flush();
    std::copy(m, m + kMatrixFloats, matrix);
    ++stateVersion;
    Use(currentProgram);
}

// Makes program k current and brings its matrix and colour operation up to date. Uniforms belong
// to a program, so each one notes the stateVersion it last received. If SetBlend moves the version
// from 6 to 7 while the plain program is current, that one is updated at once and the layer
// program, still at 6, when it is next used.
void GL_RENDER_DEVICE::Use(int k) {
    if (k < 0) return;  // before Init
    PROGRAM& p = programs[k];
    if (k != currentProgram) glUseProgram(p.id);
    currentProgram = k;
    if (p.version == stateVersion) return;
    glUniformMatrix4fv(p.locMatrix, 1, GL_FALSE, matrix);
    glUniform1i(p.locColorOp, colorOp);
    p.version = stateVersion;
}

void GL_RENDER_DEVICE::SetBlend(int mode) {
    Flush();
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
        // With source alpha 0.5 the target's alpha becomes 0.5 + A x 0.5: a cleared 1 stays 1, and
        // 0 becomes 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        colorOp = 0;
        break;
    case 2:
    case 5:
        glEnable(GL_BLEND);
        // Adds the colour weighted by source alpha; the factors zero and one leave the target's
        // alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        colorOp = 0;
        break;
    case 3:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        // Blends as modes 2 and 5 do, but the shader adds the diffuse colour to the texture
        // instead of multiplying: 0.5 + 0.7 is held at 1.0 before alpha weighs it.
        colorOp = 1;
        break;
    // An unknown mode keeps the blending and colour operation already set.
    default:
        break;
    }
    ++stateVersion;
    Use(currentProgram);
}

void GL_RENDER_DEVICE::SetSmooth(bool on) {
    if (smooth == (on ? 1 : 0)) return;
    if (batchArray) Flush();  // an array batch samples through one unit; plain quads keep theirs per slot
    smooth = on ? 1 : 0;
}

int GL_RENDER_DEVICE::QuadSampling(const RENDER_VERTEX* v) const {
    if (smooth != 1) return SmoothSampling();
    // Along each axis on which a smoothed quad stays inside its picture (texture coordinates 0 to 1), its
    // edges take the edge texels: wrapping would blend in the opposite edge, a thin line along the side of
    // a scaled sprite. An axis that tiles the picture wraps.
    bool insideU = true, insideV = true;
    for (int i = 0; i < kVerticesPerQuad; ++i) {
        insideU = insideU && v[i].u >= 0.0f && v[i].u <= 1.0f;
        insideV = insideV && v[i].v >= 0.0f && v[i].v <= 1.0f;
    }
    // A quad with u from 0 to 3 and v from 0 to 1 repeats across and clamps down: kLinear |
    // kEdgeT.
    return kLinear | (insideU ? kEdgeS : 0) | (insideV ? kEdgeT : 0);
}

void GL_RENDER_DEVICE::Upload(const GL_VERTEX* v, int count) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The capacity never shrinks. Since the storage is specified anew on each upload anyway, a
    // larger count needs no step of its own.
    if (count > vboCapacity) vboCapacity = count;
    // Orphan the old storage so the driver need not wait for earlier draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity * sizeof(GL_VERTEX)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(GL_VERTEX)), v);
}

// The result lives in scratch and holds until the next Convert, so it is to be uploaded at once.
// Slot 0 and empty box and clip suit the plain program, which reads none of the layer fields.
const GL_RENDER_DEVICE::GL_VERTEX* GL_RENDER_DEVICE::Convert(const RENDER_VERTEX* v, int count) {
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = {v[i].x, v[i].y, v[i].z, v[i].color, v[i].u, v[i].v, 0.0f, {}, {}, 0.0f};
    return scratch.data();
}

void GL_RENDER_DEVICE::Bind(unsigned texture, bool array, bool points, int sampling) {
    if (array) {
        glActiveTexture(GL_TEXTURE0 + kLayerUnit);
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
        // Back to unit 0, which the texture calls elsewhere count on being active.
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(kLayerUnit, samplers[sampling]);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);  // unit 0, slot 0
        glBindSampler(0, samplers[sampling]);
    }
    Use(array ? kLayerProgram : kPlainProgram);
    // Must follow Use, because glUniform writes to the current program.
    if (!array) glUniform1i(programs[kPlainProgram].locPoints, points ? 1 : 0);
}

bool GL_RENDER_DEVICE::LargeQuad(const RENDER_VERTEX* v) const {
    // The quad's box in clip space (-1 to 1 across the target), cut to the target.
    float left = 1.0f, right = -1.0f, top = 1.0f, bottom = -1.0f;
    for (int i = 0; i < kVerticesPerQuad; ++i) {
        // The matrix is column by column, and z is left out because the vertex shader replaces it
        // with 0.
        const float cx = matrix[0] * v[i].x + matrix[4] * v[i].y + matrix[12];
        const float cy = matrix[1] * v[i].x + matrix[5] * v[i].y + matrix[13];
        left = std::min(left, cx);
        right = std::max(right, cx);
        top = std::min(top, cy);
        bottom = std::max(bottom, cy);
    }
    const float w = std::min(right, 1.0f) - std::max(left, -1.0f), h = std::min(bottom, 1.0f) - std::max(top, -1.0f);
    // The limit is an area of 2. A quad covering 1.5 x 1.5 = 2.25 is large, 1.4 x 1.4 = 1.96 is
    // not, nor is exactly half the target, 2 x 1. A rotated quad counts by its bounding box, and
    // one wholly off the target has no width or height left.
    return w > 0.0f && h > 0.0f && w * h > kLargeQuadShare * 4.0f;  // the whole target spans 2 x 2
}

// The slot of an array in the current batch, or -1. Flush leaves batchArray as it was but zeroes
// the count, so after a flush nothing is found.
int GL_RENDER_DEVICE::ArraySlotOf(unsigned texture) const {
    if (!batchArray) return -1;
    for (int k = 0; k < batchArrayCount; ++k)
        if (batchArrays[k] == texture) return k;
    return -1;
}

// Texture and sampling must both match: a unit holds one sampler, so the same texture drawn with
// two samplings takes two slots.
int GL_RENDER_DEVICE::SlotOf(unsigned texture, int sampling) const {
    for (int k = 0; k < batchSlotCount; ++k)
        if (batchSlots[k] == texture && batchSlotSampling[k] == sampling) return k;
    return -1;
}

// Adds one quad to the batch, first flushing when the quad cannot share a draw with those waiting.
// Quads are never reordered to fit better, since blended quads must land in the order they were
// given.
void GL_RENDER_DEVICE::Queue(const RENDER_VERTEX* v, unsigned texture, const LAYER_SOURCE* source) {
    const bool array = source != nullptr;
    const bool large = !array && LargeQuad(v);
    const int sampling = array ? SmoothSampling() : QuadSampling(v);
    // -1: the texture needs a slot of its own.
    int slot = array ? ArraySlotOf(texture) : SlotOf(texture, sampling);
    if (!batch.empty()) {
        const bool full = static_cast<int>(batch.size()) >= kMaxBatchQuads * kVerticesPerQuad;
        // True when a plain quad would bring the batch to anything but one texture in slot 0. With
        // texture 7 waiting alone, a large quad of 7 joins it, while a large quad of 9 flushes
        // first. Once a large quad waits, batchSingle puts the same demand on the small quads that
        // follow.
        const bool other = !array && (batchArray || batchSlotCount > 1 || slot != 0);
        const bool noSlot = slot < 0 && (array ? batchArrayCount == kArraySlots : batchSlotCount == kTextureSlots);
        if (full || array != batchArray || noSlot || ((large || batchSingle) && other)) {
            Flush();
            // The flush emptied the slots, so the one found before it no longer counts.
            slot = -1;
        }
    }
    batchArray = array;
    batchSingle = batchSingle || large;
    if (array) {
        if (slot < 0) {
            slot = batchArrayCount++;
            batchArrays[slot] = texture;
        }
    } else if (slot < 0) {
        slot = batchSlotCount++;
        batchSlots[slot] = texture;
        batchSlotSampling[slot] = sampling;
    }
    for (int i = 0; i < kVerticesPerQuad; ++i) {
        GL_VERTEX g{v[i].x, v[i].y, v[i].z, v[i].color, v[i].u, v[i].v, static_cast<float>(slot), {}, {}, 0.0f};
        if (source) {
            // Layer and array slot packed in one number: with four slots, layer 5 in slot 2 gives
            // 22, and UploadLayers gets back 22 % 4 = 2 and 22 / 4 = 5.
            const int use = source->layer * kArraySlots + slot;
            const auto key = static_cast<std::size_t>(use);
            // Once per quad is enough, as its four vertices share a layer. The flag in batchUses
            // keeps a layer that many quads use from being listed more than once in batchLayers.
            if (i == 0 && (key >= batchUses.size() || batchUses[key] == 0)) {
                if (key >= batchUses.size()) batchUses.resize(key + 1, 0);
                batchUses[key] = 1;
                batchLayers.push_back(use);
            }
            g.layer = static_cast<float>(source->layer);
            g.array = static_cast<float>(slot);
            g.box[0] = source->boxW;
            g.box[1] = source->boxH;
            // Stored as a reciprocal so that the fragment shader multiplies rather than divides.
            g.box[2] = 1.0f / source->layerW;
            g.box[3] = 1.0f / source->layerH;
            g.clip[0] = source->clip.left;
            g.clip[1] = source->clip.top;
            g.clip[2] = source->clip.right;
            g.clip[3] = source->clip.bottom;
        }
        batch.push_back(g);
    }
}

// Draws the gathered quads in one call with the matrix and blending now set, then empties the
// batch. With nothing gathered it does nothing, so other calls can make it freely.
void GL_RENDER_DEVICE::Flush() {
    if (batch.empty()) return;
    const int quads = static_cast<int>(batch.size()) / kVerticesPerQuad;
    // Doubling keeps rebuilds rare: 1,100 quads take the first 1,024 to 2,048, while a jump to
    // 5,000 goes straight to 5,000.
    if (quads > indexQuads) GrowIndices(std::max(quads, 2 * indexQuads));
    Upload(batch.data(), static_cast<int>(batch.size()));
    // A batch with one texture or one array goes to the simpler program, which has no slot to
    // choose; the slots and arrays programs serve mixed batches.
    if (batchArray && batchArrayCount == 1) {
        Bind(batchArrays[0], true, false, SmoothSampling());  // a change of smoothing flushed it
    } else if (batchArray) {
        for (int k = batchArrayCount - 1; k >= 0; --k) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kLayerUnit + k));
            glBindTexture(GL_TEXTURE_2D_ARRAY, batchArrays[k]);
            glBindSampler(static_cast<GLuint>(kLayerUnit + k), samplers[SmoothSampling()]);
        }
        // The array units lie above the plain slots, so this loop, unlike the one for slots below,
        // does not end on unit 0.
        glActiveTexture(GL_TEXTURE0);
        Use(kArraysProgram);
    } else if (batchSlotCount == 1) {
        Bind(batchSlots[0], false, false, batchSlotSampling[0]);
    } else {
        for (int k = batchSlotCount - 1; k >= 0; --k) {  // ends on unit 0
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + k));
            glBindTexture(GL_TEXTURE_2D, batchSlots[k]);
            glBindSampler(static_cast<GLuint>(k), samplers[batchSlotSampling[k]]);
        }
        Use(kSlotsProgram);
    }
    glDrawElements(GL_TRIANGLES, quads * kIndicesPerQuad, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
    batch.clear();
    batchSlotCount = 0;
    batchArrayCount = 0;
    batchSingle = false;
    // Clears just the flags this batch set, so the cost follows the layers used and not the size
    // of batchUses.
    for (int use : batchLayers) batchUses[static_cast<std::size_t>(use)] = 0;
    batchLayers.clear();
}

void GL_RENDER_DEVICE::DrawQuad(const RENDER_VERTEX* v, unsigned texture) { Queue(v, texture, nullptr); }

void GL_RENDER_DEVICE::DrawLayerQuad(const RENDER_VERTEX* v, const LAYER_SOURCE& source) {
    Queue(v, source.texture, &source);
}

void GL_RENDER_DEVICE::DrawTriangle(const RENDER_VERTEX* v, unsigned texture) {
    Flush();
    // Four vertices are read, as for a quad, so v must hold four. The first three entries of the
    // index buffer then draw 0, 2 and 1.
    Upload(Convert(v, kVerticesPerQuad), kVerticesPerQuad);
    Bind(texture, false, false, SmoothSampling());
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

void GL_RENDER_DEVICE::DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) {
    if (count < 2) return;
    Flush();
    Upload(Convert(v, count), count);
    Bind(texture, false, false, SmoothSampling());
    // Each pair of vertices is a separate line: five vertices give two lines and the last vertex
    // is ignored.
    glDrawArrays(GL_LINES, 0, count);
    ++drawCalls;
}

// Draws each vertex as a square of size pixels showing the whole texture; the coordinates come
// from gl_PointCoord, and the vertices' own u and v are ignored.
void GL_RENDER_DEVICE::DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) {
    if (count <= 0) return;
    Flush();
    Upload(Convert(v, count), count);
    Bind(texture, false, true, SmoothSampling());
    // The point size can be set only now, after Bind has made the plain program current.
    glUniform1f(programs[kPlainProgram].locPointSize, size);
    glDrawArrays(GL_POINTS, 0, count);
    ++drawCalls;
    glUniform1i(programs[kPlainProgram].locPoints, 0);
}

void GL_RENDER_DEVICE::Present() {
    // The last quads of a frame are usually still waiting here and would otherwise miss it.
    // Without a swap function the drawing is done but nothing is shown.
    Flush();
    if (swap) swap();
}

// Copies a target into out as ARGB words, top row first. w and h are set even when the answer is
// false for lack of a size. A double-buffered window should be read before Present, since a swap
// leaves its back buffer undefined.
bool GL_RENDER_DEVICE::ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) {
    w = backW;
    h = backH;
    if (w <= 0 || h <= 0) return false;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, target == RENDER_TARGET::Scene ? framebuffer : 0);
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
    // Drawing goes on in the target chosen by BeginTarget, whichever one was read.
    glBindFramebuffer(GL_FRAMEBUFFER, current == RENDER_TARGET::Scene ? framebuffer : 0);
    out.resize(raw.size());
    // The scene image already holds its top row first; the window's rows run bottom-up.
    for (int y = 0; y < h; ++y) {
        // For a window 480 rows high, output row 0 comes from row 479 and output row 479 from row
        // 0.
        const int src = target == RENDER_TARGET::Scene ? y : h - 1 - y;
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(src) * w, w, out.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return glGetError() == GL_NO_ERROR;
}

void GL_RENDER_DEVICE::Finish() {
    // glFinish waits just for commands GL has been given, so quads still in the batch must be
    // handed over first.
    Flush();
    glFinish();
}

bool GL_RENDER_DEVICE::WasReset() {
    // Robustness resets are reported only by contexts created for them; ordinary contexts never lose state.
    if (!epoxy_has_gl_extension("GL_ARB_robustness") && !epoxy_has_gl_extension("GL_KHR_robustness")) return false;
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
}

}  // namespace VEL::platform
