#pragma once
// A four-frame button that calls its owner's callback on a click, plays a hover sound once per
// visit and shows a hint box after a moment of hovering.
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
    static constexpr std::uint32_t kHintBack = 0x88000000;
    static constexpr std::uint32_t kHintBorder = 0xFFFFCC00;

    BUTTONACT(const char* file, PLAIN_CALLBACK callback);
    BUTTONACT(const char* file, ARG_CALLBACK callback, void* argument);
    // The callback receives the button itself and reads the user value from it.
    BUTTONACT(const char* file, ARG_CALLBACK callback, int userValue);

    // 1 in the frame of a click (after the callbacks ran), else 0.
    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // Drawn by owners after everything else so hints lie on top.
    void DrawHint();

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

private:
    void Reset();
};

}  // namespace JST
