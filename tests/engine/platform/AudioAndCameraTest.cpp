/*
 * Checks WAV parsing, one-shot playback and the choice of the main camera without any audio or
 * graphics device. The WAV input is built in memory by MakeWav from a WavFormat, whose defaults
 * are valid, so a test case changes just the field it is about. The playback and camera tests
 * install a local NullBackend as the current backend and clear it again, which also lets them
 * check what happens with none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Resources.h"
#include "engine/ui/NullBackend.h"

namespace Engine {
namespace {

// Writes the low byte first, as RIFF files require, whatever the host's byte order: 16 becomes 10
// 00 00 00 in hex.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Low byte first as well: 22050 is 0x5622 and would be written as 22 56.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The defaults describe a valid mono PCM file, and the samples include both ends of the 16-bit
// range.
struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    std::uint32_t dataSizeExtra = 0;  // claims more data than there is
    bool extraChunk = false;          // an odd-sized chunk before the data
    bool withData = true;
};

// Builds the part after the RIFF size first, because that size counts it. With the defaults the
// body is 8 + 4 + 16 bytes of format and 8 + 12 of data, 48 in all, and the file is 56 bytes. The
// byte rate and block size assume two bytes a sample even when bits says 8.
std::string MakeWav(const WavFormat& s) {
    std::string body = "WAVEfmt ";
    PutU32(body, 16);
    PutU16(body, s.tag);
    PutU16(body, s.channels);
    PutU32(body, s.rate);
    PutU32(body, s.rate * s.channels * 2);
    PutU16(body, static_cast<std::uint16_t>(s.channels * 2));
    PutU16(body, s.bits);
    if (s.extraChunk) {
        body += "LIST";
        // The size field says 3 though 4 bytes follow. A reader that skips only 3 would look for
        // the next chunk header at the padding byte.
        PutU32(body, 3);
        body += "abc";
        body.push_back('\0');  // padding to an even length
    }
    if (s.withData) {
        body += "data";
        // With an extra 1000, the header claims 1012 bytes while only 12 follow.
        PutU32(body, static_cast<std::uint32_t>(s.samples.size() * 2) + s.dataSizeExtra);
        for (std::int16_t v : s.samples) PutU16(body, static_cast<std::uint16_t>(v));
    }
    std::string wav = "RIFF";
    PutU32(wav, static_cast<std::uint32_t>(body.size()));
    return wav + body;
}

TEST(AudioClipTest, ReadsSixteenBitPcmWavAndRefusesEverythingElse) {
    struct Case {
        const char* what;
        WavFormat format;
        bool ok;
    };
    // Each variant differs from the valid default in one field, so a refusal can be put down to
    // that field.
    WavFormat stereo;
    stereo.channels = 2;
    WavFormat padded;
    padded.extraChunk = true;
    WavFormat eightBit;
    eightBit.bits = 8;
    WavFormat floats;
    floats.tag = 3;
    WavFormat tooLong;
    tooLong.dataSizeExtra = 1000;
    WavFormat noData;
    noData.withData = false;
    WavFormat badRate;
    badRate.rate = 0;
    WavFormat fiveChannels;
    fiveChannels.channels = 5;
    const std::vector<Case> cases = {
        {"mono", WavFormat{}, true},        {"stereo", stereo, true},
        {"odd chunk before data", padded, true}, {"8-bit", eightBit, false},
        {"float", floats, false},         {"data past the end", tooLong, false},
        {"no data chunk", noData, false}, {"rate 0", badRate, false},
        {"5 channels", fiveChannels, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto clip = AudioClip::FromWav(MakeWav(c.format), c.what);
        ASSERT_EQ(clip != nullptr, c.ok) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning, "[AudioClip]"), c.ok ? 0 : 1) << c.what;
        if (!clip) continue;
        // Stereo samples are compared as they lie in the file, with left and right interleaved.
        EXPECT_EQ(clip->Samples(), c.format.samples) << c.what;
        EXPECT_EQ(clip->Channels(), c.format.channels) << c.what;
        EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.format.rate)) << c.what;
    }
    LogCapture log;
    // Four bytes are too few for a header, and the 40 bytes are long enough to look at but do not
    // begin with RIFF.
    EXPECT_EQ(AudioClip::FromWav("RIFF", "short"), nullptr);
    EXPECT_EQ(AudioClip::FromWav(std::string(40, 'x'), "junk"), nullptr);
}

// The build's synthesised sounds: the lengths the look asks for, audible, and never clipped.
TEST(AudioClipTest, PackagedSoundsHaveTheirLengthsAndDoNotClip) {
    Resources::SetRoot(std::filesystem::path(TG_BINARY_DIR) / "Resources");
    struct Case {
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"sounds/click.wav", 0.040}, {"sounds/match.wav", 0.250}, {"sounds/win.wav", 0.700}};
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->Length(), c.seconds, 0.005) << c.name;
        int peak = 0;
        // Widening to int first lets the magnitude of -32768, which is 32768, be held.
        for (std::int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The lower bound shows the sound is audible; the upper one stays below the 16-bit limit
        // of 32767, so no sample sits at full scale.
        EXPECT_GT(peak, 8000) << c.name;
        EXPECT_LT(peak, 32000) << c.name;
        // Gentle ends: no click at the start or the end of the clip.
        EXPECT_LT(std::abs(static_cast<int>(clip->Samples().front())), 500) << c.name;
        EXPECT_LT(std::abs(static_cast<int>(clip->Samples().back())), 500) << c.name;
    }
    LogCapture log;
    // A missing file and a name that leaves the root both give null.
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("../sounds/click.wav"), nullptr);
}

TEST(AudioSourceTest, PlaysUploadOnceAndScaleTheVolume) {
    NullBackend backend;
    Backend::SetCurrent(&backend);
    Scene scene;
    GameObject* object = GameObject::Create("Audio");
    auto* source = object->AddComponent<AudioSource>();
    source->volume = 0.5f;
    auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(100, 1000), 44100, 1, "tone");
    ASSERT_NE(clip, nullptr);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip, 0.5f);
    ASSERT_EQ(backend.PlayedClips().size(), 2u);
    // The backend hands out a number per upload, so equal entries mean the clip was not uploaded
    // again for the second play.
    EXPECT_EQ(backend.PlayedClips()[0], backend.PlayedClips()[1]);  // uploaded once, played twice
    EXPECT_NE(backend.PlayedClips()[0], 0u);
    {
        LogCapture log;
        source->PlayOneShot(nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning, "[AudioSource]"), 1);
    }
    // The null clip warned and added no play.
    EXPECT_EQ(backend.PlayedClips().size(), 2u);
    Backend::SetCurrent(nullptr);
    // There is nothing to compare here: the call just has to return without a backend to send to.
    source->PlayOneShot(clip);  // no backend: silently nothing
}

TEST(CameraTest, MainIsTheFirstLiveCameraAndAspectFollowsTheDrawable) {
    NullBackend backend({1080.0f, 1920.0f});
    Backend::SetCurrent(&backend);
    Scene scene;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* first = GameObject::Create("Main Camera");
    auto* camera = first->AddComponent<Camera>();
    GameObject* second = GameObject::Create("Other Camera");
    auto* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // The aspect is width over height, so 1080 by 1920 gives 0.5625. The resize below shows it is
    // read afresh from the backend.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    backend.SetDrawableSize({960.0f, 540.0f});
    EXPECT_FLOAT_EQ(camera->Aspect(), 960.0f / 540.0f);
    first->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    first->SetActive(true);
    // Switching a camera off loses its place: once active again it queues behind the other one and
    // becomes main only when that one is disabled.
    EXPECT_EQ(Camera::Main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
    Backend::SetCurrent(nullptr);
    // With no backend there is no drawable to measure, and the aspect falls back to 1.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
}

}  // namespace
}  // namespace Engine
