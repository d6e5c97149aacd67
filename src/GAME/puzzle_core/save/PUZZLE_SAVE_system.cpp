// The piece system's side of the save file: the file model filled from a puzzle in play, and a
// newly constructed piece system put back from a file (cut again, then every piece in its place).
#include <algorithm>
#include <cmath>
#include <unordered_set>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "GAME/records/OWN_PICTURE_NAMES.h"
#include "ST/JSPRITE.h"
#include "ST/PUZZLE_MESSAGE_RESOLUTION.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"

namespace GAME {

namespace {

constexpr float kPercent = 100.0f;        // "distort" is the distortion in whole percent
constexpr float kHalfTurn = 3.1415927f;   // a quarter turn is this / 2 radians
constexpr int kMinCell = 2;               // pixels: narrower cells leave no room for a piece's shape
constexpr int kFinishedWave = -2;         // the wave's index once the border wave has run

int Refuse(const std::string& file, const std::string& why) {
    VEL::Log("Save refused " + file + ": " + why);
    return -1;
}

// Index of p in grid order; -1 when it is not one of the grid's pieces.
int GridIndex(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE* p) {
    const int i = p->col + p->row * s.cols;
    if (i >= 0 && static_cast<std::size_t>(i) < s.grid.size() && s.grid[static_cast<std::size_t>(i)] == p) return i;
    const auto it = std::find(s.grid.begin(), s.grid.end(), p);
    return it == s.grid.end() ? -1 : static_cast<int>(it - s.grid.begin());
}

void PutPiece(PUZZLE_PIECE& p, const PUZZLE_SAVE_PIECE& d) {
    p.sprite->x = d.x;
    p.sprite->y = d.y;
    p.target = POINT_I{static_cast<int>(d.x), static_cast<int>(d.y)};
    p.velocity = POINT_I{};  // at rest where it was saved
    p.rot = d.rot;
    VEL::Log("rottata= " + std::to_string(p.rot));
    for (int k = 0; k < p.rot; ++k) {
        p.outline.TurnQuarter();
        VEL::Log("i= " + std::to_string(k));
    }
    p.sprite->angle = static_cast<float>(p.rot) * kHalfTurn / 2.0f;
    p.group = d.group;
    p.inPocket = d.inPocket;
}

// The saved z-order, when every piece has a distinct place and every group lies in one block;
// false (nothing changed) otherwise.
bool RestoreZOrder(PUZZLE_PIECES_SYSTEM& s, const PUZZLE_SAVE_DATA& d) {
    const std::size_t n = s.grid.size();
    if (d.pieces.size() != n) return false;
    std::vector<PUZZLE_PIECE*> order(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const int z = d.pieces[i].z;
        if (z < 0 || static_cast<std::size_t>(z) >= n || order[static_cast<std::size_t>(z)] != nullptr) return false;
        order[static_cast<std::size_t>(z)] = s.grid[i];
    }
    std::unordered_set<int> seen;
    int previous = 0;
    for (const PUZZLE_PIECE* p : order) {
        if (p->group != 0 && p->group != previous && !seen.insert(p->group).second) return false;
        previous = p->group;
    }
    s.zOrder.assign(order.begin(), order.end());
    for (PUZZLE_PIECE* p : s.zOrder)
        if (p->group != 0) p->liftDir = -1;
    return true;
}

// units, loosePieces, borderParts and frameSize as the joins that made the groups left them: a unit
// is a loose piece or a group; the border is in as many parts as there are units holding an edge
// piece; the complete frame's size is its group's.
void Recount(PUZZLE_PIECES_SYSTEM& s) {
    std::unordered_set<int> groups, edgeGroups;
    int loose = 0, looseEdges = 0;
    for (const PUZZLE_PIECE* p : s.grid) {
        if (p->group == 0) {
            ++loose;
            if (p->edge) ++looseEdges;
        } else {
            groups.insert(p->group);
            if (p->edge) edgeGroups.insert(p->group);
        }
    }
    s.counts.loosePieces = loose;
    s.counts.units = loose + static_cast<int>(groups.size());
    s.counts.borderParts = looseEdges + static_cast<int>(edgeGroups.size());
    s.counts.frameSize = s.FrameComplete() ? s.GroupSize(s.FrameGroup()) : 0;
}

}  // namespace

PUZZLE_SAVE_DATA SaveDataOf(const PUZZLE_PIECES_SYSTEM& s, int pixelCount) {
    PUZZLE_SAVE_DATA d;
    // A player's own picture is named by its token, which finds it again wherever the data folder is.
    const PUZZLE_PIECES_SYSTEM::SOURCE& from = s.source;
    d.picture = from.packPath.empty() ? OwnPictureToken(from.pictureFile) : from.pictureFile;
    d.smallPicture = from.packPath.empty() ? OwnPictureToken(from.smallPicture) : from.smallPicture;
    d.pack = from.packPath;
    d.N = s.options.N;
    const float distortion = std::isfinite(s.options.distortion) ? std::clamp(s.options.distortion, 0.0f, 1.0f) : 0.0f;
    d.distortPercent = static_cast<int>(std::lround(distortion * kPercent));
    d.typeborder = s.options.typeborder;
    d.fly = s.tools.fly;
    d.frame = s.tools.image;
    d.sinceJoin = s.stats.sinceJoin;
    d.playTime = s.stats.playTime;
    d.hintsUsed = s.stats.hintsUsed;
    d.joins = s.stats.joins;
    d.score = s.stats.score;
    d.speedSum = s.stats.speedSum;
    d.borderParts = s.counts.borderParts;
    d.units = s.counts.units;
    d.rotation = s.options.rotation;
    d.pocketUsed = s.stats.pocketUsed;
    d.sortUsed = s.stats.sortUsed;
    d.fastJoins = s.stats.fastJoins;
    d.frameSize = s.counts.frameSize;
    d.pixelCount = pixelCount;
    d.groupCounter = s.groupCounter;
    d.pieces.resize(s.grid.size());
    for (std::size_t i = 0; i < s.grid.size(); ++i) {
        const PUZZLE_PIECE& p = *s.grid[i];
        PUZZLE_SAVE_PIECE& e = d.pieces[i];
        if (p.sprite) {
            e.x = p.sprite->x;
            e.y = p.sprite->y;
        }
        e.rot = p.rot;
        e.group = p.group;
        e.inPocket = p.inPocket;
    }
    for (std::size_t k = 0; k < s.zOrder.size(); ++k) {
        const int i = GridIndex(s, s.zOrder[k]);
        if (i >= 0) d.pieces[static_cast<std::size_t>(i)].z = static_cast<int>(k);
    }
    return d;
}

int SavePuzzle(const PUZZLE_PIECES_SYSTEM& sys, const std::string& playerDir, int pixelCount, std::string* written) {
    VEL::Log("Player dir" + playerDir);
    if (written) written->clear();
    if (playerDir.empty()) {
        VEL::Log("Save not written: no player folder");
        return -1;
    }
    if (sys.grid.empty()) {
        VEL::Log("Save not written: the puzzle has no pieces");
        return -1;
    }
    std::string path = sys.source.saveFile;
    if (path.empty()) {
        path = FreeSlotPath(playerDir, tuning.max_save);
        VEL::Log("writing " + path);
    }
    if (written) *written = path;
    const std::string bytes = WriteSave(SaveDataOf(sys, pixelCount));
    if (!VEL::FILE_SYS::WriteFileAtomic(path, bytes.data(), bytes.size())) {
        VEL::Log("Save not written " + path);
        return -1;
    }
    return 0;
}

int LoadPuzzle(PUZZLE_PIECES_SYSTEM& sys, const std::string& file, PUZZLE_PLAYER_PROFILE* settings, int pixelCount) {
    VEL::Log("Loading... " + file);
    PUZZLE_SAVE_DATA d;
    std::string why;
    if (!ReadSave(file, d, &why)) return Refuse(file, why);
    VEL::Log("loaded");
    if (d.N < PUZZLE_OPTIONS::kMinN || d.N > PUZZLE_OPTIONS::kMaxN) return Refuse(file, "Min " + std::to_string(d.N));

    // The picture is a catalogue picture, a member of the game's picture pack, or a player's own
    // picture, whose token names a file of the own-pictures folder and nothing else: a save never
    // opens another pack or any other file of the disk.
    if (d.pack.empty()) {
        const std::string own = OwnPicturePath(d.picture);
        if (own.empty()) return Refuse(file, "picture is neither the catalogue's nor an own picture: " + d.picture);
        d.picture = own;
        if (const std::string ownSmall = OwnPicturePath(d.smallPicture); !ownSmall.empty()) d.smallPicture = ownSmall;
    } else if (d.pack != resources.packs.low_pack) {
        return Refuse(file, "picture pack is not the game's: " + d.pack);
    }
    {
        VEL::PACK_SELECTION pack(d.pack, tuning.pack_password);  // an empty pack reads plain files
        VEL::Log("initialisation");
        // Cut upright: with rotation off no random turns are drawn, and the shapes are the saved game's.
        sys.Init(d.picture.c_str(), d.N, 0, settings, false, static_cast<float>(d.distortPercent) / kPercent, d.typeborder);
    }
    if (!sys.HasPicture()) return Refuse(file, "picture not loaded " + d.picture);
    sys.Cut();
    const std::size_t count = static_cast<std::size_t>(sys.cols) * static_cast<std::size_t>(sys.rows);
    if (count == 0 || sys.grid.size() != count) return Refuse(file, "picture cannot be cut");
    if (sys.grid.front()->cellW < kMinCell || sys.grid.front()->cellH < kMinCell) return Refuse(file, "cells under 2 pixels");
    if (d.pieces.size() > count)
        return Refuse(file, std::to_string(d.pieces.size()) + " pieces saved, the cut has " + std::to_string(count));

    sys.options.rotation = d.rotation;
    sys.source.smallPicture = d.smallPicture;
    sys.source.packPath = d.pack;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) PutPiece(*sys.grid[i], d.pieces[i]);
    // Without a usable saved order, groups go behind the loose pieces: each is sent back once per
    // member, so the group whose last member comes latest in grid order ends furthest back.
    if (!RestoreZOrder(sys, d))
        for (const PUZZLE_PIECE* p : sys.grid)
            if (p->group != 0) sys.SendGroupToBack(p->group, true);

    sys.stats = PUZZLE_PIECES_SYSTEM::STATS{.sinceJoin = d.sinceJoin,
                                            .playTime = d.playTime,
                                            .hintsUsed = d.hintsUsed,
                                            .joins = d.joins,
                                            .score = d.score,
                                            .speedSum = d.speedSum,
                                            .fastJoins = d.fastJoins,
                                            .pocketUsed = d.pocketUsed,
                                            .sortUsed = d.sortUsed};
    sys.groupCounter = d.groupCounter;
    Recount(sys);
    if (sys.counts.units < 2) return Refuse(file, "the picture is already complete");
    if (sys.FrameComplete()) {
        sys.SendGroupToBack(sys.FrameGroup(), true);
        sys.wave.index = kFinishedWave;
    }
    sys.tools.fly = false;
    sys.tools.image = false;
    // Every piece comes back where it was saved. A place the table does not keep (a centre closer
    // than half a cell to the board's edge or off it: saved while dragged there, or at a larger
    // screen, or a damaged number) would be pushed back piece by piece after the load, ending
    // wherever the push stopped; it goes at once to the nearest place the table keeps instead.
    sys.SettleOnTable();

    VEL::Log("tmp= " + std::to_string(d.pixelCount));
    VEL::Log("res= " + std::to_string(pixelCount));
    if (d.pixelCount != pixelCount) {
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        sys.AskModal(std::make_unique<JST::PUZZLE_MESSAGE_RESOLUTION>());
    }
    sys.source.saveFile = file;
    sys.life.state = PUZZLE_PIECES_SYSTEM::kStatePlaying;
    if (sys.parts.scoreCounter) sys.parts.scoreCounter->SetValue(sys.stats.score);
    return 0;
}

}  // namespace GAME
