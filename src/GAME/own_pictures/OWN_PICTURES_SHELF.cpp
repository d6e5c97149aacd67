/*
 * Takes files dropped on the game through import to a frame in the book or a message on screen.
 * Update hands dropped files to the importer, collects what its worker has finished, passes added
 * pictures to the category and queues a message for the others. One message is shown at a time,
 * and while it is open or the importer is busy Update answers kHolds. Once both have ended, kAdded
 * follows a single time if a picture was added. Update has to keep running, since the importer
 * stays busy until its results are taken.
 */
#include "GAME/own_pictures/OWN_PICTURES_SHELF.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/own_pictures/OWN_PICTURES_CATEGORY.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace GAME {

namespace {

constexpr float kButtonOverhang = 0.25f;  // share of the OK button's height below the window's edge
constexpr int kPlatePad = 24;             // pixels around the progress plate's text
constexpr int kMegapixel = 1000000;       // pixels in a megapixel
constexpr unsigned char kUtf8TailMask = 0xC0, kUtf8Tail = 0x80;  // a UTF-8 continuation byte
const char* const kEllipsis = "…";

// A blank line inside the text stays as an empty string and takes up a row; a line break at the
// very end adds none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each line centred on cx, the block centred on cy, in the main font's current colour.
void PrintLines(VEL::FONT& f, int cx, int cy, const std::vector<std::string>& lines) {
    const int lineH = f.TextHeight("");
    // The centre of the first line: three lines of height 20 give cy - 30 + 10 = cy - 20, then cy
    // and cy + 20.
    const int top = cy - lineH * static_cast<int>(lines.size()) / 2 + lineH / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        f.align = VEL::FONT::kAlignCentre;
        f.PrintText(cx, top + static_cast<int>(i) * lineH, lines[i]);
    }
}

// The file's own name (a folder's when the path ends in a slash), at most kShownNameChars characters.
std::string ShownName(const std::string& source) {
    const std::string name = own_pictures::PictureName(source);
    int chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a character's first byte counts, so the cut at i falls between characters: é is the
        // bytes C3 A9, and A9 & C0 = 80 is skipped.
        if ((static_cast<unsigned char>(name[i]) & kUtf8TailMask) == kUtf8Tail) continue;
        // The 41st character ends the name, which then shows its first 40 and the ellipsis.
        if (++chars > OWN_PICTURES_SHELF::kShownNameChars) return name.substr(0, i) + kEllipsis;
    }
    return name;
}

}  // namespace

OWN_MESSAGE::OWN_MESSAGE(std::string t, bool question)
    : JST::JSPRITE(resources.gui.window_mini.c_str(), 0), ok(std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str())), text(std::move(t)) {
    const VEL::ST_GAME& game = JGAMENAME;
    x = static_cast<float>(game.GetWidth() / 2);
    y = static_cast<float>(game.GetHeight() / 2);
    ok->x = x;
    // A button 40 high has its centre 10 above the window's lower edge, which leaves 10 of it
    // hanging below.
    ok->y = y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kButtonOverhang;
    if (question) {
        // The two buttons meet at x, as the yes/no questions' do: a four-frame quad is four frames wide.
        cancel = std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str());
        // An eighth of the quad is half a frame: a quad 400 wide has frames of 100, so OK moves 50
        // left and Cancel 50 right.
        ok->x = x - ok->QuadWidth() / 8;
        cancel->x = x + cancel->QuadWidth() / 8;
        cancel->y = ok->y;
    }
    VEL::Log("Message: " + text);
}

// Defined here, where JBUTTONMAP4 is a complete type, as unique_ptr needs to delete it.
OWN_MESSAGE::~OWN_MESSAGE() = default;

int OWN_MESSAGE::Update(int, float) {
    const VEL::INPUT& in = JGAMENAME.input;
    const bool escape = in.GetKey(VEL::VK::Escape) == 1;
    // Escape closes a plain message but declines a question, so it counts here only without a
    // Cancel button. OK and Enter are checked first and win over Escape in the same frame.
    if (ok->Tick() == 1 || in.GetKey(VEL::VK::Enter) == 1 || (escape && cancel == nullptr)) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        return kClosed;
    }
    if (cancel != nullptr && (cancel->Tick() != 0 || escape)) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        return kDeclined;
    }
    return kWaiting;
}

int OWN_MESSAGE::Draw(int) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    if (VEL::FONT* f = JST::widgetShared.mainFont) {
        f->SetColor(tuning.font_main_color);
        PrintLines(*f, static_cast<int>(x), static_cast<int>(y) - ok->GetHeight() / 2, Lines(text));
    }
    ok->Draw(0);
    if (cancel) cancel->Draw(0);
    return 1;
}

// An empty data folder gives the store an empty path; joining the parts would name a folder at the
// root.
OWN_PICTURES_SHELF::OWN_PICTURES_SHELF(const std::string& dataFolder)
    : store(dataFolder.empty() ? std::string() : dataFolder + "/" + profile_names::kOwnPicturesFolder), importer(store) {
    SetOwnPicturesFolder(store.Folder());
    category = std::make_unique<OWN_PICTURES_CATEGORY>(store);
}

OWN_PICTURES_SHELF::~OWN_PICTURES_SHELF() = default;

int OWN_PICTURES_SHELF::Update(bool bookShown) {
    const std::vector<std::string> dropped = JGAMENAME.GetInput()->TakeDropped();
    if (!dropped.empty()) {
        if (bookShown) {
            importer.Add(dropped);
        } else {
            for (const std::string& d : dropped) VEL::Log("Dropped outside the book, not added: " + own_pictures::PictureName(d));
        }
    }
    for (const OWN_IMPORT_RESULT& r : importer.TakeResults()) {
        if (r.status == OWN_IMPORT::Added) {
            category->Add(r.picture);
            added = true;
        } else {
            ShowMessage(MessageFor(r));
        }
    }
    if (category->TakeRemoveFailure()) ShowMessage(strings.own_pictures_remove_failed);
    if (!message && !waiting.empty()) {
        const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        message = std::make_unique<OWN_MESSAGE>(waiting.front());
        waiting.pop_front();
    }
    if (message) {
        // The shelf makes its messages without a Cancel button, so kClosed is the only answer that
        // ends them.
        if (message->Tick() == OWN_MESSAGE::kClosed) {
            message.reset();
            JGAMENAME.GetInput()->ResetButtons();  // the click that closed it does not reach the book
        }
        return kHolds;
    }
    // Busy also counts results the worker stored after TakeResults above, so kAdded cannot come
    // before they are handled.
    if (importer.Busy()) return kHolds;
    // Reads and clears the flag, so a batch is announced once, after its last message is closed.
    if (std::exchange(added, false)) return kAdded;
    return kFree;
}

void OWN_PICTURES_SHELF::Draw() const {
    VEL::FONT* f = JST::widgetShared.mainFont;
    if (importer.Busy() && f != nullptr) {
        const int total = importer.BatchTotal();
        // With 3 files and none finished this shows 1; with all 3 finished, min(4, 3) holds it at
        // 3 until the results are taken.
        const int shown = std::min(importer.BatchDone() + 1, total);  // the file in work
        const std::string text = VEL::FONT::Format(strings.own_pictures_progress, shown, total);
        const VEL::ST_GAME& game = JGAMENAME;
        const int cx = game.GetWidth() / 2, cy = game.GetHeight() / 2;
        JST::widgetShared.DrawDimming();
        if (JST::JSPRITE* plate = JST::widgetShared.whitePlate) {
            plate->SetSize(f->TextWidth(text) + 2 * kPlatePad, f->TextHeight(text) + 2 * kPlatePad);
            plate->SetScale(1.0f, 1.0f);
            plate->SetAnchor(JST::kAnchorCentre);
            plate->angle = 0.0f;
            plate->SetPos(cx, cy);
            plate->DrawSliced(JST::WIDGET_SHARED::kWhitePlateEdge);
        }
        f->SetColor(tuning.font_main_color);
        PrintLines(*f, cx, cy, {text});
    }
    if (message) message->Draw(0);
}

void OWN_PICTURES_SHELF::ShowMessage(const std::string& text) { waiting.push_back(text); }

std::string OWN_PICTURES_SHELF::MessageFor(const OWN_IMPORT_RESULT& r) {
    const std::string name = ShownName(r.source);
    switch (r.status) {
    case OWN_IMPORT::NotAPicture: return VEL::FONT::Format(strings.own_pictures_not_picture, name);
    case OWN_IMPORT::Damaged: return VEL::FONT::Format(strings.own_pictures_damaged, name);
    case OWN_IMPORT::TooSmall: return VEL::FONT::Format(strings.own_pictures_too_small, name);
    case OWN_IMPORT::TooLarge:
        // The pixel limit is given in whole megapixels, rounded down: 50,500,000 pixels would read
        // as 50.
        return VEL::FONT::Format(strings.own_pictures_too_large, name, static_cast<int>(own_pictures::kMaxSide),
                                 static_cast<int>(own_pictures::kMaxPixels / kMegapixel));
    case OWN_IMPORT::Unreadable: return VEL::FONT::Format(strings.own_pictures_unreadable, name);
    case OWN_IMPORT::Folder: return VEL::FONT::Format(strings.own_pictures_folder, name);
    case OWN_IMPORT::DiskFull: return VEL::FONT::Format(strings.own_pictures_disk_full, name);
    case OWN_IMPORT::WriteFailed: return VEL::FONT::Format(strings.own_pictures_write_failed, name);
    case OWN_IMPORT::Added: break;
    }
    return {};
}

}  // namespace GAME
