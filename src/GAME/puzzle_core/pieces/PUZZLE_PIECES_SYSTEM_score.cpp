// Scoring and completion: the bookkeeping and points of a join, the border becoming one part, the
// border wave and finale timers, and the result record of a finished game.
#include <cmath>
#include <ctime>
#include <filesystem>


#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "GAME/records/TROPHY_RULES.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
constexpr int kHighGroup = 10;          // a join making more pieces than this sounds high
constexpr float kSpeedBase = 2.0f;      // speed factor k = this / seconds since the last join
constexpr float kJoinBase = 12.0f;      // points of every join besides size x k
constexpr float kSparklePeriod = 0.3f;  // seconds each finale sparkle lasts
constexpr float kStarSpin = 6.0f;       // radians per second the flying star turns
constexpr float kSecondsPerHour = 3600.0f;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
// The win dialog's title layout numbers, passed as the dialog takes them (they change nothing).
constexpr int kWinLayout[4] = {25, 10, 10, 50};
constexpr int kFirstMonth = 1;          // the calendar counts months from 0
constexpr int kYearBase = 1900;         // the calendar counts years from 1900

bool GroupHasEdge(const std::deque<PUZZLE_PIECE*>& zOrder, int g) {
    for (const PUZZLE_PIECE* p : zOrder)
        if (p->group == g && p->edge) return true;
    return false;
}
}  // namespace

int PUZZLE_PIECES_SYSTEM::ScoreJoin(int i, int j) {
    const PUZZLE_PIECE& a = *zOrder[static_cast<std::size_t>(i)];
    const PUZZLE_PIECE& b = *zOrder[static_cast<std::size_t>(j)];
    --counts.units;
    if (a.group == 0 && b.group == 0) {
        counts.partA = counts.partB = 1;
        counts.loosePieces -= 2;
        if (a.edge && b.edge) --counts.borderParts;
    } else if (a.group == 0 || b.group == 0) {
        const PUZZLE_PIECE& loose = a.group == 0 ? a : b;
        const int g = a.group == 0 ? b.group : a.group;
        counts.partA = a.group == 0 ? 1 : GroupSize(a.group);
        counts.partB = b.group == 0 ? 1 : GroupSize(b.group);
        --counts.loosePieces;
        if (loose.edge && GroupHasEdge(zOrder, g)) --counts.borderParts;
    } else {
        counts.partA = GroupSize(a.group);
        counts.partB = GroupSize(b.group);
        if (GroupHasEdge(zOrder, a.group) && GroupHasEdge(zOrder, b.group)) --counts.borderParts;
    }
    counts.newGroupSize = counts.partA + counts.partB;

    if (FrameComplete()) {
        if (counts.frameSize == 0) {
            tools.borderFilter = false;
            host.BorderComplete();
            counts.frameSize = counts.newGroupSize;
        } else {
            const int frame = FrameGroup();
            if (frame != 0 && a.group == frame) counts.frameSize += counts.partB;
            if (frame != 0 && b.group == frame) counts.frameSize += counts.partA;
        }
        if (counts.units > 1 && wave.index == -1) wave.index = 0;
    }
    ++stats.joins;

    if (stats.sinceJoin > 0.0f) {
        if (counts.newGroupSize > kHighGroup)
            host.PlaySound(PIECE_SOUND::ConnectionHigh);
        else if (counts.partA > 1 && counts.partB > 1)
            host.PlaySound(PIECE_SOUND::ConnectionMed);
        else
            host.PlaySound(PIECE_SOUND::ConnectionLow);
    }
    const float k = stats.sinceJoin == 0.0f ? kSpeedBase : kSpeedBase / stats.sinceJoin;
    stats.speedSum = static_cast<int>(static_cast<float>(stats.speedSum) + k);
    const int points = static_cast<int>(static_cast<float>(counts.newGroupSize) * k + kJoinBase);
    stats.score += points;

    if (counts.units <= 1) {
        stats.score += cols * rows;
        if (sparkle.index == -1) {
            sparkle.index = 0;
            host.PlaySound(PIECE_SOUND::LevelWin);
        }
    }
    if (parts.scoreCounter) parts.scoreCounter->SetValue(stats.score);
    stats.sinceJoin = 0.0f;
    return points;
}

void PUZZLE_PIECES_SYSTEM::SettleFrame() {
    if (grid.empty() || sprites.picture == nullptr) return;
    PUZZLE_PIECE& p0 = *grid.front();
    const int g = p0.group;
    if (g == 0 || p0.sprite == nullptr) return;
    const JST::JSPRITE& pic = *sprites.picture;
    const int tx = static_cast<int>(pic.x - pic.QuadWidth() / 2.0f + static_cast<float>(p0.cellW / 2));
    const int ty = static_cast<int>(pic.y - pic.QuadHeight() / 2.0f + static_cast<float>(p0.cellH / 2));
    if (p0.rot > 0) {
        // The frame turns upright one quarter turn at a time about its corner piece.
        const float px = p0.sprite->x, py = p0.sprite->y;
        for (PUZZLE_PIECE* q : zOrder)
            if (q->group == g && q->turn <= 0.0f) StartRotation(*q, px, py);
    }
    const float dx = static_cast<float>(static_cast<int>(static_cast<float>(tx) - p0.sprite->x));
    const float dy = static_cast<float>(static_cast<int>(static_cast<float>(ty) - p0.sprite->y));
    if (dx == 0.0f && dy == 0.0f) return;
    for (PUZZLE_PIECE* q : zOrder)
        if (q->group == g) MoveBy(*q, dx, dy);
}

void PUZZLE_PIECES_SYSTEM::ScoringTimers(float dt) {
    // The border wave runs once around the frame.
    if (wave.index >= 0 && wave.timer > wave.step) {
        wave.timer = 0.0f;
        wave.index = wave.index + 1 >= static_cast<int>(borderRing.size()) ? -2 : wave.index + 1;
    }
    if (wave.index >= 0) wave.timer += dt;
    // The finale: a sparkle on a random piece every 0.3 seconds until none is left.
    if (sparkle.index >= 0 && sparkle.timer > kSparklePeriod) {
        sparkle.timer = 0.0f;
        if (sparkle.left < 1) {
            sparkle.index = -2;
        } else {
            --sparkle.left;
            sparkle.index = JGAMENAME.RandInt(0, cols * rows - 1);
        }
    }
    if (sparkle.index >= 0) sparkle.timer += dt;
    if (sprites.star) sprites.star->angle += kStarSpin * dt;
}

void PUZZLE_PIECES_SYSTEM::FinishGame() {
    if (parts.pocket) parts.pocket->Close();
    life.result = GAME_RESULT{};
    // The player's counters and trophy levels; the levels newly reached go into the result.
    if (settings)
        UpdateTrophies(*settings,
                       TROPHY_GAME{counts.frameSize, stats.score, cols * rows, stats.playTime, stats.fastJoins,
                                   stats.hintsUsed, stats.pocketUsed, stats.sortUsed},
                       life.result);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    life.result.day = local.tm_mday;
    life.result.month = local.tm_mon + kFirstMonth;
    life.result.year = local.tm_year + kYearBase;
    const int whole = static_cast<int>(stats.playTime);
    life.result.hours = static_cast<int>(stats.playTime / kSecondsPerHour);
    life.result.minutes = whole / kSecondsPerMinute % kMinutesPerHour;
    life.result.seconds = whole % kSecondsPerMinute;
    life.result.pieces = cols * rows;
    life.result.score = stats.score;
    life.result.speedSum = stats.speedSum;
    life.result.hintsUsed = stats.hintsUsed;
    life.result.rotation = options.rotation ? 1 : 0;
    life.resultMade = true;
    if (!source.saveFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(source.saveFile, ec);
    }
    host.Finished(life.result);
    {
        const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        parts.winDialog =
            std::make_unique<JDIALOGWIN>(resources.gui.window.c_str(), std::string(), JST::widgetShared.mainFont, life.result,
                                         kWinLayout[0], kWinLayout[1], kWinLayout[2], kWinLayout[3]);
    }
    VEL::Log("Level win OK");
}

}  // namespace GAME
