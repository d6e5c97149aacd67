#pragma once
// Where a sprite's pivot sits on its quad (SetAnchor); position, turning and scaling refer to it.

namespace JST {

enum ANCHOR : int {
    kAnchorCentre = 0,
    kAnchorTopLeft = 1,
    kAnchorTopRight = 2,
    kAnchorBottomLeft = 3,
    kAnchorBottomRight = 4,
    kAnchorTopCentre = 5,
    kAnchorLeftCentre = 7,
    kAnchorRightCentre = 8,
};

}  // namespace JST
