#pragma once
// The book's tab of the player's own pictures: the stored copies as frames, paged like a catalogue
// category, with a button that removes the selected picture, and on an empty page a plate that says
// how pictures are added. Main thread only; its frames load their thumbnails as plain files.
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/own_pictures/OWN_PICTURES.h"

#include <memory>
#include <string>
#include <vector>

namespace JST { class BUTTONACT; }

namespace GAME {

class OWN_PICTURES_CATEGORY : public PUZZLE_CATEGORY {
public:
    static constexpr int kPieces = 24;  // a new picture's first puzzle: quick to finish; the change screen sets more

    // Frames for every picture the store lists; the remove button from the menu pack.
    explicit OWN_PICTURES_CATEGORY(const OWN_PICTURE_STORE& store);
    ~OWN_PICTURES_CATEGORY() override;

    // The catalogue category's step, then the remove button: the selected picture's files and frame go.
    int Update() override;
    // The page as a catalogue category's and the remove button; an empty one shows the plate.
    void Draw() override;
    void Layout(int W, int H) override;

    // A new frame at the end for p, selected, its page turned to.
    void Add(const OWN_PICTURE& p);
    // Removes picture i: its files, then its frame. False (frame kept) when the files could not be deleted.
    bool Remove(int i);
    // True once after a removal failed.
    bool TakeRemoveFailure();
    const std::vector<OWN_PICTURE>& Pictures() const { return own; }

    std::unique_ptr<JST::BUTTONACT> removeButton;

private:
    // Page count, page and selection after the pictures changed, then the layout.
    void Refresh();

    const OWN_PICTURE_STORE& store;
    std::vector<OWN_PICTURE> own;  // beside pictures, index for index
    bool removeFailed = false;
    int screenW = 0, screenH = 0;  // the last layout's screen
};

}  // namespace GAME
