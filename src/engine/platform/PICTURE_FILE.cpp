#include "engine/platform/PICTURE_FILE.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace VEL::platform {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// 8 signature bytes, 4 of chunk length and 4 of chunk type put the width at 16; the height follows
// 4 bytes later.
constexpr std::size_t kPngWidthAt = 16, kPngHeightAt = 20;  // IHDR's width and height follow the signature and the chunk head
constexpr std::size_t kGifWidthAt = 6, kGifHeightAt = 8;    // the logical screen after "GIF8?a"
constexpr std::size_t kBmpInfoSizeAt = 14;                  // the info header's own size after the file header
constexpr std::size_t kBmpWidthAt = 18, kBmpHeightAt = 22;  // BITMAPINFOHEADER and later: two 32-bit sizes
constexpr std::size_t kBmpCoreHeightAt = 20;                // the old OS/2 core header: two 16-bit sizes
constexpr std::uint32_t kBmpCoreHeader = 12;                // bytes of that old header
constexpr int kJpegSoi = 0xD8, kJpegEoi = 0xD9, kJpegSos = 0xDA;  // start of image, end of image, start of scan

std::uint32_t Be32(const unsigned char* p) {
    // Each byte is widened before the shift: as a plain int, a first byte of 0x80 or more would
    // run into the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Be16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Le16(const unsigned char* p) { return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8); }
std::uint32_t Le32(const unsigned char* p) { return Le16(p) | (Le16(p + 2) << 16); }

// The image library's formats: each one's header test and its own loader. A picture is decoded by the
// loader of the format its header names; the library's general loader would try its tests one by one,
// so a file one test refuses (a damaged JPEG) could go on to a later one.
struct FORMAT {
    int (*is)(SDL_RWops*);
    SDL_Surface* (*load)(SDL_RWops*);
};
constexpr FORMAT kJpeg{IMG_isJPG, IMG_LoadJPG_RW};
constexpr FORMAT kSvg{IMG_isSVG, IMG_LoadSVG_RW};
constexpr FORMAT kFormats[] = {kJpeg,
                               {IMG_isPNG, IMG_LoadPNG_RW},
                               {IMG_isGIF, IMG_LoadGIF_RW},
                               {IMG_isBMP, IMG_LoadBMP_RW},
                               {IMG_isWEBP, IMG_LoadWEBP_RW},
                               {IMG_isTIF, IMG_LoadTIF_RW},
                               {IMG_isAVIF, IMG_LoadAVIF_RW},
                               {IMG_isJXL, IMG_LoadJXL_RW},
                               {IMG_isQOI, IMG_LoadQOI_RW},
                               {IMG_isICO, IMG_LoadICO_RW},
                               {IMG_isCUR, IMG_LoadCUR_RW},
                               {IMG_isPCX, IMG_LoadPCX_RW},
                               {IMG_isPNM, IMG_LoadPNM_RW},
                               {IMG_isLBM, IMG_LoadLBM_RW},
                               {IMG_isXCF, IMG_LoadXCF_RW},
                               {IMG_isXPM, IMG_LoadXPM_RW},
                               {IMG_isXV, IMG_LoadXV_RW},
                               kSvg};
constexpr unsigned char kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};  // the byte order mark a UTF-8 text may begin with

// Walks the markers of a JPEG; on the first frame header sets the size, on the first scan answers
// where its data begins (0 when the markers are broken first).
std::size_t JpegScanStart(const unsigned char* d, std::size_t n, PICTURE_PROBE* probe) {
    if (n < 4 || d[0] != 0xFF || d[1] != kJpegSoi) return 0;
    std::size_t pos = 2;
    // Four bytes must remain, two for the marker and two for its length, so the reads below stay
    // inside the data.
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return 0;
        const int marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // The length counts its own two bytes but not the marker's. With pos 2 and len 16 the next
        // marker is at 20.
        const std::size_t len = Be16(d + pos + 2);
        if (len < 2 || pos + 2 + len > n) return 0;
        // C4, C8 and CC lie in the frame range but are no frame headers: they are Huffman tables,
        // a reserved code and arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // A length of 7 covers everything up to pos + 8, the last byte of the width. Later frame
        // headers leave the first size in place.
        if (frame && probe && len >= 7 && !probe->sizeKnown) {
            probe->h = Be16(d + pos + 5);
            probe->w = Be16(d + pos + 7);
            probe->sizeKnown = true;
        }
        if (marker == kJpegSos) return pos + 2 + len;
        if (marker == kJpegEoi) return 0;
        pos += 2 + len;
    }
    return 0;
}

// An SVG is markup: after an optional byte order mark and blank space its first character is '<'. The
// library's own SVG test looks for "<svg" anywhere in the first bytes, which a photo's bytes can hold.
bool StartsAsMarkup(const unsigned char* d, std::size_t n) {
    std::size_t pos = n >= sizeof kUtf8Bom && std::memcmp(d, kUtf8Bom, sizeof kUtf8Bom) == 0 ? sizeof kUtf8Bom : 0;
    while (pos < n && (d[pos] == ' ' || d[pos] == '\t' || d[pos] == '\r' || d[pos] == '\n')) ++pos;
    return pos < n && d[pos] == '<';
}

// The format whose header the data begins with, or none.
const FORMAT* FormatOf(const unsigned char* data, std::size_t size) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    const FORMAT* found = nullptr;
    for (const FORMAT& f : kFormats)
        if ((f.is != kSvg.is || StartsAsMarkup(data, size)) && f.is(rw)) {
            found = &f;
            break;
        }
    SDL_RWclose(rw);
    return found;
}

// The end-of-image marker somewhere after the first scan: a cut-off photo has none.
bool JpegComplete(const unsigned char* d, std::size_t n) {
    const std::size_t scan = JpegScanStart(d, n, nullptr);
    if (scan == 0) return false;
    // Searches backwards, so a whole file answers almost at once and extra bytes after the marker
    // do no harm. Compressed data stores an FF byte as FF 00, so FF D9 cannot turn up there by
    // chance. A non-zero scan also means n is at least 4, so n - 1 cannot wrap.
    for (std::size_t i = n - 1; i > scan; --i)
        if (d[i] == kJpegEoi && d[i - 1] == 0xFF) return true;
    return false;
}

// Each branch checks that n reaches the last byte it reads. A format without a branch, or a header
// that is too short, leaves sizeKnown false and the size at 0. Sizes are passed on as the header
// gives them, with no upper limit applied.
void HeaderSize(const unsigned char* d, std::size_t n, PICTURE_PROBE& p) {
    if (n >= kPngHeightAt + 4 && std::memcmp(d, kPngSignature, sizeof kPngSignature) == 0) {
        p.w = Be32(d + kPngWidthAt);
        p.h = Be32(d + kPngHeightAt);
        p.sizeKnown = true;
    } else if (p.jpeg) {
        JpegScanStart(d, n, &p);
    } else if (n >= kGifHeightAt + 2 && std::memcmp(d, "GIF8", 4) == 0) {
        p.w = Le16(d + kGifWidthAt);
        p.h = Le16(d + kGifHeightAt);
        p.sizeKnown = true;
    } else if (n >= kBmpHeightAt + 4 && d[0] == 'B' && d[1] == 'M') {
        if (Le32(d + kBmpInfoSizeAt) == kBmpCoreHeader) {
            p.w = Le16(d + kBmpWidthAt);
            p.h = Le16(d + kBmpCoreHeightAt);
        } else {
            p.w = static_cast<std::int32_t>(Le32(d + kBmpWidthAt));
            // Held in 64 bits so that even the lowest 32-bit value can be negated without
            // overflow.
            const std::int64_t h = static_cast<std::int32_t>(Le32(d + kBmpHeightAt));
            p.h = h < 0 ? -h : h;  // negative: rows stored top-down
        }
        p.sizeKnown = true;
    }
}

// Output of the JPEG writer: a growing buffer behind SDL's stream interface.
struct SINK {
    // Belongs to the caller of EncodeJpeg; the stream only fills it.
    std::vector<unsigned char>* out;
    std::size_t pos = 0;  // the write position
};
SINK& SinkOf(SDL_RWops* rw) { return *static_cast<SINK*>(rw->hidden.unknown.data1); }
Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).out->size()); }
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    SINK& sink = SinkOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.pos) : BufferSize(rw);
    // A position past the end is accepted. With 10 bytes stored, a seek to 20 and a write of 4
    // make BufferWrite grow the buffer to 24, with zeros in 10 to 19.
    if (base + offset < 0) return -1;
    sink.pos = static_cast<std::size_t>(base + offset);
    return base + offset;
}
std::size_t BufferRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
std::size_t BufferWrite(SDL_RWops* rw, const void* src, std::size_t size, std::size_t count) {
    SINK& sink = SinkOf(rw);
    const std::size_t bytes = size * count;
    // Grows only when the write passes the end; after a seek back, the bytes already there are
    // overwritten in place.
    if (sink.out->size() < sink.pos + bytes) sink.out->resize(sink.pos + bytes);
    if (bytes > 0) std::memcpy(sink.out->data() + sink.pos, src, bytes);
    sink.pos += bytes;
    return count;
}
int BufferClose(SDL_RWops* rw) {
    // Frees the stream object alone; the SINK lives on EncodeJpeg's stack and the bytes stay with
    // the caller.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

void PrepareImageCodecs() {
    static std::once_flag once;
    // Threads that arrive together wait here until the first has finished loading.
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP | IMG_INIT_JXL | IMG_INIT_AVIF); });
}

PICTURE_PROBE ProbePicture(const unsigned char* data, std::size_t size) {
    PICTURE_PROBE p;
    const FORMAT* format = FormatOf(data, size);
    if (!format) return p;
    p.picture = true;
    p.jpeg = format->is == kJpeg.is;
    HeaderSize(data, size, p);
    return p;
}

bool DecodePicture(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out) {
    w = h = 0;
    out.clear();
    const FORMAT* format = FormatOf(data, size);
    if (!format) return false;
    if (format->is == kJpeg.is && !JpegComplete(data, size)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* img = format->load(rw);
    SDL_RWclose(rw);
    if (!img) return false;
    // ARGB8888 is exactly the 0xAARRGGBB word layout the engine keeps.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    if (!conv) return false;
    if (conv->w > 0 && conv->h > 0) {
        w = conv->w;
        h = conv->h;
        out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_LockSurface(conv);
        for (int y = 0; y < h; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                        static_cast<const unsigned char*>(conv->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(conv->pitch),
                        static_cast<std::size_t>(w) * 4);
        SDL_UnlockSurface(conv);
    }
    SDL_FreeSurface(conv);
    return w > 0 && h > 0;
}

bool EncodeJpeg(int w, int h, const std::uint32_t* argb, int quality, std::vector<unsigned char>& out) {
    out.clear();
    if (w <= 0 || h <= 0 || !argb) return false;
    // The surface borrows the caller's pixels instead of copying them, so argb must hold w * h
    // packed words and stay alive until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SINK sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = BufferSize;
        rw->seek = BufferSeek;
        rw->read = BufferRead;
        rw->write = BufferWrite;
        rw->close = BufferClose;
        rw->hidden.unknown.data1 = &sink;
        // The 1 has the stream closed through BufferClose whether or not encoding works, so rw
        // must not be touched afterwards.
        ok = IMG_SaveJPG_RW(s, rw, 1, quality) == 0;
    }
    SDL_FreeSurface(s);
    // Drops the bytes a failed encoding may already have written.
    if (!ok) out.clear();
    return ok && !out.empty();
}

}  // namespace VEL::platform
