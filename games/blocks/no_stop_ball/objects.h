#pragma once
// The objects of rm_nostopball.

#include <string>

#include "games/blocks/no_stop_ball/rules.h"
#include "runtime/particles.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::no_stop_ball {

/// The round's globals, reset by the cannon when the room starts.
struct NoStopState {
    double minvida = 1;  // the fewest points a new block may have
    Difficulty difficulty;
    enum class Power { off, collected, running };
    Power bolagrande = Power::off;  // the big ball
    Power laseron = Power::off;     // the laser aim
    int puntos_stopball = 0;        // stars collected
};
NoStopState& nostop(World& world);

class ocuadro_nostop;

/// The cannon at the bottom, which is also the round's controller: it aims and fires while a finger is held
/// above it, counts the balls, runs the powers, ends the round and draws the display.
class ocanon_nostop final : public Instance {
public:
    int bolas = magazine;       // balls in the magazine
    int totalbolas = magazine;  // the number beside the cannon: +1 for every block removed
    bool muerto = false;        // dead: no more shots
    bool empezar = false;       // the first press has come; the display shows
    double parpadeo = 0;        // the red zone's blink alpha
    double girar_menu = 0;      // the menu icon's spin, degrees
    double aim = 90;            // degrees; straight up until first aimed
    double myLength = 300;      // px of the glow along the aim
    static constexpr Color color = Color::rgb(128, 128, 128);  // the laser aim and its sparks

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    /// What a removed block gives back.
    void block_removed(const ocuadro_nostop& block);
    /// A big-ball item: the power starts, or starts its five seconds again.
    void collect_big_ball();
    void collect_laser();
    /// The laser aim's pieces from the cannon along its aim, mirrored by every wall in the room.
    std::vector<LaserSegment> laser_path();

private:
    void fire(Vec2 toward);
    void end_by_line();
    void end_by_menu();
    void draw_display(Draw& pen);
    /// The flickering glow along the aim, myLength px long.
    void scr_laser_effect(Draw& pen);
    /// The reflecting laser aim, with a spark where each piece ends.
    void scr_laser_nostop(Draw& pen);

    ParticleSystemId sparks_;
    ParticleTypeId spark_type_;
    Timer shot{*this, [] {}};
    Timer blink{*this, [this] {
                    parpadeo = parpadeo == 0 ? 0.2 : 0;
                    blink.start(30);
                }};
    Timer big_ball_end{*this, [this] { nostop(world()).bolagrande = NoStopState::Power::off; }};
    Timer laser_end{*this, [this] { nostop(world()).laseron = NoStopState::Power::off; }};
    Timer end{*this, [this] { end_by_line(); }};
    shell::Round round{*this, round_style};
};

/// A side wall: it keeps the balls in and mirrors the laser aim, and it draws the title until the first
/// press, which it answers by making the row maker.
class owall_nostop : public Instance {
public:
    bool play = true;  // the title shows
    double subir = 0;  // px the title has slid out
    double t = 0;      // drawn frames, for the logo's pulse
    double f = 0;      // drawn frames, for the hand's swing

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
};

/// A mirror that a room may stand in the field at any angle: a wall like the side walls, for the balls and
/// the laser aim alike, and drawn where it stands.
class owall2_laser final : public owall_nostop {
public:
    void on_draw(Draw& pen) override;
};

/// Makes a row of blocks each time the last row has fallen by one block.
class ogencuadro_nostop final : public Instance {
public:
    void on_create() override;

private:
    void make_row();
    Timer next{*this, [this] { make_row(); }};
};

/// A numbered block: every hit takes a point; at none it shrinks away and gives its item.
class ocuadro_nostop final : public Instance {
public:
    int vida = 1;            // its points, drawn on it
    int maxvidapropia = 10;  // the strongest a block could be when it was made; sets its colour
    Item item = Item::none;
    bool desaparecer = false;  // shrinking away

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(Draw& pen) override;

    /// A hit by a ball worth `points`: taken only while it has any; true when they were.
    bool hit(int points);
    /// Removes it, giving what it holds.
    void remove();

private:
    bool shifted_ = false;
};

/// A ball of the stream: it flies, bounces off walls, blocks and the ceiling, and rolls home to the cannon.
class obala_nostop final : public Instance {
public:
    bool recoger = false;  // the cannon may take it back
    bool big() const { return frame_index() == 1; }
    int worth() const { return big() ? 2 : 1; }

    void on_create() override;
    void on_step() override;
    /// Makes it a big ball, which counts double.
    void make_big();
    /// At or below the return line: marked for return and rolling toward the room's centre.
    void scr_atraer_bolas();

private:
    void on_block(ocuadro_nostop& block);
    void on_wall(owall_nostop& wall);
    Contact<ocuadro_nostop> block_{*this, [this](ocuadro_nostop& b) { on_block(b); }};
    Contact<owall_nostop> wall_{*this, [this](owall_nostop& w) { on_wall(w); }};
    Contact<ocanon_nostop> cannon_{*this, [this](ocanon_nostop& c) {
                                       if (!recoger) return;
                                       ++c.bolas;
                                       destroy();
                                   }};
};

/// A collected star flying up to the star icon.
class oestrella_nostop final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A spark of a hit, a break or a shot: it flies off and fades; gone once it leaves the room.
class obj_particula_ball_nostop final : public shell::Spark {
public:
    obj_particula_ball_nostop();
    void on_outside_room() override { destroy(); }
};

/// A text outlined in black: eight black copies `o` px off in the compass directions, then the text in
/// `color`, all at the instance's scale less 0.1.
void draw_text_transformed_ultra_pro(Draw& pen, const Instance& self, Vec2 at, const std::string& text,
                                     Color color, double o);

/// Bursts `n` sparks at a point.
void burst(World& world, Vec2 at, int n);

}  // namespace vexo::games::no_stop_ball
