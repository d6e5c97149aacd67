// Loading a font: the description from the plain file system, the page picture from the current pack.
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

namespace VEL {

FONT_DESCRIPTION FONT::ReadDescription(const pugi::xml_document& doc) {
    FONT_DESCRIPTION d;
    const pugi::xml_node root = doc.first_child();
    d.size = root.first_child().attribute("size").as_int();
    d.pageFile = root.child("pages").first_child().attribute("file").as_string();
    const pugi::xml_node chars = root.child("chars");
    d.declaredCount = chars.attribute("count").as_int();
    // The glyph elements' names are not checked: every element below `chars` is one glyph.
    for (const pugi::xml_node c : chars.children()) {
        if (c.type() != pugi::node_element) continue;
        d.chars.push_back({c.attribute("id").as_int(), c.attribute("x").as_int(), c.attribute("y").as_int(),
                           c.attribute("width").as_int(), c.attribute("height").as_int(),
                           c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int()});
    }
    return d;
}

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
    return g;
}

FONT::FONT(const std::string& path, int, GRAFIX* renderer) : renderer_(renderer ? renderer : VELNAME) {
    spacing = kSpacingBeforeLoad;
    Log("loading font " + path);
    pugi::xml_document doc;
    const bool described = static_cast<bool>(FILE_SYS::LoadXmlFile(path, doc));
    if (!described) {
        Log("Cant open file " + path + " Font not loaded ");
        doc.reset();
    }
    const FONT_DESCRIPTION d = ReadDescription(doc);
    size_ = lineHeight_ = d.size;
    if (d.size == 0) Log("size==0!!!");
    spacing = d.size / kSpacingDivisor;

    const CURRENT_PACK pack = FILE_SYS::GetCurrentPack();
    page_ = pack.path.empty() ? renderer_->LoadTexture(d.pageFile)
                              : renderer_->LoadTextureFromPack(pack.path, d.pageFile, pack.password);
    // The picture's own size: after a failed load the renderer's last size belongs to another picture.
    const int pageW = page_ ? renderer_->TextureWidth(page_) : 0;
    const int pageH = page_ ? renderer_->TextureHeight(page_) : 0;

    glyphs_.reserve(d.chars.size());
    for (const FONT_CHAR& c : d.chars) {
        glyphs_.push_back(MakeGlyph(c, pageW, pageH));
        index_[static_cast<char32_t>(c.id)] = glyphs_.size() - 1;
    }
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

FONT::~FONT() {
    if (page_) renderer_->TextureFree(page_);
}

}  // namespace VEL
