#include "runtime/world.h"

#include <algorithm>
#include <bitset>
#include <cassert>

#include "runtime/particles.h"
#include "runtime/physics.h"

namespace vexo {

using detail::Handler;
using detail::HandlerSet;

Instance* detail::resolve(const World* world, InstanceId id) {
    if (!world || !id) return nullptr;
    return world->find(id);
}

World::World(const WorldConfig& config)
    : ports_(config.ports), rng_(config.seed), saves_(config.save_directory) {}

World::~World() {
    // The room's end is not a destruction: no handlers run. Bodies go before their world.
    for (Slot& s : slots_) s.instance.reset();
    graveyard_.clear();
    physics_.reset();
}

// ---- Rooms -----------------------------------------------------------------------------------------

void World::add_room(RoomDef room) {
    // Rooms are referred to by pointer while running, so the list is reserved once and not reordered.
    if (rooms_.capacity() == 0) rooms_.reserve(256);
    assert(rooms_.size() < rooms_.capacity());
    rooms_.push_back(std::move(room));
}

const RoomDef* World::find_room(std::string_view name) const {
    for (const RoomDef& r : rooms_)
        if (r.name == name) return &r;
    return nullptr;
}

void World::goto_room(std::string_view name) {
    if (const RoomDef* r = find_room(name)) pending_ = PendingChange{Pending::goto_room, r};
}

void World::goto_next_room() {
    if (!room_) return;
    const auto i = static_cast<std::size_t>(room_ - rooms_.data());
    if (i + 1 < rooms_.size()) pending_ = PendingChange{Pending::goto_room, &rooms_[i + 1]};
}

void World::restart_room() {
    if (room_) pending_ = PendingChange{Pending::restart_room, room_};
}

void World::restart_game() {
    if (!rooms_.empty()) pending_ = PendingChange{Pending::restart_game, &rooms_.front()};
}

Vec2 World::to_room(Vec2 screen) const {
    Space s{view_.position + view_.shake, view_.size, view_.angle};
    return s.from_canvas(screen);
}

Vec2 World::to_screen(Vec2 room) const {
    Space s{view_.position + view_.shake, view_.size, view_.angle};
    return s.to_canvas(room);
}

int World::add_virtual_key(const Rect& screen_region, Key key) {
    virtual_keys_.push_back({screen_region, key, next_virtual_key_});
    return next_virtual_key_++;
}

void World::remove_virtual_key(int id) {
    const auto gone = std::find_if(virtual_keys_.begin(), virtual_keys_.end(),
                                   [id](const VirtualKey& k) { return k.id == id; });
    if (gone == virtual_keys_.end()) return;
    const VirtualKey removed = *gone;
    virtual_keys_.erase(gone);
    // Its key goes up unless another region of the same key is held.
    const bool still_held = std::any_of(virtual_keys_.begin(), virtual_keys_.end(),
                                        [&](const VirtualKey& k) { return k.key == removed.key && k.held; });
    if (removed.held && !still_held) input_.hold_virtual(removed.key, false, true);
}

void World::start(std::string_view room) {
    const RoomDef* r = room.empty() ? (rooms_.empty() ? nullptr : &rooms_.front()) : find_room(room);
    if (r) enter_room(*r, false);
    apply_pending();
}

void World::end_room(bool keep_persistent) {
    auto ends = [keep_persistent](const Instance& i) {
        return i.alive_ && (!keep_persistent || !i.persistent);
    };
    // Room-end handlers may create instances, which grows the list: walk it by index. Those made here end
    // with the room too, without a handler of their own.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ends(*order_[i])) order_[i]->on_room_end();
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (ends(*order_[i])) kill(*order_[i]);
    saves_.flush_all();
    for (const VirtualKey& k : virtual_keys_)
        if (k.held) input_.hold_virtual(k.key, false, true);
    virtual_keys_.clear();
    tiles_.clear();
    if (particles_) particles_->clear();
    compact();
    physics_.reset();
}

void World::enter_room(const RoomDef& room, bool restart) {
    (void)restart;
    room_ = &room;
    room_size_ = room.size;
    room_speed_ = room.speed;
    background_ = room.background;
    layers_ = room.layers;
    view_ = View{};
    view_.size = room.view_size.value_or(room.size);
    view_.position = room.view_position;
    if (room.physics) physics(*room.physics);
    if (room.setup) room.setup(*this);
}

bool World::apply_pending() {
    if (!pending_) return false;
    const PendingChange change = *pending_;
    pending_.reset();
    switch (change.kind) {
        case Pending::goto_room:
        case Pending::restart_room:
            end_room(true);
            enter_room(*change.room, change.kind == Pending::restart_room);
            break;
        case Pending::restart_game:
            end_room(false);
            enter_room(*change.room, false);
            break;
    }
    // The rest of the old room's step is dropped; a change asked for by the new room's creation
    // handlers takes effect straight away.
    if (pending_) return apply_pending();
    // What is held carries into the new room; the presses and releases of the old room's step do not.
    input_.begin_step({});
    return true;
}

// ---- Instances -------------------------------------------------------------------------------------

void World::adopt(std::unique_ptr<Instance> owned, Vec2 at) {
    Instance& inst = *owned;
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;
    s.instance = std::move(owned);
    inst.world_ = this;
    inst.id_ = {slot, s.generation};
    inst.serial_ = next_serial_++;
    inst.x = inst.xstart = inst.xprevious = at.x;
    inst.y = inst.ystart = inst.yprevious = at.y;
    inst.born_in_phase_ = in_step_ ? phase_ : 0;
    order_.push_back(&inst);
    enlist(inst);
    inst.on_create();
}

void World::enlist(Instance& inst) {
    for (std::size_t h = 0; h < detail::handler_count; ++h)
        if (inst.handlers_ & detail::bit(static_cast<detail::Handler>(h))) with_handler_[h].push_back(&inst);
    count_holdings(inst);
}

void World::count_holdings(const Instance& inst) {
    // Those made from now on count themselves, and each counts itself out when it goes.
    timer_count_ += inst.timers_.size();
    part_count_ += inst.parts_.size();
    contact_count_ += inst.contacts_.size();
}

void World::replace(Instance& old, std::unique_ptr<Instance> owned, bool run_handlers) {
    if (!old.alive_) {
        // Nothing to change: the caller still holds a reference to the made object, so it stays, gone and
        // in no slot, until the step's end.
        owned->world_ = this;
        owned->alive_ = false;
        count_holdings(*owned);
        graveyard_.push_back(std::move(owned));
        return;
    }
    if (run_handlers) old.on_destroy();
    Instance& inst = *owned;
    inst.x = old.x, inst.y = old.y;
    inst.xstart = old.xstart, inst.ystart = old.ystart;
    inst.xprevious = old.xprevious, inst.yprevious = old.yprevious;
    inst.velocity_ = old.velocity_, inst.direction_ = old.direction_;
    inst.gravity = old.gravity, inst.gravity_direction = old.gravity_direction, inst.friction = old.friction;
    inst.sprite = old.sprite, inst.mask = old.mask, inst.frame = old.frame,
    inst.frame_speed = old.frame_speed;
    inst.scale = old.scale, inst.angle = old.angle, inst.tint = old.tint, inst.alpha = old.alpha;
    inst.visible = old.visible, inst.depth = old.depth, inst.persistent = old.persistent;
    inst.solid = old.solid;
    // The new object takes the old one's id, so Refs to it follow the change.
    const InstanceId id = old.id_;
    kill(old);
    inst.world_ = this;
    inst.id_ = id;
    inst.serial_ = next_serial_++;
    inst.born_in_phase_ = in_step_ ? phase_ : 0;
    order_.push_back(&inst);
    enlist(inst);
    // Keep the old object alive until compaction, then the slot holds the new one.
    Slot& s = slots_[id.slot];
    graveyard_.push_back(std::move(s.instance));
    s.instance = std::move(owned);
    if (run_handlers) inst.on_create();
}

void World::kill(Instance& inst) {
    if (inst.alive_) ++dead_;
    inst.alive_ = false;
    inst.destroy_parts();
}

Instance* World::find(InstanceId id) const {
    if (!id || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    if (s.generation != id.generation || !s.instance || !s.instance->alive_) return nullptr;
    return s.instance.get();
}

std::vector<Instance*> World::instances() const {
    std::vector<Instance*> live;
    for (Instance* inst : order_)
        if (inst->alive_) live.push_back(inst);
    return live;
}

int World::instance_count() const {
    return static_cast<int>(
        std::count_if(order_.begin(), order_.end(), [](Instance* i) { return i->alive_; }));
}

std::vector<Instance*> World::find_by_class_name(std::string_view name) const {
    std::vector<Instance*> found;
    for (Instance* inst : order_)
        if (inst->alive_ && inst->class_name() == name) found.push_back(inst);
    return found;
}

void World::refresh(ClassCache& cache) {
    // order_ is sorted by serial: look only at the instances made since the last look.
    auto it = std::lower_bound(order_.begin(), order_.end(), cache.scanned_serial,
                               [](Instance* i, std::uint64_t s) { return i->serial_ < s; });
    for (; it != order_.end(); ++it)
        if ((*it)->alive_ && cache.matches(**it)) cache.members.push_back(*it);
    cache.scanned_serial = next_serial_;
}

void World::compact() {
    if (dead_ == 0 && graveyard_.empty()) return;
    dead_ = 0;
    auto gone = [](Instance* i) { return !i->alive_; };
    for (auto& [type, cache] : caches_) std::erase_if(cache.members, gone);
    for (std::vector<Instance*>& list : with_handler_) std::erase_if(list, gone);
    std::vector<Instance*> kept;
    kept.reserve(order_.size());
    for (Instance* inst : order_) {
        if (inst->alive_) {
            kept.push_back(inst);
            continue;
        }
        const std::uint32_t slot = inst->id_.slot;  // read before the instance is freed
        Slot& s = slots_[slot];
        if (s.instance.get() == inst) {
            s.instance.reset();
            free_slots_.push_back(slot);
        }
    }
    order_ = std::move(kept);
    graveyard_.clear();
}

void World::deactivate_region(const Rect& region, bool inside) {
    for (Instance* inst : order_)
        if (inst->alive_ && region.contains(inst->position()) == inside) inst->set_active(false);
}

void World::activate_region(const Rect& region, bool inside) {
    for (Instance* inst : order_)
        if (inst->alive_ && region.contains(inst->position()) == inside) inst->set_active(true);
}

void World::activate_all() {
    for (Instance* inst : order_)
        if (inst->alive_) inst->set_active(true);
}

PhysicsWorld& World::physics(const PhysicsSettings& settings) {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this, settings);
    return *physics_;
}

ParticleSystems& World::particles() {
    if (!particles_) particles_ = std::make_unique<ParticleSystems>(*this);
    return *particles_;
}

// ---- The step --------------------------------------------------------------------------------------

template <class Fn>
bool World::each_active(Fn&& fn) {
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* inst = order_[i];
        if (!inst->alive_ || !inst->active_ || new_this_phase(*inst)) continue;
        fn(*inst);
        if (pending_) return false;
    }
    return true;
}

template <class Fn>
bool World::each_active(detail::Handler h, Fn&& fn) {
    // Instances that keep the empty handler are left out: calling it would change nothing.
    const std::vector<Instance*>& list = with(h);
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* inst = list[i];
        if (!inst->alive_ || !inst->active_ || new_this_phase(*inst)) continue;
        fn(*inst);
        if (pending_) return false;
    }
    return true;
}

void World::step(const std::vector<InputEvent>& events) {
    // A change asked for between steps happens before the old room runs any more of its handlers.
    apply_pending();
    ++step_;
    in_step_ = true;
    audio_.advance_step();

    // Each phase starts with every existing instance eligible; those made during it wait for the next.
    auto next_phase = [this] { ++phase_; };
    auto phases = [&]() -> bool {
        // 1. Asynchronous results, and this step's input.
        input_.begin_step(events);
        // A key follows the fingers on its regions (several may share one): it goes down when one arrives,
        // up when the last leaves or lifts, and down and up at once for a tap within the step.
        constexpr auto key_count = static_cast<std::size_t>(Key::count);
        std::bitset<key_count> held_before, held_now, tapped;
        for (VirtualKey& vk : virtual_keys_) {
            const auto k = static_cast<std::size_t>(vk.key);
            held_before[k] = held_before[k] || vk.held;
            vk.held = false;
            for (int t = 0; t < max_touches; ++t) {
                const Touch& touch = input_.touch(t);
                if (!vk.region.contains(touch.position)) continue;
                if (touch.down && !touch.released) vk.held = true;
                if (touch.pressed && touch.released) tapped[k] = true;
            }
            held_now[k] = held_now[k] || vk.held;
        }
        for (std::size_t k = 1; k < key_count; ++k) {
            if (held_now[k] != held_before[k])
                input_.hold_virtual(static_cast<Key>(k), held_now[k], !held_now[k]);
            else if (!held_now[k] && tapped[k])
                input_.hold_virtual(static_cast<Key>(k), true, true);
        }
        std::vector<AsyncEvent> arrived;
        arrived.swap(async_queue_);
        for (const AsyncEvent& e : arrived)
            if (!each_active(Handler::async, [&e](Instance& i) { i.on_async(e); })) return false;
        next_phase();
        // 2. Begin-step handlers.
        if (!each_active(Handler::begin_step, [](Instance& i) { i.on_begin_step(); })) return false;
        next_phase();
        // 3. Timers.
        run_timers();
        if (pending_) return false;
        next_phase();
        // 4. Key and touch handlers.
        run_input_handlers();
        if (pending_) return false;
        next_phase();
        // 5. Step handlers, oldest first.
        if (!each_active(Handler::step, [](Instance& i) { i.on_step(); })) return false;
        next_phase();
        // 6. Plain motion, paths, the physics world.
        run_motion();
        if (pending_) return false;
        next_phase();
        // 7. Left-the-room and contact handlers.
        run_contacts();
        if (pending_) return false;
        next_phase();
        // 8. End-step handlers; animation; particles; the view.
        run_end_step();
        if (pending_) return false;
        next_phase();
        return true;
    };
    if (!phases()) apply_pending();
    next_phase();
    in_step_ = false;
    // 9. Drawing, exactly once per step; a room change asked for while drawing follows the pass.
    draw_frame();
    apply_pending();
    compact();
    // Sync by the game's own clock, so that runs are alike with and without a display.
    saves_.flush_due(step_ * 1000 / 60);
}

void World::run_timers() {
    if (timer_count_ == 0) return;
    const std::int64_t now = step_;
    each_active([now](Instance& inst) {
        // A timer may be set, or its owner destroyed, while another fires.
        for (std::size_t t = 0; t < inst.timers_.size() && inst.alive_; ++t) {
            Timer* timer = inst.timers_[t];
            if (timer->due(now)) {
                timer->fire();
                if (inst.world_->pending_) return;
            }
        }
    });
}

void World::run_input_handlers() {
    for (Key k : input_.keys_pressed())
        if (!each_active(Handler::key_press, [k](Instance& i) { i.on_key_press(k); })) return;
    for (int k = 1; k < static_cast<int>(Key::count); ++k) {
        const Key key = static_cast<Key>(k);
        if (input_.key_released(key))
            if (!each_active(Handler::key_release, [key](Instance& i) { i.on_key_release(key); })) return;
    }
    if (input_.wheel() != 0) {
        const int w = input_.wheel();
        if (!each_active(Handler::wheel, [w](Instance& i) { i.on_wheel(w); })) return;
    }
    for (int t = 0; t < max_touches; ++t) {
        const Touch& touch = input_.touch(t);
        if (!touch.pressed) continue;
        const Vec2 p = to_room(touch.press_position);
        if (!each_active(Handler::press, [t, p](Instance& i) {
                if (i.contains_point(p)) i.on_press(t);
            }))
            return;
        if (!each_active(Handler::press_anywhere, [t](Instance& i) { i.on_press_anywhere(t); })) return;
    }
    for (int t = 0; t < max_touches; ++t) {
        const Touch& touch = input_.touch(t);
        if (!touch.released) continue;
        const Vec2 p = to_room(touch.position);
        if (!each_active(Handler::release, [t, p](Instance& i) {
                if (i.contains_point(p)) i.on_release(t);
            }))
            return;
        if (!each_active(Handler::release_anywhere, [t](Instance& i) { i.on_release_anywhere(t); })) return;
    }
}

void World::run_motion() {
    each_active([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
        if (i.body_) return;  // the physics world moves it
        i.apply_plain_motion();
    });
    if (pending_) return;
    if (part_count_ > 0) each_active([](Instance& i) { i.advance_parts(); });
    if (pending_) return;
    if (physics_) physics_->step();
}

void World::run_contacts() {
    const Rect room{0, 0, room_size_.x, room_size_.y};
    // Only a class that handles leaving the room keeps track of being outside it.
    if (!each_active(Handler::outside_room, [&room](Instance& i) {
            if (!i.has_shape()) return;
            const bool outside = !i.bbox().overlaps(room);
            if (outside && !i.outside_) {
                i.outside_ = true;
                i.on_outside_room();
            } else if (!outside) {
                i.outside_ = false;
            }
        }))
        return;
    if (physics_) {
        physics_->dispatch_contacts();
        if (pending_) return;
    }
    // Plain contacts: each instance that declares contacts, against every instance it overlaps.
    if (contact_count_ == 0) return;
    const std::size_t n = order_.size();
    for (std::size_t a = 0; a < n; ++a) {
        Instance* self = order_[a];
        if (!self->alive_ || !self->active_ || new_this_phase(*self) || self->contacts_.empty()) continue;
        for (std::size_t c = 0; c < self->contacts_.size() && self->alive_; ++c) {
            ContactBase* contact = self->contacts_[c];
            if (!contact->has_handler()) continue;
            for (std::size_t b = 0; b < n && self->alive_; ++b) {
                Instance* other = order_[b];
                if (other == self || !other->alive_ || !other->active_ || new_this_phase(*other)) continue;
                if (self->body_ && other->body_) continue;  // the physics world reports those
                if (!contact->matches(*other) || !self->overlaps(*other)) continue;
                contact->touch(*other);
                if (pending_) return;
            }
        }
    }
}

void World::run_end_step() {
    if (!each_active(Handler::end_step, [](Instance& i) { i.on_end_step(); })) return;
    each_active([](Instance& i) { i.advance_animation(); });
    if (pending_) return;
    if (particles_) particles_->step();
    update_view();
}

void World::update_view() {
    if (Instance* target = find(view_.follow)) {
        const Vec2 p = target->position();
        Vec2& v = view_.position;
        const Vec2 size = view_.size;
        const Vec2 border = {std::min(view_.border.x, size.x / 2), std::min(view_.border.y, size.y / 2)};
        if (p.x - v.x < border.x) v.x = p.x - border.x;
        if (v.x + size.x - p.x < border.x) v.x = p.x + border.x - size.x;
        if (p.y - v.y < border.y) v.y = p.y - border.y;
        if (v.y + size.y - p.y < border.y) v.y = p.y + border.y - size.y;
    }
    for (BackgroundLayer& layer : layers_) layer.offset += layer.scroll;
}

void World::draw_frame() {
    draw_list_.clear_all(room_ && room_->draw_background ? background_ : colors::black);
    const Space room_space{view_.position + view_.shake, view_.size, view_.angle};
    Draw pen(draw_list_, room_space);

    // Room space: layers, tiles and instances by depth, higher first; ties keep creation order.
    using Kind = DrawItem::Kind;
    std::vector<ParticleSystems::DrawnSystem> systems;
    if (particles_) particles_->drawn_systems(systems);
    std::vector<DrawItem>& items = draw_items_;
    items.clear();
    items.reserve(order_.size() + layers_.size() + tiles_.size() + systems.size());
    auto index = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    for (std::size_t i = 0; i < layers_.size(); ++i)
        items.push_back(
            {nullptr, layers_[i].foreground ? -1'000'000'000 : layers_[i].depth, index(i), 0, Kind::layer});
    // A tile wholly outside the view draws nothing; a room may hold thousands of them, so they are left out
    // before sorting. A turned view keeps them all.
    const Rect seen = Rect::from_size(room_space.origin, room_space.size);
    auto off_view = [&](const Tile& t) {
        if (room_space.angle != 0) return false;
        const Vec2 a = t.position;
        const Vec2 b = t.position + Vec2{t.source.width() * t.scale.x, t.source.height() * t.scale.y};
        constexpr double margin = 1;  // px
        return std::max(a.x, b.x) < seen.left - margin || std::min(a.x, b.x) > seen.right + margin ||
               std::max(a.y, b.y) < seen.top - margin || std::min(a.y, b.y) > seen.bottom + margin;
    };
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (!off_view(tiles_[i])) items.push_back({nullptr, tiles_[i].depth, index(i), 0, Kind::tile});
    HandlerSet later = 0;  // the later passes' handlers that some drawn instance gives a body
    for (Instance* inst : order_)
        if (inst->alive_ && inst->active_ && inst->visible) {
            items.push_back({inst, inst->depth, 0, inst->handlers_, Kind::instance});
            later |= inst->handlers_;
        }
    // A particle system draws after the instances of its own depth.
    for (std::size_t i = 0; i < systems.size(); ++i)
        items.push_back({nullptr, systems[i].depth, index(i), 0, Kind::particles});
    // Most frames are already in order (a room's instances share a few depths), so look before sorting.
    auto in_order = [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; };
    if (!std::is_sorted(items.begin(), items.end(), in_order))
        std::stable_sort(items.begin(), items.end(), in_order);
    // Handlers may change the pen's space and blend; each item starts from the room's.
    auto fresh = [&pen](const Space& space) {
        pen.set_space(space);
        pen.set_blend(Blend::normal);
    };
    for (const DrawItem& item : items) {
        fresh(room_space);
        switch (item.kind) {
            case Kind::particles:
                particles_->draw(systems[item.index].id, pen);
                break;
            case Kind::layer:
                // Indices, not pointers: a drawing handler may add or remove a layer or a tile.
                if (item.index < layers_.size()) draw_layer(pen, layers_[item.index]);
                break;
            case Kind::tile: {
                if (item.index >= tiles_.size()) break;
                const Tile& t = tiles_[item.index];
                if (t.sprite)
                    pen.sprite_part(*t.sprite, t.frame, t.source, t.position, t.scale, t.tint, t.alpha);
                break;
            }
            case Kind::instance:
                if (item.inst->alive_) item.inst->on_draw(pen);
                break;
        }
    }
    // The late pass and the screen layer, by depth as well, over the instances that draw in them.
    auto pass = [&](Handler h, const Space& space, auto&& draw) {
        if (!(later & detail::bit(h))) return;
        for (const DrawItem& item : items) {
            if (!(item.handlers & detail::bit(h)) || !item.inst->alive_) continue;
            fresh(space);
            draw(*item.inst);
        }
    };
    pass(Handler::draw_late, room_space, [&pen](Instance& i) { i.on_draw_late(pen); });
    pass(Handler::draw_screen, Space{}, [&pen](Instance& i) { i.on_draw_screen(pen); });
}

void World::draw_layer(Draw& pen, const BackgroundLayer& layer) {
    if (!layer.sprite) return;
    if (layer.stretch) {
        const Vec2 s{room_size_.x / layer.sprite->size.x, room_size_.y / layer.sprite->size.y};
        // The sprite is drawn about its origin, so that origin, scaled, puts its corner at the offset.
        const Vec2 origin = layer.sprite->origin;
        pen.sprite(*layer.sprite, 0, layer.offset + Vec2{origin.x * s.x, origin.y * s.y}, s, 0, layer.tint,
                   layer.alpha);
        return;
    }
    if (!layer.tile_x && !layer.tile_y) {
        pen.sprite(*layer.sprite, 0, layer.offset + layer.sprite->origin, {1, 1}, 0, layer.tint, layer.alpha);
        return;
    }
    pen.sprite_tiled(*layer.sprite, 0, layer.offset, layer.tint, layer.alpha, layer.tile_x, layer.tile_y);
}

}  // namespace vexo
