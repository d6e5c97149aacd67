// The order pieces lie in: a group always lies as one block of zOrder, front = on top.
#include <algorithm>
#include <string>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "engine/LOG.h"

namespace GAME {

// Groups move by stable partition, which makes their pieces adjacent and keeps the relative order
// of all the others. Moves to the back stop short of the complete frame's block at the end of
// zOrder, so that pieces stay visible on top of it. Every such move can change a piece's index, so
// indices taken earlier must be looked up again.
void PUZZLE_PIECES_SYSTEM::BringGroupToFront(int g, int, bool raise) {
    std::stable_partition(zOrder.begin(), zOrder.end(), [g](const PUZZLE_PIECE* p) { return p->group == g; });
    for (PUZZLE_PIECE* p : zOrder) {
        if (p->group != g) break;
        if (raise)
            p->liftDir = 1;
        else
            p->lift = 0.0f;
    }
}

void PUZZLE_PIECES_SYSTEM::SendGroupToBack(int g, bool settle) {
    // Behind the complete frame's block only when the frame is not what moves.
    const bool keepFrameBehind = FrameComplete() && counts.units > 1 && g != FrameGroup();
    // The bound keeps the end iterator in range. With 80 pieces and a frame of 32, the group ends
    // just before index 48.
    const std::size_t reserved =
        keepFrameBehind ? std::min(zOrder.size(), static_cast<std::size_t>(std::max(counts.frameSize, 0))) : 0;
    const auto end = zOrder.end() - static_cast<std::ptrdiff_t>(reserved);
    const auto moved = std::stable_partition(zOrder.begin(), end, [g](const PUZZLE_PIECE* p) { return p->group != g; });
    if (settle)
        for (auto it = moved; it != end; ++it) (*it)->liftDir = -1;
}

void PUZZLE_PIECES_SYSTEM::SendPieceToBack(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= zOrder.size() || zOrder[static_cast<std::size_t>(i)]->group != 0)
        return;
    const bool keepFrameBehind = FrameComplete() && counts.units > 1;
    int pos = static_cast<int>(zOrder.size()) - 1 - (keepFrameBehind ? counts.frameSize : 0);
    if (pos < 0 || zOrder[static_cast<std::size_t>(pos)] == nullptr) {
        VEL::Log("pipiec  == NULL");
        return;
    }
    // Walks forward to the rearmost loose piece, so that the insertion does not split a group's
    // block.
    while (pos > 0 && zOrder[static_cast<std::size_t>(pos)]->group != 0) {
        VEL::LogRaw("k");
        VEL::Log("= " + std::to_string(pos));
        --pos;
    }
    PUZZLE_PIECE* p = zOrder[static_cast<std::size_t>(i)];
    zOrder.erase(zOrder.begin() + i);
    // The erase has moved later pieces down by one, so this lands right behind the loose piece
    // found.
    zOrder.insert(zOrder.begin() + pos, p);
    p->liftDir = -1;
}

void PUZZLE_PIECES_SYSTEM::HighlightGroup(int g) {
    for (PUZZLE_PIECE* p : zOrder)
        if (p->group == g) p->highlighted = true;
}

// The first grid piece is a corner and so part of the frame; the answer is 0 while it is loose.
int PUZZLE_PIECES_SYSTEM::FrameGroup() const { return grid.empty() ? 0 : grid.front()->group; }

bool PUZZLE_PIECES_SYSTEM::InFrameGroup(const PUZZLE_PIECE& p) const {
    // Without the test for 0, every loose piece would match while that corner is loose.
    return p.group != 0 && p.group == FrameGroup();
}

int PUZZLE_PIECES_SYSTEM::GroupSize(int g) const {
    return static_cast<int>(std::count_if(zOrder.begin(), zOrder.end(), [g](const PUZZLE_PIECE* p) { return p->group == g; }));
}

}  // namespace GAME
