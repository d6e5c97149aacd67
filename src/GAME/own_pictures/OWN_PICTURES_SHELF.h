#pragma once
// The controller's side of the player's own pictures: the store in the data folder, the importer
// that works through dropped files off the main thread, the book's category of them, the progress
// plate while files are worked on and the messages that say why a file was not added. Main thread
// only (its importer has a worker of its own).
#include "GAME/own_pictures/OWN_PICTURES.h"
#include "GAME/own_pictures/OWN_PICTURES_IMPORT.h"
#include "ST/JSPRITE.h"

#include <deque>
#include <memory>
#include <string>

namespace JST { class JBUTTONMAP4; }

namespace GAME {

class OWN_PICTURES_CATEGORY;

// A modal message: the small window with a text and an OK button; OK, Enter or Escape close it.
// Asked as a question it has Cancel beside OK: OK or Enter answer kClosed, Cancel or Escape kDeclined.
class OWN_MESSAGE : public JST::JSPRITE {
public:
    static constexpr int kWaiting = 0, kClosed = 1, kDeclined = -1;

    // Window and buttons from the gui pack; text is shown as it stands, line by line.
    explicit OWN_MESSAGE(std::string text, bool question = false);
    ~OWN_MESSAGE() override;
    OWN_MESSAGE(const OWN_MESSAGE&) = delete;
    OWN_MESSAGE& operator=(const OWN_MESSAGE&) = delete;

    int Update(int mode, float dt) override;
    // Dimming, window, text, OK; answers 1.
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    std::unique_ptr<JST::JBUTTONMAP4> ok;
    std::unique_ptr<JST::JBUTTONMAP4> cancel;  // a question's; null for a message
    std::string text;
};

class OWN_PICTURES_SHELF {
public:
    static constexpr int kFree = 0;   // nothing of the shelf's holds the input
    static constexpr int kHolds = 1;  // a message or the progress plate takes the input this frame
    static constexpr int kAdded = 2;  // a batch of files ended with pictures added: the book opens on them
    static constexpr int kShownNameChars = 40;  // characters of a file's name a message shows at most

    // The store is the folder "pictures" of dataFolder (made on the first import), which also becomes
    // the process-wide folder of the own-picture tokens. The category is made here and kept; the
    // controller's category list shows it as the book's last picture tab.
    explicit OWN_PICTURES_SHELF(const std::string& dataFolder);
    ~OWN_PICTURES_SHELF();
    OWN_PICTURES_SHELF(const OWN_PICTURES_SHELF&) = delete;
    OWN_PICTURES_SHELF& operator=(const OWN_PICTURES_SHELF&) = delete;

    OWN_PICTURES_CATEGORY* Category() const { return category.get(); }
    // One frame: the files dropped since the last one are imported while the book is shown (and
    // dropped, logged, otherwise); finished files become frames or messages; the message on show
    // takes its answer. Answers kHolds, kAdded or kFree.
    int Update(bool bookShown);
    // The progress plate while files are worked on, then the message on show.
    void Draw() const;
    // Queues a message behind those waiting.
    void ShowMessage(const std::string& text);
    OWN_MESSAGE* Message() const { return message.get(); }
    bool Importing() const { return importer.Busy(); }
    const OWN_PICTURE_STORE& Store() const { return store; }

    // The message for a file that was not added: the reason with the file's name.
    static std::string MessageFor(const OWN_IMPORT_RESULT& r);

private:
    OWN_PICTURE_STORE store;
    OWN_PICTURE_IMPORTER importer;  // works on store: declared after it
    std::unique_ptr<OWN_PICTURES_CATEGORY> category;  // works on store: declared after it
    std::deque<std::string> waiting;  // messages behind the one on show
    std::unique_ptr<OWN_MESSAGE> message;
    bool added = false;  // the batch in work has added a picture
};

}  // namespace GAME
