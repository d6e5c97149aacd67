#pragma once
// Plays one puzzle straight from a picture in a data pack, without the menus: the picture is cut
// when the puzzle starts and the pieces fly in onto the table. For the entry and for tests.
#include <cstdint>
#include <memory>
#include <string>


#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

namespace GAME {

class QUICK_PUZZLE {
public:
    static constexpr int kDefaultN = 6;               // pieces along the shorter side
    static constexpr float kDefaultDistortion = 0.3f;

    struct REQUEST {
        std::string pack;      // data pack path relative to the working directory; empty = plain file
        std::string password;  // the pack's password
        std::string picture;   // member (or file) name of the picture
        PUZZLE_OPTIONS options{kDefaultN, kDefaultDistortion, true, 0};
        std::uint32_t tableColour = 0xFFFFFFFFu;
    };

    // The puzzles' host (sounds, shared sprites, settings); it must outlive this object.
    explicit QUICK_PUZZLE(PUZZLE_HOST& h = QuietHost()) : host(h) {}

    // Makes the piece system for the request and cuts the picture; main thread, or the start-up
    // thread under the load lock. False, with no system left, when the picture cannot be loaded.
    bool Start(const REQUEST& request);
    // One frame; answers the piece system's result code (0 before Start).
    int Update();
    void Draw();
    void DrawOverlay();
    PUZZLE_PIECES_SYSTEM* System() { return system.get(); }

private:
    PUZZLE_HOST& host;
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> system;
};

}  // namespace GAME
