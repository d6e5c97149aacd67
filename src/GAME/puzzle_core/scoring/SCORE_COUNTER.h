#pragma once
// The rolling score on the score panel at the top of the play screen: the number counts up to a
// new score in two seconds and never counts down.
#include <cstdint>

namespace JST { class JSPRITE; }
namespace VEL { class FONT; }

namespace GAME {

class SCORE_COUNTER {
public:
    static constexpr float kRollSeconds = 2.0f;          // time to reach a new value
    static constexpr float kStyleScale = 1.0f;           // font scale of the number
    static constexpr std::uint32_t kStyleColor = 0xFFD53E07;  // ARGB colour of the number
    static constexpr int kPanelTextDiv = 3;              // the text sits at panel height / 3 ...
    static constexpr int kPanelTextDrop = 5;             // ... plus 5 pixels

    // font: the game's big font (not owned); null draws nothing.
    explicit SCORE_COUNTER(VEL::FONT* font);

    // A new score to roll to; 0 or less is ignored.
    void SetValue(int v);
    // One frame with the engine's frame time.
    void Update();
    // The strings file's score_up text with trunc(shown), centred on (x, y).
    void Draw(int x, int y);
    // Draws at the panel's text line: (screen centre x, panel height / 3 + 5).
    void DrawOnPanel(const JST::JSPRITE& panel);
    int Shown() const { return static_cast<int>(shown); }

    float shown = 0.0f;   // the number on show
    int target = 0;       // the score it rolls to
    VEL::FONT* font;
    float styleScale = kStyleScale;
    std::uint32_t styleColor = kStyleColor;
    float speed = 0.0f;   // units per second
};

}  // namespace GAME
