#pragma once
// Objects the game makes at start-up and the widgets borrow: fonts, shared sprites, the click
// sound. The game's start-up fills them and owns what they point to; a null entry makes the widget
// skip that part.

namespace VEL {
class FONT;
class SOUND;
}  // namespace VEL

namespace JST {

class JSPRITE;

struct WIDGET_SHARED {
    VEL::FONT* mainFont = nullptr;
    VEL::FONT* bigFont = nullptr;
    JSPRITE* dimSprite = nullptr;     // translucent plate drawn under the picture labels
    JSPRITE* shadeSprite = nullptr;   // one pixel of the tuning colour black_transluvent: dims the screen under dialogs
    JSPRITE* rotYesSprite = nullptr;  // rotation marks of the picture labels
    JSPRITE* rotNoSprite = nullptr;
    JSPRITE* whitePlate = nullptr;    // the white mat behind thumbnails (book frames, saves, score rows)
    static constexpr int kWhitePlateEdge = 4;  // texels of the mat's grey edge, kept at its scale (DrawSliced)
    JSPRITE* plateShadow = nullptr;   // the soft shadow under a tilted frame
    static constexpr int kPlateShadowEdge = 42;  // texels of the shadow's feathered rim and corners (DrawSliced)
    VEL::SOUND* buttonPress = nullptr;  // "button_press", played by dialogs on their answer

    // The shade sprite stretched over the whole virtual screen and drawn; it is shared, so
    // every user sizes it before drawing.
    void DrawDimming() const;
};

// The process-wide set; written once by the start-up thread, read by the main thread afterwards.
extern WIDGET_SHARED widgetShared;

}  // namespace JST
