#pragma once
// A resizable panel of nine images: four corners, four edges repeated 1:1 along their sides and a
// centre. Tiles are addressed by row x 10 + column, rows and columns 1..3 (11 top-left).
#include "ST/JSPRITE.h"
#include "ST/ST.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace JST {

class JTILE_MAP_9 : public JST::STO {
public:
    static constexpr int kTiles = 9;
    // Indexes in tile order.
    static constexpr int kTopLeft = 0, kTop = 1, kTopRight = 2, kLeft = 3, kCentre = 4, kRight = 5,
                         kBottomLeft = 6, kBottom = 7, kBottomRight = 8;

    // Nine image files in tile order, loaded from the current pack.
    explicit JTILE_MAP_9(const std::array<std::string, kTiles>& files);
    ~JTILE_MAP_9() override;
    JTILE_MAP_9(const JTILE_MAP_9&) = delete;
    JTILE_MAP_9& operator=(const JTILE_MAP_9&) = delete;

    int Update(int, float) override { return 0; }
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    void SetRect(int left, int top, int right, int bottom);
    // Never smaller than the corners; keeps the panel centred on its position.
    void SetSize(int w, int h);
    // Centres the panel on (px, py).
    void SetPos(int px, int py);
    void SetColor(std::uint32_t argb);
    // Code 11..33; null for any other code.
    JSPRITE* GetTile(int code) const;
    // The panel's outer edges, from the corner tiles.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    std::unique_ptr<JSPRITE> tiles[kTiles];
    std::uint32_t color = 0xFFFFFFFF;

private:
    int QW(int i) const { return static_cast<int>(tiles[i]->QuadWidth()); }
    int QH(int i) const { return static_cast<int>(tiles[i]->QuadHeight()); }
    void Place(int i, float px, float py) {
        tiles[i]->x = px;
        tiles[i]->y = py;
    }
};

}  // namespace JST
