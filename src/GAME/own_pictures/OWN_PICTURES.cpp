// The own-picture store: the checks a dropped file goes through, the pixel work that makes the copy
// and its thumbnail, and the game-made names in the pictures folder.
#include "GAME/own_pictures/OWN_PICTURES.h"

#include "GAME/puzzle_core/cut/PIXEL_RESAMPLE.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PICTURE_FILE.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

namespace GAME {

namespace {

namespace fs = std::filesystem;

constexpr int kFirstOrientation = 1, kLastOrientation = 8;  // the EXIF orientation values
constexpr int kFirstSwapping = 5;                  // orientations 5..8 swap width and height
constexpr double kHalf = 0.5;                      // rounds a non-negative value to the nearest integer
constexpr double kChannelMax = 255.0;

// One channel of 0xAARRGGBB at shift.
double Channel(std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); }

// The failure of a write that just failed, from errno.
OWN_IMPORT WriteFailure() { return errno == ENOSPC || errno == EDQUOT ? OWN_IMPORT::DiskFull : OWN_IMPORT::WriteFailed; }

// The sides are tested first, so the product is never taken of an oversized side. 16384 x 6000
// (98.3 million pixels) passes, 12000 x 9000 (108 million) does not. Zero and negative sides pass
// too; Import tests the probed size for those separately.
bool WithinLimits(std::int64_t w, std::int64_t h) {
    return w <= own_pictures::kMaxSide && h <= own_pictures::kMaxSide && w * h <= own_pictures::kMaxPixels;
}

// Every refusal in Import leaves through here. The result is built with an empty picture, so a
// failed import carries no path of a stored copy.
OWN_IMPORT_RESULT Result(const std::string& source, OWN_IMPORT status, const std::string& why) {
    if (status != OWN_IMPORT::Added) VEL::Log("Own picture refused " + own_pictures::PictureName(source) + ": " + why);
    return OWN_IMPORT_RESULT{source, status, {}};
}

}  // namespace

namespace own_pictures {

// "a/b.jpg" gives "b.jpg". For "a/photos/" the filename part is empty, so the last part of the
// parent path, "photos", is taken.
std::string PictureName(const std::string& path) {
    const fs::path p(path);
    const std::string name = p.filename().string();
    return name.empty() ? p.parent_path().filename().string() : name;
}

// The size is checked against UINT32_MAX because libexif takes an unsigned int and a larger value
// would be cut off by the cast.
int ExifOrientation(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > UINT32_MAX) return kFirstOrientation;
    ExifData* ed = exif_data_new_from_data(data, static_cast<unsigned int>(size));
    if (ed == nullptr) return kFirstOrientation;
    int o = kFirstOrientation;
    // The entry must be a 16-bit value with at least two bytes behind it before exif_get_short
    // reads them. It belongs to ed, so the value is copied out before ed is released.
    if (ExifEntry* e = exif_content_get_entry(ed->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        e != nullptr && e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->data != nullptr && e->size >= 2) {
        // The byte order is the one the EXIF block declares: the bytes 00 06 are 6 when read
        // big-endian but 1536 little-endian, which the range test below would drop.
        const int v = exif_get_short(e->data, exif_data_get_byte_order(ed));
        if (v >= kFirstOrientation && v <= kLastOrientation) o = v;
    }
    exif_data_unref(ed);
    return o;
}

// Walks the output and looks up the source pixel for each place, so every output pixel is set
// exactly once. The input must hold w * h pixels, since nothing here checks the indexes.
OWN_IMAGE Orient(const OWN_IMAGE& in, int o) {
    if (o <= kFirstOrientation || o > kLastOrientation) return in;
    const bool swap = o >= kFirstSwapping;
    OWN_IMAGE out;
    out.w = swap ? in.h : in.w;
    out.h = swap ? in.w : in.h;
    out.px.resize(in.px.size());
    const int W = in.w, H = in.h;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // For orientation 6 and a 3 x 2 input the output is 2 x 3, and its top left pixel (0,
            // 0) comes from (0, 1), the input's bottom left. With the sides swapped, x runs below
            // H and y below W, which keeps sx and sy in range.
            int sx = x, sy = y;
            switch (o) {
            case 2: sx = W - 1 - x; break;                      // mirrored left to right
            case 3: sx = W - 1 - x; sy = H - 1 - y; break;      // upside down
            case 4: sy = H - 1 - y; break;                      // mirrored top to bottom
            case 5: sx = y; sy = x; break;                      // mirrored along the main diagonal
            case 6: sx = y; sy = H - 1 - x; break;              // turned a quarter clockwise to show
            case 7: sx = W - 1 - y; sy = H - 1 - x; break;      // mirrored along the other diagonal
            default: sx = W - 1 - y; sy = x; break;             // 8: a quarter counter-clockwise
            }
            out.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.w) + static_cast<std::size_t>(x)] =
                in.px[static_cast<std::size_t>(sy) * static_cast<std::size_t>(W) + static_cast<std::size_t>(sx)];
        }
    return out;
}

// The tighter side sets one scale for both: 1000 x 3000 into 800 x 600 takes min(0.8, 0.2) and
// gives 200 x 600. The box sides must be at least 1 for the clamps to be valid.
void FitSize(int w, int h, int boxW, int boxH, int& outW, int& outH) {
    outW = std::max(1, w);
    outH = std::max(1, h);
    if (outW <= boxW && outH <= boxH) return;
    const double s = std::min(static_cast<double>(boxW) / outW, static_cast<double>(boxH) / outH);
    const int fw = std::clamp(static_cast<int>(outW * s + kHalf), 1, boxW);
    // A very flat picture would round to nothing: 16384 x 5 into 800 x 600 scales the height to
    // 0.24, and the clamp makes it 1.
    const int fh = std::clamp(static_cast<int>(outH * s + kHalf), 1, boxH);
    outW = fw;
    outH = fh;
}

// Each output pixel sums the source pixels of its column span and row span, weighted by the
// product of both weights. An input whose pixel count does not match its sides gives an empty
// image with zero sides.
OWN_IMAGE Shrink(const OWN_IMAGE& in, int outW, int outH) {
    OWN_IMAGE out;
    if (in.w <= 0 || in.h <= 0 || in.px.size() != static_cast<std::size_t>(in.w) * static_cast<std::size_t>(in.h)) return out;
    out.w = std::clamp(outW, 1, in.w);
    out.h = std::clamp(outH, 1, in.h);
    out.px.resize(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h));
    // The spans depend only on the sizes, so they are worked out once per axis and reused for
    // every row and column.
    const auto xs = ResampleSpans(in.w, out.w), ys = ResampleSpans(in.h, out.h);
    // Red, green and blue sums for each pixel of one output row. They stay in double until the row
    // is complete, so rounding happens once per channel, and they must be cleared before the next
    // row.
    std::vector<double> row(static_cast<std::size_t>(out.w) * 3);
    for (int y = 0; y < out.h; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        const RESAMPLE_SPAN& sy = ys[static_cast<std::size_t>(y)];
        for (std::size_t ky = 0; ky < sy.weights.size(); ++ky) {
            const std::size_t srcRow = static_cast<std::size_t>(sy.first) + ky;
            const std::uint32_t* src = in.px.data() + srcRow * static_cast<std::size_t>(in.w);
            for (int x = 0; x < out.w; ++x) {
                double* acc = &row[static_cast<std::size_t>(x) * 3];
                const RESAMPLE_SPAN& sx = xs[static_cast<std::size_t>(x)];
                for (std::size_t kx = 0; kx < sx.weights.size(); ++kx) {
                    const std::uint32_t c = src[static_cast<std::size_t>(sx.first) + kx];
                    // Alpha is applied before averaging, so the colour hidden in a fully
                    // transparent pixel adds nothing: with a = 0 each channel counts as 255. Black
                    // at alpha 128 counts as 127.
                    const double a = Channel(c, 24) / kChannelMax, w = sx.weights[kx] * sy.weights[ky];
                    const double white = kChannelMax * (1.0 - a);  // what shows through a transparent part
                    acc[0] += w * (Channel(c, 16) * a + white);
                    acc[1] += w * (Channel(c, 8) * a + white);
                    acc[2] += w * (Channel(c, 0) * a + white);
                }
            }
        }
        for (int x = 0; x < out.w; ++x) {
            const double* acc = &row[static_cast<std::size_t>(x) * 3];
            // The clamp stops a sum that drifted past the range from spilling into the
            // neighbouring channel when the bytes are shifted together.
            const auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(v + kHalf, 0.0, kChannelMax)); };
            out.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.w) + static_cast<std::size_t>(x)] =
                0xFF000000u | (byte(acc[0]) << 16) | (byte(acc[1]) << 8) | byte(acc[2]);
        }
    }
    return out;
}

}  // namespace own_pictures

std::vector<OWN_PICTURE> OWN_PICTURE_STORE::List() const {
    std::vector<OWN_PICTURE> out;
    if (folder.empty()) return out;
    for (const VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(folder, "*.jpg", 0)) {
        const int id = own_pictures::PictureId(e.name);
        // The pattern matches every .jpg in the folder; a name that PictureId answers with 0 is
        // not listed.
        if (id == 0) continue;
        OWN_PICTURE p{id, folder + "/" + e.name, folder + "/" + own_pictures::ThumbnailName(id)};
        std::error_code ec;
        // The error_code forms make a file that vanishes meanwhile count as absent instead of
        // throwing.
        if (fs::is_regular_file(p.picture, ec) && fs::is_regular_file(p.thumbnail, ec)) out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const OWN_PICTURE& a, const OWN_PICTURE& b) { return a.id < b.id; });
    return out;
}

// Runs the cheap checks first: kind of file, byte size, probed dimensions, and only then the full
// decode. The pixel work follows, and Store comes last, so a refusal before it has touched nothing
// on disk.
OWN_IMPORT_RESULT OWN_PICTURE_STORE::Import(const std::string& source) const {
    namespace op = own_pictures;
    VEL::Log("Own picture " + op::PictureName(source));
    std::error_code ec;
    const fs::file_status st = fs::status(source, ec);
    if (fs::is_directory(st)) return Result(source, OWN_IMPORT::Folder, "a folder");
    if (ec || !fs::is_regular_file(st)) return Result(source, OWN_IMPORT::Unreadable, "not a file that can be read");
    const std::uintmax_t bytes = fs::file_size(source, ec);
    if (!ec && bytes > op::kMaxFileBytes) return Result(source, OWN_IMPORT::TooLarge, std::to_string(bytes) + " bytes");
    std::vector<unsigned char> data;
    // Here ec can only come from file_size. The limit is passed on again because the file may have
    // grown since its size was taken.
    if (ec || !VEL::FILE_SYS::ReadPlainFile(source, data, op::kMaxFileBytes)) return Result(source, OWN_IMPORT::Unreadable, "cannot be read");

    const VEL::PICTURE_PROBE probe = VEL::ProbePicture(data.data(), data.size());
    if (!probe.picture) return Result(source, OWN_IMPORT::NotAPicture, "not a picture");
    const std::string size = std::to_string(probe.w) + " x " + std::to_string(probe.h);
    // Refuses an oversized picture before memory is spent on its pixels: at four bytes each, 100
    // million take 400 MB.
    if (probe.sizeKnown && !WithinLimits(probe.w, probe.h)) return Result(source, OWN_IMPORT::TooLarge, size);
    if (probe.sizeKnown && (probe.w <= 0 || probe.h <= 0)) return Result(source, OWN_IMPORT::Damaged, size);

    OWN_IMAGE decoded;
    if (!VEL::DecodePicture(data.data(), data.size(), decoded.w, decoded.h, decoded.px))
        return Result(source, OWN_IMPORT::Damaged, "does not decode");
    // Repeated on the decoded size because the probe does not always know the dimensions.
    if (!WithinLimits(decoded.w, decoded.h))
        return Result(source, OWN_IMPORT::TooLarge, std::to_string(decoded.w) + " x " + std::to_string(decoded.h));
    const int orientation = probe.jpeg ? op::ExifOrientation(data.data(), data.size()) : 1;
    data = {};

    // Shrunk first (in the stored orientation, to the turned picture's fit), then turned: the work is
    // on the small picture.
    const bool swap = orientation >= kFirstSwapping;
    int bw = 0, bh = 0;
    // The fit is worked out for the picture as it will be seen. Stored as 4000 x 3000 with
    // orientation 6, it shows as 3000 x 4000 and fits as 450 x 600; Shrink then gets 600 x 450,
    // and Orient turns that upright.
    op::FitSize(swap ? decoded.h : decoded.w, swap ? decoded.w : decoded.h, op::kBoardW, op::kBoardH, bw, bh);
    // The fitted size counts, not the original: 2000 x 200 becomes 800 x 80, and 80 is under the
    // minimum of 96.
    if (std::min(bw, bh) < op::kMinSide)
        return Result(source, OWN_IMPORT::TooSmall, std::to_string(bw) + " x " + std::to_string(bh) + " on the board");
    OWN_IMAGE board = op::Shrink(decoded, swap ? bh : bw, swap ? bw : bh);
    // For screens of more device pixels per screen pixel: the board's picture at twice its size where
    // the picture holds that many pixels, else at the picture's own size; none when the board's is that.
    OWN_IMAGE dense;
    {
        const int sw = swap ? decoded.h : decoded.w, sh = swap ? decoded.w : decoded.h;
        // Both sides must reach twice the board's. A 3000 x 4000 picture with a 450 x 600 board
        // gives 900 x 1200; a 1000 x 750 one with an 800 x 600 board stays at 1000 x 750; a 640 x
        // 480 one already fits the board and gets no dense copy.
        const bool twice = sw >= op::kDenseFactor * bw && sh >= op::kDenseFactor * bh;
        const int dw = twice ? op::kDenseFactor * bw : sw, dh = twice ? op::kDenseFactor * bh : sh;
        if (dw > bw || dh > bh) dense = op::Orient(op::Shrink(decoded, swap ? dh : dw, swap ? dw : dh), orientation);
    }
    // The full-size pixels are let go only here, because the dense copy above is shrunk from them
    // and not from the board's picture.
    decoded = {};
    board = op::Orient(board, orientation);
    int tw = 0, th = 0;
    // The board's picture is upright by now, so no sides are swapped: 450 x 600 gives a thumbnail
    // of 240 x 320.
    op::FitSize(board.w, board.h, op::kThumbSide, op::kThumbSide, tw, th);
    const OWN_IMAGE thumb = op::Shrink(board, tw, th);
    // The thumbnail at twice its size comes from the dense copy when that holds it.
    OWN_IMAGE denseThumb;
    // Without a dense copy its sides are 0, so this fails and denseThumb stays empty, which Store
    // takes as nothing to write.
    if (dense.w >= op::kDenseFactor * tw && dense.h >= op::kDenseFactor * th)
        denseThumb = op::Shrink(dense, op::kDenseFactor * tw, op::kDenseFactor * th);

    OWN_IMPORT_RESULT r{source, OWN_IMPORT::Added, {}};
    r.status = Store(board, thumb, dense, denseThumb, r.picture);
    // Store may have filled in r.picture before failing; Result starts afresh, so those paths are
    // not handed out.
    if (r.status != OWN_IMPORT::Added) return Result(source, r.status, "the copy cannot be written in " + folder);
    VEL::Log("Own picture stored " + op::PictureName(r.picture.picture) + " (" + std::to_string(board.w) + " x " + std::to_string(board.h) + ")");
    return r;
}

OWN_IMPORT OWN_PICTURE_STORE::Store(const OWN_IMAGE& board, const OWN_IMAGE& thumb, const OWN_IMAGE& dense,
                                    const OWN_IMAGE& denseThumb, OWN_PICTURE& out) const {
    namespace op = own_pictures;
    std::vector<unsigned char> boardJpeg, thumbJpeg, denseJpeg, denseThumbJpeg;
    // All encoding is done before the folder is touched, so a failure here leaves no files. A
    // dense copy that does not encode fails the import, unlike one that cannot be written.
    if (!VEL::EncodeJpeg(board.w, board.h, board.px.data(), op::kPictureQuality, boardJpeg) ||
        !VEL::EncodeJpeg(thumb.w, thumb.h, thumb.px.data(), op::kThumbQuality, thumbJpeg))
        return OWN_IMPORT::WriteFailed;
    if ((!dense.px.empty() && !VEL::EncodeJpeg(dense.w, dense.h, dense.px.data(), op::kPictureQuality, denseJpeg)) ||
        (!denseThumb.px.empty() &&
         !VEL::EncodeJpeg(denseThumb.w, denseThumb.h, denseThumb.px.data(), op::kThumbQuality, denseThumbJpeg)))
        return OWN_IMPORT::WriteFailed;
    if (folder.empty()) return OWN_IMPORT::WriteFailed;
    std::error_code ec;
    // The result of this call is not used; whether the folder exists afterwards decides.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return ec ? WriteFailure() : OWN_IMPORT::WriteFailed;
    int id = 1;
    for (const VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(folder, "*", 0)) {
        // One above the highest id found, so gaps are not filled: ids 1, 2 and 5 give 6, and an
        // empty folder gives 1. All names are looked at, not just *.jpg.
        id = std::max(id, op::FileId(e.name) + 1);
    }
    out = OWN_PICTURE{id, folder + "/" + op::PictureName(id), folder + "/" + op::ThumbnailName(id)};
    const std::string densePath = folder + "/" + op::DensePictureName(id);
    const std::string denseThumbPath = folder + "/" + op::DenseThumbnailName(id);
    // The dense copies and the thumbnail first: the listing goes by the copy, so a crash between them
    // leaves no entry. A dense copy failing to be written only leaves the picture at the board's size.
    auto writeDense = [](const std::string& path, const std::vector<unsigned char>& jpeg) {
        if (!jpeg.empty() && !VEL::FILE_SYS::WriteFileAtomic(path, jpeg.data(), jpeg.size())) VEL::FILE_SYS::DeleteFile(path);
    };
    writeDense(densePath, denseJpeg);
    writeDense(denseThumbPath, denseThumbJpeg);
    auto forgetDense = [&] {
        VEL::FILE_SYS::DeleteFile(densePath);
        VEL::FILE_SYS::DeleteFile(denseThumbPath);
    };
    if (!VEL::FILE_SYS::WriteFileAtomic(out.thumbnail, thumbJpeg.data(), thumbJpeg.size())) {
        // Read before the deletions, which could overwrite errno.
        const OWN_IMPORT why = WriteFailure();
        forgetDense();
        return why;
    }
    // Written last, since this file completes the entry. If it fails, the thumbnail and the dense
    // copies are taken back as well.
    if (!VEL::FILE_SYS::WriteFileAtomic(out.picture, boardJpeg.data(), boardJpeg.size())) {
        const OWN_IMPORT why = WriteFailure();
        VEL::FILE_SYS::DeleteFile(out.thumbnail);
        forgetDense();
        return why;
    }
    return OWN_IMPORT::Added;
}

// List needs both files, so the entry is gone from it as soon as either is deleted.
bool OWN_PICTURE_STORE::Remove(const OWN_PICTURE& p) const {
    VEL::Log("Own picture removed " + own_pictures::PictureName(p.picture));
    VEL::FILE_SYS::DeleteFile(p.picture);
    VEL::FILE_SYS::DeleteFile(p.thumbnail);
    // The dense copies lie beside the copy; a copy kept elsewhere has none.
    const std::string::size_type slash = p.picture.find_last_of('/');
    // The dense names are built from the id alone, so they are deleted only when the copy's own
    // name carries that same id; otherwise they could belong to another picture.
    if (slash != std::string::npos && own_pictures::PictureId(p.picture.substr(slash + 1)) == p.id) {
        const std::string folderOf = p.picture.substr(0, slash + 1);
        VEL::FILE_SYS::DeleteFile(folderOf + own_pictures::DensePictureName(p.id));
        VEL::FILE_SYS::DeleteFile(folderOf + own_pictures::DenseThumbnailName(p.id));
    }
    // Judged by what is left on disk, so files that were already missing count as removed. The
    // dense copies do not affect the answer.
    return !VEL::FILE_SYS::FileExists(p.picture) && !VEL::FILE_SYS::FileExists(p.thumbnail);
}

}  // namespace GAME
