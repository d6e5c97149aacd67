// Pack selection guards nest: each gives back the selection it found.
#include <gtest/gtest.h>

#include "engine/PACK_SELECTION.h"

using VEL::FILE_SYS;

namespace {

std::string Current() { return FILE_SYS::GetCurrentPack().path; }

// Stands for a sprite base class: reads the selection while it is being built.
struct SEES_PACK {
    std::string seen;
    explicit SEES_PACK(const char*) : seen(Current()) {}
};

TEST(PackSelection, GuardsNestAndRestore) {
    FILE_SYS::ClearCurrentPack();
    {
        const VEL::PACK_SELECTION outer("DATA/gui", "pw");
        EXPECT_EQ(Current(), "DATA/gui");
        {
            const VEL::PACK_SELECTION inner("DATA/menu", "pw2");
            EXPECT_EQ(Current(), "DATA/menu");
            EXPECT_EQ(FILE_SYS::GetCurrentPack().password, "pw2");
        }
        EXPECT_EQ(Current(), "DATA/gui");
        EXPECT_EQ(FILE_SYS::GetCurrentPack().password, "pw");
    }
    EXPECT_EQ(Current(), "");
}

TEST(PackSelection, APackFileKeepsItsPackForTheInitialiserOnly) {
    FILE_SYS::ClearCurrentPack();
    const std::string file = "window.png";
    const SEES_PACK made(VEL::InPack("DATA/gui", "pw", file).name);
    EXPECT_EQ(made.seen, "DATA/gui");
    EXPECT_EQ(Current(), "");
}

}  // namespace
