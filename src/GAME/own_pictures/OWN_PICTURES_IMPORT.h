#pragma once
// Imports the player's dropped files into the own-picture store on a worker thread of its own, one
// file after another, so the game keeps drawing while photos are decoded and shrunk. The main thread
// adds files and takes the results; nothing else is shared.
#include "GAME/own_pictures/OWN_PICTURES.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace GAME {

class OWN_PICTURE_IMPORTER {
public:
    explicit OWN_PICTURE_IMPORTER(const OWN_PICTURE_STORE& store);
    // Waits for the file in work; files not yet begun are dropped.
    ~OWN_PICTURE_IMPORTER();
    OWN_PICTURE_IMPORTER(const OWN_PICTURE_IMPORTER&) = delete;
    OWN_PICTURE_IMPORTER& operator=(const OWN_PICTURE_IMPORTER&) = delete;

    // Queues files behind those still waiting; the worker starts when it is not running.
    void Add(const std::vector<std::string>& files);
    // The results finished since the last call, in the order the files were added.
    std::vector<OWN_IMPORT_RESULT> TakeResults();
    // Files of the current batch (added since the importer was last idle) and how many are finished.
    int BatchTotal() const;
    int BatchDone() const;
    // True while a file waits or is in work, or a result has not been taken.
    bool Busy() const;

private:
    void Work();

    const OWN_PICTURE_STORE& store;
    mutable std::mutex mutex;
    std::deque<std::string> waiting;
    std::vector<OWN_IMPORT_RESULT> finished;
    int batchTotal = 0, batchDone = 0;
    bool working = false;  // the worker thread runs (it clears this as it ends)
    bool stopping = false;
    std::thread worker;
};

}  // namespace GAME
