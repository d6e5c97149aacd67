// The game's art placed by the menu's and the dialogs' layout rules, drawn by the engine renderer
// from the built packs at 1024 x 768 and 1920 x 1080, saved as PNGs to look at and checked at the
// pixels that prove the placement.
#include "GAME/players/TROFEI.h"
#include "GAME/puzzle_core/JDIALOGWIN.h"
#include "data/CATALOGUE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTON.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "engine/platform/GL_RENDER_DEVICE.h"
#include "engine/platform/PLATFORM.h"
#include "support/OWN_WINDOW.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SCREEN {
    int w, h;
    const char* tag;
};
constexpr SCREEN kSmall{1024, 768, "1024x768"};
constexpr SCREEN kBig{1920, 1080, "1920x1080"};

// Layout numbers of the menu, the book and the dialogs.
constexpr int kPlateDX = 360, kPlateDY = 50;         // change-player plate from the top panel's centre
constexpr int kCaptionDX = 43, kCaptionDY = 16;      // its caption from the plate's centre
constexpr float kWelcomeLine = 0.4f;                 // welcome line at this share of the panel height + 5
constexpr int kWelcomePad = 5;
constexpr float kWelcomeShrink = 0.8f;               // the profile prints at 0.8 of the y it is given
constexpr float kButtonStep = 0.8f;                  // menu row step: this share of the play image width
constexpr float kRowFactors[3] = {1.2f, 2.2f, 3.2f}; // outward steps of the row, in row steps
constexpr float kBorderScaleX = 0.5f, kBorderScaleY = 2.1f;  // the strip shows half the image, 2.1 x H long
constexpr float kBorderU = 0.5f;                     // left half of Border.png
constexpr int kPageOffset = 40;                      // frame area inside the book, above and below
constexpr int kPictures = 8;                         // thumbnails a page
constexpr int kColumns = 4;
constexpr float kZigzag = 0.1f;                      // share of a cell the thumbnails zigzag by
constexpr float kNextX = 0.78f, kPrevX = 0.38f, kButtonsY = 0.98f;  // page buttons, shares of r and b
constexpr float kCounterX = 0.565f;                  // page counter, share of r
constexpr int kCounterUp = 32;                       // pixels above b
constexpr int kShadowOffset = 10;                    // selected thumbnail's shadow, down and right
constexpr int kTabX = 47;                            // tab centre: left - fw / 2 + offset_from_page + 47
constexpr int kTabTop = 100;                         // first tab below the book's top; saves tab above its bottom
constexpr float kTabStepCap = 1.2f;                  // tab pitch at most this many tab heights
constexpr int kTabCaptionUp = 5;
constexpr int kSavesTab = 10;
constexpr float kButtonOverhang = 0.25f;             // OK hangs this share of its height below the window
constexpr int kTableMargin = 100;                    // the play table is the screen less this
constexpr std::uint32_t kTableTint = 0xFFFFD5D5;     // the first player colour
constexpr std::uint32_t kDimTexel = 0xBBFFFFFF, kDimTint = 0x88000000;  // the start-up's dimming sprite
constexpr int kDimSize = 8;
constexpr float kWhiteMatScale = 1.1f;               // the start-up scales the white mat so
constexpr const char* kPlayerName = "Александра";
constexpr int kWinPieces = 48, kWinScore = 1234, kWinMinutes = 12, kWinSeconds = 5;
constexpr float kFrameTime = 0.02f;                  // seconds a frame of input
constexpr int kPixelTolerance = 6;
constexpr int kWindowRim = 8;                        // pixels in from a window's side, on its frame

void PrintTo(const SCREEN& s, std::ostream* os) { *os << s.tag; }

// The fonts and shared sprites the start-up makes, made the same way from the game folder.
struct SHARED_ART {
    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    std::unique_ptr<JSPRITE> dim, shade, shadow, white, rotYes, rotNo;

    SHARED_ART() {
        const auto& r = GAME::resources;
        {
            VEL::PACK_SELECTION pack(r.packs.fonts_pack, GAME::tuning.pack_password);
            mainFont = std::make_unique<VEL::FONT>(r.fonts.font.file);
            bigFont = std::make_unique<VEL::FONT>(r.fonts.big_font.file);
        }
        mainFont->spacing = r.fonts.font.space;
        bigFont->spacing = r.fonts.big_font.space;
        mainFont->SetColor(GAME::tuning.font_main_color);
        bigFont->SetColor(GAME::tuning.font_main_color);
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, GAME::tuning.pack_password);
            shadow = std::make_unique<JSPRITE>(r.main_screen.shadow.c_str(), 0);
            white = std::make_unique<JSPRITE>(r.main_screen.white_plain.c_str(), 0);
            rotYes = std::make_unique<JSPRITE>(r.level_win.rot_yes.c_str(), 0);
            rotNo = std::make_unique<JSPRITE>(r.level_win.rot_no.c_str(), 0);
        }
        white->SetScale(kWhiteMatScale, kWhiteMatScale);
        VEL::GRAFIX* g = VELNAME;
        VEL::VELTEX t = g->TextureCreate(kDimSize, kDimSize);
        std::fill_n(g->TextureLock(t), kDimSize * kDimSize, kDimTexel);
        g->TextureUnlock(t);
        dim = std::make_unique<JSPRITE>(t);
        dim->SetColor(kDimTint);
        VEL::VELTEX dot = g->TextureCreate(1, 1);  // the dialogs' shade: one pixel of black_transluvent
        *g->TextureLock(dot) = GAME::tuning.black_transluvent;
        g->TextureUnlock(dot);
        shade = std::make_unique<JSPRITE>(dot);
        widgetShared.mainFont = mainFont.get();
        widgetShared.bigFont = bigFont.get();
        widgetShared.dimSprite = dim.get();
        widgetShared.shadeSprite = shade.get();
        widgetShared.rotYesSprite = rotYes.get();
        widgetShared.rotNoSprite = rotNo.get();
    }
    ~SHARED_ART() { widgetShared = WIDGET_SHARED{}; }
    SHARED_ART(const SHARED_ART&) = delete;
    SHARED_ART& operator=(const SHARED_ART&) = delete;
};

// One thumbnail of the first book category.
struct PICTURE {
    std::string thumb;
    int amount = 0;
    bool rotation = false;
};

std::vector<PICTURE> FirstCategory() {
    std::vector<PICTURE> out;
    const GAME::CATALOGUE catalogue = GAME::ReadCatalogue();
    if (catalogue.categories.empty()) return out;
    for (const GAME::CATALOGUE_PICTURE& p : catalogue.categories.front().pictures)
        out.push_back({p.thumbnail, p.amount, p.rotation});
    return out;
}

// The main menu's parts, laid out for W x H as the controller, the book and its category do.
class MENU_SCENE {
public:
    enum LAYER : unsigned {
        kBackground = 1u << 0, kCorners = 1u << 1, kBorder = 1u << 2, kMenuPanel = 1u << 3,
        kTopPanel = 1u << 4, kPlate = 1u << 5, kBook = 1u << 6, kThumbs = 1u << 7,
        kTabs = 1u << 8, kButtons = 1u << 9, kHints = 1u << 10, kAll = (1u << 11) - 1
    };
    // Left to right on the screen.
    enum ROW { kTrophies, kTop, kScore, kPlay, kChange, kOptions, kExit, kRow };

    MENU_SCENE(const SHARED_ART& art, int w, int h) : art(art), W(w), H(h) {
        const auto& r = GAME::resources;
        const auto& ms = r.main_screen;
        const std::string& pw = GAME::tuning.pack_password;
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, pw);
            background = std::make_unique<JSPRITE>(ms.linoleum.c_str(), 0);
            border = std::make_unique<JSPRITE>(ms.border.c_str(), 0);
            leftCorner = std::make_unique<JSPRITE>(ms.pencils.c_str(), 0);
            rightCorner = std::make_unique<JSPRITE>(ms.USB_flash_drive.c_str(), 0);
            menuPanel = std::make_unique<JSPRITE>(ms.menu_panel.c_str(), 0);
            topPanel = std::make_unique<JBUTTON>(ms.up_panel.c_str());
            plate = std::make_unique<JSPRITE>(r.change_player.c_str(), 0);
            const std::string* files[kRow] = {&ms.button_trophy, &ms.button_top, &ms.button_compleat, &ms.button_play,
                                              &ms.button_cut, &ms.button_settings, &ms.button_exit};
            const std::string* hints[kRow] = {&GAME::strings.down_panelka_trofy, &GAME::strings.down_panelka_top,
                                              &GAME::strings.down_panelka_score, &GAME::strings.down_panelka_play,
                                              &GAME::strings.down_panelka_change, &GAME::strings.down_panelka_options,
                                              &GAME::strings.down_panelka_exit};
            for (int i = 0; i < kRow; ++i) {
                buttons[i] = std::make_unique<BUTTONACT>(files[i]->c_str(), BUTTONACT::PLAIN_CALLBACK{});
                buttons[i]->hintText = *hints[i];
                buttons[i]->hintFont = art.mainFont.get();
                buttons[i]->hintBack = GAME::tuning.button_hint_color_back;
                buttons[i]->hintBorder = GAME::tuning.button_hint_color_border;
            }
            next = std::make_unique<JBUTTONMAP4>(ms.next_page.c_str());
            prev = std::make_unique<JBUTTONMAP4>(ms.prev_page.c_str());
            const int categories = static_cast<int>(GAME::strings.book_category.size());
            for (int i = 0; i < categories; ++i)
                tabs.push_back(std::make_unique<BUTTONACT>(r.gallery_button.c_str(), BUTTONACT::ARG_CALLBACK{}, i + 1));
            tabs.push_back(std::make_unique<BUTTONACT>(r.gallery_button.c_str(), BUTTONACT::ARG_CALLBACK{}, kSavesTab));
        }
        {
            VEL::PACK_SELECTION pack(r.packs.book_pack, pw);
            const auto& b = r.book;
            leftPage = std::make_unique<GAME::JTILE_MAP_9>(std::array<std::string, 9>{
                b.b1_1, b.b2_1, b.b3_1, b.b1_2, b.b2_2, b.b3_2, b.b1_3, b.b2_3, b.b3_3});
            rightPage = std::make_unique<GAME::JTILE_MAP_9>(std::array<std::string, 9>{
                b.b3_1, b.b4_1, b.b5_1, b.b3_2, b.b4_2, b.b5_2, b.b3_3, b.b4_3, b.b5_3});
        }
        spine = leftPage->GetTile(13)->GetWidth();
        for (int code : {13, 23, 33}) leftPage->GetTile(code)->ReleaseTexture();  // the right page draws the spine
        {
            VEL::PACK_SELECTION pack(r.packs.pre_pack, pw);
            for (const PICTURE& p : FirstCategory())
                pictures.push_back(std::make_unique<FRAME>(p.thumb.c_str(), p.amount, p.rotation));
        }
        menuPanel->InsetUV();
        Layout();
    }

    void Layout() {
        // Background, border strips and corners.
        background->SetSize(W, H);
        background->SetAnchor(0);
        background->FitUVToSize();
        background->SetPos(W / 2, H / 2);
        border->SetSize(border->GetWidth(), H);
        border->SetPivot(0, 0);
        border->SetScale(kBorderScaleX, kBorderScaleY);
        border->SetUV(0.0f, 0.0f, kBorderU, 1.0f);
        for (JSPRITE* c : {leftCorner.get(), rightCorner.get()}) {
            const float s = H / 2 < c->GetHeight() ? static_cast<float>(H / 2 * 100 / c->GetHeight()) / 100.0f : 1.0f;
            c->SetScale(s, s);
        }
        leftCorner->SetAnchor(3);
        leftCorner->SetPos(0, H);
        rightCorner->SetAnchor(4);
        rightCorner->SetPos(W, H);

        // Top panel, plate, menu panel and the row on its mid-line.
        topPanel->SetPos(W / 2, topPanel->GetHeight() / 2);
        plate->SetPos(static_cast<int>(topPanel->x) + kPlateDX, static_cast<int>(topPanel->y) + kPlateDY);
        const int half = menuPanel->GetHeight() / 2;
        menuPanel->SetPos(W / 2, H - half);
        const float d = kButtonStep * static_cast<float>(buttons[kPlay]->GetWidth());
        const int step[3] = {static_cast<int>(kRowFactors[0] * d), static_cast<int>(kRowFactors[1] * d),
                             static_cast<int>(kRowFactors[2] * d)};
        const int xs[kRow] = {W / 2 - step[2], W / 2 - step[1], W / 2 - step[0], W / 2,
                              W / 2 + step[0], W / 2 + step[1], W / 2 + step[2]};
        for (int i = 0; i < kRow; ++i) buttons[i]->SetPos(xs[i], H - half);

        // Book frame area, pages and tabs.
        const auto& bk = GAME::tuning.book;
        left = static_cast<int>(static_cast<float>(W) * bk.opt_size_ULX);
        right = static_cast<int>(static_cast<float>(W) * bk.opt_size_DRX);
        top = static_cast<int>(static_cast<float>(H) * bk.opt_size_ULY);
        bottom = static_cast<int>(static_cast<float>(H) * bk.opt_size_DRY);
        // Each page is W/2 - left + c/2 wide, centred on these x; the two overlap by the spine. SetPos
        // centres the centre tile, which lies off the page's centre when the outer and the spine
        // columns differ, so each page is moved on until its outer rectangle is the rule's.
        const int pageW = W / 2 - left + spine / 2;
        const int leftX = W / 2 - (right - left) / 4 + spine / 4, rightX = W / 2 + (right - left) / 4 - spine / 4 - 1;
        for (auto [page, cx] : {std::pair{leftPage.get(), leftX}, std::pair{rightPage.get(), rightX}}) {
            page->SetSize(pageW, bottom - top);
            page->SetPos(cx, H / 2);
            page->SetPos(cx + (cx - pageW / 2) - page->Left(), H / 2 + top - page->Top());
        }
        const int n = static_cast<int>(tabs.size());
        float tabStep = static_cast<float>((bottom - top) / n);
        tabStep = std::min(tabStep, kTabStepCap * tabs[0]->QuadHeight());
        for (int i = 0; i < n; ++i)
            tabs[static_cast<std::size_t>(i)]->SetPos(left - tabs[0]->GetWidth() / 8 + bk.offset_from_page + kTabX,
                                                      static_cast<int>(static_cast<float>(top) + static_cast<float>(i) * tabStep + kTabTop));
        tabs.back()->SetPos(static_cast<int>(tabs.back()->x), bottom - kTabTop);
        for (auto& t : tabs) t->SetEnabled(true);
        tabs[0]->SetEnabled(false);  // the open tab

        // The category's page: eight thumbnails, page buttons and counter.
        const int l = bk.offset_from_page + left, t = top + kPageOffset;
        const int r = right - bk.offset_from_page, b = bottom - kPageOffset;
        const int cell = (r - l) / kColumns, halfH = (b - t) / 2;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int k = static_cast<int>(i % kPictures) + 1;
            const int j = k <= kColumns ? k : k - kColumns;
            FRAME& f = *pictures[i];
            f.x = static_cast<float>(j * cell + l - cell / 2) + (k % 2 ? kZigzag : -kZigzag) * static_cast<float>(cell);
            f.y = k <= kColumns ? static_cast<float>(t + halfH - halfH / 2) + kZigzag * static_cast<float>(halfH)
                                : static_cast<float>(t + 2 * halfH - halfH / 2) - kZigzag * static_cast<float>(halfH);
            f.y += static_cast<float>(bk.count_pixel_for_frames_offset);
            const float s = static_cast<float>(cell) * bk.size_of_frames_in_percent;
            const float iw = static_cast<float>(f.GetWidth()), ih = static_cast<float>(f.GetHeight());
            if (f.GetWidth() > f.GetHeight())
                f.SetSize(static_cast<int>(s), static_cast<int>(ih * s / iw));
            else
                f.SetSize(static_cast<int>(iw * s / ih), static_cast<int>(s));
            f.SetAnchor(0);
        }
        next->SetPos(static_cast<int>(static_cast<float>(r) * kNextX), static_cast<int>(static_cast<float>(b) * kButtonsY));
        prev->SetPos(static_cast<int>(static_cast<float>(r) * kPrevX), static_cast<int>(static_cast<float>(b) * kButtonsY));
        prev->SetEnabled(false);
        next->SetEnabled(pictures.size() > kPictures);
        counterX = static_cast<int>(static_cast<float>(r) * kCounterX);
        counterY = b - kCounterUp;
    }

    // One frame of input with the mouse on a menu button, long enough for its hint.
    void Hover(int button) {
        VEL::INPUT& in = VEL::GetGame().input;
        in.x = static_cast<int>(buttons[button]->x);
        in.y = static_cast<int>(buttons[button]->y);
        in.left = 0;
        for (int frame = 0; frame < 2; ++frame)
            for (auto& b : buttons) b->Update(0, kFrameTime);
    }

    void Draw(unsigned layers) const {
        VEL::GRAFIX* g = VELNAME;
        if (layers & kBackground) background->Draw(0);
        if (layers & kCorners) {
            g->SetFiltering(true);
            leftCorner->Draw(0);
            rightCorner->Draw(0);
            g->SetFiltering(false);
        }
        if (layers & kBorder) DrawBorder();
        if (layers & kMenuPanel) menuPanel->Draw(0);
        if (layers & kTopPanel) {
            topPanel->Draw(0);
            VEL::FONT& big = *art.bigFont;
            big.align = VEL::FONT::kAlignCentre;
            big.SetColor(GAME::tuning.font_main_color);
            big.Print(W / 2, WelcomeY(), GAME::strings.main_header, kPlayerName);
        }
        if (layers & kPlate) {
            plate->Draw(0);
            VEL::FONT& f = *art.mainFont;
            f.align = VEL::FONT::kAlignLeftCentre;
            f.SetColor(GAME::tuning.font_main_color);
            f.Print(static_cast<int>(plate->x) - kCaptionDX, static_cast<int>(plate->y) + kCaptionDY, GAME::strings.change_player);
        }
        if (layers & kBook) {
            leftPage->Draw(0);
            rightPage->Draw(0);
        }
        if (layers & kThumbs) DrawPage();
        if (layers & kTabs) {
            for (const auto& t : tabs) t->Draw(0);
            VEL::FONT& f = *art.mainFont;
            for (std::size_t i = 0; i + 1 < tabs.size(); ++i) {
                f.align = VEL::FONT::kAlignCentre;
                f.Print(static_cast<int>(tabs[i]->x), static_cast<int>(tabs[i]->y) - kTabCaptionUp, GAME::strings.book_category[i]);
            }
            f.align = VEL::FONT::kAlignCentre;
            f.Print(static_cast<int>(tabs.back()->x), static_cast<int>(tabs.back()->y) - kTabCaptionUp, GAME::strings.book_category_save);
            f.SetColor(GAME::tuning.font_main_color);
        }
        if (layers & kButtons)
            for (const auto& b : buttons) b->Draw(0);
        if (layers & kHints)
            for (const auto& b : buttons) b->DrawHint();
    }

    int WelcomeY() const {
        const int given = static_cast<int>(kWelcomeLine * static_cast<float>(topPanel->GetHeight()) + kWelcomePad);
        return static_cast<int>(kWelcomeShrink * static_cast<float>(given));
    }

    const SHARED_ART& art;
    const int W, H;
    int left = 0, top = 0, right = 0, bottom = 0, spine = 0;
    int counterX = 0, counterY = 0;
    std::unique_ptr<JSPRITE> background, border, leftCorner, rightCorner, menuPanel, plate;
    std::unique_ptr<JBUTTON> topPanel;
    std::unique_ptr<BUTTONACT> buttons[kRow];
    std::unique_ptr<JBUTTONMAP4> next, prev;
    std::vector<std::unique_ptr<BUTTONACT>> tabs;
    std::unique_ptr<GAME::JTILE_MAP_9> leftPage, rightPage;
    std::vector<std::unique_ptr<FRAME>> pictures;
    std::size_t selected = 1;  // the book starts on the second picture

private:
    // Left, bottom, right and top strips: the left half of the image, turned for the bottom and top.
    void DrawBorder() const {
        const float quarter = -std::numbers::pi_v<float> / 2;
        border->SetAnchor(1);
        border->DrawRotatedAt(0, 0, 0);
        border->DrawRotatedAt(0, static_cast<float>(H), quarter);
        border->SetAnchor(2);
        border->DrawRotatedAt(static_cast<float>(W), 0, 0);
        border->DrawRotatedAt(0, 0, quarter);
    }

    void DrawPage() const {
        VEL::GRAFIX* g = VELNAME;
        const int m = GAME::tuning.book.count_pixel_for_frame;
        g->SetFiltering(true);
        for (std::size_t i = 0; i < std::min<std::size_t>(kPictures, pictures.size()); ++i) {
            const FRAME& f = *pictures[i];
            const int mw = static_cast<int>(f.QuadWidth()) + m, mh = static_cast<int>(f.QuadHeight()) + m;
            if (i == selected) {
                art.shadow->SetSize(mw, mh);
                art.shadow->SetAnchor(0);
                art.shadow->SetPos(static_cast<int>(f.x) + kShadowOffset, static_cast<int>(f.y) + kShadowOffset);
                art.shadow->angle = f.angle;
                art.shadow->Draw(0);
            }
            art.white->SetSize(mw, mh);
            art.white->SetScale(1.0f, 1.0f);
            art.white->SetAnchor(0);
            art.white->SetPos(static_cast<int>(f.x), static_cast<int>(f.y));
            art.white->angle = f.angle;
            art.white->Draw(0);
            pictures[i]->Draw(0);
            f.label->Draw(f);
        }
        next->Draw(0);
        prev->Draw(0);
        if (pictures.size() > kPictures) {
            const int pages = static_cast<int>((pictures.size() + kPictures - 1) / kPictures);
            art.mainFont->Print(counterX, counterY, "%i/%i", 1, pages);
        }
        g->SetFiltering(false);
        art.shadow->angle = 0.0f;
        art.white->angle = 0.0f;
    }
};

class GlLayout : public ::testing::TestWithParam<SCREEN> {
protected:
    VEL::GRAFIX* g = VELNAME;
    fs::path oldDir = fs::current_path();
    GAME::RESOURCES savedRes = GAME::resources;
    GAME::TUNING savedTuning = GAME::tuning;
    GAME::STRINGS savedStrings = GAME::strings;
    OWN_WINDOW own;
    std::unique_ptr<SHARED_ART> art;
    int W = 0, H = 0;
    std::vector<std::uint32_t> pixels;
    int pw = 0, ph = 0;

    void SetUp() override {
        const fs::path game = MOZAIKA_GAME_DIR;
        for (const char* need : {"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book",
                                 "DATA/gui", "DATA/fonts", "DATA/pre", "DATA/trofei"})
            if (!fs::exists(game / need)) GTEST_SKIP() << "no packs in " << game << " (" << need << ")";
        W = GetParam().w;
        H = GetParam().h;
        if (W == kEngineTestW && H == kEngineTestH)
            ASSERT_TRUE(OpenEngineRenderer(W, H)) << "no GL 3.3 device under the offscreen driver";
        else
            ASSERT_TRUE(own.Open(W, H)) << "no " << W << " x " << H << " window under the offscreen driver";
        fs::current_path(game);
        testing::internal::CaptureStdout();
        GAME::LoadGameData();
        art = std::make_unique<SHARED_ART>();
        testing::internal::GetCapturedStdout();
        g->SetClearColor(0xFF000000);
        VEL::GetGame().input.Clear();
        VEL::GetGame().timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        art.reset();
        VEL::FILE_SYS::ClearCurrentPack();
        own.Restore();
        std::error_code ec;
        fs::current_path(oldDir, ec);
        GAME::resources = savedRes;
        GAME::tuning = savedTuning;
        GAME::strings = savedStrings;
        VEL::GetGame().input.Clear();
    }

    std::string Name(const std::string& what) const { return what + "_" + GetParam().tag + ".png"; }

    // Draws over the copied scene as the overlay does, reads the frame back and, when named, saves it.
    std::vector<std::uint32_t> Shot(const std::function<void()>& draw, const std::string& png = "") {
        std::vector<std::uint32_t> out;
        EXPECT_EQ(g->BeginFrame(), 0);
        g->EndOffscreen();
        EXPECT_EQ(g->BeginBackbuffer(), 0);
        draw();
        EXPECT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, out, pw, ph));
        if (!png.empty()) {
            const std::string dir = MOZAIKA_ARTIFACT_DIR;
            fs::create_directories(dir);
            EXPECT_TRUE(g->SaveScreenshot(dir + "/" + png));
        }
        g->EndFrame();
        EXPECT_EQ(pw, W);
        EXPECT_EQ(ph, H);
        return out;
    }
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const {
        return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)];
    }
    bool Differs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y) const {
        return !ColorNear(At(a, x, y), At(b, x, y), kPixelTolerance);
    }
    // Some pixel of the (2r+1)-square around (x, y) differs between the two frames.
    bool DiffersNear(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (Differs(a, b, x + dx, y + dy)) return true;
        return false;
    }
    // First row from y0 down where some pixel of columns x0..x1 differs; -1 when none does.
    int FirstChangedRow(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x0, int x1, int y0) const {
        for (int y = y0; y < H; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Differs(a, b, x, y)) return y;
        return -1;
    }
};

TEST_P(GlLayout, MainMenuFollowsTheLayoutTable) {
    MENU_SCENE menu(*art, W, H);
    menu.Hover(MENU_SCENE::kPlay);
    ASSERT_TRUE(menu.buttons[MENU_SCENE::kPlay]->hintVisible);
    ASSERT_GE(menu.pictures.size(), static_cast<std::size_t>(kPictures)) << "the first category fills a page";

    const unsigned all = MENU_SCENE::kAll, calm = all & ~MENU_SCENE::kHints;
    Shot([&] { menu.Draw(all); }, Name("layout_menu"));
    const auto withRow = Shot([&] { menu.Draw(calm); });
    const auto noRow = Shot([&] { menu.Draw(calm & ~(MENU_SCENE::kMenuPanel | MENU_SCENE::kButtons)); });
    const auto noButtons = Shot([&] { menu.Draw(calm & ~MENU_SCENE::kButtons); });
    const auto noBook = Shot([&] { menu.Draw(calm & ~(MENU_SCENE::kBook | MENU_SCENE::kThumbs | MENU_SCENE::kTabs)); });

    // The menu panel's top edge lies on H - 96: nothing of the row above it, the panel right there.
    const int panelTop = H - menu.menuPanel->GetHeight();
    const int halfPanel = menu.menuPanel->GetWidth() / 2;
    constexpr int kFeather = 3;  // the panel's top rows fade in over a few pixels
    const int firstRow = FirstChangedRow(withRow, noRow, W / 2 - halfPanel, W / 2 + halfPanel - 1, 0);
    EXPECT_GE(firstRow, panelTop);
    EXPECT_LE(firstRow, panelTop + kFeather);

    // Every button shows art at its centre, and the outer ones lie wholly on the screen.
    for (const auto& b : menu.buttons) {
        const int bx = static_cast<int>(b->x), by = static_cast<int>(b->y);
        EXPECT_TRUE(DiffersNear(withRow, noButtons, bx, by, 2)) << "button at x " << bx;
        EXPECT_GE(bx - b->hitW / 2, 0);
        EXPECT_LE(bx + b->hitW / 2, W);
        EXPECT_LE(by + b->hitH / 2, H);
    }
    const int rowLeft = static_cast<int>(menu.buttons[0]->x) - menu.buttons[0]->hitW / 2;
    const int rowRight = static_cast<int>(menu.buttons[MENU_SCENE::kExit]->x) + menu.buttons[MENU_SCENE::kExit]->hitW / 2;
    for (int y = static_cast<int>(menu.buttons[0]->y) - 8; y <= static_cast<int>(menu.buttons[0]->y) + 8; ++y) {
        EXPECT_FALSE(Differs(withRow, noButtons, rowLeft - 1, y)) << "art left of the trophies frame, y " << y;
        EXPECT_FALSE(Differs(withRow, noButtons, rowRight + 1, y)) << "art right of the exit frame, y " << y;
    }

    // The pages span the table's rectangles, their outer columns inside, the columns beyond untouched.
    struct PAGE_EXPECT {
        int w, left0, right0, left1, right1, top, height;
    };
    const PAGE_EXPECT want = W == kSmall.w ? PAGE_EXPECT{kSmall.w, 103, 545, 478, 920, 115, 537}
                                          : PAGE_EXPECT{kBig.w, 192, 992, 927, 1727, 162, 756};
    EXPECT_EQ(menu.leftPage->Left(), want.left0);
    EXPECT_EQ(menu.leftPage->Left() + menu.leftPage->Width(), want.right0);
    EXPECT_EQ(menu.rightPage->Left(), want.left1);
    EXPECT_EQ(menu.rightPage->Left() + menu.rightPage->Width(), want.right1);
    EXPECT_EQ(menu.rightPage->Top(), want.top);
    EXPECT_EQ(menu.rightPage->Height(), want.height);
    const int midY = H / 2;
    EXPECT_TRUE(Differs(withRow, noBook, want.right1 - 4, midY));  // the cover inside its 2 px shadow
    EXPECT_FALSE(Differs(withRow, noBook, want.right1 + 1, midY));
    EXPECT_TRUE(Differs(withRow, noBook, W / 2, want.top + 2));     // spine top
    EXPECT_FALSE(Differs(withRow, noBook, W / 2, want.top - 1));

    // The thumbnails of the first page sit at the table's centres, with the long side 0.6 of a cell.
    const int tx[4] = {W == kSmall.w ? 270 : 468, W == kSmall.w ? 408 : 749, W == kSmall.w ? 614 : 1170,
                       W == kSmall.w ? 752 : 1451};
    const int ty[2] = {W == kSmall.w ? 272 : 385, W == kSmall.w ? 454 : 655};
    for (int i = 0; i < kPictures; ++i) {
        const FRAME& f = *menu.pictures[static_cast<std::size_t>(i)];
        EXPECT_NEAR(f.x, tx[i % kColumns], 1.0f) << "picture " << i;
        EXPECT_NEAR(f.y, ty[i / kColumns], 1.0f) << "picture " << i;
        EXPECT_NEAR(std::max(f.QuadWidth(), f.QuadHeight()), W == kSmall.w ? 103.0f : 210.0f, 1.0f);
        EXPECT_TRUE(Differs(withRow, noBook, static_cast<int>(f.x), static_cast<int>(f.y)));
    }

    // Sizes that decide readability, for the art review.
    const std::string welcome = VEL::FONT::Format(GAME::strings.main_header, kPlayerName);
    std::printf("layout %s: welcome line %d px wide in a %d px panel; tab captions up to %d px on %d px tabs\n",
                GetParam().tag, art->bigFont->TextWidth(welcome), menu.topPanel->GetWidth(),
                art->mainFont->TextWidth(GAME::strings.book_category_save), menu.tabs[0]->hitW);
}

TEST_P(GlLayout, QuestionsOverTheDimmedMenu) {
    MENU_SCENE menu(*art, W, H);
    const auto plain = Shot([&] { menu.Draw(MENU_SCENE::kAll); });
    std::unique_ptr<PUZZLE_QUEST> quit, save;
    {
        VEL::PACK_SELECTION pack(GAME::resources.packs.gui_pack, GAME::tuning.pack_password);
        quit = std::make_unique<PUZZLE_QUIT_QUEST>();
        save = std::make_unique<PUZZLE_SAVE_QUEST>();
    }
    for (PUZZLE_QUEST* q : {quit.get(), save.get()}) {
        const bool isQuit = q == quit.get();
        const auto shot = Shot(
            [&] {
                menu.Draw(MENU_SCENE::kAll);
                q->Draw(0);
            },
            Name(isQuit ? "layout_quit_question" : "layout_save_question"));
        // Centred window, icon a quarter of its width left of the centre, OK and Cancel meeting at x
        // with a quarter hanging below the window.
        EXPECT_EQ(static_cast<int>(q->x), W / 2);
        EXPECT_EQ(static_cast<int>(q->y), H / 2);
        EXPECT_EQ(static_cast<int>(q->icon->x), W / 2 - q->GetWidth() / 4);
        EXPECT_EQ(static_cast<int>(q->ok->x) + q->ok->hitW / 2, W / 2);
        EXPECT_EQ(static_cast<int>(q->cancel->x) - q->cancel->hitW / 2, W / 2);
        EXPECT_EQ(static_cast<int>(q->ok->y + static_cast<float>(q->ok->hitH) / 2),
                  H / 2 + q->GetHeight() / 2 + static_cast<int>(kButtonOverhang * static_cast<float>(q->ok->hitH)));
        // The dimming darkens the menu around the window; the window, icon and buttons are drawn.
        const std::uint32_t before = At(plain, W / 10, H / 2), after = At(shot, W / 10, H / 2);
        EXPECT_LT(after & 0xFF, (before & 0xFF) + 1u);
        EXPECT_LT((after >> 8) & 0xFF, ((before >> 8) & 0xFF) + 1u);
        EXPECT_FALSE(ColorNear(after, before, 2)) << "no dimming";
        EXPECT_TRUE(Differs(shot, plain, W / 2 - q->GetWidth() / 2 + kWindowRim, H / 2));  // the window's rim
        EXPECT_TRUE(Differs(shot, plain, static_cast<int>(q->icon->x), static_cast<int>(q->icon->y)));
        EXPECT_TRUE(DiffersNear(shot, plain, static_cast<int>(q->ok->x), static_cast<int>(q->ok->y), 2));
        std::printf("layout %s: question \"%s\" %d px wide from x %d, window right edge %d\n", GetParam().tag,
                    q->question.c_str(), art->bigFont->TextWidth(q->question),
                    static_cast<int>(q->icon->x) + q->icon->GetWidth() / 2, W / 2 + q->GetWidth() / 2);
    }
}

// The game's win dialog over the play table; with trophy icons the tablet moves up.
class WIN_DIALOG {
public:
    WIN_DIALOG(int w, int h, int trophies) : W(w), H(h) {
        const auto& r = GAME::resources;
        const std::string& pw = GAME::tuning.pack_password;
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, pw);
            background = std::make_unique<JSPRITE>(r.main_screen.linoleum.c_str(), 0);
        }
        GAME::GAME_RESULT result;
        result.pieces = kWinPieces;
        result.score = kWinScore;
        result.minutes = kWinMinutes;
        result.seconds = kWinSeconds;
        result.rotation = 1;
        for (int i = 0; i < trophies; ++i) result.trophies[i] = 1;
        {
            VEL::PACK_SELECTION pack(r.packs.gui_pack, pw);
            table = std::make_unique<JSPRITE>(r.choice_color_back.c_str(), 0);
            testing::internal::CaptureStdout();
            dialog = std::make_unique<GAME::JDIALOGWIN>(r.gui.window.c_str(), "", widgetShared.mainFont, result, 25, 10, 10, 50);
            testing::internal::GetCapturedStdout();
        }
        background->SetSize(W, H);
        background->SetAnchor(0);
        background->FitUVToSize();
        background->SetPos(W / 2, H / 2);
        table->SetSize(W - kTableMargin, H - kTableMargin);
        table->SetAnchor(0);
        table->FitUVToSize();
        table->SetPos(W / 2, H / 2);
        table->SetColor(kTableTint);
    }

    void Draw() const {
        background->Draw(0);
        table->Draw(0);
        dialog->Draw(0);
    }

    const int W, H;
    std::unique_ptr<JSPRITE> background, table;
    std::unique_ptr<GAME::JDIALOGWIN> dialog;
};

TEST_P(GlLayout, WinDialogTabletSitsInTheStandardWindow) {
    constexpr int kAllTrophies = 7;
    for (int trophies : {0, kAllTrophies}) {
        WIN_DIALOG scene(W, H, trophies);
        const GAME::JDIALOGWIN& dialog = *scene.dialog;
        const auto shot = Shot([&] { scene.Draw(); }, Name(trophies ? "layout_win_trophies" : "layout_win"));
        const int wh = dialog.GetHeight(), ww = dialog.GetWidth();
        const int tabletTop = static_cast<int>(dialog.tablet->y);
        EXPECT_EQ(tabletTop, static_cast<int>(static_cast<float>(H / 2) - static_cast<float>(wh) / (trophies ? 3.0f : 4.0f)));
        // The tablet lies inside the window, and OK below it and a quarter below the window's edge.
        EXPECT_GE(tabletTop, H / 2 - wh / 2);
        EXPECT_LE(tabletTop + dialog.tablet->GetHeight(), H / 2 + wh / 2);
        EXPECT_LE(dialog.tablet->GetWidth(), ww);
        EXPECT_GT(static_cast<int>(dialog.okButton->y) - dialog.okButton->hitH / 2, tabletTop + dialog.tablet->GetHeight());
        for (const auto& i : dialog.icons) {
            EXPECT_LE(i->GetWidth(), 95) << "icons stand 95 px apart on their row";
            EXPECT_LT(static_cast<int>(i->y) + i->GetHeight() / 2, static_cast<int>(dialog.okButton->y) - dialog.okButton->hitH / 2)
                << "icon over OK";
        }
        const int tx = static_cast<int>(dialog.tablet->x);
        EXPECT_FALSE(ColorNear(At(shot, tx, tabletTop + dialog.tablet->GetHeight() / 2), At(shot, tx, H / 2 - wh / 2 - 5), kPixelTolerance))
            << "the tablet is not drawn over the shaded table";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GlLayout, ::testing::Values(kSmall, kBig),
                         [](const auto& p) { return std::string("Screen") + p.param.tag; });

}  // namespace
