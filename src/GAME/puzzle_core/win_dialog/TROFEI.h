#pragma once
// One trophy icon with a description that fades in while the mouse is over it. Used by the trophy
// panel (every family) and the win dialog (the levels just reached). Owners update every icon once
// a frame and draw all icons before all descriptions, so no icon covers a description.
#include "ST/JSPRITE.h"
#include "ST/PARTIC.h"

#include <cstdint>
#include <string>

namespace VEL { class FONT; }

namespace GAME {

class TROFEI : public JST::JSPRITE {
public:
    // Placement of the description.
    static constexpr int kAtCentre = 0;    // a fixed place below the screen centre
    static constexpr int kUnderIcon = 1;   // below the icon (any mode but 0)

    static constexpr float kFadeSeconds = 0.3f;  // the description fades in over this time
    static constexpr float kBoxOpacity = 0.5f;   // back and border alpha once faded in; the text reaches 1
    static constexpr std::uint32_t kBackColor = 0x88000000u;
    static constexpr std::uint32_t kBorderColor = 0xFFFFCC00u;
    // kAtCentre, pixels below the screen centre: the box's top and the text's centre line.
    static constexpr int kCentreBoxTop = 180;
    static constexpr int kCentreTextY = 190;
    static constexpr int kCentreMargin = 10;     // box beyond the text on either side
    // kUnderIcon: the box is this many line heights tall, centred on the icon's bottom edge.
    static constexpr float kUnderLines = 1.2f;
    static constexpr int kUnderExtraRight = 8;   // pixels the text's right end is widened by
    static constexpr int kUnderMargin = 5;       // box beyond that on either side

    // The picture from the current pack (or a plain file); no description until one is set.
    TROFEI(const char* file, int placement);

    // Hover and fade; dt 0 takes the engine's frame time. Answers 0.
    int Update(int mode, float dt) override;
    // The description box and text, only while hovered.
    void DrawDescription();
    // The description box for the current position and text: left, top, right, bottom.
    void LayoutBox();

    std::string description;  // printed as a text of the string table
    bool hovered = false;
    JST::FCOLOR back, border, text;  // current colours; the alphas follow the fade
    VEL::FONT* font = nullptr;       // not owned
    int placement = kAtCentre;
    float fade = 0.0f;               // seconds hovered, 0..kFadeSeconds
    int box[4] = {};                 // left, top, right, bottom
};

// The icon picture of a family (TROPHY_RULES.h order) at a level: the family's base name, the level
// in decimal and the catalogue's extension; lord has one picture, its full name.
std::string TrophyIconFile(int family, int level);
// The family's description (trofey_collector ...) and title (trofey_collector_header ...) texts.
const std::string& TrophyDescription(int family);
const std::string& TrophyTitle(int family);

}  // namespace GAME
