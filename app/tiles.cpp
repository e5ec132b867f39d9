/*
 * Holds the launcher's table of tile names and first rooms, and hands it to the shell's catalogue
 * together with the links.
 */
#include "app/tiles.h"

namespace vexo {

// A row's place is its tile number, so moving a row also moves its game to another page or spot
// and breaks the match with that game's own tile constant. The second string must be a room the
// game registers, or add_collection throws; the last row leaves it empty, having no game.
const std::array<shell::TileEntry, shell::tile_count> tile_table{{
    {"FINGER BALL", "rm_finger_ball"},
    {"ZORBEK", "rm_init_zorbek"},
    {"BASKET HAPPY", "rm_basket_happy"},
    {"COWBOY DUEL", "rm_load_android"},
    {"BOUNCE HOOPS", "rm_bounce_hoops"},
    {"TOUCH BALL", "rm_touch_ball_fb"},
    {"BLOCK DROP", "rm_init_blockdrop"},
    {"POLICE CHASE", "rm_Top_down_Car_police"},
    {"DONT TOUCH SPIKE", "rm_dont_touch_spike"},
    {"FLIP THE GUN", "rm_Flip_The_Gun"},
    {"QUICK CHARGER", "rm_quick_charger"},
    {"AIR HOCKEY", "rm_menu_hockey"},
    {"RISE UP", "rm_rise_up"},
    {"PIXEL", "rm_pixel"},
    {"BLOWGUN", "rm_cerbatana"},
    {"BASKETBALL KING", "rm_basketball_king"},
    {"SPIDER SWING", "rm_spider"},
    {"FLY BALL COLOR", "rm_fly_ball_color"},
    {"ORBIT", "rm_orbit"},
    {"BALL DROP", "rm_ball_drop"},
    {"DOUBLE JUGGLE", "rm_double_juggle"},
    {"BLOCK SHOOTER", "rm_DD_tank"},
    {"HAA HAA", "rm_haa_haa"},
    {"SNAKE CIRCLE", "rm_init_snake_circle"},
    {"SOCCER STAR", "rm_soccer_star"},
    {"TURN LEFT", "rm_car_left"},
    {"CHUTA HOLE", "rm_chuta_hole"},
    {"NO STOP BALL", "rm_nostopball"},
    {"CAR DRIFT", "rm_car_drift"},
    {"BATTLE AERIAL", "rm_battle_aerial"},
    {"CIRCLE LOCK", "rm_circle_lock"},
    {"MORE GAMES", ""},
}};

// Buttons read the links back from this catalogue, as the blowgun's credits button does.
void add_tiles(World& world, shell::Links links) {
    shell::set_catalogue(world, {.tiles = tile_table, .links = std::move(links)});
}

}  // namespace vexo
