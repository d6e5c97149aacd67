#include "engine/platform/AUDIO_DEVICE.h"

#include "engine/platform/SOUND_LIMITS.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace VEL::platform {

static_assert(AUDIO_DEVICE::kFormatS16LSB == AUDIO_S16LSB);
static_assert(AUDIO_DEVICE::kMaxVolume == MIX_MAX_VOLUME);

struct AUDIO_CHUNK {
    Mix_Chunk* chunk;
};

namespace {
// Whether Mix_OpenAudio succeeded and Close has not run; mixer calls need an open device.
std::atomic<bool> g_open{false};
}  // namespace

bool AUDIO_DEVICE::InitSubsystem() {
    // Started once however many sound systems ask, so the one Close really ends it.
    return SubsystemReady() || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool AUDIO_DEVICE::SubsystemReady() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

bool AUDIO_DEVICE::Open(int frequency, std::uint16_t format, int channels, int chunkBytes) {
    if (g_open) return true;
    Mix_Init(MIX_INIT_OGG);
    g_open = Mix_OpenAudio(frequency, format, channels, chunkBytes) >= 0;
    return g_open;
}

void AUDIO_DEVICE::Close() {
    if (g_open) Mix_CloseAudio();
    g_open = false;
    if (SubsystemReady()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AUDIO_CHUNK* AUDIO_DEVICE::LoadMemory(const unsigned char* bytes, std::size_t length) {
    if (!g_open || !bytes || length == 0 || length > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
    const std::optional<std::uint64_t> bound = DecodedSoundBound(bytes, length, rate, channels);
    if (!bound || *bound > kMaxDecodedSoundBytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    if (!rw) return nullptr;
    // The stream is closed here, not by the mixer: the mixer leaks it for data under 12 bytes.
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);  // decodes everything; the bytes are not kept
    SDL_RWclose(rw);
    if (c && c->alen > kMaxDecodedSoundBytes) {
        Mix_FreeChunk(c);
        c = nullptr;
    }
    return c ? new AUDIO_CHUNK{c} : nullptr;
}

void AUDIO_DEVICE::Free(AUDIO_CHUNK* chunk) {
    if (!chunk) return;
    Mix_FreeChunk(chunk->chunk);  // halts the channels still playing it
    delete chunk;
}

std::size_t AUDIO_DEVICE::DecodedBytes(AUDIO_CHUNK* chunk) {
    return chunk ? chunk->chunk->alen : 0;
}

int AUDIO_DEVICE::Play(AUDIO_CHUNK* chunk, int loops) {
    if (!g_open || !chunk) return -1;
    return Mix_PlayChannelTimed(-1, chunk->chunk, loops, -1);
}

void AUDIO_DEVICE::Halt(int channel) {
    if (g_open) Mix_HaltChannel(channel);
}

void AUDIO_DEVICE::Pause(int channel) {
    if (g_open) Mix_Pause(channel);
}

void AUDIO_DEVICE::Resume(int channel) {
    if (g_open) Mix_Resume(channel);
}

bool AUDIO_DEVICE::Playing(int channel) {
    return g_open && Mix_Playing(channel) > 0;
}

bool AUDIO_DEVICE::Paused(int channel) {
    return g_open && Mix_Paused(channel) > 0;
}

void AUDIO_DEVICE::SetVolume(AUDIO_CHUNK* chunk, int volume) {
    if (chunk) Mix_VolumeChunk(chunk->chunk, volume);
}

int AUDIO_DEVICE::Volume(AUDIO_CHUNK* chunk) {
    return chunk ? Mix_VolumeChunk(chunk->chunk, -1) : -1;
}

}  // namespace VEL::platform
