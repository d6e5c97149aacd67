/*
 * Plays, stops and scales one decoded sample through the audio device. The constructor takes
 * ownership of the sample, a plain Play stores the channel it got, and Stop, Pause and Resume act
 * on that stored channel. Loop and one-shot flags are read when a play starts, so they have to be
 * set beforehand. The free functions forward to the methods after a null check.
 */
#include "engine/SOUND.h"

#include "engine/LOG.h"
#include "engine/platform/AUDIO_DEVICE.h"

namespace VEL {

using platform::AUDIO_DEVICE;

namespace {
// Logged when a sound is made before the audio subsystem exists.
constexpr const char* kNoAudioSubsystem = "))))))))))))))))((((((((((((((((((((((((((";
}  // namespace

SOUND::SOUND(platform::AUDIO_CHUNK* sample) {
    if (!AUDIO_DEVICE::SubsystemReady()) {
        // A silent sound instead of ending the process.
        Log(kNoAudioSubsystem);
        // sample_ does not own the sample yet, so this early exit has to give it back itself.
        AUDIO_DEVICE::Free(sample);
        return;
    }
    sample_.reset(sample);
}

SOUND::~SOUND() = default;

void SOUND::FREE_SAMPLE::operator()(platform::AUDIO_CHUNK* sample) const { AUDIO_DEVICE::Free(sample); }

int SOUND::Play(int) {
    if (!sample_) return 0;
    if (oneShot_) {
        AUDIO_DEVICE::Play(sample_.get(), loops_);
        played_ = true;
        return 0;
    }
    // Only a one-shot play sets played_, so plain plays can repeat freely.
    if (played_) return 1;
    const int channel = AUDIO_DEVICE::Play(sample_.get(), loops_);
    // No free channel: keep the last one, so Stop never turns into "stop everything".
    if (channel >= 0) channel_ = channel;
    return 0;
}

int SOUND::Stop() {
    if (sample_) AUDIO_DEVICE::Halt(channel_);
    return 0;
}

int SOUND::Pause() {
    if (sample_) AUDIO_DEVICE::Pause(channel_);
    return 0;
}

int SOUND::Resume() {
    if (sample_) AUDIO_DEVICE::Resume(channel_);
    return 0;
}

void SOUND::SetLoop(bool loop) {
    loops_ = loop ? -1 : 0;
}

void SOUND::SetOneShot(bool oneShot) {
    oneShot_ = oneShot;
}

int SOUND::SetVolume(float v) {
    if (!sample_) return 0;
    const float scaled = v * static_cast<float>(AUDIO_DEVICE::kMaxVolume);
    int volume = 0;  // negative and NaN
    // The range is checked before the cast because converting NaN or an out-of-range float to int
    // is undefined. 0.5 gives 64, 1.5 gives 128, and NaN fails both comparisons and leaves 0.
    if (scaled > static_cast<float>(AUDIO_DEVICE::kMaxVolume))
        volume = AUDIO_DEVICE::kMaxVolume;
    else if (scaled >= 0.0f)
        volume = static_cast<int>(scaled);  // toward zero
    AUDIO_DEVICE::SetVolume(sample_.get(), volume);
    return 0;
}

int SOUND::Volume() const {
    return AUDIO_DEVICE::Volume(sample_.get());
}

int SoundPlay(SOUND* s) {
    return s ? s->Play() : 0;
}
int SoundStop(SOUND* s) {
    return s ? s->Stop() : 0;
}
int SoundPause(SOUND* s) {
    return s ? s->Pause() : 0;
}
int SoundResume(SOUND* s) {
    return s ? s->Resume() : 0;
}
void SoundSetLoop(SOUND* s, bool loop) {
    if (s) s->SetLoop(loop);
}
void SoundSetOneShot(SOUND* s, bool oneShot) {
    if (s) s->SetOneShot(oneShot);
}
int SoundSetVolume(SOUND* s, float v) {
    return s ? s->SetVolume(v) : 0;
}

}  // namespace VEL
