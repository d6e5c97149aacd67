/*
 * Animates six tinted discs on an ellipse round the screen centre, with a smaller disc following
 * the mouse. The constructor makes the textures and sprites once; Update then derives every
 * position, angle and size from the single clock `time`, so no motion builds up in the sprites
 * themselves. Draw only paints what Update last set.
 */
#include "GAME/DEMO_SCENE.h"

#include "engine/ST_GAME.h"

#include <cmath>

namespace GAME {

namespace {
constexpr int kSpriteCount = 6;          // one per blend mode 1..3, twice
constexpr int kDiscSize = 96;            // pixels of the made-up disc picture
constexpr float kOrbitRadius = 0.28f;    // share of the screen height
constexpr float kSpinSpeed = 0.9f;       // radians per second
constexpr std::uint32_t kColours[kSpriteCount] = {0xFFFF6040, 0xFF40C0FF, 0xFFFFD040,
                                                  0xFF80FF60, 0xFFC080FF, 0xFFFFFFFF};

// A soft disc with a bright ring, made in a texture so the demo needs no files.
VEL::VELTEX MakeDisc() {
    VEL::GRAFIX* r = VELNAME;
    VEL::VELTEX t = r->TextureCreate(kDiscSize, kDiscSize);
    std::uint32_t* px = r->TextureLock(t);
    const float c = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            // Distance from the disc's centre, measured at the middle of the pixel: 0 at the
            // centre, 1 at the rim, and above 1 in the corners.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            // Opaque up to d = 0.75, then fading to nothing at the rim: d = 0.9 gives 0.4. The
            // corners must be cut to 0, since the formula goes negative there.
            const float a = d >= 1.0f ? 0.0f : std::min(1.0f, (1.0f - d) * 4.0f);
            // A bell curve that peaks at d = 0.7, where the grey reaches 160 + 95 = 255; at the
            // centre it is almost 0, which leaves 160.
            const float ring = std::exp(-std::pow((d - 0.7f) * 8.0f, 2.0f));
            const auto v = static_cast<std::uint32_t>(160 + 95 * ring);
            px[y * kDiscSize + x] = (static_cast<std::uint32_t>(a * 255) << 24) | (v << 16) | (v << 8) | v;
        }
    r->TextureUnlock(t);
    return t;
}

}  // namespace

DEMO_SCENE::DEMO_SCENE() {
    for (int i = 0; i < kSpriteCount; ++i) {
        auto s = std::make_unique<JSPRITE>(MakeDisc());
        s->SetColor(kColours[i]);
        s->SetBlend(1 + i % 3);
        sprites.push_back(std::move(s));
    }
    pointer = std::make_unique<JSPRITE>(MakeDisc());
    pointer->SetScale(0.4f);
    pointer->SetColor(0xFFFFFFFF);
}

int DEMO_SCENE::Update(int, float) {
    time += JGAMENAME.GetDelta();
    const float w = static_cast<float>(JGAMENAME.GetWidth()), h = static_cast<float>(JGAMENAME.GetHeight());
    for (int i = 0; i < kSpriteCount; ++i) {
        // The sprites stand a sixth of a turn apart and all advance at half a radian per second,
        // so a lap takes about 12.6 seconds.
        const float phase = time * 0.5f + static_cast<float>(i) * 6.2831853f / kSpriteCount;
        JSPRITE& s = *sprites[static_cast<std::size_t>(i)];
        // Both radii come from the height, so the path keeps its shape at any window width: 0.364
        // of the height sideways and 0.28 up and down.
        s.x = w / 2 + std::cos(phase) * h * kOrbitRadius * 1.3f;
        s.y = h / 2 + std::sin(phase) * h * kOrbitRadius;
        s.angle = time * kSpinSpeed * (i % 2 ? 1.0f : -1.0f);
        // Swings between half and one and a half times the size; adding i keeps the sprites out of
        // step.
        s.SetScale(1.0f + 0.5f * std::sin(time * 1.7f + static_cast<float>(i)));
    }
    const VEL::INPUT* in = JGAMENAME.GetInput();
    pointer->x = static_cast<float>(in->x);
    pointer->y = static_cast<float>(in->y);
    if (in->GetKey(VEL::VK::Escape) == 1) JGAMENAME.Quit();
    return 0;
}

int DEMO_SCENE::Draw(int) {
    VEL::GRAFIX* r = VELNAME;
    const float w = static_cast<float>(JGAMENAME.GetWidth()), h = static_cast<float>(JGAMENAME.GetHeight());
    r->DrawRect(0, 0, w, h, 0xFF3A2A1E, 0xFF5A4030);
    r->DrawRect(50, 50, w - 50, h - 50, 0xFF8A6A50, 0xFF283040);
    r->SetFiltering(true);
    for (auto& s : sprites) s->Draw(0);
    // Drawn last so that the mouse disc stays above the moving ones.
    pointer->Draw(0);
    r->SetFiltering(false);
    return 0;
}

GAME_ROOT* MakeDemoScene() { return new DEMO_SCENE; }

}  // namespace GAME
