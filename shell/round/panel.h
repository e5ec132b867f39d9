#pragma once
// The game-over panel: its controller darkens the view, plays the record or crash sound, shows the score
// card and, 15 steps later, brings the three buttons.

#include <string_view>

#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo::shell {

/// Where the panel's back button and the time-up route lead.
inline constexpr std::string_view launcher_room = room_names::launcher;
inline constexpr std::string_view time_up_room = "rm_end_time";

/// The game-over panel's controller: the dark overlay, the score card and the buttons.
class obj_ctr_botones final : public Instance {
public:
    static constexpr int button_delay = 15;        // steps from the panel to its buttons
    static constexpr double overlay_step = 0.025;  // opacity per drawn frame
    static constexpr double overlay_max = 0.85;
    static constexpr int panel_depth = -4000;  // over the room, under a controller's display

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(Draw& pen) override;

    double overlay() const;

private:
    void make_buttons();
    void pin_score();

    int overlay_frames_ = 0;  // drawn frames since the buttons came
    bool pinned_ = false;
    double pinned_score_ = 0;  // the running score once the buttons exist
    Timer buttons_{*this, [this] { make_buttons(); }};
};

/// One of the panel's three buttons; its frame is its role.
class obj_botone_menu final : public Instance {
public:
    enum class Role : int { restart = 0, back = 1, share = 2 };
    static constexpr int act_delay = 5;  // steps from the release to the role

    Role role() const { return static_cast<Role>(frame_index()); }
    double resting_scale = 0.95;
    double pressed_scale = 0.7;

    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release(int touch) override;
    void on_key_press(Key key) override;

private:
    void act();
    Timer act_{*this, [this] { act(); }};
};

/// How wide a number may be drawn in the score card's SCORE box and BEST box of a layout, px.
struct ScoreBoxes {
    double score;
    double best;
};
ScoreBoxes score_boxes(PanelLayout layout);

/// The panel's restart and back roles, for tests and for games that offer them elsewhere.
void restart_from_panel(World& world);
void back_from_panel(World& world);

}  // namespace vexo::shell
