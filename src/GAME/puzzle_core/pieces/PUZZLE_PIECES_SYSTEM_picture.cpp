// The picture at the screen's density: a screen of more device pixels per screen pixel gets the
// picture with as many more texels, from the file kept at twice the density where there is one.
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

#include "GAME/puzzle_core/cut/PIXEL_RESAMPLE.h"
#include "ST/JSPRITE.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PICTURE_FILE.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace GAME {

namespace {
constexpr float kOneToOne = 1.01f;         // device pixels per screen pixel up to which the file is drawn as it is
constexpr int kDenseCopy = 2;              // the packs keep a picture at twice the density beside it ("name@2x.ext")

bool Read(const std::string& name, std::vector<unsigned char>& out) {
    return VEL::FILE_SYS::ReadGameFile(name, out) == VEL::READ_STATUS::Ok && !out.empty();
}
}  // namespace

std::unique_ptr<JST::JSPRITE> PUZZLE_PIECES_SYSTEM::LoadPicture(const std::string& file) {
    const float scale = VELNAME->scaleX;
    if (scale > kOneToOne)
        if (std::unique_ptr<JST::JSPRITE> dense = LoadDensePicture(file, scale)) return dense;
    auto plain = std::make_unique<JST::JSPRITE>(file.c_str(), 0);
    density = DENSITY{plain->GetWidth(), plain->GetHeight(), 1.0f};
    return plain;
}

std::unique_ptr<JST::JSPRITE> PUZZLE_PIECES_SYSTEM::LoadDensePicture(const std::string& file, float scale) {
    // The file's own size is the picture's size on the table, whatever density it is shown at.
    std::vector<unsigned char> plain, dense;
    if (!Read(file, plain)) return nullptr;
    const VEL::PICTURE_PROBE probe = VEL::ProbePicture(plain.data(), plain.size());
    if (!probe.sizeKnown || probe.w <= 0 || probe.h <= 0) return nullptr;
    const int w = static_cast<int>(probe.w), h = static_cast<int>(probe.h);
    int tw = 0, th = 0;
    std::vector<std::uint32_t> px;
    // The dense copy when there is one and it holds at least the plain file's pixels.
    const bool decoded = Read(VEL::GRAFIX::DenseName(file, kDenseCopy), dense) && VEL::DecodePicture(dense.data(), dense.size(), tw, th, px) &&
                         tw >= w && th >= h;
    if (!decoded && (!VEL::DecodePicture(plain.data(), plain.size(), tw, th, px) || tw != w || th != h)) return nullptr;
    // As many texels per pixel as the screen shows, or as the file holds when it holds fewer.
    const double held = std::min(static_cast<double>(tw) / w, static_cast<double>(th) / h);
    const double texels = std::max(1.0, std::min(static_cast<double>(scale), held));
    const int dw = std::clamp(static_cast<int>(std::lround(w * texels)), w, tw);
    const int dh = std::clamp(static_cast<int>(std::lround(h * texels)), h, th);
    PIXEL_IMAGE made = ShrinkPixels(PIXEL_VIEW{px.data(), tw, th}, dw, dh);
    px.clear();
    VEL::VELTEX t = VELNAME->TextureAdopt(made.width, made.height, std::move(made.px));
    if (t == nullptr) return nullptr;
    density = DENSITY{w, h, static_cast<float>(dw) / static_cast<float>(w)};
    if (dw < std::lround(w * scale)) VEL::Log("Picture shown enlarged " + file);
    auto s = std::make_unique<JST::JSPRITE>(t);
    ShowAtPictureSize(*s);
    return s;
}

void PUZZLE_PIECES_SYSTEM::ShowAtPictureSize(JST::JSPRITE& s) const {
    s.SetUV(0.0f, 0.0f, 1.0f, 1.0f);  // the whole texture, each texel on one device pixel
    s.SetSize(density.w, density.h);
    s.SetAnchor(JST::kAnchorCentre);
}

}  // namespace GAME
