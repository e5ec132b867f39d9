/*
 * Checks the sound output by listening to it: the tests build WAV files from computed sine waves,
 * render the result into memory and measure its frequency, level and peak. In the fixture,
 * commands gather in `rules`, `send()` hands them to `out`, and `listen()` renders what then
 * sounds, so a change is heard only after a send. Fades also need `out->step()`, which the tests
 * call by hand. Separate tests cover the WAV parser, the silent output and a machine without a
 * sound device.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/wav.h"
#include "runtime/audio.h"

namespace vexo::platform {
namespace {

constexpr int rate = 44100;
constexpr double speed_of_sound = 343.3;  // m/s, as the mixer is told
// An emitter that moves one pixel per step counts as moving at 1 m/s, so pixel speeds can go
// straight into the Doppler formula.
constexpr double metres_per_second_per_px_per_step = 1;

// The defaults are the layout that the parser accepts. The refusal cases override a field or two
// and keep the rest.
struct WavLayout {
    int format = 1;
    int channels = 1;
    int bits = 16;
    int sample_rate = rate;
};

// Little-endian, as RIFF wants it: 44100 is 0xAC44 and becomes the bytes 44 AC 00 00.
void put_u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_tag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

/// A WAV file as a writer lays it out, with an odd-sized chunk before the samples to test the padding.
std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples, WavLayout layout = {}) {
    std::vector<std::uint8_t> b;
    put_tag(b, "RIFF");
    // The RIFF size is not known yet; the last loop of this function fills in these four bytes.
    put_u32(b, 0);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put_u32(b, 16);
    put_u16(b, static_cast<std::uint16_t>(layout.format));
    put_u16(b, static_cast<std::uint16_t>(layout.channels));
    put_u32(b, static_cast<std::uint32_t>(layout.sample_rate));
    const int block = layout.channels * layout.bits / 8;
    put_u32(b, static_cast<std::uint32_t>(layout.sample_rate * block));
    put_u16(b, static_cast<std::uint16_t>(block));
    put_u16(b, static_cast<std::uint16_t>(layout.bits));
    put_tag(b, "LIST");
    put_u32(b, 3);
    // The chunk gives its size as 3, but put_tag() writes four bytes, and the string's closing
    // zero serves as the pad. A reader that skips just 3 bytes would look for the data tag one
    // byte too early.
    put_tag(b, "abc");  // three bytes and the pad byte
    put_tag(b, "data");
    // The size is in bytes and assumes two per sample whatever the layout says. The samples start
    // at byte 56, so six of them make a file of 68 bytes.
    put_u32(b, static_cast<std::uint32_t>(samples.size() * 2));
    for (std::int16_t s : samples) put_u16(b, static_cast<std::uint16_t>(s));
    // The RIFF size leaves out its own tag and size field: 68 bytes in all give 60 here.
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

/// A whole number of periods, so that it loops without a seam; half of full scale.
std::vector<std::int16_t> sine(double hz, double seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(16384 *
                                         std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

/// Cycles a second, from the first and last upward zero crossings.
double frequency(const std::vector<std::int16_t>& s) {
    // Crossing positions are never negative, so -1 can mark that none has been found yet.
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            // Places the crossing between two samples by a straight line: -100 followed by 300
            // crosses a quarter of the way on. Counting in whole samples would be too coarse for
            // the 0.5 % tolerance on short recordings.
            const double at = static_cast<double>(i - 1) + -s[i - 1] / static_cast<double>(s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    if (crossings < 2) return 0;
    // N crossings enclose N - 1 periods. Crossings at samples 10, 110 and 210 give 2 * 44100 / 200
    // = 441 Hz.
    return (crossings - 1) * rate / (last - first);
}

/// The amplitude of the component at `hz`; exact for a whole number of its periods.
double amplitude(const std::vector<std::int16_t>& s, double hz) {
    // Correlates the signal with a cosine and a sine; the length of the two sums together does not
    // depend on the phase at which the recording starts. In 0.2 s there are 88 periods of 440 Hz
    // and 176 of 880 Hz, so neither tone leaks into the measure of the other.
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(s.size());
}

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The largest distance from zero, or 0 for an empty recording. Tests for silence accept up to 2
// out of 32767.
int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(int{v}));
    return p;
}

// The third number is the length in steps, 60 to the second, and matches the file that SetUp()
// writes under the same name.
constexpr SoundDef tone{"tone440", "test", 60};  // 1 s of 440 Hz
constexpr SoundDef high{"tone880", "test", 60};  // 1 s of 880 Hz
constexpr SoundDef blip{"blip", "test", 6};      // 0.1 s of 440 Hz
constexpr SoundDef hush{"hush", "test", 30};     // 0.5 s of silence
// SetUp() writes no file for this one.
constexpr SoundDef missing{"missing", "test", 10};
constexpr SoundDef truncated{"truncated", "test", 10};

class AudioOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders apart when several tests run at
        // once.
        root = std::filesystem::temp_directory_path() /
               ("vexo_audio_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "test");
        write("tone440", wav_file(sine(440, 1)));
        write("tone880", wav_file(sine(880, 1)));
        write("blip", wav_file(sine(440, 0.1)));
        write("hush", wav_file(std::vector<std::int16_t>(rate / 2)));
        std::vector<std::uint8_t> cut = wav_file(sine(440, 0.5));
        // Half the bytes are gone while the header still states the full size.
        cut.resize(cut.size() / 2);
        write("truncated", cut);
        out = AudioOut::open_loopback(rate, root);
        ASSERT_NE(out, nullptr);
    }

    void TearDown() override {
        // The output is closed first, while the folder it was opened on still exists.
        out.reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream f(root / "test" / (name + ".wav"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    /// Hands the rules' commands to the output.
    void send() {
        const std::vector<SoundCommand> commands = rules.take_commands();
        out->apply(commands);
    }

    std::vector<std::int16_t> listen(double seconds) {
        // The size of the buffer decides how much is rendered, so the seconds are those of the
        // signal and not of the clock: 0.05 s is 2205 samples.
        std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
        out->render(s);
        return s;
    }

    /// What sounds once a change has settled: the mixer smooths each change over some 20 ms.
    std::vector<std::int16_t> listen_settled(double seconds) {
        listen(0.05);
        return listen(seconds);
    }

    std::filesystem::path root;
    std::unique_ptr<AudioOut> out;
    Audio rules;
};

TEST_F(AudioOutTest, PitchScalesTheRecordedFrequency) {
    EXPECT_TRUE(out->has_device());
    for (const double pitch : {1.0, 2.0, 0.5}) {
        const Voice v = rules.play(tone, true, 1, pitch);
        send();
        EXPECT_NEAR(frequency(listen_settled(0.5)), 440 * pitch, 440 * pitch * 0.005) << "pitch " << pitch;
        // This stop is only queued here. It goes out with the next send(), together with the play
        // that follows, so two pitches never sound in one measurement.
        rules.stop(v);
    }
    const Voice v = rules.play(tone, true);
    send();
    EXPECT_NEAR(frequency(listen_settled(0.3)), 440, 2.2);
    // The loop above sets the pitch at the start of a voice; this changes it on one that already
    // sounds.
    rules.set_pitch(v, 2);
    send();
    EXPECT_NEAR(frequency(listen_settled(0.3)), 880, 4.4);
    EXPECT_FALSE(out->error());
}

TEST_F(AudioOutTest, FadeIsLinearAndReachesItsTargetAfterItsSteps) {
    const Voice v = rules.play(tone, true);
    send();
    const double full = rms(listen_settled(0.1));
    // The levels below are ratios to this one, so it must be well above zero for them to mean
    // anything.
    ASSERT_GT(full, 5000);

    constexpr int steps = 10;
    rules.set_gain(v, 0.25, steps);
    send();
    EXPECT_NEAR(rms(listen_settled(0.05)) / full, 1, 0.01) << "a fade moves only with the steps";
    // Five steps more than the fade has, to show that it stays at its target. After step 5 the
    // gain should be 1 - 0.75 * 5 / 10 = 0.625, and from step 10 on 0.25.
    for (int k = 1; k <= steps + 5; ++k) {
        out->step();
        const double expected = 1 - 0.75 * std::min(k, steps) / steps;
        EXPECT_NEAR(rms(listen_settled(0.05)) / full, expected, 0.01) << "after step " << k;
    }

    rules.set_gain(v, 1);
    send();
    EXPECT_NEAR(rms(listen_settled(0.05)) / full, 1, 0.01) << "no fade steps: at once";
    rules.set_gain(v, 0, 4);
    send();
    for (int k = 0; k < 4; ++k) out->step();
    EXPECT_LE(peak(listen_settled(0.05)), 2);
}

TEST_F(AudioOutTest, EmitterVelocityShiftsThePitchAsSeenFromTheListener) {
    const Vec2 listener{450, 800};
    rules.move_listener(listener);
    struct Case {
        const char* what;
        Vec2 velocity;    // px per step
        double expected;  // Hz
    };
    // The classic formula for a moving source and a listener at rest. A speed of 40 toward the
    // listener gives 440 * 343.3 / 303.3, about 498 Hz; 40 away gives about 394 Hz.
    const auto doppler = [](double toward) {
        return 440 * speed_of_sound / (speed_of_sound - toward * metres_per_second_per_px_per_step);
    };
    const Case cases[] = {
        {"still", {0, 0}, 440},
        {"toward", {0, 40}, doppler(40)},
        {"away", {0, -40}, doppler(-40)},
        {"across", {40, 0}, 440},
        {"engine at idle", {0, 2.2}, doppler(2.2)},
        {"engine revving", {0, 150}, doppler(150)},
    };
    // The emitter sits 100 px above the listener and y grows downwards, so a positive y velocity
    // means approach. At idle the shift is just 2.8 Hz, yet the tolerance is 2.2 Hz, so an output
    // that ignored the velocity would still fail.
    for (const Case& c : cases) {
        const Emitter e = rules.create_emitter(listener - Vec2{0, 100}, c.velocity);
        rules.play_at(e, tone, true);
        send();
        EXPECT_NEAR(frequency(listen_settled(0.5)), c.expected, c.expected * 0.005) << c.what;
        rules.free_emitter(e);
        send();
    }
    // Checks the expected values themselves: with the sign wrong in the formula, the table could
    // agree with an output that is wrong in the same way.
    EXPECT_GT(doppler(40), 460);
    EXPECT_LT(doppler(-40), 420);

    // Moving an emitter that already sounds reaches its voice.
    const Emitter e = rules.create_emitter(listener - Vec2{0, 100});
    rules.play_at(e, tone, true);
    rules.move_emitter(e, listener - Vec2{0, 50}, {0, 40});
    send();
    EXPECT_NEAR(frequency(listen_settled(0.5)), doppler(40), doppler(40) * 0.005);
}

TEST_F(AudioOutTest, DistanceFullOnScreenThenFadingToSilence) {
    const Vec2 listener{450, 800};
    rules.move_listener(listener);
    // A sound without an emitter gives the level that counts as full gain.
    const Voice plain = rules.play(tone, true);
    send();
    const double full = rms(listen_settled(0.1));
    rules.stop(plain);
    struct Case {
        double distance;  // px
        double gain;
    };
    const Case cases[] = {{0, 1}, {900, 1}, {1860, 0.5}, {2800, 0}, {5000, 0}};
    for (const Case& c : cases) {
        // The factors 0.6 and 0.8 make a 3-4-5 triangle, so the offset is as long as the distance
        // asked for: 900 px becomes (540, 720).
        const Emitter e = rules.create_emitter(listener + Vec2{c.distance * 0.6, c.distance * 0.8});
        rules.play_at(e, tone, true);
        send();
        EXPECT_NEAR(rms(listen_settled(0.1)) / full, c.gain, 0.01) << c.distance << " px";
        rules.free_emitter(e);
        send();
    }
}

TEST_F(AudioOutTest, EveryWayOfStoppingSilences) {
    struct Case {
        const char* what;
        // One signature for all the ways, so that the loop can call each alike; each lambda uses
        // just the argument it needs.
        void (*stop)(Audio&, Voice, Emitter);
    };
    const Case cases[] = {
        {"stop the voice", [](Audio& a, Voice v, Emitter) { a.stop(v); }},
        {"stop the sound", [](Audio& a, Voice, Emitter) { a.stop(tone); }},
        {"stop all", [](Audio& a, Voice, Emitter) { a.stop_all(); }},
        {"free its emitter", [](Audio& a, Voice, Emitter e) { a.free_emitter(e); }},
    };
    for (const Case& c : cases) {
        const Emitter e = rules.create_emitter({0, 0});
        const Voice v = rules.play_at(e, tone, true);
        send();
        // The voice must be heard first, or the silence afterwards would prove nothing.
        ASSERT_GT(peak(listen_settled(0.05)), 5000) << c.what;
        c.stop(rules, v, e);
        send();
        EXPECT_LE(peak(listen_settled(0.2)), 2) << c.what;
        // In the last case the emitter is already free, so that round also covers freeing it
        // twice.
        rules.free_emitter(e);
        send();
    }

    rules.play(blip);
    send();
    // Uses listen(), since settling first would use up half of the 0.1 s blip. The next call
    // carries on to 0.15 s, past its end.
    EXPECT_GT(peak(listen(0.05)), 5000);
    listen(0.1);
    EXPECT_LE(peak(listen(0.2)), 2) << "a one-shot ends by itself";
}

TEST_F(AudioOutTest, WhenVoicesRunOutTheOldestOneShotGoesFirstThenTheOldestLoop) {
    const Voice reference = rules.play(tone, true, 0.2);
    send();
    const double level = amplitude(listen_settled(0.2), 440);
    rules.stop(reference);
    ASSERT_GT(level, 1000);

    // One loop, 60 silent one-shots and a new tone are 62 sounds in one batch. The silent ones
    // last 0.5 s, longer than the 0.25 s rendered, so they hold their sources without adding to
    // the measurement.
    rules.play(tone, true, 0.2);
    for (int i = 0; i < 60; ++i) rules.play(hush);
    rules.play(high, false, 0.2);
    send();
    std::vector<std::int16_t> s = listen_settled(0.2);
    EXPECT_NEAR(amplitude(s, 440) / level, 1, 0.03) << "the loop kept its source";
    EXPECT_NEAR(amplitude(s, 880) / level, 1, 0.03) << "the newest sound got one";

    rules.stop_all();
    // Now 42 loops with no one-shot to sacrifice. This half needs a mixer with fewer than 42
    // sources: with more, the 880 Hz loop would play on and the check below would fail.
    rules.play(high, true, 0.2);
    for (int i = 0; i < 40; ++i) rules.play(hush, true);
    rules.play(tone, true, 0.2);
    send();
    s = listen_settled(0.2);
    EXPECT_LT(amplitude(s, 880) / level, 0.01) << "the oldest loop gave way";
    EXPECT_NEAR(amplitude(s, 440) / level, 1, 0.03);
}

TEST(WavTest, ReadsMonoPcmAndRefusesAnythingElseWithAReason) {
    // Both ends of the 16-bit range and the values next to zero, to catch mistakes in sign or byte
    // order.
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    std::string error;
    const std::optional<WavSound> good = parse_wav(wav_file(samples), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->sample_rate, rate);
    EXPECT_EQ(good->samples, samples);

    std::vector<std::uint8_t> cut = wav_file(samples);
    cut.resize(cut.size() - 3);
    std::vector<std::uint8_t> no_data = wav_file(samples);
    // Removes the samples and the 8-byte header of the data chunk, which leaves 48 bytes. The RIFF
    // size is then corrected to 40, so that the missing chunk is the only thing wrong; one byte is
    // enough, as the old size was 60.
    no_data.resize(no_data.size() - samples.size() * 2 - 8);
    no_data[4] = static_cast<std::uint8_t>(no_data.size() - 8);
    std::vector<std::uint8_t> lying_chunk = wav_file(samples);
    // This is the lowest byte of the data chunk's size, at offset 52: it now claims 255 bytes
    // where 12 follow.
    lying_chunk[lying_chunk.size() - samples.size() * 2 - 4] =
        0xff;  // the data chunk claims more than there is
    std::vector<std::uint8_t> odd = wav_file(samples);
    // Eleven bytes do fit in the file, but they end in the middle of the sixth sample.
    odd[odd.size() - samples.size() * 2 - 4] = 11;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each reason is a fragment of the message. The floating-point file is wrong in both format
    // and bit depth, and the format is what must be reported.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"a picture",
         {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
         "not a RIFF"},
        {"cut short", cut, "truncated"},
        {"chunk past the end", lying_chunk, "truncated"},
        {"no samples", no_data, "no data"},
        {"half a sample", odd, "whole number"},
        {"stereo", wav_file(samples, {.channels = 2}), "mono"},
        {"8-bit", wav_file(samples, {.bits = 8}), "16-bit"},
        {"floating point", wav_file(samples, {.format = 3, .bits = 32}), "not PCM"},
        {"no rate", wav_file(samples, {.sample_rate = 0}), "sample rate"},
    };
    for (const Case& c : cases) {
        // Without this, the message of an earlier case could satisfy the check of a later one.
        error.clear();
        EXPECT_FALSE(parse_wav(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(AudioOutTest, MissingOrBrokenSoundIsOneLineAndAnErrorAndTheRestPlaysOn) {
    ::testing::internal::CaptureStderr();
    rules.play(missing);
    rules.play(missing, true);
    rules.play(truncated);
    const Voice v = rules.play(tone, true);
    send();
    rules.set_gain(v, 0.5, 3);
    send();
    out->step();
    const std::string lines = ::testing::internal::GetCapturedStderr();

    // Three failed plays but two lines: the file that is missing was asked for twice and is
    // reported once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_NE(lines.find("missing.wav: no such file"), std::string::npos) << lines;
    EXPECT_NE(lines.find("truncated.wav: truncated"), std::string::npos) << lines;
    ASSERT_TRUE(out->error());
    EXPECT_NE(out->error()->find("missing.wav"), std::string::npos) << "the first failure is kept";
    EXPECT_NEAR(frequency(listen_settled(0.3)), 440, 2.2);
}

TEST(AudioOutSilentTest, EveryCallIsHarmless) {
    const std::unique_ptr<AudioOut> out = AudioOut::silent();
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->has_device());
    Audio rules;
    const Emitter e = rules.create_emitter({10, 10}, {1, 1});
    const Voice v = rules.play_at(e, tone, true);
    rules.play(missing);
    rules.set_gain(v, 0.5, 10);
    rules.set_pitch(v, 2);
    rules.move_emitter(e, {20, 20});
    rules.move_listener({5, 5});
    rules.stop(v);
    rules.free_emitter(e);
    rules.stop_all();
    const std::vector<SoundCommand> commands = rules.take_commands();
    out->apply(commands);
    out->step();
    // Filled with 7 so that a render() that left the buffer untouched would not pass for silence.
    std::vector<std::int16_t> samples(256, 7);
    out->render(samples);
    EXPECT_EQ(peak(samples), 0);
    EXPECT_FALSE(out->error());
}

// Without a sound card the mixer and ALSA below it keep their errors to themselves: the one line on stderr
// is the program's. In a fresh process, since the mixer reads its log level once; ALSA is asked for a card
// that no machine has, with no other driver to fall back on.
TEST(AudioOutDeviceTest, WithoutASoundCardTheOnlyLineIsOurs) {
    // This style runs the test program anew for the statement instead of just forking, so the
    // child does not inherit a mixer that earlier tests have already started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment changes stay in the child. Exit code 2 tells a device that opened after all
    // from a wrong message, and the anchors in the pattern make any additional line on stderr a
    // failure.
    EXPECT_EXIT(
        {
            unsetenv("ALSOFT_LOGLEVEL");
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            setenv("ALSA_CARD", "vexo_no_such_card", 1);
            const bool device = AudioOut::open_device()->has_device();
            std::exit(device ? 2 : 0);
        },
        testing::ExitedWithCode(0), "^no sound device: playing on in silence\n$");
}

}  // namespace
}  // namespace vexo::platform
