#pragma once
// A tilted picture frame of the book and the saves panel: a button showing a thumbnail, with a
// number plate it owns.
#include "ST/FRAME_LABEL.h"
#include "ST/JBUTTON.h"

#include <cstdint>
#include <memory>
#include <string>

namespace JST {

class FRAME : public JBUTTON {
public:
    static constexpr int kRandomMin = 3, kRandomMax = 12;  // pieces along the short side of a random cut

    // A catalogue picture: amount is its total piece count, 0 or less for a random one.
    FRAME(const char* file, int amount, bool rotation);
    // A saved puzzle: the plate counts the pieces of shortSide along the short side.
    FRAME(const char* file, bool rotation, int shortSide);
    ~FRAME() override;
    FRAME(const FRAME&) = delete;
    FRAME& operator=(const FRAME&) = delete;

    int Query(int) override { return 0; }

    // Total pieces of a cut with n pieces along the thumbnail's short side.
    int TotalPieces(int n) const;
    // Pieces along the short side for a total of t on the thumbnail (JST::ShortSideCount): 0 asks
    // for a random size.
    int ShortSideCount(int t) const;

    std::string fullName;   // the full picture's file
    std::string thumbName;  // the thumbnail the frame shows
    std::string savePath;   // the save file, for saved puzzles
    int unusedPair[2] = {0, 0};
    int setting = 0;        // pieces along the short side when started
    std::uint8_t flag = 0;  // rotation allowed
    std::unique_ptr<FRAME_LABEL> label;
    int engineValue = 0;    // the engine's pixel count at construction

private:
    void Tilt();
    // Long side over short side of the thumbnail; 1 when it has no size.
    float Aspect() const;
};

}  // namespace JST
