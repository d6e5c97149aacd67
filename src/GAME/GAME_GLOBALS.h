#pragma once
// Objects the start-up makes once and every screen shares: fonts, shared sprites, the cursor,
// the sounds. Created on the start-up thread under the load lock; used by the main thread after.
// The start-up owns them (app/GAME_STARTUP.cpp): these pointers only lend them out, and tests may
// point them at objects of their own.
#include "ST/JMOUSEB.h"
#include "ST/JSPRITE.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"

#include <atomic>

namespace GAME {

// One pointer per sound of the catalogue, named by its key; null when it could not be loaded.
struct GAME_SOUNDS {
    VEL::SOUND* game_01 = nullptr;
    VEL::SOUND* button_disabled = nullptr;
    VEL::SOUND* button_over = nullptr;
    VEL::SOUND* button_play_press = nullptr;
    VEL::SOUND* button_press = nullptr;
    VEL::SOUND* close_pocket = nullptr;
    VEL::SOUND* element_arrive = nullptr;
    VEL::SOUND* element_connection_high = nullptr;
    VEL::SOUND* element_connection_med = nullptr;
    VEL::SOUND* element_connection_low = nullptr;
    VEL::SOUND* element_pickup = nullptr;
    VEL::SOUND* element_put = nullptr;
    VEL::SOUND* element_rotation = nullptr;
    VEL::SOUND* element_rotation_wrong = nullptr;
    VEL::SOUND* game_02 = nullptr;
    VEL::SOUND* groups_arrive = nullptr;
    VEL::SOUND* gui_click = nullptr;
    VEL::SOUND* level_win = nullptr;
    VEL::SOUND* puzzle_over = nullptr;
    VEL::SOUND* puzzle_selection = nullptr;
    VEL::SOUND* tools_hint = nullptr;
    VEL::SOUND* tools_sort = nullptr;
    VEL::SOUND* use_pocket = nullptr;
    VEL::SOUND* window_close = nullptr;
    VEL::SOUND* window_open = nullptr;
    VEL::SOUND* tools_on = nullptr;
    VEL::SOUND* tools_off = nullptr;
};

// The main and big fonts, the label plate, the dialogs' shade, the rotation marks, the white mat and its
// shadow live in widgetShared
// (ST/WIDGET_SHARED.h), where the widget layer can reach them too.
struct GAME_GLOBALS {
    VEL::FONT* loadingFont = nullptr;
    VEL::FONT* expenseFont = nullptr;
    JST::JMOUSEB* cursor = nullptr;
    GAME_SOUNDS sounds;
    // The three optional effect objects the update callback drives; the piece system sets them.
    JST::ST* effects[3] = {nullptr, nullptr, nullptr};
    // What the main loop runs once start-up is done (the game so far); null while loading.
    std::atomic<JST::ST*> game{nullptr};
};

extern GAME_GLOBALS globals;

// Fills every pixel of a texture with one colour.
void FillTexture(VEL::VELTEX texture, std::uint32_t argb);

}  // namespace GAME
