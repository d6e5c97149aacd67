/*
 * Runs imports one at a time on a worker thread and hands the results back through lists guarded
 * by one mutex. Add starts Work when none is running, Work moves files from waiting to finished,
 * and TakeResults empties finished. The flag working changes only under the mutex, so an added
 * file is either seen by the running worker or starts a new one.
 */
#include "GAME/own_pictures/OWN_PICTURES_IMPORT.h"

#include "engine/PICTURE_FILE.h"

namespace GAME {

OWN_PICTURE_IMPORTER::OWN_PICTURE_IMPORTER(const OWN_PICTURE_STORE& s) : store(s) {}

OWN_PICTURE_IMPORTER::~OWN_PICTURE_IMPORTER() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
        waiting.clear();
    }
    // Joined outside the lock, since the worker needs the mutex to store its result and end.
    if (worker.joinable()) worker.join();
}

void OWN_PICTURE_IMPORTER::Add(const std::vector<std::string>& files) {
    if (files.empty()) return;
    // The codecs start here, on the main thread, never lazily inside two decoders at once.
    VEL::PrepareImageCodecs();
    std::unique_lock lock(mutex);
    // Files added before that join the running count: 2 more behind 3 with 1 finished give 1 of 5.
    if (!working && finished.empty()) batchTotal = batchDone = 0;  // a new batch
    waiting.insert(waiting.end(), files.begin(), files.end());
    batchTotal += static_cast<int>(files.size());
    if (working) return;
    working = true;
    lock.unlock();
    // Assigning to a std::thread that is still joinable would end the program.
    if (worker.joinable()) worker.join();  // the last worker has ended (it cleared working)
    worker = std::thread(&OWN_PICTURE_IMPORTER::Work, this);
}

void OWN_PICTURE_IMPORTER::Work() {
    for (;;) {
        std::string file;
        {
            const std::lock_guard lock(mutex);
            if (stopping || waiting.empty()) {
                working = false;
                return;
            }
            file = std::move(waiting.front());
            waiting.pop_front();
        }
        // Import runs without the lock, so the main thread's calls do not wait for a decode.
        OWN_IMPORT_RESULT r = store.Import(file);
        const std::lock_guard lock(mutex);
        finished.push_back(std::move(r));
        ++batchDone;
    }
}

std::vector<OWN_IMPORT_RESULT> OWN_PICTURE_IMPORTER::TakeResults() {
    const std::lock_guard lock(mutex);
    std::vector<OWN_IMPORT_RESULT> out;
    out.swap(finished);
    return out;
}

int OWN_PICTURE_IMPORTER::BatchTotal() const {
    const std::lock_guard lock(mutex);
    return batchTotal;
}

int OWN_PICTURE_IMPORTER::BatchDone() const {
    const std::lock_guard lock(mutex);
    return batchDone;
}

bool OWN_PICTURE_IMPORTER::Busy() const {
    const std::lock_guard lock(mutex);
    return working || !waiting.empty() || !finished.empty();
}

}  // namespace GAME
