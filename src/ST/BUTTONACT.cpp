/*
 * Adds callbacks, a hover sound and hint timing to the four-frame button. The base class's Update
 * settles state and reports the click; this one then plays the sound and runs the callbacks. Reset
 * leaves callbacks alone, so each constructor sets its own afterwards.
 */
#include "ST/BUTTONACT.h"

#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace JST {

BUTTONACT::BUTTONACT(const char* file, PLAIN_CALLBACK callback) : JBUTTONMAP4(file) {
    Reset();
    plainCallback = callback;
}

BUTTONACT::BUTTONACT(const char* file, ARG_CALLBACK callback, void* argument) : JBUTTONMAP4(file) {
    Reset();
    argCallback = callback;
    callbackArg = argument;
}

BUTTONACT::BUTTONACT(const char* file, ARG_CALLBACK callback, int value) : JBUTTONMAP4(file) {
    Reset();
    argCallback = callback;
    callbackArg = this;
    userValue = value;
}

void BUTTONACT::Reset() {
    SetEnabled(true);
    hoverSound = nullptr;
    hintFont = nullptr;
    hoverPlayed = false;
    hintVisible = false;
    hintTimer = 0.0f;
    hitW = GetWidth() / kFrames;
    hitH = GetHeight();
}

int BUTTONACT::Update(int mode, float dt) {
    // The state read here is still the one from before the base Update below, so the hint follows
    // a hover one call later than the sound does.
    if (!hintText.empty() && hintFont) {
        if (state == kHover) {
            hintTimer += VEL::GetGame().GetDelta();
            if (hintTimer > 0.0f) {
                hintVisible = true;
                hintTimer = 0.0f;
            }
        } else {
            hintVisible = false;
        }
    } else {
        hintVisible = false;
    }
    const int r = JBUTTONMAP4::Update(mode, dt);
    if (state == kHover) {
        if (!hoverPlayed) {
            VEL::SoundPlay(hoverSound);
            hoverPlayed = true;
        }
    } else {
        hoverPlayed = false;
    }
    if (r == 0) return 0;
    // The plain callback must leave the button alive, because argCallback is read from it next.
    if (plainCallback) plainCallback();
    if (argCallback) argCallback(callbackArg);
    return 1;
}

int BUTTONACT::Draw(int mode) {
    JSPRITE::Draw(mode);
    return 0;
}

}  // namespace JST
