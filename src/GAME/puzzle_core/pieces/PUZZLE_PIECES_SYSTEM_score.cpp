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
    --units;
    if (a.group == 0 && b.group == 0) {
        partA = partB = 1;
        loosePieces -= 2;
        if (a.edge && b.edge) --borderParts;
    } else if (a.group == 0 || b.group == 0) {
        const PUZZLE_PIECE& loose = a.group == 0 ? a : b;
        const int g = a.group == 0 ? b.group : a.group;
        partA = a.group == 0 ? 1 : GroupSize(a.group);
        partB = b.group == 0 ? 1 : GroupSize(b.group);
        --loosePieces;
        if (loose.edge && GroupHasEdge(zOrder, g)) --borderParts;
    } else {
        partA = GroupSize(a.group);
        partB = GroupSize(b.group);
        if (GroupHasEdge(zOrder, a.group) && GroupHasEdge(zOrder, b.group)) --borderParts;
    }
    newGroupSize = partA + partB;

    if (FrameComplete()) {
        if (frameSize == 0) {
            borderFilter = false;
            host.BorderComplete();
            frameSize = newGroupSize;
        } else {
            const int frame = FrameGroup();
            if (frame != 0 && a.group == frame) frameSize += partB;
            if (frame != 0 && b.group == frame) frameSize += partA;
        }
        if (units > 1 && waveIndex == -1) waveIndex = 0;
    }
    ++joins;

    if (sinceJoin > 0.0f) {
        if (newGroupSize > kHighGroup)
            host.PlaySound(PIECE_SOUND::ConnectionHigh);
        else if (partA > 1 && partB > 1)
            host.PlaySound(PIECE_SOUND::ConnectionMed);
        else
            host.PlaySound(PIECE_SOUND::ConnectionLow);
    }
    const float k = sinceJoin == 0.0f ? kSpeedBase : kSpeedBase / sinceJoin;
    speedSum = static_cast<int>(static_cast<float>(speedSum) + k);
    const int points = static_cast<int>(static_cast<float>(newGroupSize) * k + kJoinBase);
    score += points;

    if (units <= 1) {
        score += cols * rows;
        if (sparkleIndex == -1) {
            sparkleIndex = 0;
            host.PlaySound(PIECE_SOUND::LevelWin);
        }
    }
    if (scoreCounter) scoreCounter->SetValue(score);
    sinceJoin = 0.0f;
    return points;
}

void PUZZLE_PIECES_SYSTEM::SettleFrame() {
    if (grid.empty() || picture == nullptr) return;
    PUZZLE_PIECE& p0 = *grid.front();
    const int g = p0.group;
    if (g == 0 || p0.sprite == nullptr) return;
    const int tx = static_cast<int>(picture->x - picture->QuadWidth() / 2.0f + static_cast<float>(p0.cellW / 2));
    const int ty = static_cast<int>(picture->y - picture->QuadHeight() / 2.0f + static_cast<float>(p0.cellH / 2));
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
    if (waveIndex >= 0 && waveTimer > waveStep) {
        waveTimer = 0.0f;
        waveIndex = waveIndex + 1 >= static_cast<int>(borderRing.size()) ? -2 : waveIndex + 1;
    }
    if (waveIndex >= 0) waveTimer += dt;
    // The finale: a sparkle on a random piece every 0.3 seconds until none is left.
    if (sparkleIndex >= 0 && sparkleTimer > kSparklePeriod) {
        sparkleTimer = 0.0f;
        if (sparklesLeft < 1) {
            sparkleIndex = -2;
        } else {
            --sparklesLeft;
            sparkleIndex = JGAMENAME.RandInt(0, cols * rows - 1);
        }
    }
    if (sparkleIndex >= 0) sparkleTimer += dt;
    if (starSprite) starSprite->angle += kStarSpin * dt;
}

void PUZZLE_PIECES_SYSTEM::FinishGame() {
    if (pocket) pocket->Close();
    result = GAME_RESULT{};
    // The player's counters and trophy levels; the levels newly reached go into the result.
    if (settings)
        UpdateTrophies(*settings,
                       TROPHY_GAME{frameSize, score, cols * rows, playTime, fastJoins, hintsUsed, pocketUsed, sortUsed},
                       result);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    result.day = local.tm_mday;
    result.month = local.tm_mon + kFirstMonth;
    result.year = local.tm_year + kYearBase;
    const int whole = static_cast<int>(playTime);
    result.hours = static_cast<int>(playTime / kSecondsPerHour);
    result.minutes = whole / kSecondsPerMinute % kMinutesPerHour;
    result.seconds = whole % kSecondsPerMinute;
    result.pieces = cols * rows;
    result.score = score;
    result.speedSum = speedSum;
    result.hintsUsed = hintsUsed;
    result.rotation = options.rotation ? 1 : 0;
    resultMade = true;
    if (!saveFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(saveFile, ec);
    }
    host.Finished(result);
    {
        const VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        winDialog = new JDIALOGWIN(resources.gui.window.c_str(), std::string(), widgetShared.mainFont, result,
                                   kWinLayout[0], kWinLayout[1], kWinLayout[2], kWinLayout[3]);
    }
    VEL::Log("Level win OK");
}

}  // namespace GAME
