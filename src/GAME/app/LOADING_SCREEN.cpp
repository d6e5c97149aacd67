/*
 * Shows the logos for a set time, then a picture with the percentage loaded. One number decides
 * which: the constructor adds two seconds for each logo found, Update takes the frame time off,
 * and Draw chooses the page from what is left. The percentage is set from the start-up thread, so
 * it is atomic.
 */
#include "GAME/app/LOADING_SCREEN.h"

#include "GAME/GAME_GLOBALS.h"
#include "data/EDITION.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
constexpr const char* kLogo1 = "logo1.png";
constexpr const char* kLogo2 = "logo2.png";

std::unique_ptr<JST::JSPRITE> Logo(const std::string& name, float x, float y) {
    // A missing file gives null, and the constructor then adds no time for that logo.
    if (!VEL::FILE_SYS::FileExists(name)) return nullptr;
    auto s = std::make_unique<JST::JSPRITE>(name.c_str(), 0);
    s->x = x;
    s->y = y;
    return s;
}
}  // namespace

LOADING_SCREEN::LOADING_SCREEN() {
    VEL::Log("LOADING_SCREEN::LOADING_SCREEN() start");
    VEL::ST_GAME& game = JGAMENAME;
    cx = static_cast<float>(game.GetWidth() / 2);
    cy = static_cast<float>(game.GetHeight() / 2);
    const std::string name1 = edition.splash1.empty() ? kLogo1 : edition.splash1;
    const std::string name2 = edition.splash2.empty() ? kLogo2 : edition.splash2;
    {
        const VEL::PACK_SELECTION plainFiles({}, {});  // the logos lie beside the game, not in a pack
        // Both files give 4 seconds, one gives 2, and none leaves 0, with which Draw goes straight
        // to the loading picture.
        if ((logo2 = Logo(name2, cx, cy))) remaining += kLogoSeconds;
        if ((logo1 = Logo(name1, cx, cy))) remaining += kLogoSeconds;
    }

    VEL::GRAFIX* r = VELNAME;
    VEL::VELTEX dot = r->TextureCreate(1, 1);
    FillTexture(dot, tuning.color_splash);
    background = std::make_unique<JST::JSPRITE>(dot);
    background->SetUV(0, 0, 1, 1);
    background->SetSize(static_cast<int>(2 * cx), static_cast<int>(2 * cy));
    background->SetAnchor(JST::kAnchorCentre);
    background->x = cx;
    background->y = cy;

    // The loading picture: from the loading pack when it is there, else the plain file.
    const std::string& pack = resources.packs.loading_pack;
    const bool packed = !pack.empty() && VEL::FILE_SYS::FileExists(pack);
    {
        const VEL::PACK_SELECTION selection(packed ? pack : std::string(), packed ? tuning.pack_password : std::string());
        picture = std::make_unique<JST::JSPRITE>(resources.loading_screen.background.c_str(), 0);
    }
    picture->x = cx;
    picture->y = cy;
}

LOADING_SCREEN::~LOADING_SCREEN() { VEL::Log("PUZZLE_LOADING DELETE"); }

int LOADING_SCREEN::Update(int, float) {
    // The normal frame is not running yet: this screen steps the clock and ends the input frame.
    VEL::ST_GAME& game = JGAMENAME;
    // Stepped before GetDelta is read, so that the time taken off is the current frame's.
    game.timer.Step();
    remaining -= game.GetDelta();
    // A click takes off one page's time: 3.5 seconds become 1.5, the second page, and 1.5 become
    // -0.5, the loading picture.
    if (remaining > 0.0f && game.input.left == 1) remaining -= kLogoSeconds;
    game.input.Age();
    return 0;
}

int LOADING_SCREEN::Draw(int) {
    if (remaining > kLogoSeconds) {
        background->Draw(0);
        if (logo1) logo1->Draw(0);
        return 0;
    }
    // With a single logo the count starts at 2, which is not above kLogoSeconds, so this page is
    // the first one shown. Hence the fallback to logo1.
    if (remaining > 0.0f) {
        background->Draw(0);
        if (logo2)
            logo2->Draw(0);
        else if (logo1)
            logo1->Draw(0);
        return 0;
    }
    picture->Draw(0);
    if (VEL::FONT* f = globals.loadingFont) {
        f->align = VEL::FONT::kAlignCentre;
        // load() is needed because an atomic cannot be copied into a variable argument list.
        f->Print(static_cast<int>(cx) + kPercentDX, static_cast<int>(cy) + kPercentDY, "%i%%", progress.load());
        if (strings.copyright_title && !strings.copyright_title->text.empty()) {
            f->align = VEL::FONT::kAlignCentre;
            // The x offset counts from the screen's centre, the y offset from its bottom edge.
            f->PrintText(static_cast<int>(cx) + strings.copyright_title->x,
                         static_cast<int>(2 * cy) + strings.copyright_title->y, strings.copyright_title->text);
        }
    }
    return 0;
}

}  // namespace GAME
