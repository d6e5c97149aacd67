#pragma once
// The tool bar at the bottom of the play screen: a panel picture with eight buttons that swell and
// rise like a dock near the mouse. It only reports clicks; the controller acts on the codes and
// tells the panel which tool buttons to show held.
#include "ST/BUTTONACT.h"
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

#include <array>
#include <memory>

namespace GAME {

class PLAY_PANEL : public JST::JSPRITE {
public:
    // Result codes of Update besides the buttons' own codes.
    static constexpr int kNothing = 0;
    static constexpr int kEscape = 2;   // the Escape key asks to leave, like the exit button
    static constexpr int kHeld = -3;    // a button is pressed and held down
    // Button codes, which are also the tool numbers of ShowHeld and ShowReleased.
    static constexpr int kImage = 1, kExit = 2, kBorder = 3, kHint = 4, kFly = 5, kSort = 6,
                         kMagnifier = 7, kSettings = 8;
    static constexpr int kFirstTool = 1, kLastTool = 7;  // settings (8) has no held look

    static constexpr float kHiddenTopV = 0.05f;  // share of the panel picture's top never shown
    static constexpr float kRestScale = 0.7f;    // scale of a button the mouse is far from
    static constexpr float kReach = 0.7f;        // distance, in button heights, within which a button swells
    static constexpr float kSwellTop = 1.4f;     // scale = kSwellTop - distance inside the reach
    static constexpr float kRise = 45.0f;        // pixels up per unit of closeness (kReach - distance)
    static constexpr float kPush = 20.0f;        // pixels a neighbour is pushed aside per unit of closeness
    static constexpr int kButtons = 8;

    // Loads the panel picture and the eight buttons from the level pack; clears the current pack after.
    explicit PLAY_PANEL(const char* file);
    ~PLAY_PANEL() override;

    // A clicked button's code, kEscape for the Escape key, kHeld while a button is held down, else 0.
    int Update(int mode, float dt) override;
    // Panel and buttons with smoothing on; answers 1.
    int Draw(int mode) override;
    void Place(float px, float py);
    // Every button back to its rest place: (trunc(panel x + offset), trunc(panel y)).
    void LayoutButtons();
    // The hint boxes, in field order; the controller calls it after the scene. Answers 1.
    int DrawHints();
    // Tool numbers 1..7: show that button held (disabled frame) or normal again; other numbers do nothing.
    void ShowHeld(int tool);
    void ShowReleased(int tool);
    void Activate() { active = true; }
    void Deactivate() { active = false; }
    bool IsActive() const { return active; }

    // One button and its place, in screen order from left to right.
    struct SLOT {
        JST::BUTTONACT* button;
        float offset;  // x relative to the panel, pixels
        int code;      // answered on a click; also the tool number (settings has none)
        int row;       // buttons push only neighbours of their own row
    };
    // The eight buttons in screen order: fly, image, magnifier, border, hint, sort, settings, exit.
    std::array<SLOT, kButtons> Slots() const;
    // The button of tool number n (1..7), else null.
    JST::BUTTONACT* ToolButton(int tool) const;

    std::unique_ptr<JST::BUTTONACT> exitButton;
    std::unique_ptr<JST::BUTTONACT> borderButton;
    std::unique_ptr<JST::BUTTONACT> imageButton;
    std::unique_ptr<JST::BUTTONACT> hintButton;
    std::unique_ptr<JST::BUTTONACT> flyButton;
    std::unique_ptr<JST::BUTTONACT> sortButton;
    std::unique_ptr<JST::BUTTONACT> magnifierButton;
    std::unique_ptr<JST::BUTTONACT> settingsButton;
    VEL::INPUT* input;
    bool active = true;

private:
    // The eight buttons in field order (exit first), as Draw and DrawHints take them.
    std::array<JST::BUTTONACT*, kButtons> InFieldOrder() const;
    // Scales, lifts and pushes aside by the mouse distance; slot index in screen order.
    void Swell(std::array<SLOT, kButtons>& slots, int index, float mouseX, float mouseY);
};

}  // namespace GAME
