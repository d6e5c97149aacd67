/*
 * Shows a player's finished puzzles as rows in a window, three at a time. OpenScoreBoard builds
 * the board, reads the score file and passes each record to AddItem, which gets the picture from
 * Thumbnail and extends the slider. Draw paints the window and then the rows from firstRow on.
 * Textures live in the thumbnails map and rows only point to them, so rows have to go before the
 * textures do.
 */
#include "GAME/players/SCORE_BOARD.h"

#include "GAME/players/SCORE_FILE.h"
#include "GAME/records/OWN_PICTURE_NAMES.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

// Parts are placed in order of dependence: the medal from the window's centre and height, then the
// slider from the medal's y. With a window 500 high the medal sits 0.3 * 500 = 150 above the
// centre.
SCORE_BOARD::SCORE_BOARD(VEL::FONT* rowFont) : BOARD_WINDOW(rowFont) {
    const RESOURCES& r = resources;
    VEL::PACK_SELECTION pack(r.packs.gui_pack, tuning.pack_password);
    const VEL::ST_GAME& game = VEL::GetGame();
    const int cx = game.GetWidth() / 2, cy = game.GetHeight() / 2;
    SetPos(cx, cy);
    const float H = static_cast<float>(GetHeight());
    back = std::make_unique<JST::JSPRITE>(r.window_scores.c_str(), 0);
    back->SetPos(static_cast<int>(x + kBackRight), static_cast<int>(y - kBackUp * H));
    slider =
        std::make_unique<JST::JVSLIDER_E>(r.gui.slider.c_str(), r.gui.slider_minus.c_str(), r.gui.slider_plus.c_str());
    slider->SetLength(kSliderLength);
    slider->SetPos(x + kSliderRight, back->y + kSliderDown);
    slider->SetMax(0);  // hidden until there is more than a screenful
    ok = std::make_unique<JST::JBUTTONMAP4>(r.gui.ok_button.c_str());
    ok->SetPos(cx, static_cast<int>(static_cast<float>(cy) + H / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang));
}

SCORE_BOARD::~SCORE_BOARD() {
    items.clear();  // the rows only borrow the thumbnails
    // Rows with the same picture share one map entry, so each texture is freed once; null entries
    // stand for pictures that could not be had.
    for (auto& [face, texture] : thumbnails)
        if (texture) renderer->TextureFree(texture);
    thumbnails.clear();
}

VEL::VELTEX SCORE_BOARD::Thumbnail(const std::string& face) {
    // A null result is kept as well, so a missing picture is not looked for again by later rows.
    if (const auto it = thumbnails.find(face); it != thumbnails.end()) return it->second;
    VEL::VELTEX t = nullptr;
    if (!face.empty()) {
        const std::string& pack = resources.packs.pre_pack;
        const std::string own = OwnPicturePath(face);  // a player's own picture's thumbnail is a plain file
        t = !own.empty()    ? renderer->LoadTexture(own)
            : pack.empty() ? renderer->LoadTexture(face)
                           : renderer->LoadTextureFromPack(pack, face, tuning.pack_password);
        if (t == renderer->GetDefaultTexture()) t = nullptr;  // the stand-in is the renderer's, never ours to free
    }
    thumbnails.emplace(face, t);
    return t;
}

void SCORE_BOARD::AddItem(const GAME_RESULT& record, const std::string& face) {
    // The row number is taken before the push, so the first row is 1 and numbering follows the
    // order of adding.
    auto item = std::make_unique<ITEM_SCORE>(Thumbnail(face), record, font, ItemCount() + 1);
    item->x = x;
    item->y = y;
    items.push_back(std::move(item));
    // Five rows with three visible leave a maximum of 2; up to three rows it is zero or less.
    slider->SetMax(ItemCount() - kRows);
}

// With the medal at y 200 the three rows are centred at 280, 420 and 560.
int SCORE_BOARD::RowY(int k) const {
    return static_cast<int>(static_cast<float>(k * kRowStep) + back->y + static_cast<float>(kFirstRowDown));
}

int SCORE_BOARD::Update(int, float) { return UpdateWindow(ItemCount(), kRows); }

int SCORE_BOARD::Draw(int) {
    DrawWindow(strings.score_board_header, kTitleUp);
    const int end = std::min(ItemCount(), firstRow + kRows);
    // RowY takes the place on screen, not the index: with firstRow 2 and five items, items 2, 3
    // and 4 go to places 0, 1 and 2.
    for (int j = firstRow; j < end; ++j) items[static_cast<std::size_t>(j)]->Draw(RowY(j - firstRow));
    return 1;
}

std::unique_ptr<SCORE_BOARD> OpenScoreBoard(VEL::FONT* font, const std::string& playerDir) {
    std::unique_ptr<SCORE_BOARD> board;
    {
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        board = std::make_unique<SCORE_BOARD>(font);
    }
    const std::string path = ScoreFilePath(playerDir);
    const SCORE_FILE_READ file = ReadScoreFile(path);
    if (file.state == SCORE_FILE_STATE::Damaged)
        VEL::Log("Progress file " + path + " is damaged (" + file.problem + "): showing the " +
                 std::to_string(file.entries.size()) + " records read");
    // A missing file simply gives an empty board, and a damaged one still shows the records read
    // before the damage.
    for (const SCORE_ENTRY& e : file.entries) board->AddItem(e.result, e.face);
    return board;
}

}  // namespace GAME
