#pragma once
// The world: the rooms of a collection, the instances of the current room and the step that moves them.
// Input goes in; a draw list and sound commands come out. Two worlds can run in one process.

#include <any>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/async.h"
#include "runtime/audio.h"
#include "runtime/draw.h"
#include "runtime/ini.h"
#include "runtime/input.h"
#include "runtime/instance.h"
#include "runtime/ports.h"
#include "runtime/rng.h"
#include "runtime/room.h"

namespace vexo {

class PhysicsWorld;
class ParticleSystems;

namespace detail {

/// The handlers whose walks a world makes only over the instances whose class gives them a body.
enum class Handler : std::uint8_t {
    async,
    begin_step,
    key_press,
    key_release,
    wheel,
    press,
    release,
    press_anywhere,
    release_anywhere,
    step,
    outside_room,
    end_step,
    draw_late,
    draw_screen,
    count
};
inline constexpr std::size_t handler_count = static_cast<std::size_t>(Handler::count);
using HandlerSet = std::uint16_t;
static_assert(handler_count <= 16);

constexpr HandlerSet bit(Handler h) { return static_cast<HandlerSet>(1u << static_cast<unsigned>(h)); }

/// The handlers that class T gives a body, itself or through a parent. A class keeps Instance's empty one
/// when the name still finds Instance's member; a handler that cannot be seen from here counts as given.
template <class T>
constexpr HandlerSet handlers_of() {
    using Plain = void (Instance::*)();
    using Touch = void (Instance::*)(int);
    using KeyHandler = void (Instance::*)(Key);
    using Drawing = void (Instance::*)(Draw&);
    using Async = void (Instance::*)(const AsyncEvent&);
    HandlerSet given = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_async), Async>; })
        given |= bit(Handler::async);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_begin_step), Plain>; })
        given |= bit(Handler::begin_step);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_key_press), KeyHandler>; })
        given |= bit(Handler::key_press);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_key_release), KeyHandler>; })
        given |= bit(Handler::key_release);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_wheel), Touch>; })
        given |= bit(Handler::wheel);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_press), Touch>; })
        given |= bit(Handler::press);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_release), Touch>; })
        given |= bit(Handler::release);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_press_anywhere), Touch>; })
        given |= bit(Handler::press_anywhere);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_release_anywhere), Touch>; })
        given |= bit(Handler::release_anywhere);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_step), Plain>; })
        given |= bit(Handler::step);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_outside_room), Plain>; })
        given |= bit(Handler::outside_room);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_end_step), Plain>; })
        given |= bit(Handler::end_step);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_draw_late), Drawing>; })
        given |= bit(Handler::draw_late);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::on_draw_screen), Drawing>; })
        given |= bit(Handler::draw_screen);
    return given;
}

}  // namespace detail

struct WorldConfig {
    std::uint64_t seed = 1;
    std::filesystem::path save_directory = ".";  // where the INI saves live
    Ports ports;  // what the world may ask of the device; each missing port acts as absent
};

class World {
public:
    explicit World(const WorldConfig& config = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- Rooms -------------------------------------------------------------------------------------
    /// Rooms keep the order in which they are added; the first is where the collection starts.
    void add_room(RoomDef room);
    const RoomDef* find_room(std::string_view name) const;
    const std::vector<RoomDef>& rooms() const { return rooms_; }
    const RoomDef& room() const { return *room_; }
    std::string_view room_name() const { return room_ ? std::string_view(room_->name) : std::string_view(); }
    Vec2 room_size() const { return room_size_; }
    double room_width() const { return room_size_.x; }
    double room_height() const { return room_size_.y; }
    int room_speed() const { return room_speed_; }
    void set_room_speed(int steps_per_second) { room_speed_ = steps_per_second; }

    /// Asks for a room change; it happens when the running handler returns.
    void goto_room(std::string_view name);
    void goto_next_room();
    void restart_room();
    /// Starts the whole collection again from its first room, without any persistent instance.
    void restart_game();
    bool room_change_pending() const { return pending_.has_value(); }

    Color background() const { return background_; }
    void set_background(Color c) { background_ = c; }
    std::vector<BackgroundLayer>& layers() { return layers_; }
    void add_tile(const Tile& tile) { tiles_.push_back(tile); }
    std::vector<Tile>& tiles() { return tiles_; }

    View& view() { return view_; }
    const View& view() const { return view_; }
    /// Where a screen point lies in the room, through the view.
    Vec2 to_room(Vec2 screen) const;
    Vec2 to_screen(Vec2 room) const;
    /// The pointer (touch 0) in room px.
    Vec2 pointer() const { return to_room(input_.pointer()); }
    Vec2 touch_position(int touch) const { return to_room(input_.touch(touch).position); }

    int add_virtual_key(const Rect& screen_region, Key key);
    void remove_virtual_key(int id);

    // ---- Instances ---------------------------------------------------------------------------------
    /// Creates an instance; its creation handler runs at once, the caller's changes follow.
    template <class T, class... Args>
    T& create(Vec2 at, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *owned;
        made.handlers_ = detail::handlers_of<T>();
        adopt(std::move(owned), at);
        return made;
    }
    template <class T, class... Args>
    T& create(double x, double y, Args&&... args) {
        return create<T>(Vec2{x, y}, std::forward<Args>(args)...);
    }

    /// Replaces an instance by one of another class, at its place with its picture and id.
    template <class T>
    T& change_class(Instance& old, bool run_handlers) {
        auto owned = std::make_unique<T>();
        T& made = *owned;
        made.handlers_ = detail::handlers_of<T>();
        replace(old, std::move(owned), run_handlers);
        return made;
    }

    /// Calls fn on every live, active instance of class T (and its children), oldest first. Instances
    /// made during the walk are not visited; destroyed ones are skipped.
    template <class T, class Fn>
    void each(Fn&& fn) {
        ClassCache& cache = cache_for<T>();
        const std::size_t n = cache.members.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* inst = cache.members[i];
            if (inst->alive_ && inst->active_) fn(static_cast<T&>(*inst));
        }
    }
    /// The oldest instance of T, or null.
    template <class T>
    T* first() {
        for (Instance* inst : cache_for<T>().members)
            if (inst->alive_ && inst->active_) return static_cast<T*>(inst);
        return nullptr;
    }
    /// The newest instance of T, or null.
    template <class T>
    T* last() {
        const std::vector<Instance*>& members = cache_for<T>().members;
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            if ((*it)->alive_ && (*it)->active_) return static_cast<T*>(*it);
        return nullptr;
    }
    template <class T>
    bool exists() {
        return first<T>() != nullptr;
    }
    template <class T>
    int count() {
        int n = 0;
        each<T>([&n](T&) { ++n; });
        return n;
    }
    template <class T>
    void destroy_all() {
        each<T>([](T& t) { t.destroy(); });
    }
    /// The instance of T nearest to a point (by position), or null.
    template <class T>
    T* nearest(Vec2 p, const Instance* except = nullptr) {
        T* best = nullptr;
        double best_d = 0;
        each<T>([&](T& t) {
            if (&t == except) return;
            const double d = (t.position() - p).length_squared();
            if (!best || d < best_d) best = &t, best_d = d;
        });
        return best;
    }
    Instance* find(InstanceId id) const;
    /// Every live instance, oldest first.
    std::vector<Instance*> instances() const;
    int instance_count() const;
    /// Live instances whose class name is `name`.
    std::vector<Instance*> find_by_class_name(std::string_view name) const;

    /// Switches off (neither step nor collide nor draw) instances inside, or outside, a region.
    void deactivate_region(const Rect& region, bool inside);
    void activate_region(const Rect& region, bool inside);
    void activate_all();

    // ---- The step ----------------------------------------------------------------------------------
    /// Starts at the first room (or the named one).
    void start(std::string_view room = {});
    /// Runs one step with the input that arrived since the last.
    void step(const std::vector<InputEvent>& events = {});
    std::int64_t step_count() const { return step_; }
    const DrawList& draw_list() const { return draw_list_; }
    /// Queued results are delivered at the start of the next step.
    void post_async(AsyncEvent event) { async_queue_.push_back(std::move(event)); }

    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    /// The saves. Dirty files reach the disk about once a second of steps and when a room ends.
    IniStore& saves() { return saves_; }
    Rng& rng() { return rng_; }
    const Ports& ports() const { return ports_; }
    PhysicsWorld* physics() const { return physics_.get(); }
    /// The physics world of this room, made with these settings if there is none yet.
    PhysicsWorld& physics(const PhysicsSettings& settings);
    ParticleSystems& particles();

    /// One object of type T per world: the application's and each game's globals.
    template <class T>
    T& state() {
        auto [it, made] = states_.try_emplace(std::type_index(typeid(T)));
        if (made) it->second = std::make_shared<T>();
        return *std::static_pointer_cast<T>(it->second);
    }

private:
    friend class Instance;
    friend class ContactBase;
    friend class Timer;
    friend class Part;
    friend Instance* detail::resolve(const World*, InstanceId);

    struct Slot {
        std::unique_ptr<Instance> instance;
        std::uint32_t generation = 0;
    };
    struct ClassCache {
        std::function<bool(const Instance&)> matches;
        std::vector<Instance*> members;
        std::uint64_t scanned_serial = 0;  // every instance older than this has been looked at
    };
    enum class Pending : std::uint8_t { goto_room, restart_room, restart_game };
    struct PendingChange {
        Pending kind;
        const RoomDef* room;
    };

    template <class T>
    ClassCache& cache_for() {
        auto [it, made] = caches_.try_emplace(std::type_index(typeid(T)));
        if constexpr (std::is_same_v<T, Instance>) {
            if (made) it->second.matches = [](const Instance&) { return true; };
        } else {
            if (made)
                it->second.matches = [](const Instance& i) { return dynamic_cast<const T*>(&i) != nullptr; };
        }
        refresh(it->second);
        return it->second;
    }
    void refresh(ClassCache& cache);
    void adopt(std::unique_ptr<Instance> owned, Vec2 at);
    void replace(Instance& old, std::unique_ptr<Instance> owned, bool run_handlers);
    void kill(Instance& inst);
    void compact();
    void enter_room(const RoomDef& room, bool restart);
    void end_room(bool keep_persistent);
    bool apply_pending();

    // Phases of the step.
    template <class Fn>
    bool each_active(Fn&& fn);
    /// The same, over the instances whose class gives handler h a body.
    template <class Fn>
    bool each_active(detail::Handler h, Fn&& fn);
    std::vector<Instance*>& with(detail::Handler h) { return with_handler_[static_cast<std::size_t>(h)]; }
    void enlist(Instance& inst);
    void count_holdings(const Instance& inst);
    void run_timers();
    void run_input_handlers();
    void run_motion();
    void run_contacts();
    void run_end_step();
    void draw_frame();
    void draw_layer(Draw& pen, const BackgroundLayer& layer);
    void update_view();

    Ports ports_;
    Rng rng_;
    IniStore saves_;
    Input input_;
    Audio audio_;
    DrawList draw_list_;

    std::vector<RoomDef> rooms_;
    const RoomDef* room_ = nullptr;
    std::optional<PendingChange> pending_;
    Vec2 room_size_{900, 1600};
    int room_speed_ = 60;
    Color background_ = colors::black;
    std::vector<BackgroundLayer> layers_;
    std::vector<Tile> tiles_;
    View view_;
    std::vector<VirtualKey> virtual_keys_;
    int next_virtual_key_ = 1;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<Instance*> order_;  // creation order; dead ones until the step's end
    std::array<std::vector<Instance*>, detail::handler_count> with_handler_;  // each in creation order
    std::size_t dead_ = 0;  // instances destroyed since the last compaction
    // Timers, parts and contacts held by this world's instances, so that a step without any skips their
    // walks.
    std::size_t timer_count_ = 0, part_count_ = 0, contact_count_ = 0;
    /// Something drawn in room space, placed by depth.
    struct DrawItem {
        enum class Kind : std::uint8_t { instance, layer, tile, particles };
        Instance* inst;  // null for the other kinds
        int depth;
        std::uint32_t index;          // into the layers, the tiles or the drawn particle systems
        detail::HandlerSet handlers;  // the instance's
        Kind kind;
    };
    std::vector<DrawItem> draw_items_;                  // kept between frames
    std::vector<std::unique_ptr<Instance>> graveyard_;  // replaced objects, freed at the step's end
    std::uint64_t next_serial_ = 1;
    std::unordered_map<std::type_index, ClassCache> caches_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    std::vector<AsyncEvent> async_queue_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<ParticleSystems> particles_;

    std::int64_t step_ = 0;
    bool in_step_ = false;
    std::uint64_t phase_ = 1;  // counts the phases of all steps; an instance skips the one it was made in
    bool new_this_phase(const Instance& i) const { return i.born_in_phase_ == phase_; }
};

}  // namespace vexo
