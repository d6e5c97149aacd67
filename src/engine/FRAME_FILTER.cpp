/*
 * Turns the renderer's calls into a string of bytes and compares it with the string of the last
 * recorded frame presented. State and draw calls append an opcode and their raw data through
 * Record, and reach the device at once only when Holding is false; Replay later reads the same
 * bytes back in the same order. Calls that touch textures or sizes go through LetThrough, which
 * replays what is held and sets passing, while recording continues. Present then drops the frame,
 * or replays what is still held and shows it. BeginFrame has to come first, since nothing is
 * recorded outside a frame.
 */
#include "engine/FRAME_FILTER.h"

#include <algorithm>
#include <cstring>

namespace VEL {

namespace {
constexpr int kQuadVertices = 4;  // a quad, and the staging vertices a triangle is drawn from

// Copies with memcpy because values lie unaligned after one-byte opcodes. T must be the type
// Record was given, or every later read is shifted.
template <typename T>
T Read(const std::uint8_t*& p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}
}  // namespace

FRAME_FILTER::FRAME_FILTER(std::unique_ptr<RENDER_DEVICE> d) : device(std::move(d)) {}

void FRAME_FILTER::SetEnabled(bool on) {
    // Must come before enabled is cleared: Holding tests enabled, and the commands held so far
    // would never reach the device.
    if (!on) LetThrough();
    enabled = on;
    changed = true;
}

void FRAME_FILTER::BeginFrame() {
    inFrame = true;
    passing = false;
    frame.clear();
    // The states the frame starts from are part of what it draws.
    Record(kMatrix, {{matrix, sizeof matrix}});
    Record(kBlend, {{&blend, sizeof blend}});
    Record(kSmooth, {{&smooth, sizeof smooth}});
    // Replay starts here because the device already has the starting states. They are recorded for
    // the comparison alone: equal commands under another blend make another picture. With 4-byte
    // int and float the three states take 65 + 5 + 5 = 75 bytes.
    commandsFrom = frame.size();
}

// Also records while passing, so that shown ends up with the complete frame for the next
// comparison. The order of parts is the format Replay expects; a change here needs the same change
// there.
void FRAME_FILTER::Record(OP op, std::initializer_list<std::pair<const void*, std::size_t>> parts) {
    if (!enabled || !inFrame) return;
    frame.push_back(op);
    for (const auto& [data, bytes] : parts) {
        const auto* b = static_cast<const std::uint8_t*>(data);
        frame.insert(frame.end(), b, b + bytes);
    }
}

// Once passing is set Holding is false, so further calls in the same frame do not replay the
// commands twice.
void FRAME_FILTER::LetThrough() {
    if (!Holding()) return;
    Replay();
    passing = true;
}

// Calls the device directly, not this class's own methods, which would append to frame while p
// points into it.
void FRAME_FILTER::Replay() {
    const std::uint8_t* p = frame.data() + commandsFrom;
    const std::uint8_t* const end = frame.data() + frame.size();
    RENDER_VERTEX v[kQuadVertices];
    std::vector<RENDER_VERTEX> many;
    // Copies n vertices into aligned storage and moves p past them. The pointer returned holds
    // until the next call, which reuses the vector.
    auto vertices = [&](int n) {
        many.resize(static_cast<std::size_t>(n));
        std::memcpy(many.data(), p, static_cast<std::size_t>(n) * sizeof(RENDER_VERTEX));
        p += static_cast<std::size_t>(n) * sizeof(RENDER_VERTEX);
        return many.data();
    };
    while (p < end) {
        switch (static_cast<OP>(*p++)) {
        case kTarget: {
            // Read in a statement of its own: C++ does not fix the order in which arguments are
            // evaluated, and both reads move p.
            const auto target = Read<RENDER_TARGET>(p);
            device->BeginTarget(target, Read<std::uint32_t>(p));
            break;
        }
        case kMatrix: {
            float m[kMatrixFloats];
            std::memcpy(m, p, sizeof m);
            p += sizeof m;
            device->SetMatrix(m);
            break;
        }
        case kBlend: device->SetBlend(Read<int>(p)); break;
        case kSmooth: device->SetSmooth(Read<int>(p) == 1); break;
        case kQuad:
            std::memcpy(v, p, sizeof v);
            p += sizeof v;
            device->DrawQuad(v, Read<unsigned>(p));
            break;
        case kLayerQuad:
            std::memcpy(v, p, sizeof v);
            p += sizeof v;
            device->DrawLayerQuad(v, Read<LAYER_SOURCE>(p));
            break;
        case kTriangle:
            std::memcpy(v, p, sizeof v);
            p += sizeof v;
            device->DrawTriangle(v, Read<unsigned>(p));
            break;
        case kLines: {
            const int n = Read<int>(p);
            const RENDER_VERTEX* lines = vertices(n);
            device->DrawLines(lines, n, Read<unsigned>(p));
            break;
        }
        case kPoints: {
            const int n = Read<int>(p);
            const RENDER_VERTEX* points = vertices(n);
            // Taken before the call for the same reason as the target above: texture was written
            // before size.
            const auto texture = Read<unsigned>(p);
            device->DrawPoints(points, n, texture, Read<float>(p));
            break;
        }
        }
    }
}

// A dropped frame's state calls never reached the device, yet the next frame's Replay assumes its
// starting states are set there. A blend or smooth of -1 was never set and is not sent.
void FRAME_FILTER::ApplyEndStates() {
    device->SetMatrix(matrix);
    if (blend >= 0) device->SetBlend(blend);
    if (smooth >= 0) device->SetSmooth(smooth == 1);
}

bool FRAME_FILTER::Init() {
    LetThrough();
    changed = true;
    return device->Init();
}

bool FRAME_FILTER::ResizeTargets(int w, int h) {
    LetThrough();
    changed = true;
    return device->ResizeTargets(w, h);
}

unsigned FRAME_FILTER::CreateTexture() {
    LetThrough();
    changed = true;
    return device->CreateTexture();
}

// Held quads must be drawn with the texture's old pixels, so they go first. The record holds only
// texture ids, not pixels; without changed, a frame with equal commands would be dropped and the
// new picture not shown.
void FRAME_FILTER::UploadTexture(unsigned id, int w, int h, const std::uint32_t* argb) {
    LetThrough();
    changed = true;
    device->UploadTexture(id, w, h, argb);
}

// Held commands may still name this id, so they are sent before it is freed.
void FRAME_FILTER::DeleteTexture(unsigned id) {
    LetThrough();
    changed = true;
    device->DeleteTexture(id);
}

unsigned FRAME_FILTER::CreateTextureArray() {
    LetThrough();
    changed = true;
    return device->CreateTextureArray();
}

void FRAME_FILTER::AllocateLayers(unsigned id, int w, int h, int layers) {
    LetThrough();
    changed = true;
    device->AllocateLayers(id, w, h, layers);
}

void FRAME_FILTER::UploadLayers(unsigned id, int w, int h, int first, int count, const std::uint32_t* argb) {
    LetThrough();
    changed = true;
    device->UploadLayers(id, w, h, first, count, argb);
}

void FRAME_FILTER::BeginTarget(RENDER_TARGET target, std::uint32_t clearArgb) {
    Record(kTarget, {{&target, sizeof target}, {&clearArgb, sizeof clearArgb}});
    if (!Holding()) device->BeginTarget(target, clearArgb);
}

// The member copy is kept even when the filter is off, since BeginFrame records it as a starting
// state.
void FRAME_FILTER::SetMatrix(const float* m) {
    std::copy(m, m + kMatrixFloats, matrix);
    Record(kMatrix, {{matrix, sizeof matrix}});
    if (!Holding()) device->SetMatrix(m);
}

void FRAME_FILTER::SetBlend(int mode) {
    blend = mode;
    Record(kBlend, {{&blend, sizeof blend}});
    if (!Holding()) device->SetBlend(mode);
}

void FRAME_FILTER::SetSmooth(bool on) {
    smooth = on ? 1 : 0;
    Record(kSmooth, {{&smooth, sizeof smooth}});
    if (!Holding()) device->SetSmooth(on);
}

// The vertices are copied into the record, so the caller may reuse its array as soon as this
// returns.
void FRAME_FILTER::DrawQuad(const RENDER_VERTEX* v, unsigned texture) {
    Record(kQuad, {{v, kQuadVertices * sizeof(RENDER_VERTEX)}, {&texture, sizeof texture}});
    if (!Holding()) device->DrawQuad(v, texture);
}

void FRAME_FILTER::DrawLayerQuad(const RENDER_VERTEX* v, const LAYER_SOURCE& source) {
    Record(kLayerQuad, {{v, kQuadVertices * sizeof(RENDER_VERTEX)}, {&source, sizeof source}});
    if (!Holding()) device->DrawLayerQuad(v, source);
}

// Four vertices are copied although a triangle has three corners, so v must point to four readable
// ones.
void FRAME_FILTER::DrawTriangle(const RENDER_VERTEX* v, unsigned texture) {
    Record(kTriangle, {{v, kQuadVertices * sizeof(RENDER_VERTEX)}, {&texture, sizeof texture}});
    if (!Holding()) device->DrawTriangle(v, texture);
}

void FRAME_FILTER::DrawLines(const RENDER_VERTEX* v, int count, unsigned texture) {
    // A negative count would become a huge size_t in the byte length; as 0 it records no vertices.
    const int n = std::max(0, count);
    Record(kLines, {{&n, sizeof n}, {v, static_cast<std::size_t>(n) * sizeof(RENDER_VERTEX)}, {&texture, sizeof texture}});
    if (!Holding()) device->DrawLines(v, count, texture);
}

void FRAME_FILTER::DrawPoints(const RENDER_VERTEX* v, int count, unsigned texture, float size) {
    const int n = std::max(0, count);
    Record(kPoints, {{&n, sizeof n},
                     {v, static_cast<std::size_t>(n) * sizeof(RENDER_VERTEX)},
                     {&texture, sizeof texture},
                     {&size, sizeof size}});
    if (!Holding()) device->DrawPoints(v, count, texture, size);
}

void FRAME_FILTER::Present() {
    if (!enabled || !inFrame) {
        inFrame = false;
        device->Present();
        ++presented;
        return;
    }
    inFrame = false;
    // A passing frame is already partly drawn and cannot be dropped. The comparison covers the
    // starting states as well as the commands.
    if (!passing && !changed && frame == shown) {
        ++dropped;
        ApplyEndStates();
        return;
    }
    if (!passing) Replay();
    passing = false;
    device->Present();
    // The swap keeps both buffers' memory for reuse; the old bytes left in frame are cleared by
    // BeginFrame.
    shown.swap(frame);
    // Cleared only after a recorded frame is presented, so a change made between frames still
    // forces the next one out.
    changed = false;
    ++presented;
}

// Does not set changed, as reading leaves the device's pictures as they were; the held drawing
// goes first so that the pixels include it.
bool FRAME_FILTER::ReadPixels(RENDER_TARGET target, std::vector<std::uint32_t>& out, int& w, int& h) {
    LetThrough();
    return device->ReadPixels(target, out, w, h);
}

void FRAME_FILTER::Finish() {
    LetThrough();
    device->Finish();
}

}  // namespace VEL
