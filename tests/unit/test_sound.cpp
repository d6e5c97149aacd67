// Sounds from password packs under the silent dummy driver, the play flags and the pack messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <chrono>

#include "engine/FILE_SYS.h"
#include "engine/SOUND_SYSTEM.h"
#include "engine/platform/AUDIO_DEVICE.h"
#include "support/ENV_GUARD.h"
#include "unit/test_file_sys_packs.h"

using VEL::FILE_SYS;
using VEL::SOUND;
using VEL::SOUND_SYSTEM;
using VEL::platform::AUDIO_DEVICE;

namespace {

// Wait after opening the device before the first pause, in milliseconds.
constexpr int kClockSettleMs = 5;

// A mono 16-bit WAV tone; the mixer decodes it like the game's Ogg files.
std::string Wav(int samples) {
    // At this rate Wav(22050) lasts one second, Wav(4410) a fifth of a second and Wav(2205) a
    // tenth.
    constexpr int kRate = 22050;
    std::string out;
    // RIFF numbers go low byte first, and the shifts give that order on a host of either byte
    // order. The RIFF size of a 22050-sample tone is 44136, or 0xAC68, and goes out as 68 AC 00
    // 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the samples.
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    // Bytes per frame, then bits per sample; both must agree with the byte rate written just
    // above.
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    // The peak of 8000 stays well inside the 16-bit range. Going through int16_t first keeps the
    // negative half of the wave as two's complement.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

// Members are destroyed in reverse order, the sound system first and the temporary directory last,
// so the directory outlives everything that works in it. The two optionals are filled by SetUp, in
// the order it needs.
class SoundTest : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;
    std::optional<testpack::CWD_GUARD> cwd;
    std::optional<SOUND_SYSTEM> system;
    void SetUp() override {
        // This comes first because the pack and the plain file below are written, and later
        // opened, by relative paths.
        cwd.emplace(dir.path);
        std::filesystem::create_directory("DATA");
        // Each entry gives the member's name, its bytes and its password; the tests must select
        // the pack with that same password.
        ASSERT_TRUE(testpack::MakePack("DATA/music", {{"beep.wav", Wav(22050), "harpa.ogg"},
                                                      {"hum.wav", Wav(4410), "harpa.ogg"},
                                                      {"bad.ogg", "not a sound", "harpa.ogg"}}));
        std::ofstream("plain.wav", std::ios::binary) << Wav(2205);
        system.emplace();
        // The mixer stamps a pause with the SDL clock, which reads 0 in its first millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(kClockSettleMs));
    }
    void TearDown() override {
        // The current pack is static state that would otherwise carry over into the next test.
        FILE_SYS::ClearCurrentPack();
        // The test without a device has already closed this system itself, so Close must bear a
        // second call.
        system->Close();
    }
};

TEST_F(SoundTest, SoundsFromAPasswordPackPlayPauseAndStop) {
    ASSERT_TRUE(system->Enabled()) << "SDL_AUDIODRIVER=dummy opens a silent device";
    FILE_SYS::SetCurrentPack("DATA/music", "harpa.ogg");
    std::unique_ptr<SOUND> beep = VEL::ZipSound(*system, "beep.wav");
    ASSERT_NE(beep, nullptr);
    // The system keeps a plain pointer to the newest sound, while the caller's unique_ptr owns it.
    EXPECT_EQ(system->Last(), beep.get());
    EXPECT_TRUE(beep->HasSample());
    // -1 stands for no remembered channel, as before the first Play.
    EXPECT_EQ(beep->Channel(), -1);

    // Looping keeps the one-second tone from running out between the checks on a slow machine.
    beep->SetLoop(true);
    EXPECT_EQ(beep->Play(), 0);
    const int channel = beep->Channel();
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(AUDIO_DEVICE::Playing(channel));
    beep->Pause();
    EXPECT_TRUE(AUDIO_DEVICE::Paused(channel));
    beep->Resume();
    EXPECT_FALSE(AUDIO_DEVICE::Paused(channel));
    EXPECT_EQ(beep->Play(), 0);  // a second copy on another channel, the latest remembered
    EXPECT_NE(beep->Channel(), channel);
    EXPECT_TRUE(AUDIO_DEVICE::Playing(channel));
    beep->Stop();
    EXPECT_FALSE(AUDIO_DEVICE::Playing(beep->Channel()));
    EXPECT_TRUE(AUDIO_DEVICE::Playing(channel));  // only the remembered channel halts
    // Halts all channels, including the first copy, which beep can no longer reach because it
    // remembers just the second one's channel.
    AUDIO_DEVICE::Halt(-1);

    struct VOLUME {
        float v;
        int chunk;
    };
    // The volume is clamped to 0..1 and scaled to the mixer's 0..128, with the fraction dropped:
    // 0.999 gives 127.87 and so 127, 1.5 gives 128 and -0.2 gives 0.
    for (const VOLUME c : {VOLUME{0.5f, 64}, VOLUME{0.999f, 127}, VOLUME{1.0f, 128},
                           VOLUME{0.0f, 0}, VOLUME{1.5f, 128}, VOLUME{-0.2f, 0}}) {
        beep->SetVolume(c.v);
        EXPECT_EQ(beep->Volume(), c.chunk) << c.v;
    }

    // Bytes that do not decode: a sound that exists and stays silent.
    std::unique_ptr<SOUND> bad = VEL::ZipSound(*system, "bad.ogg");
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->HasSample());
    // Play answers 0 even with no sample, so the code alone does not show that anything sounds;
    // the channel staying at -1 shows that nothing started.
    EXPECT_EQ(bad->Play(), 0);
    EXPECT_EQ(bad->Channel(), -1);

    // No pack selected: the plain file.
    FILE_SYS::ClearCurrentPack();
    std::unique_ptr<SOUND> plain = VEL::ZipSound(*system, "plain.wav");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->HasSample());
}

TEST_F(SoundTest, OneShotPlaysEveryTimeAndThenBlocksPlainPlay) {
    ASSERT_TRUE(system->Enabled());
    FILE_SYS::SetCurrentPack("DATA/music", "harpa.ogg");
    std::unique_ptr<SOUND> music = VEL::ZipSound(*system, "beep.wav");
    std::unique_ptr<SOUND> shot = VEL::ZipSound(*system, "hum.wav");
    ASSERT_TRUE(music && shot);
    // The music must still be running when the one-shot's Stop is called, or the silence checked
    // after it would prove nothing.
    music->SetLoop(true);
    music->Play();
    ASSERT_TRUE(AUDIO_DEVICE::Playing(music->Channel()));

    shot->SetOneShot(true);
    EXPECT_EQ(shot->Play(), 0);
    EXPECT_EQ(shot->Play(), 0);
    EXPECT_TRUE(shot->Played());
    EXPECT_EQ(shot->Channel(), -1);  // one-shots are not remembered
    shot->Stop();                    // so Stop halts every channel, the music too
    EXPECT_FALSE(AUDIO_DEVICE::Playing(-1));

    // The played flag stays set from the one-shot plays, so an ordinary Play now answers 1 and
    // starts nothing.
    shot->SetOneShot(false);
    EXPECT_EQ(shot->Play(), 1);
    EXPECT_FALSE(AUDIO_DEVICE::Playing(-1));
    music.reset();
    shot.reset();

    // The free functions take a null sound: those with a result answer 0, and the two flag setters
    // just have to return.
    SOUND* none = nullptr;
    EXPECT_EQ(VEL::SoundPlay(none), 0);
    EXPECT_EQ(VEL::SoundStop(none), 0);
    EXPECT_EQ(VEL::SoundPause(none), 0);
    EXPECT_EQ(VEL::SoundResume(none), 0);
    EXPECT_EQ(VEL::SoundSetVolume(none, 0.5f), 0);
    VEL::SoundSetLoop(none, true);
    VEL::SoundSetOneShot(none, true);
}

TEST_F(SoundTest, PackFailuresLogTheirStepAndAnswerNoSound) {
    struct CASE {
        const char* pack;
        const char* password;
        const char* member;
        const char* message;
    };
    // Each case fails one step later than the one before: opening the pack, finding the member
    // (names are case-sensitive, so Beep.wav is not beep.wav), and reading it with the wrong
    // password.
    const CASE cases[] = {
        {"DATA/none", "harpa.ogg", "beep.wav", "\n\n ZipSound error open sound\n"},
        {"DATA/music", "harpa.ogg", "Beep.wav", "\n\n ZIP ERROR FIND FILE\n"},
        {"DATA/music", "tolm4", "beep.wav", "\n\n ZIP error read file\n"},
    };
    for (const CASE& c : cases) {
        FILE_SYS::SetCurrentPack(c.pack, c.password);
        testing::internal::CaptureStdout();
        EXPECT_EQ(VEL::ZipSound(*system, c.member), nullptr) << c.member;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        // The log may name the step that failed but must not contain the password that was tried.
        EXPECT_EQ(log.find(c.password), std::string::npos) << log;
    }
}

TEST_F(SoundTest, WithoutAnAudioDeviceEverythingIsSilent) {
    system->Close();
    // The engine holds the audio subsystem once, however many sound systems were made: closing ends it.
    ASSERT_FALSE(AUDIO_DEVICE::SubsystemReady());
    // SDL reads this variable when its audio subsystem starts, so the subsystem had to be down
    // before the next sound system is made.
    ENV_GUARD driver("SDL_AUDIODRIVER", "no-such-driver");
    SOUND_SYSTEM silent;
    EXPECT_FALSE(silent.Enabled());
    EXPECT_EQ(silent.LoadSound("plain.wav"), nullptr);
    FILE_SYS::SetCurrentPack("DATA/music", "harpa.ogg");
    testing::internal::CaptureStdout();
    EXPECT_EQ(VEL::ZipSound(silent, "beep.wav"), nullptr);  // the pack is still read
    // Empty output shows that the member was found and read; the null result comes from the
    // missing device, which is not reported as a pack error.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(VEL::ZipSound(silent, "missing.wav"), nullptr);
    // A missing member is still reported without a device, first by name and then by the step that
    // failed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Zip not find missing.wav\n\n\n ZIP ERROR FIND FILE\n");
    silent.Close();
}

}  // namespace
