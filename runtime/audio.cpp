/*
 * Records sound requests as an ordered queue of commands and keeps its own list of voices, from
 * which it answers what is playing. Starting a sound adds to both; stopping one queues a command
 * and drops the entry, so the answer changes at once, before any command is carried out. Time is a
 * step counter: advance_step must run once a step, or sounds without a loop never end.
 * take_commands and take_started each empty their own queue and leave the voice list alone.
 */
#include "runtime/audio.h"

#include <algorithm>

namespace vexo {

Voice Audio::play(const SoundDef& sound, bool loop, double gain, double pitch) {
    return play_at(Emitter{}, sound, loop, gain, pitch);
}

Voice Audio::play_at(Emitter emitter, const SoundDef& sound, bool loop, double gain, double pitch) {
    // Voices and emitters draw ids from one counter that starts at 1, leaving 0 to mean none.
    const Voice v{next_id_++};
    // A 30-step sound started at step 100 ends at 130: it still counts as playing at 129 and no
    // longer at 130. The minimum of 1 lets a sound of 0 steps count for the step it starts in.
    // Only the address of `sound` is kept, here and in the command, so the record must outlive
    // both.
    playing_.push_back({v, &sound, loop ? -1 : now_ + std::max(1, sound.steps)});
    SoundCommand c;
    c.kind = SoundCommand::Kind::play;
    c.sound = &sound;
    c.voice = v;
    c.emitter = emitter;
    c.loop = loop;
    c.gain = gain;
    c.pitch = pitch;
    commands_.push_back(c);
    started_.push_back(sound.name);
    return v;
}

Voice Audio::play_once(const SoundDef& sound, bool loop) {
    // The caller gets an empty voice here, not the one already playing; passing it to stop() does
    // nothing.
    if (is_playing(sound)) return {};
    return play(sound, loop);
}

void Audio::stop(const SoundDef& sound) {
    // The stop commands need the voices' ids, so they are queued before the entries are erased. A
    // voice that has run its length is no longer listed and gets no command.
    for (const Playing& p : playing_)
        if (*p.sound == sound) {
            SoundCommand c;
            c.kind = SoundCommand::Kind::stop;
            c.voice = p.voice;
            commands_.push_back(c);
        }
    std::erase_if(playing_, [&](const Playing& p) { return *p.sound == sound; });
}

void Audio::stop_named(std::string_view name) {
    for (const Playing& p : playing_)
        if (p.sound->name == name) {
            SoundCommand c;
            c.kind = SoundCommand::Kind::stop;
            c.voice = p.voice;
            commands_.push_back(c);
        }
    std::erase_if(playing_, [&](const Playing& p) { return p.sound->name == name; });
}

// Unlike the overload by sound, this queues a stop even for a voice that has already left the
// list.
void Audio::stop(Voice voice) {
    if (!voice) return;
    SoundCommand c;
    c.kind = SoundCommand::Kind::stop;
    c.voice = voice;
    commands_.push_back(c);
    std::erase_if(playing_, [&](const Playing& p) { return p.voice == voice; });
}

void Audio::stop_all() {
    playing_.clear();
    SoundCommand c;
    c.kind = SoundCommand::Kind::stop_all;
    commands_.push_back(c);
}

bool Audio::is_playing(const SoundDef& sound) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
        return *p.sound == sound && (p.ends_at < 0 || p.ends_at > now_);
    });
}

bool Audio::is_playing(Voice voice) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
        return p.voice == voice && (p.ends_at < 0 || p.ends_at > now_);
    });
}

void Audio::set_gain(Voice voice, double gain, int fade_steps) {
    SoundCommand c;
    c.kind = SoundCommand::Kind::gain;
    c.voice = voice;
    c.gain = gain;
    c.fade_steps = fade_steps;
    commands_.push_back(c);
}

// Sends one command per listed voice of the sound, and none when it is not playing.
void Audio::set_gain(const SoundDef& sound, double gain, int fade_steps) {
    for (const Playing& p : playing_)
        if (*p.sound == sound) set_gain(p.voice, gain, fade_steps);
}

// The step at which the voice ends stays as play_at set it, whatever the pitch.
void Audio::set_pitch(Voice voice, double pitch) {
    SoundCommand c;
    c.kind = SoundCommand::Kind::pitch;
    c.voice = voice;
    c.pitch = pitch;
    commands_.push_back(c);
}

void Audio::set_pitch(const SoundDef& sound, double pitch) {
    for (const Playing& p : playing_)
        if (*p.sound == sound) set_pitch(p.voice, pitch);
}

Emitter Audio::create_emitter(Vec2 position, Vec2 velocity) {
    const Emitter e{next_id_++};
    SoundCommand c;
    c.kind = SoundCommand::Kind::emitter_create;
    c.emitter = e;
    c.position = position;
    c.velocity = velocity;
    commands_.push_back(c);
    return e;
}

void Audio::move_emitter(Emitter e, Vec2 position, Vec2 velocity) {
    SoundCommand c;
    c.kind = SoundCommand::Kind::emitter_move;
    c.emitter = e;
    c.position = position;
    c.velocity = velocity;
    commands_.push_back(c);
}

void Audio::free_emitter(Emitter e) {
    SoundCommand c;
    c.kind = SoundCommand::Kind::emitter_free;
    c.emitter = e;
    commands_.push_back(c);
}

void Audio::move_listener(Vec2 position) {
    SoundCommand c;
    c.kind = SoundCommand::Kind::listener_move;
    c.position = position;
    commands_.push_back(c);
}

void Audio::advance_step() {
    // The clock moves first, so that a sound whose end is the new step is dropped in this same
    // call.
    ++now_;
    prune();
}

void Audio::prune() {
    std::erase_if(playing_, [this](const Playing& p) { return p.ends_at >= 0 && p.ends_at <= now_; });
}

std::vector<SoundCommand> Audio::take_commands() {
    std::vector<SoundCommand> out;
    // The swap hands over the commands in the order they were recorded and leaves an empty queue
    // for the next step.
    out.swap(commands_);
    return out;
}

std::vector<std::string_view> Audio::take_started() {
    std::vector<std::string_view> out;
    out.swap(started_);
    return out;
}

}  // namespace vexo
