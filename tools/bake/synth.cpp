/*
 * Turns a text recipe into 16-bit mono samples and writes them as a WAV file. Reading comes first:
 * each statement either sets a property of the whole recipe or appends timed events, with times
 * already in seconds and pitches in Hz. Synthesis then settles the length, adjusts events that
 * last a whole loop, and adds every event into one buffer of doubles. Trimming, the end fade and
 * the scaling to the requested peak work on that finished mix, in that order. Bad input stops the
 * work with a BakeError that names the recipe file and, where one is known, the line.
 */
#include "tools/bake/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

#include "tools/bake/asset_list.h"

namespace vexo::bake {

namespace {

enum class Wave { sine, triangle, square, saw, noise };

/// A value that may glide from one end of a note's gate to the other.
struct Sweep {
    // Equal ends mean a constant; a plain value is stored this way, so users of a sweep need no
    // separate case for it.
    double from = 0, to = 0;
    bool glides() const { return from != to; }
};

// One sound with its own oscillator, envelope and filters. A chord, an arp or a sequence is simply
// several of these, which the mix adds together.
struct Event {
    // Besides naming the place in errors, this lets a seq find the events it made itself.
    int line = 0;
    double start = 0;  // s
    double gate = 0;   // s the note is held; its release follows
    Wave wave = Wave::sine;
    Sweep pitch;              // Hz
    bool exponential = true;  // a pitch glide even in semitones, not in Hz
    // The final mix is scaled to the recipe's peak, so this sets the balance between events and
    // not the loudness of the result.
    double volume = 1;
    double attack = 0.002, decay = 0, sustain = 1, release = 0.01;  // s, s, level, s
    Sweep duty{0.5, 0.5};
    double vibrato_rate = 0, vibrato_depth = 0;  // Hz, semitones
    double tremolo_rate = 0, tremolo_depth = 0;  // Hz, 0..1
    std::optional<Sweep> lowpass, highpass;      // Hz
    double resonance = 0.707;
    // When empty, noise takes a new value at every sample.
    std::optional<Sweep> hold_rate;  // Hz at which noise takes a new value
    bool endless = false;            // lasts the whole loop: no envelope, and rates that fit the loop
};

struct Recipe {
    double tempo = 0;              // beats a minute
    // When empty, the sound ends with the last release and its quiet tail is trimmed. A loop must
    // have it.
    std::optional<double> length;  // s
    bool loop = false;
    double peak_db = -6;
    std::vector<Event> events;
};

// Parses one statement at a time into the recipe it refers to. The caller sets the line before
// each statement, since every error message uses it, and both referred objects must outlive the
// reader.
struct Reader {
    const std::filesystem::path& file;
    int line = 0;
    Recipe& recipe;

    [[noreturn]] void fail(const std::string& what) const {
        throw BakeError(file.string() + ":" + std::to_string(line) + ": " + what);
    }

    double number(const std::string& s, const char* what) const {
        double v = 0;
        // The whole string has to be consumed, so "12x" is refused instead of being read as 12.
        // The finite check is needed because from_chars accepts "inf" and "nan".
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            fail(std::string("bad ") + what + " '" + s + "'");
        return v;
    }

    /// Seconds: "0.25", "120ms", "2b" or "1/2b" (beats, after a tempo line).
    double time(const std::string& s) const {
        std::string body = s;
        double unit = 1;
        // This must be tested before the plain "s", or "120ms" would lose only its last letter and
        // leave "120m", which is no number.
        if (body.size() > 2 && body.ends_with("ms")) {
            body.resize(body.size() - 2);
            unit = 0.001;
        } else if (body.size() > 1 && body.back() == 'b') {
            if (recipe.tempo <= 0) fail("a time in beats needs a tempo line first");
            body.pop_back();
            // Beats become seconds here, with the tempo in force at this point, so a later tempo
            // line affects only the statements after it. At tempo 120, "1/2b" is 0.5 * 0.5 = 0.25
            // s.
            unit = 60.0 / recipe.tempo;
        } else if (body.size() > 1 && body.back() == 's') {
            body.pop_back();
        }
        double v;
        if (const std::size_t slash = body.find('/'); slash != std::string::npos) {
            const double d = number(body.substr(slash + 1), "time");
            if (d == 0) fail("bad time '" + s + "'");
            v = number(body.substr(0, slash), "time") / d;
        } else {
            v = number(body, "time");
        }
        if (v < 0) fail("a time cannot be negative: '" + s + "'");
        return v * unit;
    }

    double pitch(const std::string& s) const {
        if (!s.empty() && s[0] >= 'A' && s[0] <= 'G') {
            static constexpr int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int n = semis[s[0] - 'A'];
            std::size_t i = 1;
            if (i < s.size() && s[i] == '#')
                ++n, ++i;
            else if (i < s.size() && s[i] == 'b')
                --n, ++i;
            int octave = 0;
            const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
            if (ec != std::errc() || end != s.data() + s.size() || i == s.size())
                fail("bad note '" + s + "' (such as A4, C#5, Bb3)");
            // MIDI numbering, where A4 is 69 and twelve steps make an octave. Bb3 starts from 11
            // for B, drops to 10, and gives 12 * 4 + 10 = 58, which is 11 semitones below A4 or
            // about 233 Hz.
            const int midi = 12 * (octave + 1) + n;
            return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        }
        const double hz = number(s, "pitch");
        if (hz <= 0 || hz >= sample_rate / 2.0) fail("a pitch must lie between 0 and 22050 Hz: '" + s + "'");
        return hz;
    }

    template <class Fn>
    Sweep sweep(const std::string& s, Fn&& one) const {
        // The parser passed in runs on both sides of the arrow, so "200>800" has each end checked
        // by the same rules as a single value.
        const std::size_t arrow = s.find('>');
        if (arrow == std::string::npos) {
            const double v = one(s);
            return {v, v};
        }
        return {one(s.substr(0, arrow)), one(s.substr(arrow + 1))};
    }

    std::vector<Sweep> pitches(const std::string& s) const {
        std::vector<Sweep> out;
        std::stringstream in(s);
        std::string part;
        // Each comma-separated part may be a glide of its own, as in "A4>A3,E4". The result is
        // never empty, and the arp relies on that when it takes an index modulo its size.
        while (std::getline(in, part, ','))
            out.push_back(sweep(part, [this](const std::string& p) { return pitch(p); }));
        if (out.empty()) fail("expected a pitch");
        return out;
    }

    Wave wave(const std::string& s) const {
        static const std::map<std::string, Wave> waves{{"sine", Wave::sine},
                                                       {"triangle", Wave::triangle},
                                                       {"square", Wave::square},
                                                       {"saw", Wave::saw},
                                                       {"noise", Wave::noise}};
        const auto it = waves.find(s);
        if (it == waves.end()) fail("unknown wave '" + s + "' (sine, triangle, square, saw, noise)");
        return it->second;
    }

    void pair(const std::string& s, double& a, double& b, const char* what) const {
        const std::size_t colon = s.find(':');
        if (colon == std::string::npos) fail(std::string(what) + " is RATE:DEPTH");
        a = number(s.substr(0, colon), what);
        b = number(s.substr(colon + 1), what);
    }

    // Sound settings go straight into the event. The step and gate fraction go to the caller
    // instead, because they decide when events happen and for how long. An option given twice
    // keeps its last value.
    void option(Event& e, const std::string& key, const std::string& value, std::optional<double>& step,
                double& gate_fraction) const {
        auto hz = [this](const std::string& v) {
            const double f = number(v, "frequency");
            if (f <= 0 || f >= sample_rate / 2.0) fail("a frequency must lie between 0 and 22050 Hz");
            return f;
        };
        auto level = [this](const std::string& v) {
            const double l = number(v, "level");
            if (l < 0 || l > 1) fail("a level lies in 0..1");
            return l;
        };
        if (key == "vol")
            e.volume = level(value);
        else if (key == "attack")
            e.attack = time(value);
        else if (key == "decay")
            e.decay = time(value);
        else if (key == "sustain")
            e.sustain = level(value);
        else if (key == "release")
            e.release = time(value);
        else if (key == "duty")
            e.duty = sweep(value, [&](const std::string& v) {
                // Both ends are excluded because a duty of 0 or 1 would leave a square wave with
                // no pulse at all.
                const double d = number(v, "duty");
                if (d <= 0 || d >= 1) fail("duty lies between 0 and 1");
                return d;
            });
        else if (key == "vibrato")
            pair(value, e.vibrato_rate, e.vibrato_depth, "vibrato");
        else if (key == "tremolo")
            pair(value, e.tremolo_rate, e.tremolo_depth, "tremolo");
        else if (key == "lowpass")
            e.lowpass = sweep(value, hz);
        else if (key == "highpass")
            e.highpass = sweep(value, hz);
        else if (key == "q") {
            e.resonance = number(value, "q");
            if (e.resonance < 0.1 || e.resonance > 20) fail("q lies in 0.1..20");
        } else if (key == "rate")
            e.hold_rate = sweep(value, hz);
        else if (key == "curve") {
            if (value != "exp" && value != "lin") fail("curve is exp or lin");
            e.exponential = value == "exp";
        } else if (key == "step")
            step = time(value);
        else if (key == "gate") {
            gate_fraction = number(value, "gate");
            if (gate_fraction <= 0 || gate_fraction > 1) fail("gate lies in 0..1 of a step");
        } else
            fail("unknown option '" + key + "'");
    }

    void statement(const std::vector<std::string>& words) {
        std::vector<std::string> pos;
        std::vector<std::pair<std::string, std::string>> opts;
        // Any word with '=' is an option wherever it stands, so options may be mixed with the
        // positional words without shifting their places.
        for (const std::string& w : words) {
            const std::size_t eq = w.find('=');
            if (eq != std::string::npos)
                opts.emplace_back(w.substr(0, eq), w.substr(eq + 1));
            else
                pos.push_back(w);
        }
        const std::string& kind = pos.at(0);
        auto no_options = [&] {
            if (!opts.empty()) fail("'" + kind + "' takes no options");
        };
        if (kind == "tempo") {
            no_options();
            if (pos.size() != 2) fail("expected: tempo BPM");
            recipe.tempo = number(pos[1], "tempo");
            if (recipe.tempo <= 0) fail("the tempo must be above 0");
            return;
        }
        if (kind == "length") {
            no_options();
            if (pos.size() != 2) fail("expected: length TIME");
            recipe.length = time(pos[1]);
            if (*recipe.length <= 0) fail("the length must be above 0");
            return;
        }
        if (kind == "loop") {
            no_options();
            if (pos.size() != 1) fail("expected: loop");
            recipe.loop = true;
            return;
        }
        if (kind == "peak") {
            no_options();
            if (pos.size() != 2) fail("expected: peak DBFS");
            recipe.peak_db = number(pos[1], "peak");
            if (recipe.peak_db > 0 || recipe.peak_db < -40) fail("the peak lies in -40..0 dBFS");
            return;
        }
        // The options are read into a template first, and every event of the statement starts as a
        // copy of it. That is how all notes of a chord, arp or sequence share one envelope and
        // filter setting.
        Event base;
        base.line = line;
        std::optional<double> step;
        double gate_fraction = 1;
        for (const auto& [key, value] : opts) option(base, key, value, step, gate_fraction);
        if (kind == "tone" || kind == "arp") {
            if (pos.size() != 5) fail("expected: " + kind + " START LENGTH WAVE PITCHES [options]");
            base.start = time(pos[1]);
            const double length = time(pos[2]);
            base.wave = wave(pos[3]);
            const auto notes = pitches(pos[4]);
            if (length <= 0) fail("the length must be above 0");
            if (kind == "tone") {
                base.gate = length;
                // Several pitches in a tone form a chord: "C4,E4,G4" adds three events with the
                // same start and gate.
                for (const Sweep& p : notes) {
                    Event e = base;
                    e.pitch = p;
                    recipe.events.push_back(e);
                }
            } else {
                if (!step || *step <= 0) fail("an arp needs step=TIME");
                int i = 0;
                // The small margin absorbs rounding in the repeated addition. Ten steps of 0.1 sum
                // to slightly less than 1, so without it an arp of length 1 would gain an
                // eleventh, almost empty note.
                for (double t = 0; t < length - 1e-9; t += *step, ++i) {
                    Event e = base;
                    e.start = base.start + t;
                    // The last note is cut to the time left. With length 1 and step 0.3 the notes
                    // start at 0, 0.3, 0.6 and 0.9, and the last lasts 0.1 s before the gate
                    // fraction applies.
                    e.gate = std::min(*step, length - t) * gate_fraction;
                    e.pitch = notes[static_cast<std::size_t>(i) % notes.size()];
                    recipe.events.push_back(e);
                }
            }
            return;
        }
        if (kind == "noise") {
            if (pos.size() != 3) fail("expected: noise START LENGTH [options]");
            base.start = time(pos[1]);
            base.gate = time(pos[2]);
            if (base.gate <= 0) fail("the length must be above 0");
            base.wave = Wave::noise;
            recipe.events.push_back(base);
            return;
        }
        if (kind == "seq") {
            if (pos.size() < 5) fail("expected: seq START WAVE STEP NOTES... [options]");
            const double start = time(pos[1]);
            base.wave = wave(pos[2]);
            const double st = time(pos[3]);
            if (st <= 0) fail("the step must be above 0");
            double t = start;
            // An index is kept, not a pointer, because push_back may move the events.
            std::optional<std::size_t> last;  // the note that a '_' holds longer
            for (std::size_t i = 4; i < pos.size(); ++i) {
                const std::string& tok = pos[i];
                // A bar line is skipped before the time advances, so it takes up no step.
                if (tok == "|") continue;
                if (tok == "_") {
                    if (!last) fail("'_' holds a note, and none came before it");
                    recipe.events[*last].gate += st;
                } else if (tok == "-") {
                    // A rest still uses its step, but it also forgets the last note, so a '_'
                    // right after it is an error and does not lengthen a note across the gap.
                    last.reset();
                } else {
                    Event e = base;
                    e.start = t;
                    e.gate = st;
                    if (tok == "x") {
                        if (base.wave != Wave::noise) fail("'x' is a hit of a noise seq; give a note");
                    } else {
                        e.pitch = pitches(tok).front();
                    }
                    recipe.events.push_back(e);
                    last = recipe.events.size() - 1;
                }
                t += st;
            }
            // The fraction is applied only after every '_' has added its step, so it scales the
            // whole held note. With step 0.5 and gate 0.5, a note followed by one '_' grows to 1 s
            // and is then cut to 0.5 s. Comparing lines leaves events of earlier statements alone.
            for (Event& e : recipe.events)
                if (e.line == line) e.gate *= gate_fraction;
            return;
        }
        fail("unknown statement '" + kind + "' (tempo, length, loop, peak, tone, arp, noise, seq)");
    }
};

Recipe read_recipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw BakeError(file.string() + ": cannot read the recipe");
    Recipe recipe;
    Reader reader{file, 0, recipe};
    std::string text, pending;
    int pending_line = 0;
    for (int n = 1; std::getline(in, text); ++n) {
        if (const std::size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        // Trailing blanks and the carriage return of Windows line ends go first, so that a
        // continuation backslash is still the last character when it is looked for.
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.pop_back();
        // Joined lines report the first of them. The text added below starts with a space, so
        // pending cannot be empty while a continuation is open, even if the line held only a
        // backslash.
        if (pending.empty()) pending_line = n;
        const bool more = !text.empty() && text.back() == '\\';
        if (more) text.pop_back();
        pending += " " + text;
        if (more) continue;
        std::stringstream words(pending);
        std::vector<std::string> list;
        for (std::string w; words >> w;) list.push_back(w);
        pending.clear();
        if (list.empty()) continue;
        reader.line = pending_line;
        reader.statement(list);
    }
    // Text is left here only when the file ended while a continuation was still open; completed
    // statements clear it.
    if (!pending.empty()) {
        reader.line = pending_line;
        reader.fail("the last line ends with '\\'");
    }
    if (recipe.events.empty()) throw BakeError(file.string() + ": the recipe has no notes");
    if (recipe.loop && !recipe.length) throw BakeError(file.string() + ": a loop needs a length line");
    return recipe;
}

/// The biquad filters of the usual cookbook, with coefficients that can follow a sweep.
class Biquad {
public:
    void set(bool high, double hz, double q) {
        // The cap at 0.45 of the sample rate keeps the angle below pi, where the sine that alpha
        // depends on would reach zero.
        const double w = 2 * std::numbers::pi * std::min(hz, sample_rate * 0.45) / sample_rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha;
        if (high) {
            b0_ = (1 + c) / 2 / a0, b1_ = -(1 + c) / a0, b2_ = b0_;
        } else {
            b0_ = (1 - c) / 2 / a0, b1_ = (1 - c) / a0, b2_ = b0_;
        }
        // Everything is divided by a0, so run() needs no division. The past samples are not
        // touched, which lets a sweep change the coefficients at every sample without restarting
        // the filter.
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Softens the step of a square or saw wave where it jumps, so that high notes do not alias.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// u runs from 0 to 1. Halfway from 200 to 800 the exponential path gives 400, one octave from each
// end, while the linear one gives 500. A ratio needs positive ends, so other values fall back to
// the linear path.
double glide(const Sweep& s, double u, bool exponential) {
    if (!s.glides()) return s.from;
    if (exponential && s.from > 0 && s.to > 0) return s.from * std::pow(s.to / s.from, u);
    return s.from + (s.to - s.from) * u;
}

double envelope(const Event& e, double t) {
    if (e.endless) return 1;
    double level;
    // Time stops at the gate, so the release falls from whatever level was reached. With attack
    // 0.1 and gate 0.05 the note gets to 0.5 and fades from there.
    const double held = std::min(t, e.gate);
    // The strict comparisons also prevent division by zero: an attack or decay of 0 makes its
    // branch unreachable.
    if (held < e.attack)
        level = held / e.attack;
    else if (held < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (held - e.attack) / e.decay;
    else
        level = e.sustain;
    if (t > e.gate) level *= e.release > 0 ? std::max(0.0, 1 - (t - e.gate) / e.release) : 0;
    return level;
}

/// Renders one event into `out` from sample `first`; sample indices wrap at out.size() for a loop.
void render(const Event& e, std::uint32_t seed, std::vector<double>& out, bool loop, double loop_length) {
    const double length = e.endless ? loop_length : e.gate + e.release;
    const auto count = static_cast<long>(std::ceil(length * sample_rate));
    // An endless event runs one loop ahead, unheard, so that its filters have settled when the loop wraps.
    const long warm = e.endless && (e.lowpass || e.highpass) ? count : 0;
    const auto first = static_cast<long>(std::llround(e.start * sample_rate));
    // A hold phase of 1 makes the first sample draw a noise value at once; from 0, the event would
    // stay silent until the first hold period had passed.
    double phase = 0, hold_phase = 1, held = 0;
    // Each event has its own seed, so layered noises differ, while the same recipe gives the same
    // noise on every bake.
    const std::uint32_t first_rng = seed * 2654435761u + 12345u;
    std::uint32_t rng = first_rng;
    auto noise = [&rng] {
        rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
        return static_cast<double>(rng) / 2147483648.0 - 1;
    };
    auto pitch_at = [&e](double t, double u) {
        double hz = glide(e.pitch, u, e.exponential);
        if (e.vibrato_depth != 0)
            hz *= std::pow(2.0, e.vibrato_depth * std::sin(2 * std::numbers::pi * e.vibrato_rate * t) / 12);
        return hz;
    };
    // An endless note must turn whole cycles over the loop, vibrato and all, to meet itself.
    double tuning = 1;
    if (e.endless && e.wave != Wave::noise) {
        double turns = 0;
        for (long i = 0; i < count; ++i)
            turns += pitch_at(static_cast<double>(i) / sample_rate, 1) / sample_rate;
        // Vibrato is even in semitones but not in Hz, so it raises the average pitch and spoils
        // the whole number of cycles. If the loop adds up to 440.3 turns, every step is scaled by
        // 440 / 440.3. At least one full turn is kept.
        tuning = std::max(1.0, std::round(turns)) / turns;
    }
    Biquad low, high;
    const long n = static_cast<long>(out.size());
    for (long i = -warm; i < count; ++i) {
        if (i == 0 && e.endless) {
            // The heard pass repeats the unheard one exactly, from a settled filter.
            rng = first_rng, phase = 0, hold_phase = 1;
        }
        // The unheard pass uses the same times as the heard one, so vibrato moves the pitch
        // identically in both.
        const double t = static_cast<double>(i < 0 ? i + count : i) / sample_rate;
        // Glides finish with the gate, and u stays at 1 afterwards, so the release keeps the final
        // pitch and filter settings.
        const double u = e.gate > 0 ? std::min(1.0, t / e.gate) : 1;
        const double hz = pitch_at(t, u) * tuning;
        const double dt = hz / sample_rate;
        double x = 0;
        switch (e.wave) {
            case Wave::sine:
                x = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::triangle:
                x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Wave::saw:
                x = 2 * phase - 1 - blep(phase, dt);
                break;
            case Wave::square: {
                const double duty = glide(e.duty, u, false);
                // Less the pulse's mean, so that a narrow pulse neither wastes headroom nor clicks.
                x = (phase < duty ? 1 : -1) + blep(phase, dt) - blep(std::fmod(phase + 1 - duty, 1.0), dt) -
                    (2 * duty - 1);
                break;
            }
            case Wave::noise: {
                if (!e.hold_rate) {
                    x = noise();
                } else {
                    // The rate adds up as a phase: at a quarter of the sample rate, each noise
                    // value lasts four samples.
                    hold_phase += glide(*e.hold_rate, u, true) / sample_rate;
                    if (hold_phase >= 1) hold_phase -= std::floor(hold_phase), held = noise();
                    x = held;
                }
                break;
            }
        }
        phase += dt;
        phase -= std::floor(phase);
        if (e.lowpass) {
            // A fixed filter is set once, on the first sample run, which is at -warm and not at 0
            // when there is an unheard pass. A gliding one is set again for every sample.
            if (e.lowpass->glides() || i == -warm) low.set(false, glide(*e.lowpass, u, true), e.resonance);
            x = low.run(x);
        }
        if (e.highpass) {
            if (e.highpass->glides() || i == -warm) high.set(true, glide(*e.highpass, u, true), e.resonance);
            x = high.run(x);
        }
        if (i < 0) continue;
        double a = e.volume * envelope(e, t);
        // The factor starts at 1 and only ever lowers the volume: a depth of 0.5 swings between 1
        // and 0.5.
        if (e.tremolo_depth != 0)
            a *= 1 - e.tremolo_depth * 0.5 * (1 - std::cos(2 * std::numbers::pi * e.tremolo_rate * t));
        // In a loop, a tail that passes the end carries on at the beginning, on top of what is
        // already there. Otherwise everything beyond the fixed length is dropped.
        long at = first + i;
        if (loop)
            at %= n;
        else if (at >= n)
            break;
        out[static_cast<std::size_t>(at)] += a * x;
    }
}

}  // namespace

Sound synthesise(const std::filesystem::path& file) {
    Recipe recipe = read_recipe(file);
    double end = 0;
    for (const Event& e : recipe.events) end = std::max(end, e.start + e.gate + e.release);
    const double length = recipe.length.value_or(end);
    const auto samples = static_cast<std::size_t>(std::llround(length * sample_rate));
    if (samples == 0) throw BakeError(file.string() + ": the sound is shorter than one sample");
    if (recipe.loop) {
        // Rates of whatever lasts the whole loop are rounded to whole cycles of it, so the loop meets itself.
        const double exact = static_cast<double>(samples) / sample_rate;
        // In a loop of 2 s, 440.3 Hz makes 880.6 cycles, which becomes 881 and so 440.5 Hz. A very
        // slow rate is raised to one cycle per loop, while 0 stays 0 and keeps meaning no
        // modulation.
        auto fit = [exact](double hz) { return hz > 0 ? std::max(1.0, std::round(hz * exact)) / exact : hz; };
        for (Event& e : recipe.events) {
            // Only an event that starts at 0 and is held to the end of the loop counts as endless.
            // The others keep their envelope and may wrap, so their rates need no fitting.
            if (e.start > 1e-9 || e.start + e.gate < exact - 1e-9) continue;
            e.endless = true;
            if (e.pitch.glides() || (e.duty.glides()) || (e.lowpass && e.lowpass->glides()) ||
                (e.highpass && e.highpass->glides()) || (e.hold_rate && e.hold_rate->glides())) {
                throw BakeError(
                    file.string() + ":" + std::to_string(e.line) +
                    ": a note that lasts the whole loop cannot glide; use vibrato or shorter notes");
            }
            e.pitch.from = e.pitch.to = fit(e.pitch.from);
            e.vibrato_rate = fit(e.vibrato_rate);
            e.tremolo_rate = fit(e.tremolo_rate);
            if (e.hold_rate) e.hold_rate->from = e.hold_rate->to = fit(e.hold_rate->from);
            // The gate now matches the loop as rounded to whole samples, which may differ slightly
            // from the length in the recipe.
            e.gate = exact;
        }
    }
    std::vector<double> mix(samples, 0.0);
    std::uint32_t seed = 1;
    for (const Event& e : recipe.events)
        render(e, seed++, mix, recipe.loop, static_cast<double>(samples) / sample_rate);
    if (!recipe.loop && !recipe.length) {
        // Whatever lies 60 dB under the peak at the end is silence that only makes the sound longer.
        double loudest = 0;
        for (double v : mix) loudest = std::max(loudest, std::abs(v));
        std::size_t keep = mix.size();
        while (keep > 1 && std::abs(mix[keep - 1]) < loudest * 1e-3) --keep;
        // 5 ms is kept beyond the last audible sample, where there is that much, so that the fade
        // below falls on the quiet tail and not on the sound itself.
        mix.resize(std::min(mix.size(), keep + sample_rate / 200));
    }
    const std::size_t samples_kept = mix.size();
    // A loop is left out, since a fade would put a dip where its end meets its start.
    if (!recipe.loop) {
        // A last few milliseconds fade out, so that a cut-off tail cannot click.
        const std::size_t fade = std::min<std::size_t>(samples_kept, sample_rate / 200);
        // Counted from the end: the last sample is multiplied by 0 and earlier ones by steadily
        // more. A sound shorter than 5 ms fades over its whole length.
        for (std::size_t i = 0; i < fade; ++i) mix[samples_kept - 1 - i] *= static_cast<double>(i) / fade;
    }
    double peak = 0;
    // Measured after the trim and fade, so the gain fits the samples that are really kept. With a
    // peak of 0.25 and a target of -6 dB, the gain is 0.501 / 0.25, about 2.
    for (double v : mix) peak = std::max(peak, std::abs(v));
    if (peak < 1e-6) throw BakeError(file.string() + ": the recipe makes silence");
    const double gain = std::pow(10.0, recipe.peak_db / 20) / peak;
    Sound sound;
    sound.loop = recipe.loop;
    sound.samples.reserve(samples_kept);
    for (double v : mix)
        sound.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767)));
    return sound;
}

void write_wav(const Sound& sound, const std::filesystem::path& file) {
    // The data goes to a neighbouring name and is renamed only once complete, so an interrupted or
    // failed write does not leave half a sound under the final name.
    const std::filesystem::path partial = file.string() + ".part";
    std::ofstream out(partial, std::ios::binary);
    // Bytes are put out one at a time, lowest first, because WAV is little-endian whatever the
    // machine is.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sample_rate);
    // Bytes per second, then bytes per frame, then bits per sample. All three follow from one
    // channel of 16 bits and must change together with the sample format.
    u32(sample_rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (std::int16_t s : sound.samples) u16(static_cast<std::uint16_t>(s));
    // Closing before the check flushes the buffer, so a write that fails only at the end, as on a
    // full disk, is still noticed before the rename.
    out.close();
    if (!out) throw BakeError(file.string() + ": cannot write the sound");
    std::filesystem::rename(partial, file);
}

}  // namespace vexo::bake
