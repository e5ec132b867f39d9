#pragma once
// The objects of rm_DD_tank.

#include "games/blocks/block_shooter/rules.h"
#include "runtime/particles.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"
#include "shell/ui/top_buttons.h"

namespace vexo::games::block_shooter {

/// The round's globals, set by the controller when the room starts.
struct ShooterState {
    Grid matriz;
    int time = first_clock;  // the clock
    bool warning = false;    // some block has more than 8 points
    bool aparecer = false;   // the warning's blink: strong blocks show
    int conteo = 0;          // steps of the blink
    ParticleSystemId trail;  // the ball's fire trail
    ParticleTypeId flame;
};
ShooterState& shooter(World& world);
class obj_game_over;
/// Starts the ball's fire trail, unless it runs.
void start_trail(World& world);
/// Removes the ball's fire trail and its particles.
void remove_trail(World& world);

/// The round's controller: the title until the first press in the start zone, the clock, the growth and the
/// new blocks after each rest, the warning, the top icons and the display.
class obj_control_block_dd final : public Instance {
public:
    bool activar_time = true;  // the clock has not started
    bool empezar = true;       // the title shows
    double animar = 0;         // px the title has slid out
    double alpha = 1;          // the title's opacity as it slides out
    bool tu_ganaste = false;   // the grid was cleared: the round is won
    bool lost = false;         // the round was lost to the clock or to a block at eleven

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    bool running() const { return !empezar && !shell::shell(*this).game_over; }
    /// A ball came to rest: the blocks grow 60 steps later, unless another rest starts the wait again.
    void ball_rested() { growth.start(growth_delay); }
    /// The grid was found empty: no blocks are to come.
    void cancel_placement() {
        growth.stop();
        placement.stop();
    }
    /// A loss by the clock or by a block at eleven: the panel at `at`, without the time-up test.
    void lose(Vec2 at);
    /// The win: the level-complete sound once, and "YOU WON!" in place of the banner.
    void win();

private:
    void place(const std::vector<Cell>& cells);
    void tick();
    void grow();
    void end_by_menu();
    void draw_title(Draw& pen);

    Timer clock{*this, [this] { tick(); }};
    void make_watcher();
    Timer watcher{*this, [this] { make_watcher(); }};
    Timer growth{*this, [this] { grow(); }};
    Timer placement{*this,
                    [this] { place(place_blocks(shooter(world()).matriz, rng().integer(0, 2), rng())); }};
    shell::TopButtons buttons{*this};
    shell::Round round{*this, round_style, [this] { remove_trail(world()); }};
    friend class obj_game_over;
};

/// A numbered block of the grid.
class obj_block_dd final : public Instance {
public:
    int puntos = 1;  // its points
    Cell cell;       // i, e

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    /// A hit by the ball.
    void hit();
};

/// A cell's coming block: after 5 steps it becomes the block, unless the ball lies on it.
class obj_mask_bolck final : public Instance {
public:
    Cell cell;
    void on_create() override;

private:
    void settle();
    Timer wait{*this, [this] { settle(); }};
};

/// A wall of the field: solid for the ball, drawn by nothing.
class obj_wall_dd final : public Instance {
public:
    void on_create() override;
};

/// The ball: aimed by a drag, thrown by letting go; it slows down and bounces off the walls and the blocks.
class obj_ball_dd final : public Instance {
public:
    bool agarrar = false;   // the player aims
    bool next_tiro = true;  // it may be thrown
    bool poner = true;      // its rest has been reported (false while a thrown ball still moves)

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    void bounce_off(const Rect& box);
    void on_wall(obj_wall_dd& wall);
    void on_block(obj_block_dd& block);
    Contact<obj_wall_dd> wall_{*this, [this](obj_wall_dd& w) { on_wall(w); }};
    Contact<obj_block_dd> block_{*this, [this](obj_block_dd& b) { on_block(b); }};
};

/// Watches for an empty grid, and ends the round won when it finds one.
class obj_game_over final : public Instance {
public:
    bool sonar = true;  // its sound has still to play
    void on_step() override;
};

/// A piece of debris: it flies off, fades after a while and is gone once it leaves the room.
class obj_tank_particulas final : public shell::Spark {
public:
    obj_tank_particulas();
    void on_outside_room() override { destroy(); }
};

void debris(World& world, Vec2 at, int n);

}  // namespace vexo::games::block_shooter
