#pragma once
// A four-frame button that calls its owner's callback on a click, plays a hover sound once per
// visit and shows a hint box after a moment of hovering: above the button, clear of it (below it
// when the screen's top is too near), kept on the screen.
#include "ST/JBUTTONMAP4.h"

#include <cstdint>
#include <string>

namespace VEL {
class FONT;
class SOUND;
}  // namespace VEL

namespace JST {

class BUTTONACT : public JBUTTONMAP4 {
public:
    using PLAIN_CALLBACK = void (*)();
    using ARG_CALLBACK = void (*)(void*);
    static constexpr std::uint32_t kHintBack = 0xCC000000;  // dark enough under kHintText over a white screen
    static constexpr std::uint32_t kHintBorder = 0xFFFFCC00;
    static constexpr std::uint32_t kHintText = 0xFFFFFFFF;  // readable on the default back over any screen

    // The hint box's edges, virtual pixels.
    struct HINT_BOX {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    BUTTONACT(const char* file, PLAIN_CALLBACK callback);
    BUTTONACT(const char* file, ARG_CALLBACK callback, void* argument);
    // The callback receives the button itself and reads the user value from it.
    BUTTONACT(const char* file, ARG_CALLBACK callback, int userValue);

    // 1 in the frame of a click (after the callbacks ran), else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // Drawn by owners after everything else so hints lie on top.
    void DrawHint();
    // Where the hint box lies for the button's place and size now (the font's line height and the
    // text's width); an empty box without a hint font.
    HINT_BOX HintBox() const;

    int userValue = 0;
    VEL::SOUND* hoverSound = nullptr;
    VEL::FONT* hintFont = nullptr;
    bool hoverPlayed = false;
    PLAIN_CALLBACK plainCallback = nullptr;
    ARG_CALLBACK argCallback = nullptr;
    void* callbackArg = nullptr;
    float hintTimer = 0.0f;  // seconds
    std::string hintText;
    bool hintVisible = false;
    std::uint32_t hintBack = kHintBack;
    std::uint32_t hintBorder = kHintBorder;
    std::uint32_t hintColor = kHintText;  // the hint's letters

private:
    void Reset();
};

}  // namespace JST
