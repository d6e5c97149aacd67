// Loading a font: the description from the plain file system, the page picture from the current pack.
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <unordered_map>

namespace VEL {

// The root and its first element are taken by position, `pages` and `chars` by name. A missing
// node in pugixml answers with empty nodes and default values, so an empty document gives size 0,
// no page file and no glyphs instead of failing.
FONT_DESCRIPTION FONT::ReadDescription(const pugi::xml_document& doc) {
    FONT_DESCRIPTION d;
    const pugi::xml_node root = doc.first_child();
    d.size = root.first_child().attribute("size").as_int();
    d.pageFile = root.child("pages").first_child().attribute("file").as_string();
    const pugi::xml_node chars = root.child("chars");
    d.declaredCount = chars.attribute("count").as_int();
    // The glyph elements' names are not checked: every element below `chars` is one glyph.
    for (const pugi::xml_node c : chars.children()) {
        // Text or other non-element nodes would otherwise become glyphs with code 0 and an empty
        // box.
        if (c.type() != pugi::node_element) continue;
        d.chars.push_back({c.attribute("id").as_int(), c.attribute("x").as_int(), c.attribute("y").as_int(),
                           c.attribute("width").as_int(), c.attribute("height").as_int(),
                           c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int()});
    }
    return d;
}

// Turns a pixel box into page fractions: x 64 and width 32 on a page 256 wide give leftU 0.25 and
// rightU 0.375. With a page size of 0 the fractions stay 0 and only the metrics are filled, which
// LoadPage relies on.
GLYPH FONT::MakeGlyph(const FONT_CHAR& c, int pageW, int pageH) {
    GLYPH g;
    g.code = c.id;
    // Sums in double: a hostile file's values cannot overflow.
    if (pageW > 0 && pageH > 0) {
        const double w = pageW, h = pageH;
        g.leftU = static_cast<float>(c.x / w);
        g.topV = static_cast<float>(c.y / h);
        g.rightU = static_cast<float>((static_cast<double>(c.x) + c.width) / w);
        g.bottomV = static_cast<float>((static_cast<double>(c.y) + c.height) / h);
    }
    g.width = c.width;
    g.height = c.height;
    g.xOffset = c.xOffset;
    g.yOffset = c.yOffset;
    g.boxW = static_cast<float>(c.width);
    g.boxH = static_cast<float>(c.height);
    g.boxTop = static_cast<float>(c.yOffset);
    return g;
}

// Replaces only the picture and the drawn box; code, width, height and yOffset stay those of the
// first description, so the advance does not change. At density 2 a dense box of 40 x 60 with y
// offset 10 is drawn as 20 x 30, 5 below the pen.
void FONT::TakeDenseBox(GLYPH& g, const FONT_CHAR& dense, int pageW, int pageH, int density) {
    const GLYPH art = MakeGlyph(dense, pageW, pageH);
    const float d = static_cast<float>(std::max(1, density));
    g.leftU = art.leftU;
    g.topV = art.topV;
    g.rightU = art.rightU;
    g.bottomV = art.bottomV;
    g.boxW = art.boxW / d;
    g.boxH = art.boxH / d;
    g.boxTop = art.boxTop / d;
}

// The caller owns the page returned and must free it. Glyphs are rebuilt in the order of d.chars,
// one for each entry, whichever page is used.
VELTEX FONT::LoadPage(const FONT_DESCRIPTION& d, std::vector<GLYPH>& glyphs) const {
    auto load = [&](int maxDensity) {
        return packPath_.empty() ? renderer_->LoadTexture(d.pageFile, maxDensity)
                                 : renderer_->LoadTextureFromPack(packPath_, d.pageFile, packPassword_, maxDensity);
    };
    VELTEX page = load(renderer_->ArtDensity());
    const int density = renderer_->TextureDensity(page);
    FONT_DESCRIPTION dense;
    std::unordered_map<int, const FONT_CHAR*> denseChars;
    if (density > 1) {
        pugi::xml_document doc;
        // A denser description that fails to load leaves dense empty, which the check below treats
        // as not whole.
        if (FILE_SYS::LoadXmlFile(GRAFIX::DenseName(path_, density), doc)) dense = ReadDescription(doc);
        // The map points into dense.chars, so that vector must not change before the glyphs are
        // built. A repeated id keeps its last entry.
        for (const FONT_CHAR& c : dense.chars) denseChars[c.id] = &c;
        const bool whole = !dense.chars.empty() &&
                           std::all_of(d.chars.begin(), d.chars.end(), [&](const FONT_CHAR& c) { return denseChars.count(c.id) != 0; });
        if (!whole) {
            // A dense page without its whole description cannot be drawn from: the first page instead.
            renderer_->TextureFree(page);
            page = load(1);
            // The empty map makes the loop below use the first description; density still holds
            // the rejected page's value and must not be used after this.
            denseChars.clear();
        }
    }
    // The picture's own size: after a failed load the renderer's last size belongs to another picture.
    const int pageW = page ? renderer_->TexelWidth(page) : 0;
    const int pageH = page ? renderer_->TexelHeight(page) : 0;
    glyphs.clear();
    glyphs.reserve(d.chars.size());
    for (const FONT_CHAR& c : d.chars) {
        if (denseChars.empty()) {
            glyphs.push_back(MakeGlyph(c, pageW, pageH));
        } else {
            // Metrics come from the first description; the zero page size leaves the fractions for
            // TakeDenseBox to fill.
            glyphs.push_back(MakeGlyph(c, 0, 0));
            TakeDenseBox(glyphs.back(), *denseChars[c.id], pageW, pageH, density);
        }
    }
    return page;
}

// Runs before each print or glyph draw, so the cheap checks come first. raised_ is set before
// anything is read: a font makes one attempt, successful or not, and does not go back to the disk
// on every draw.
void FONT::FollowArtDensity() {
    if (raised_ || !page_ || page_ == renderer_->GetDefaultTexture() || renderer_->ArtDensity() <= PageDensity()) return;
    raised_ = true;
    pugi::xml_document doc;
    if (!FILE_SYS::LoadXmlFile(path_, doc)) return;
    const FONT_DESCRIPTION d = ReadDescription(doc);
    std::vector<GLYPH> denser;
    VELTEX page = LoadPage(d, denser);
    // LoadPage may have fallen back to density 1. With a page of density 1 in use, 1 <= 1 holds,
    // so the new copy is freed and the old page stays.
    if (renderer_->TextureDensity(page) <= PageDensity() || denser.size() != glyphs_.size()) {
        renderer_->TextureFree(page);
        return;
    }
    // index_ maps codes to positions and is not rebuilt, so the codes must agree position by
    // position.
    for (std::size_t i = 0; i < glyphs_.size(); ++i)
        if (denser[i].code != glyphs_[i].code) {
            renderer_->TextureFree(page);  // the description changed under the game: keep what works
            return;
        }
    // The old page goes only after every check has passed. quad_ holds its own copy of the handle,
    // so both must change together.
    renderer_->TextureFree(page_);
    page_ = quad_.texture = page;
    // In place and in the same order: the index, and glyphs handed out, still hold.
    std::copy(denser.begin(), denser.end(), glyphs_.begin());
}

// A missing description or page is logged, not thrown: without a description the font is still
// built, with no glyphs and size 0.
FONT::FONT(const std::string& path, int, GRAFIX* renderer) : renderer_(renderer ? renderer : VELNAME) {
    spacing = kSpacingBeforeLoad;
    Log("loading font " + path);
    pugi::xml_document doc;
    const bool described = static_cast<bool>(FILE_SYS::LoadXmlFile(path, doc));
    if (!described) {
        Log("Cant open file " + path + " Font not loaded ");
        // A failed parse can leave part of a tree behind; after the reset everything reads as 0 or
        // empty.
        doc.reset();
    }
    const FONT_DESCRIPTION d = ReadDescription(doc);
    size_ = lineHeight_ = d.size;
    if (d.size == 0) Log("size==0!!!");
    // Integer division: size 30 gives a spacing of 7, size 3 gives 0.
    spacing = d.size / kSpacingDivisor;

    // LoadPage reads path_ and the pack fields, so they are set before it runs. Keeping the pack
    // lets FollowArtDensity load from the same one after another has become current.
    path_ = path;
    const CURRENT_PACK pack = FILE_SYS::GetCurrentPack();
    packPath_ = pack.path;
    packPassword_ = pack.password;
    page_ = LoadPage(d, glyphs_);
    for (std::size_t i = 0; i < glyphs_.size(); ++i) index_[static_cast<char32_t>(glyphs_[i].code)] = i;
    glyphCount_ = static_cast<int>(glyphs_.size());
    if (glyphCount_ != d.declaredCount)
        Log("Count chars " + std::to_string(glyphCount_) + " not concide with chars count");

    quad_.texture = page_;
    quad_.blend = kPageBlend;
    quad_.depth = kPageDepth;
    align = kAlignTopLeft;
    // The line below is logged whatever happened; this one says when the font cannot print.
    if (!described)
        Log("Font failed: " + path + ": no description");
    else if (!page_ || page_ == renderer_->GetDefaultTexture())
        Log("Font failed: " + path + ": no page picture " + d.pageFile);
    Log("fontLoaded");
}

// The page goes back through renderer_, so the renderer must outlive the font.
FONT::~FONT() {
    if (page_) renderer_->TextureFree(page_);
}

}  // namespace VEL
