// A small collection under the driver, with hooks of its own, so that tests can see every command at work:
// a launcher whose walker answers taps with a sound, and one tile whose game ends after five hits.
#include <fstream>
#include <string>

#include "tools/drive/driver.h"

namespace vexo {
namespace {

constexpr SpriteDef square{.name = "square", .bundle = "fixture", .size = {40, 40}, .origin = {20, 20}};
constexpr SoundDef snd_tap{.name = "snd_tap", .bundle = "fixture", .steps = 10};

/// The numbers that the fixture's shell keeps.
struct FixtureShell {
    int juego = 0;
    int score = 0;
    bool game_over = false;
};

constexpr std::string_view launcher = "rm_fixture_launcher";
constexpr std::string_view game = "rm_fixture_game";
constexpr int hits_to_win = 5;

/// Walks right and counts the taps on it, each with a sound.
class obj_walker final : public Instance {
public:
    void on_create() override {
        sprite = &square;
        set_hspeed(2);
    }
    void on_press(int) override {
        ++taps;
        audio().play(snd_tap);
    }
    void on_draw_screen(Draw& d) override { d.text({10, 10}, "taps " + std::to_string(taps), {}); }

    int taps = 0;
};

/// Stands where the world's seed puts it.
class obj_seeded final : public Instance {
public:
    void on_create() override { x = rng().real(0, 900); }
};

/// Shows what the device says, counts presses of P, asks to end the app on the back key and saves a picture
/// of the screen's top-left quarter on S.
class obj_status final : public Instance {
public:
    void on_key_press(Key key) override {
        if (key == Key::p) ++presses;
        if (key == Key::backspace) world().ports().device->quit();
        if (key == Key::s) world().ports().screen->save_screen("snap.png", Rect{0, 0, 450, 800});
    }
    void on_draw_screen(Draw& d) override {
        const DevicePort& device = *world().ports().device;
        d.text({10, 40}, device.network_up() ? "online" : "offline", {});
        d.text({10, 70}, device.language(), {});
        d.text({10, 100}, device.os_type() == OsType::android ? "android" : "desktop", {});
        d.text({10, 130}, "keys " + std::to_string(presses), {});
    }

    int presses = 0;
};

/// The game's one target: five hits end the round; the back key returns to the launcher.
class obj_target final : public Instance {
public:
    void on_create() override { sprite = &square; }
    void on_press(int) override {
        FixtureShell& shell = world().state<FixtureShell>();
        if (++shell.score >= hits_to_win) shell.game_over = true;
    }
    void on_key_press(Key key) override {
        if (key == Key::backspace) world().goto_room(launcher);
    }
};

void add_rooms(World& world) {
    world.add_room({.name = std::string(launcher), .setup = [](World& w) {
                        w.create<obj_walker>(100, 300);
                        w.create<obj_seeded>(0, 500);
                        w.create<obj_status>(0, 0);
                    }});
    world.add_room({.name = std::string(game), .setup = [](World& w) { w.create<obj_target>(450, 800); }});
}

/// Taps the target wherever it is seen, a press on one step and a release on the next.
class TargetBot final : public drive::Bot {
public:
    std::vector<InputEvent> act(World& world) override {
        const auto targets = world.find_by_class_name("obj_target");
        if (targets.empty()) return {};
        const Vec2 at = world.to_screen(targets.front()->position());
        pressing_ = !pressing_;
        return {
            {.kind = pressing_ ? InputEvent::Kind::touch_down : InputEvent::Kind::touch_up, .position = at}};
    }

private:
    bool pressing_ = false;
};

drive::DriverHooks hooks() {
    drive::DriverHooks h;
    h.shell_numbers = [](World& w) {
        const FixtureShell& shell = w.state<FixtureShell>();
        return drive::ShellNumbers{.juego = shell.juego,
                                   .score = static_cast<double>(shell.score),
                                   .best = 0,
                                   .best_score = false,
                                   .game_over = shell.game_over,
                                   .reloj_activo = shell.juego != 0 && !shell.game_over ? 1 : 0,
                                   .enable_ads = 0};
    };
    h.open_tile = [](World& w, int tile, const drive::StepFn& step) -> std::string {
        if (tile != 1) return "there is no tile " + std::to_string(tile);
        if (w.room_name() != launcher) {
            w.goto_room(launcher);
            step({});
        }
        w.state<FixtureShell>() = {.juego = 1};
        w.goto_room(game);
        step({});
        return {};
    };
    h.tile_is_open = [](World& w, int) { return w.room_name() == game; };
    h.panel_up = [](World& w) { return w.state<FixtureShell>().game_over; };
    h.make_bot = [](World& w, std::uint64_t) -> std::unique_ptr<drive::Bot> {
        if (w.room_name() != game) return nullptr;
        return std::make_unique<TargetBot>();
    };
    return h;
}

}  // namespace
}  // namespace vexo

/// Stands in for the renderer: writes the texts of the frame and the region asked for, as plain text.
bool describe_frame(const vexo::DrawList& list, const std::filesystem::path& file,
                    std::optional<vexo::Rect> region) {
    std::ofstream out(file);
    for (const std::string& text : list.texts) out << text << '\n';
    if (region)
        out << "region " << region->left << ' ' << region->top << ' ' << region->right << ' '
            << region->bottom << '\n';
    return static_cast<bool>(out);
}

int main(int argc, char** argv) {
    return vexo::drive::run_driver(argc, argv, vexo::add_rooms, vexo::hooks(), describe_frame);
}
