// A small program for the window test: one room whose background turns coral while it is touched, and
// which prints every press, release and key it sees as a line on stdout, in canvas px.
#include <cmath>
#include <cstdio>

#include "platform/desktop.h"
#include "runtime/world.h"

namespace vexo {
namespace {

/// Shows the touch state as the room's colour and reports the input it gets.
class obj_probe final : public Instance {
public:
    void on_press_anywhere(int touch) override { report("press", touch); }
    void on_release_anywhere(int touch) override { report("release", touch); }
    void on_key_press(Key key) override {
        std::printf("key %.*s\n", static_cast<int>(key_name(key).size()), key_name(key).data());
        std::fflush(stdout);
    }
    void on_step() override { world().set_background(input().any_held() ? colors::coral : colors::ink); }
    void on_draw(Draw& pen) override { pen.circle({450, 800}, 100, colors::sun); }

private:
    void report(const char* what, int touch) {
        const Vec2 p = input().touch(touch).position;
        std::printf("%s %d %ld %ld\n", what, touch, std::lround(p.x), std::lround(p.y));
        std::fflush(stdout);
    }
};

}  // namespace
}  // namespace vexo

int main() {
    using namespace vexo;
    try {
        platform::Desktop desktop({.title = "vexo probe"});
        World world;
        world.add_room({.name = "probe", .background = colors::ink, .setup = [](World& w) {
                            w.create<obj_probe>(0, 0);
                        }});
        world.start();
        desktop.run(world);
        return 0;
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "vexo: %s\n", failure.what());
        return 1;
    }
}
