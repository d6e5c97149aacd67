/*
 * Turns an XML file into categories of pictures, with limits on both counts and on the pieces per
 * picture. ReadCatalogue loads the bytes and passes them to ParseCatalogue, which parses them and
 * lets Finish collect the result. Problems are logged rather than thrown, and the caller gets
 * whatever could be read.
 */
#include "data/CATALOGUE.h"

#include "data/DATA_XML.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

#include <pugixml.hpp>

namespace GAME {

namespace {

CATALOGUE FromDocument(const pugi::xml_document& doc, const std::string& name) {
    CATALOGUE out;
    std::size_t skipped = 0;
    for (pugi::xml_node cat = dataxml::FirstElement(dataxml::Root(doc)); cat; cat = dataxml::NextElement(cat)) {
        if (out.categories.size() == CATALOGUE::kMaxCategories) {
            // The loop goes on past the limit only to count what is left out for the log.
            ++skipped;
            continue;
        }
        CATALOGUE_CATEGORY c;
        // The category's index from 0; the log message below adds 1 to it for the tab number.
        c.caption = static_cast<int>(out.categories.size());
        std::size_t left = 0;
        for (pugi::xml_node p = dataxml::FirstElement(cat); p; p = dataxml::NextElement(p)) {
            if (c.pictures.size() == CATALOGUE::kMaxPictures) {
                ++left;
                continue;
            }
            CATALOGUE_PICTURE pic;
            // pugixml gives an empty string, 0 or false for a missing attribute, so an incomplete
            // entry is still added.
            pic.thumbnail = p.attribute("adrSm").as_string();
            pic.picture = p.attribute("adrFm").as_string();
            pic.amount = p.attribute("amount").as_int();
            pic.rotation = p.attribute("rot").as_bool();
            // Only the upper end is limited; an amount of 0 or less passes through, which
            // ShortSideCount answers with a random size.
            if (pic.amount > CATALOGUE::kMaxAmount) {
                VEL::Log(name + ": " + pic.picture + " asks for " + std::to_string(pic.amount) + " pieces, cut into " +
                         std::to_string(CATALOGUE::kMaxAmount));
                pic.amount = CATALOGUE::kMaxAmount;
            }
            c.pictures.push_back(std::move(pic));
        }
        if (left > 0)
            VEL::Log(name + ": " + std::to_string(left) + " pictures past the first " +
                     std::to_string(CATALOGUE::kMaxPictures) + " of tab " + std::to_string(c.caption + 1) + " are not shown");
        out.categories.push_back(std::move(c));
    }
    if (skipped > 0)
        VEL::Log(name + ": " + std::to_string(skipped) + " categories past the first " +
                 std::to_string(CATALOGUE::kMaxCategories) + " are not shown");
    return out;
}

CATALOGUE Finish(const pugi::xml_document& doc, const pugi::xml_parse_result& result, const std::string& name) {
    // Runs even after a parse error, because pugixml keeps the nodes it built before the failure;
    // the message below needs their count.
    CATALOGUE out = FromDocument(doc, name);
    if (!result) {
        out.damaged = true;
        VEL::Log(name + " is damaged: " + result.description() + " at byte " + std::to_string(result.offset) +
                 "; " + std::to_string(out.PictureCount()) + " pictures read before it are kept");
    }
    return out;
}

}  // namespace

std::size_t CATALOGUE::PictureCount() const {
    std::size_t n = 0;
    for (const CATALOGUE_CATEGORY& c : categories) n += c.pictures.size();
    return n;
}

CATALOGUE ReadCatalogue(const std::string& file) {
    std::vector<unsigned char> bytes;
    // An unreadable file gives an empty catalogue, not an error for the caller to handle.
    if (!VEL::FILE_SYS::ReadPlainFile(file, bytes)) {
        VEL::Log(file + " cannot be read: the book has no pictures");
        return {};
    }
    return ParseCatalogue(bytes.data(), bytes.size(), file);
}

CATALOGUE ParseCatalogue(const void* data, std::size_t size, const std::string& name) {
    pugi::xml_document doc;
    // load_buffer works on its own copy, so the caller's bytes are left unchanged.
    const pugi::xml_parse_result result = doc.load_buffer(data, size);
    return Finish(doc, result, name);
}

}  // namespace GAME
