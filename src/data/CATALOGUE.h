#pragma once
// The picture catalogue pzls.xml: book categories in file order, each with its pictures.
// Element names are free; only the structure and the attributes count.
#include <cstddef>
#include <string>
#include <vector>

namespace GAME {

// One picture of the book.
struct CATALOGUE_PICTURE {
    std::string thumbnail;  // `adrSm`: thumbnail member in the thumbnail pack
    std::string picture;    // `adrFm`: full picture member in the picture pack
    int amount = 0;         // `amount`: total piece count; 0 or less means a random count, at most kMaxAmount
    bool rotation = false;  // `rot`: pieces may be turned
    bool operator==(const CATALOGUE_PICTURE&) const = default;
};

// One book tab.
struct CATALOGUE_CATEGORY {
    int caption = 0;  // index into the tab captions of the string table (0-based, file order)
    std::vector<CATALOGUE_PICTURE> pictures;
};

struct CATALOGUE {
    // Book tabs 1..9; tab number 10 stands for the saves category, so no more fit.
    static constexpr std::size_t kMaxCategories = 9;
    // Pictures of one tab: a click on the 1000th would answer the book's double-click code (999).
    static constexpr std::size_t kMaxPictures = 999;
    // Pieces of one picture: 30 along the short side of a 2:1 picture, the most a cut makes of it;
    // a larger amount reads as this.
    static constexpr int kMaxAmount = 1800;
    static constexpr const char* kFile = "pzls.xml";  // in the working directory

    std::vector<CATALOGUE_CATEGORY> categories;
    bool damaged = false;  // the file did not parse to its end; what came before is kept

    std::size_t PictureCount() const;
};

// Reads the catalogue from a plain file. A missing file gives no categories; a damaged one
// is logged with what is wrong and where, and keeps the entries read before the damage. Pictures
// past kMaxPictures of a tab are left out and amounts above kMaxAmount read as it (both logged).
CATALOGUE ReadCatalogue(const std::string& file = CATALOGUE::kFile);
// The same from bytes in memory (name is only used in log lines).
CATALOGUE ParseCatalogue(const void* data, std::size_t size, const std::string& name);

}  // namespace GAME
