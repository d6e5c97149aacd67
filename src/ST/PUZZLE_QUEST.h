#pragma once
// A small modal yes/no window with an icon and a question: OK or Enter answers 1, Cancel or
// Escape answers -1. The save and quit questions are its two forms.
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"

#include <memory>
#include <string>

namespace JST {

class PUZZLE_QUEST : public JSPRITE {
public:
    static constexpr int kYes = 1, kNo = -1, kWaiting = 0;

    // The window, icon and buttons load from the current pack; question is printed as it stands.
    PUZZLE_QUEST(const char* iconFile, std::string question);
    ~PUZZLE_QUEST() override;

    int Update(int mode, float dt) override;
    // Dimming, window, icon, question, OK, Cancel; answers 1.
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    std::unique_ptr<JSPRITE> icon;
    std::unique_ptr<JBUTTONMAP4> ok;
    std::unique_ptr<JBUTTONMAP4> cancel;
    std::string question;
};

}  // namespace JST
