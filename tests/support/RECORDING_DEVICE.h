/*
 * Stands in for a graphics driver: drawing calls are stored in order with copies of their
 * vertices, while calls that would touch real pixels do nothing or report success. A test hands it
 * to the renderer, draws, and then reads the lists. Matrix and blend changes are kept apart from
 * the draws, so the lists do not tell which blend a given draw used.
 */
#pragma once
// A drawing device that records what the renderer asks of it, for tests without a window.
#include "engine/platform/RENDER_DEVICE.h"

#include <array>
#include <limits>
#include <vector>

struct RECORDING_DEVICE : VEL::RENDER_DEVICE {
    struct DRAW {
        char kind;  // 'q' quad, 't' triangle, 'l' lines, 'p' points
        std::vector<VEL::RENDER_VERTEX> v;
        unsigned texture;
        float pointSize;
        int layer = -1;  // the array texture's layer of a layer quad, else -1
    };
    // One UploadLayers call.
    struct LAYER_UPLOAD {
        unsigned texture;
        int first, count;
        long long bytes;
    };
    std::vector<DRAW> draws;
    // Grows with each SetBlend call, repeated modes included.
    std::vector<int> blends;
    std::array<float, 16> matrix{};
    int nextTexture = 1;
    int uploads = 0;
    std::vector<LAYER_UPLOAD> layerUploads;
    std::vector<VEL::LAYER_SOURCE> layerSources;  // the source of every layer quad, in order
    bool reset = false;
    int maxLayers = std::numeric_limits<int>::max();  // a driver's limit on layers, lowered by a test

    bool Init() override { return true; }
    bool ResizeTargets(int, int) override { return true; }
    // Plain textures and arrays share one counter from 1, so a name is not given twice and 0 stays
    // free to mean none.
    unsigned CreateTexture() override { return static_cast<unsigned>(nextTexture++); }
    void UploadTexture(unsigned, int, int, const std::uint32_t*) override { ++uploads; }
    void DeleteTexture(unsigned) override {}
    unsigned CreateTextureArray() override { return static_cast<unsigned>(nextTexture++); }
    void AllocateLayers(unsigned, int, int, int) override {}
    void UploadLayers(unsigned t, int w, int h, int first, int count, const std::uint32_t*) override {
        // Widened before multiplying, so large arrays do not overflow int. Two layers of 64 x 64
        // make 64 * 64 * 2 * 4 = 32768 bytes.
        const long long bytes = static_cast<long long>(w) * h * count * static_cast<long long>(sizeof(std::uint32_t));
        layerUploads.push_back({t, first, count, bytes});
        uploadedBytes += bytes;
    }
    int MaxLayers() const override { return maxLayers; }
    // A fixed name, distinct from created ones while a test makes fewer than 999 textures.
    unsigned SceneTexture() const override { return 999; }
    void BeginTarget(VEL::RENDER_TARGET, std::uint32_t) override {}
    void SetMatrix(const float* m) override { std::copy(m, m + 16, matrix.begin()); }
    void SetBlend(int mode) override { blends.push_back(mode); }
    void SetSmooth(bool) override {}
    void DrawQuad(const VEL::RENDER_VERTEX* v, unsigned t) override { draws.push_back({'q', {v, v + 4}, t, 0, -1}); }
    void DrawLayerQuad(const VEL::RENDER_VERTEX* v, const VEL::LAYER_SOURCE& s) override {
        // Also of kind 'q', so counts of quads include it; the layer tells the two apart.
        draws.push_back({'q', {v, v + 4}, s.texture, 0, s.layer});
        layerSources.push_back(s);
    }
    void DrawTriangle(const VEL::RENDER_VERTEX* v, unsigned t) override { draws.push_back({'t', {v, v + 3}, t, 0, -1}); }
    void DrawLines(const VEL::RENDER_VERTEX* v, int n, unsigned t) override { draws.push_back({'l', {v, v + n}, t, 0, -1}); }
    void DrawPoints(const VEL::RENDER_VERTEX* v, int n, unsigned t, float s) override { draws.push_back({'p', {v, v + n}, t, s, -1}); }
    void Present() override {}
    // There are no pixels to give, so reading back reports failure.
    bool ReadPixels(VEL::RENDER_TARGET, std::vector<std::uint32_t>&, int&, int&) override { return false; }
    // Reading clears the flag: a reset set by a test is reported once.
    bool WasReset() override {
        const bool r = reset;
        reset = false;
        return r;
    }
};
