/*
 * Opens the audio device and turns plain files, memory or pack members into sounds. ZipSound picks
 * the source by whether a pack is selected, and both loaders end in Made. Made hands ownership to
 * the caller and keeps a raw pointer in last, which is valid only while the caller keeps that
 * sound.
 */
#include "engine/SOUND_SYSTEM.h"

#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/platform/AUDIO_DEVICE.h"
#include "engine/platform/SOUND_LIMITS.h"

#include <vector>

namespace VEL {

using platform::AUDIO_DEVICE;

// The header gives the format as a bare number without including the device header; a mismatch
// stops the build here.
static_assert(SOUND_SYSTEM::kFormat == AUDIO_DEVICE::kFormatS16LSB);

SOUND_SYSTEM::SOUND_SYSTEM() {
    AUDIO_DEVICE::InitSubsystem();
    enabled = AUDIO_DEVICE::Open(frequency, format, channels, chunkSize);
}

void SOUND_SYSTEM::Close() {
    AUDIO_DEVICE::Close();
    enabled = false;
}

std::unique_ptr<SOUND> SOUND_SYSTEM::Made(platform::AUDIO_CHUNK* sample) {
    std::unique_ptr<SOUND> sound(new SOUND(sample));  // the constructor is private: no make_unique
    last = sound.get();
    return sound;
}

std::unique_ptr<SOUND> SOUND_SYSTEM::LoadSound(const std::string& file) {
    if (!enabled) return nullptr;
    // Read whole, so a file gets the same checks as a pack member.
    std::vector<unsigned char> bytes;
    // A failed read goes on with no bytes, so the caller gets a silent sound; null is kept for a
    // disabled system.
    if (!FILE_SYS::ReadPlainFile(file, bytes, platform::kMaxSoundFileBytes)) bytes.clear();
    return Made(AUDIO_DEVICE::LoadMemory(bytes.data(), bytes.size()));
}

std::unique_ptr<SOUND> SOUND_SYSTEM::LoadSoundFromMemory(const unsigned char* bytes, std::size_t length) {
    if (!enabled) return nullptr;
    return Made(AUDIO_DEVICE::LoadMemory(bytes, length));
}

std::unique_ptr<SOUND> ZipSound(SOUND_SYSTEM& system, const std::string& member) {
    const CURRENT_PACK pack = FILE_SYS::GetCurrentPack();
    if (pack.path.empty()) return system.LoadSound(member);
    FILE_SYS reader;
    // Open, find and read build on one another in the same reader, so their order is fixed.
    if (reader.OpenPack(pack.path) != 1) {
        Log("\n\n ZipSound error open sound");
        return nullptr;
    }
    if (reader.FindInPack(member) != 1) {
        Log("\n\n ZIP ERROR FIND FILE");
        return nullptr;
    }
    if (reader.ReadFromPack(pack.password) != 1) {
        Log("\n\n ZIP error read file");
        return nullptr;
    }
    return system.LoadSoundFromMemory(reader.Buffer().data(), reader.Buffer().size());
}

}  // namespace VEL
