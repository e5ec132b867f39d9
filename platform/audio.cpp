#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/asset_paths.h"
#include "platform/wav.h"

namespace vexo::platform {
namespace {

// Room pixels to metres for positioned sound. At 1/60 m per px a 900 x 1600 screen shows a scene 15 m
// across, the scale of the side-view vehicles (a truck some 150 px long is 2.5 m). At 60 steps a second,
// 1 px per step is then exactly 1 m/s, so the fastest things in play (a truck at 20 px per step, an engine
// note driven at up to about 150 px per step) stay well below the speed of sound: the pitch rises by up to
// about twice, as an engine's does, rather than to a squeal.
constexpr double metres_per_px = 1.0 / 60;
constexpr double steps_per_second = 60;
constexpr float speed_of_sound = 343.3f;  // m/s

// Linear fall-off, clamped. From a listener at the screen's centre everything on screen lies within half
// the diagonal (920 px), so what the player sees plays at its own gain and position alone makes nothing
// on screen quieter; beyond that a sound fades out over about one more screen height, so that things far
// off screen fall silent rather than mutter on.
constexpr double full_gain_distance_px = 920;
constexpr double silent_distance_px = 2800;

// Enough for every game's sounds at once; past this the oldest one-shot gives up its source.
constexpr int voice_count = 32;

ALfloat metres(double px) { return static_cast<ALfloat>(px * metres_per_px); }

/// One source of the pool and the voice it carries.
struct Slot {
    ALuint source = 0;
    std::uint32_t voice = 0;    // 0 while free
    std::uint32_t emitter = 0;  // 0 for a sound that is not positioned
    bool loop = false;
    std::uint64_t order = 0;  // when it started, for choosing whom to stop when all are busy
    double gain = 1;
    double target_gain = 1;
    int fade_steps_left = 0;
};

struct EmitterPlace {
    Vec2 position;  // px
    Vec2 velocity;  // px per step
};

double pitch_value(double pitch) { return std::max(pitch, 0.0); }
double gain_value(double gain) { return std::clamp(gain, 0.0, 1.0); }

}  // namespace

struct AudioOut::Mixer {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render_samples = nullptr;  // loopback only
    std::optional<std::filesystem::path> assets;
    std::optional<std::string> error;
    std::unordered_map<std::string, ALuint> buffers;  // by "bundle/name"; 0 for a sound that failed to load
    std::vector<Slot> slots;
    std::unordered_map<std::uint32_t, EmitterPlace> emitters;
    std::uint64_t plays = 0;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    ~Mixer() {
        if (context) {
            make_current();
            for (Slot& s : slots) {
                alSourceStop(s.source);
                alDeleteSources(1, &s.source);
            }
            for (auto& [key, buffer] : buffers)
                if (buffer) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    /// The library speaks to one current context; two outputs may live in one process.
    void make_current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    bool start(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context) return false;
        make_current();
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
        alSpeedOfSound(speed_of_sound);
        alDopplerFactor(1);
        alListener3f(AL_POSITION, 0, 0, 0);
        alListener3f(AL_VELOCITY, 0, 0, 0);
        for (int i = 0; i < voice_count; ++i) {
            alGetError();
            Slot s;
            alGenSources(1, &s.source);
            if (alGetError() != AL_NO_ERROR) break;
            alSourcef(s.source, AL_REFERENCE_DISTANCE, metres(full_gain_distance_px));
            alSourcef(s.source, AL_MAX_DISTANCE, metres(silent_distance_px));
            alSourcef(s.source, AL_ROLLOFF_FACTOR, 1);
            slots.push_back(s);
        }
        return !slots.empty();
    }

    std::filesystem::path file_of(const SoundDef& sound) const {
        if (!assets) return asset_file(sound.bundle, sound.name, ".wav");
        return *assets / std::string(sound.bundle) / (std::string(sound.name) + ".wav");
    }

    /// The sound's buffer, loaded on first use; 0 if it cannot be (reported once).
    ALuint buffer_of(const SoundDef& sound) {
        const std::string key = std::string(sound.bundle) + '/' + std::string(sound.name);
        if (const auto it = buffers.find(key); it != buffers.end()) return it->second;
        ALuint& buffer = buffers[key];
        const std::filesystem::path file = file_of(sound);
        std::string why;
        if (const std::optional<WavSound> wav = read_wav(file, why)) {
            alGetError();
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, wav->samples.data(),
                         static_cast<ALsizei>(wav->samples.size() * sizeof(std::int16_t)), wav->sample_rate);
            if (alGetError() == AL_NO_ERROR) return buffer;
            if (buffer) alDeleteBuffers(1, &buffer);
            buffer = 0;
            why = "the mixer refused it";
        }
        const std::string line = "sound " + file.string() + ": " + why;
        std::fprintf(stderr, "%s\n", line.c_str());
        if (!error) error = line;
        return 0;
    }

    bool is_free(const Slot& s) const {
        if (s.voice == 0) return true;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

    /// A free source, or else the oldest one-shot's, or when everything loops the oldest loop's.
    Slot& take_slot() {
        for (Slot& s : slots)
            if (is_free(s)) return s;
        const auto victim = std::min_element(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
            if (a.loop != b.loop) return !a.loop;
            return a.order < b.order;
        });
        return *victim;
    }

    Slot* find(Voice voice) {
        if (!voice) return nullptr;
        for (Slot& s : slots)
            if (s.voice == voice.id) return &s;
        return nullptr;
    }

    void release(Slot& s) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        s.voice = 0;
        s.emitter = 0;
        s.fade_steps_left = 0;
    }

    /// Puts the source where its emitter is, or beside the listener for a sound that is not positioned.
    void place(const Slot& s) {
        const auto it = emitters.find(s.emitter);
        if (s.emitter == 0 || it == emitters.end()) {
            alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s.source, AL_POSITION, 0, 0, 0);
            alSource3f(s.source, AL_VELOCITY, 0, 0, 0);
            return;
        }
        // The room's y grows downward; the mixer's grows upward.
        const EmitterPlace& e = it->second;
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s.source, AL_POSITION, metres(e.position.x), -metres(e.position.y), 0);
        alSource3f(s.source, AL_VELOCITY, metres(e.velocity.x * steps_per_second),
                   -metres(e.velocity.y * steps_per_second), 0);
    }

    void play(const SoundCommand& c) {
        if (!c.sound || !c.voice) return;
        const ALuint buffer = buffer_of(*c.sound);
        if (!buffer) return;
        Slot& s = take_slot();
        release(s);
        s.voice = c.voice.id;
        s.emitter = emitters.contains(c.emitter.id) ? c.emitter.id : 0;
        s.loop = c.loop;
        s.order = ++plays;
        s.gain = s.target_gain = gain_value(c.gain);
        alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s.source, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
        alSourcef(s.source, AL_GAIN, static_cast<ALfloat>(s.gain));
        alSourcef(s.source, AL_PITCH, static_cast<ALfloat>(pitch_value(c.pitch)));
        place(s);
        alSourcePlay(s.source);
    }

    void set_gain(const SoundCommand& c) {
        Slot* s = find(c.voice);
        if (!s) return;
        s->target_gain = gain_value(c.gain);
        s->fade_steps_left = std::max(c.fade_steps, 0);
        if (s->fade_steps_left == 0) {
            s->gain = s->target_gain;
            alSourcef(s->source, AL_GAIN, static_cast<ALfloat>(s->gain));
        }
    }

    void apply(const SoundCommand& c) {
        using Kind = SoundCommand::Kind;
        switch (c.kind) {
            case Kind::play:
                play(c);
                break;
            case Kind::stop:
                if (Slot* s = find(c.voice)) release(*s);
                break;
            case Kind::stop_all:
                for (Slot& s : slots) release(s);
                break;
            case Kind::gain:
                set_gain(c);
                break;
            case Kind::pitch:
                if (Slot* s = find(c.voice))
                    alSourcef(s->source, AL_PITCH, static_cast<ALfloat>(pitch_value(c.pitch)));
                break;
            case Kind::emitter_create:
            case Kind::emitter_move:
                if (!c.emitter) break;
                emitters[c.emitter.id] = {c.position, c.velocity};
                for (const Slot& s : slots)
                    if (s.voice && s.emitter == c.emitter.id) place(s);
                break;
            case Kind::emitter_free:
                // A freed emitter takes its sounds with it, so that a looped note cannot outlive its owner.
                for (Slot& s : slots)
                    if (s.voice && s.emitter == c.emitter.id) release(s);
                emitters.erase(c.emitter.id);
                break;
            case Kind::listener_move:
                // The listener stays still: only the emitters' velocities shift the pitch.
                alListener3f(AL_POSITION, metres(c.position.x), -metres(c.position.y), 0);
                break;
        }
    }

    void step() {
        for (Slot& s : slots) {
            if (s.fade_steps_left == 0) continue;
            s.gain += (s.target_gain - s.gain) / s.fade_steps_left;
            if (--s.fade_steps_left == 0) s.gain = s.target_gain;
            alSourcef(s.source, AL_GAIN, static_cast<ALfloat>(s.gain));
        }
    }
};

namespace {

// Without a sound card the mixer and the system's sound library below it each write their own lines of
// errors to stderr before the mixer gives up, where the program's one line says what follows. Both are
// quietened before the mixer's first call, unless ALSOFT_LOGLEVEL asks for the mixer's log: then the sound
// library's errors come with it, as they did.
#if defined(__linux__)
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
#endif

void quieten_sound_libraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;  // asked for, or quietened already
    setenv("ALSOFT_LOGLEVEL", "0", 0);           // the mixer reads it once, on its first call
#if defined(__linux__)
    // ALSA's error handler, in the copy of the library that the mixer has loaded, if it uses one.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        using SetHandler = int (*)(decltype(&ignore_alsa_error));
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&ignore_alsa_error);
        dlclose(alsa);
    }
#endif
}

}  // namespace

AudioOut::AudioOut(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

AudioOut::~AudioOut() = default;

std::unique_ptr<AudioOut> AudioOut::open_device(std::optional<std::filesystem::path> assets) {
    quieten_sound_libraries();
    auto mixer = std::make_unique<Mixer>();
    mixer->assets = std::move(assets);
    mixer->device = alcOpenDevice(nullptr);
    if (!mixer->device || !mixer->start(nullptr)) {
        std::fprintf(stderr, "no sound device: playing on in silence\n");
        mixer.reset();
    }
    return std::unique_ptr<AudioOut>(new AudioOut(std::move(mixer)));
}

std::unique_ptr<AudioOut> AudioOut::open_loopback(int rate, std::optional<std::filesystem::path> assets) {
    const auto fail = [](const char* why) {
        std::fprintf(stderr, "sound loopback: %s\n", why);
        return std::unique_ptr<AudioOut>();
    };
    quieten_sound_libraries();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("the mixer has no loopback");
    const auto open_device = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open_device || !supported || !render) return fail("the mixer has no loopback");

    auto mixer = std::make_unique<Mixer>();
    mixer->assets = std::move(assets);
    mixer->render_samples = render;
    mixer->device = open_device(nullptr);
    if (!mixer->device) return fail("cannot open a loopback device");
    if (!supported(mixer->device, rate, ALC_MONO_SOFT, ALC_SHORT_SOFT))
        return fail("mono 16-bit output at that rate is not supported");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 0};
    if (!mixer->start(attributes)) return fail("cannot start the mixer");
    return std::unique_ptr<AudioOut>(new AudioOut(std::move(mixer)));
}

std::unique_ptr<AudioOut> AudioOut::silent() { return std::unique_ptr<AudioOut>(new AudioOut(nullptr)); }

void AudioOut::apply(std::span<const SoundCommand> commands) {
    if (!mixer_) return;
    mixer_->make_current();
    for (const SoundCommand& c : commands) mixer_->apply(c);
}

void AudioOut::step() {
    if (!mixer_) return;
    mixer_->make_current();
    mixer_->step();
}

void AudioOut::render(std::span<std::int16_t> samples) {
    if (!mixer_ || !mixer_->render_samples) {
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        return;
    }
    mixer_->make_current();
    constexpr std::size_t chunk = 1 << 16;
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        const std::size_t n = std::min(chunk, samples.size() - at);
        mixer_->render_samples(mixer_->device, samples.data() + at, static_cast<ALCsizei>(n));
    }
}

bool AudioOut::has_device() const { return mixer_ != nullptr; }

const std::optional<std::string>& AudioOut::error() const {
    static const std::optional<std::string> none;
    return mixer_ ? mixer_->error : none;
}

}  // namespace vexo::platform
