/*
 * Shows the players' scores in a window of row slots and fills it from the profile's records.
 * OpenLeaderBoard makes the window and passes players to AddEntry, which keeps entries sorted, so
 * an entry's index is its rank less one. Update hands the entry count to the base window; Draw
 * writes the rows from firstRow on, which this code only reads. The banner, the row slots and the
 * slider are placed one from another, so the constructor's order of steps matters.
 */
#include "GAME/players/LIDER_BOARD.h"

#include "GAME/players/PROFILE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <algorithm>

namespace GAME {

LIDER_BOARD::LIDER_BOARD(VEL::FONT* rowFont) : BOARD_WINDOW(rowFont) {
    VEL::Log("LIDER_BARD::LIDER_BARD() ");
    const RESOURCES& r = resources;
    VEL::PACK_SELECTION pack(r.packs.gui_pack, tuning.pack_password);
    const VEL::ST_GAME& game = VEL::GetGame();
    const int cx = game.GetWidth() / 2, cy = game.GetHeight() / 2;
    SetPos(cx, cy);
    const float H = static_cast<float>(GetHeight());
    back = std::make_unique<JST::JSPRITE>(r.window_liders.back.c_str(), 0);
    back->SetPos(static_cast<int>(x) + kBackRight, static_cast<int>(y - kBackUp * H));
    table = std::make_unique<JST::JSPRITE>(r.window_liders.table.c_str(), 0);
    table->SetPos(static_cast<int>(x), static_cast<int>(back->y) + kTableDown);
    slider =
        std::make_unique<JST::JVSLIDER_E>(r.gui.slider.c_str(), r.gui.slider_minus.c_str(), r.gui.slider_plus.c_str());
    slider->SetLength(static_cast<float>(kRows * table->GetHeight()));
    // A slot 360 wide puts the slider 360 / 1.8 = 200 right of the window's centre.
    slider->SetPos(x + static_cast<float>(table->GetWidth()) / kSliderRight, back->y + kSliderDown);
    slider->SetMax(0);  // hidden until there is more than a screenful
    highlight = std::make_unique<JST::JSPRITE>(r.window_liders.under_table.c_str(), 0);
    ok = std::make_unique<JST::JBUTTONMAP4>(r.gui.ok_button.c_str());
    ok->SetPos(cx, static_cast<int>(static_cast<float>(cy) + H / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang));
    VEL::Log("LIDER_BARD::LIDER_BARD() OK");
}

LIDER_BOARD::~LIDER_BOARD() = default;

void LIDER_BOARD::AddEntry(const std::string& name, int score) {
    entries.push_back({name, score});
    // Seven entries give 2: with the first row at index 2 the slots hold indexes 2 to 6, the end
    // of the list.
    slider->SetMax(static_cast<int>(entries.size()) - kRows);
    // The comparison must stay strict: with >= two equal scores would each come before the other,
    // which std::stable_sort does not allow.
    std::stable_sort(entries.begin(), entries.end(), [](const ENTRY& a, const ENTRY& b) { return a.score > b.score; });
}

int LIDER_BOARD::SlotY(int i) const { return static_cast<int>(table->y) + i * (table->GetHeight() + kRowGap); }

int LIDER_BOARD::Update(int, float) { return UpdateWindow(static_cast<int>(entries.size()), kRows); }

int LIDER_BOARD::Draw(int) {
    DrawWindow(strings.lider_board_header, kTitleUp);
    const float tx = table->x;
    for (int i = 0; i < kRows; ++i) {
        const float sy = static_cast<float>(SlotY(i));
        // i + firstRow is the rank counted from 0. With firstRow at 2 only slot 0, rank 3, passes.
        // The highlight is drawn first, so the slot picture lies over it.
        if (i + firstRow < kTopRanks) highlight->DrawAt(tx, sy);
        table->DrawAt(tx, sy);
    }
    if (!font) return 1;
    const int rx = static_cast<int>(tx);
    // A short list leaves slots without text: four entries from row 0 end at 4, not 5, so nothing
    // past the vector is read.
    const int end = std::min(static_cast<int>(entries.size()), firstRow + kRows);
    for (int j = firstRow; j < end; ++j) {
        const ENTRY& e = entries[static_cast<std::size_t>(j)];
        const int sy = SlotY(j - firstRow);
        font->SetColor(tuning.font_main_color);
        font->align = VEL::FONT::kAlignCentre;
        font->Print(rx - kRankLeft, sy, "%i", j + 1);
        font->align = VEL::FONT::kAlignCentre;
        font->PrintText(rx - kNameLeft, sy, e.name);  // a name is never a format
        font->align = VEL::FONT::kAlignCentre;
        font->Print(rx + kScoreRight, sy, "%i", e.score);
    }
    return 1;
}

std::unique_ptr<LIDER_BOARD> OpenLeaderBoard(VEL::FONT* font, PROFILE& profile) {
    std::unique_ptr<LIDER_BOARD> board;
    {
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        board = std::make_unique<LIDER_BOARD>(font);
    }
    const std::vector<VEL::DIR_ENTRY> players = profile.ListPlayers();  // a copy: ScoreOf may list again
    for (const VEL::DIR_ENTRY& p : players) {
        // An unreadable record gives kNoScore, and the && then skips the second lookup. A score of
        // 0 is still listed when a puzzle was finished.
        const int score = profile.ScoreOf(p.name);
        // A player who has finished no puzzle yet has no place on the board.
        if (score != PROFILE::kNoScore && profile.FinishedPuzzlesOf(p.name) > 0) board->AddEntry(p.name, score);
    }
    return board;
}

}  // namespace GAME
