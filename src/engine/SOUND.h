#pragma once
// One loaded sound with its play flags. A sound without sample (it failed to decode, or the
// device is closed) is silent; so is a null SOUND through the Sound* helpers below.
// Created on the start-up thread, played on the main thread.
#include <memory>

namespace VEL {

namespace platform {
struct AUDIO_CHUNK;
}

class SOUND_SYSTEM;

class SOUND {
public:
    ~SOUND();
    SOUND(const SOUND&) = delete;
    SOUND& operator=(const SOUND&) = delete;

    // One-shot: a new copy on a free channel every call, channel not remembered, answers 0.
    // Plain: answers 1 without playing once the sound has played as a one-shot; otherwise
    // plays a further copy and remembers its channel, answers 0. The int is not used.
    int Play(int unused = 0);
    // Halt, pause or resume the remembered channel; with none (-1), every channel.
    int Stop();
    int Pause();
    int Resume();
    void SetLoop(bool loop);
    void SetOneShot(bool oneShot);
    // Chunk volume = trunc(v * 128), v in 0.0 .. 1.0 (clamped).
    int SetVolume(float v);

    bool HasSample() const { return sample_ != nullptr; }
    int Channel() const { return channel_; }
    bool Played() const { return played_; }
    // The chunk volume 0 .. 128; -1 without sample.
    int Volume() const;

private:
    friend class SOUND_SYSTEM;
    explicit SOUND(platform::AUDIO_CHUNK* sample);

    // Gives a sample back to the mixer.
    struct FREE_SAMPLE {
        void operator()(platform::AUDIO_CHUNK* sample) const;
    };

    std::unique_ptr<platform::AUDIO_CHUNK, FREE_SAMPLE> sample_;
    bool oneShot_ = false;
    bool played_ = false;
    int loops_ = 0;     // 0 plays once, -1 loops forever
    int channel_ = -1;  // channel of the last plain Play, -1 for none
};

// Null-safe forms for sounds that may have failed to load: a null sound does nothing, answers 0.
int SoundPlay(SOUND* s);
int SoundStop(SOUND* s);
int SoundPause(SOUND* s);
int SoundResume(SOUND* s);
void SoundSetLoop(SOUND* s, bool loop);
void SoundSetOneShot(SOUND* s, bool oneShot);
int SoundSetVolume(SOUND* s, float v);

}  // namespace VEL
