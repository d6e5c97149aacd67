/*
 * Runs a point-sprite emitter. SetPreset fills a template particle, Make copies it with random
 * variation, and each Update spawns at most one particle, frees the dead and ages the rest. Every
 * particle is held twice, in the owning std::list and in the chain of next pointers that the
 * renderer walks, so adding and removing must change both together, along with liveCount.
 */
#include "ST/PARTIC.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace JST {

namespace {
constexpr float kByte = 255.0f;
constexpr float kHalf = 0.5f;
}  // namespace

FCOLOR FCOLOR::From(std::uint32_t argb) {
    return {static_cast<float>((argb >> 16) & 0xFF) / kByte, static_cast<float>((argb >> 8) & 0xFF) / kByte,
            static_cast<float>(argb & 0xFF) / kByte, static_cast<float>(argb >> 24) / kByte};
}

std::uint32_t FCOLOR::ToArgb() const {
    auto byte = [](float c) -> std::uint32_t {
        if (c >= 1.0f) return 255;
        if (c <= 0.0f) return 0;
        return static_cast<std::uint32_t>(c * kByte + kHalf);
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

PARTIC::PARTIC(const char* pointFile, int, int maxParticles) : maxCount(maxParticles), renderer(VELNAME) {
    const VEL::CURRENT_PACK pack = VEL::FILE_SYS::GetCurrentPack();
    const std::string name = pointFile ? pointFile : "";
    texture = pack.path.empty() ? renderer->LoadTexture(name) : renderer->LoadTextureFromPack(pack.path, name, pack.password);
    list.texture = texture;
    list.size = kPointPixels;
    list.blend = kPointBlend;
    templ.x = static_cast<float>(VEL::GetGame().GetWidth() / 2);
    templ.y = static_cast<float>(VEL::GetGame().GetHeight() / 2);
    templ.alive = true;
    SetPreset(kDefaultPreset);
}

PARTIC::~PARTIC() {
    VEL::Log("~PARTIC");
    if (texture) renderer->TextureFree(texture);
    // The chain points into the nodes that clear destroys, so it is cut first.
    list.first = nullptr;
    particles.clear();
    VEL::Log("~PARTIC OK!");
}

void PARTIC::SetPreset(int preset) {
    struct PRESET {
        float size, spread, lifetime, vx, vy, ax, ay;
        std::uint32_t start, middle, end;
        float wave, frequency, rate;  // rate 0: unchanged
    };
    // In the first and third rows alpha runs 0, 255, 0, so a particle fades in over the first half
    // of its life and out over the second.
    static constexpr PRESET kPresets[kPresetCount] = {
        {0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 1, 10, 15},
        {0.5f, 1.5707964f, 4.0f, 0, 5, 0, -8, 0xFFFF2400, 0xFFFF2400, 0xFFFF2400, 1, 10, 100},
        {0.12f, 6.2831855f, 1.8f, 15, 0, 0, 0, 0x00FF2400, 0xFFCFB53B, 0x00CCFF00, 2, 20, 0},
        {0.3f, 0.0f, 5.0f, 0, 5, 0, 15, 0xFF003399, 0x006077A6, 0xFFFFFFFF, 0, 10, 1},
    };
    if (preset < 0 || preset >= kPresetCount) return;
    const PRESET& p = kPresets[preset];
    pointSize = p.size;
    list.sizeScale = p.size;
    spread = p.spread;
    templ.lifetime = p.lifetime;
    templ.vx = p.vx;
    templ.vy = p.vy;
    templ.vz = 0.0f;
    templ.ax = p.ax;
    templ.ay = p.ay;
    startColor = p.start;
    middleColor = p.middle;
    endColor = p.end;
    // The key colours and the point size are shared, not copied into particles, so a new preset
    // changes live ones at once, while their motion stays as they were born with it.
    keyStart = FCOLOR::From(startColor);
    keyMiddle = FCOLOR::From(middleColor);
    keyEnd = FCOLOR::From(endColor);
    templ.color = startColor;
    templ.sinX = templ.sinY = templ.cosX = templ.cosY = p.wave;
    templ.frequency = p.frequency;
    templ.drag = 0.0f;
    templ.maxSpeed = kMaxSpeed;
    if (p.rate > 0.0f) SetRate(p.rate);
}

void PARTIC::SetRate(float perSecond) {
    rate = perSecond;
    invRate = perSecond > 0.0f ? 1.0f / perSecond : 0.0f;
    elapsed = 0.0f;
}

void PARTIC::Make(float px, float py) {
    VEL::ST_GAME& game = VEL::GetGame();
    // A std::list never moves its nodes, so this pointer can stay in the chain while others come
    // and go. The copy also takes the template's next, which is replaced below before the particle
    // becomes the chain's head.
    PARTICLE* p = &particles.emplace_front(templ);
    p->x = px;
    p->y = py;
    p->age = 0.0f;
    p->alive = true;
    // Fan out over the spread around the template direction.
    const float turn = -spread / 2.0f + game.RandFloat(0.0f, spread);
    // A rotation keeps the speed: a velocity of (0, 5) turned by 0.785 becomes about (-3.54,
    // 3.54). The acceleration is not turned.
    const float c = std::cos(turn), s = std::sin(turn);
    p->vx = templ.vx * c - templ.vy * s;
    p->vy = templ.vx * s + templ.vy * c;
    p->sinX = game.RandFloat(0.0f, templ.sinX);
    p->sinY = game.RandFloat(0.0f, templ.sinY);
    p->cosX = game.RandFloat(0.0f, templ.cosX);
    p->cosY = game.RandFloat(0.0f, templ.cosY);
    p->lifetime = game.RandFloat(templ.lifetime / 2.0f, templ.lifetime);
    p->next = list.first;
    list.first = p;
    ++liveCount;
}

void PARTIC::Emit(int n, int px, int py) {
    // Bursts do not look at maxCount: with a limit of 100 and 90 alive, 20 more make 110, and
    // Spawn then waits until fewer than 100 are left.
    for (int i = 0; i < n; ++i) Make(static_cast<float>(px), static_cast<float>(py));
}

void PARTIC::EmitAtEmitter(int n) {
    for (int i = 0; i < n; ++i) Make(templ.x, templ.y);
}

void PARTIC::Spawn() {
    if (!emitting || elapsed < invRate || liveCount >= maxCount) return;
    Make(templ.x, templ.y);
    elapsed = 0.0f;
}

void PARTIC::FreeDead() {
    // The chain and the owning list hold the particles in the same order: both take new ones in front.
    VEL::PARTICLE_NODE** link = &list.first;
    for (auto p = particles.begin(); p != particles.end();) {
        if (p->alive) {
            link = &p->next;
            ++p;
            continue;
        }
        *link = p->next;
        // The unlinking above has to precede the erase, which destroys p->next. link stays where
        // it is, as it now leads to the following particle, which may be dead too.
        p = particles.erase(p);
        --liveCount;
    }
}

void PARTIC::Age(PARTICLE& p, float dt) {
    if (p.age > p.lifetime) {
        p.alive = false;  // freed in the next frame
        return;
    }
    p.age += dt;
    const float half = p.lifetime / 2.0f;
    // With a lifetime of 4, age 1 gives t = 0.5, halfway from start to middle, and age 3 gives t =
    // 1.5 and k = 0.5, halfway from middle to end. A zero lifetime takes the end colour. The last
    // step can pass the lifetime and push k above 1; ToArgb clamps the channels.
    const float t = half > 0.0f ? p.age / half : 2.0f;
    const FCOLOR& from = p.age < half ? keyStart : keyMiddle;
    const FCOLOR& to = p.age < half ? keyMiddle : keyEnd;
    const float k = p.age < half ? t : t - 1.0f;
    current = {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
               from.a + (to.a - from.a) * k};
    p.color = current.ToArgb();

    const float w = p.frequency * p.age;
    const float sw = std::sin(w), cw = std::cos(w);
    // The wave amplitudes act as accelerations, not as offsets to the position, so they bend the
    // path through the velocity.
    p.vx += p.sinX * sw * dt;
    p.vy += p.sinY * sw * dt;
    p.vx += p.cosX * cw * dt;
    p.vy += p.cosY * cw * dt;
    p.vx += p.ax * dt;
    p.vy += p.ay * dt;
    p.vz += p.az * dt;
    p.vx = std::min(p.vx - p.drag * dt, p.maxSpeed);
    p.vy = std::min(p.vy - p.drag * dt, p.maxSpeed);
    p.vz = std::min(p.vz - p.drag * dt, p.maxSpeed);
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.z += p.vz * dt;
}

int PARTIC::Update(int, float dt) {
    if (dt == kEngineDelta) dt = VEL::GetGame().GetDelta();
    elapsed += dt;
    rested += dt;
    if (restStop <= 0.0f || rested < restStop) Spawn();
    // Frees what Age marked in the previous update, so a dying particle is still there for one
    // more draw. Spawn has already run, so a slot freed here can be refilled by it in the next
    // update at the earliest.
    FreeDead();
    for (PARTICLE* p = First(); p; p = p->Next()) Age(*p, dt);
    return 0;
}

int PARTIC::Draw(int) {
    renderer->DrawPoints(list);
    return 0;
}

}  // namespace JST
