#include "games/ball/common/hoop.h"

#include "assets/ball_common.h"

namespace vexo::games::ball {

namespace art = assets::ball_common;

namespace {

template <class T>
HoopPiece& make(World& world, Vec2 at) {
    return world.create<T>(at);
}
template <class T>
NetLink& make_link(World& world, Vec2 at) {
    return world.create<T>(at);
}

// The family's hoops. Offsets in room px from the hoop body's origin.
constexpr std::array<HoopRecipe, hoop_kind_count> table{{
    {.from_carrier = {0, 0},
     .wheel = {0, 1, 4, 0},
     .rim = make<obj_solido_hoop_side1>,
     .rims = {{{-42, 65}, {70, 65}}},
     .sensors = {make<obj_arosolo>, make<obj_max_score_king>},
     .sensor_at = {{{0, 66}, obj_aroypanel::streak_sensor_at}},
     .sensor_count = 2,
     .link = make_link<obj_eslabon>,
     .columns = {-48, -16, 16, 48},
     .rows = {92, 112, 132, 152}},
    {.from_carrier = {-122, 0},
     .wheel = {100, 1, 2, 0},
     .rim = make<obj_solido_hoop_side1>,
     .rims = {{{-50, 63}, {60, 63}}},
     .sensors = {make<obj_cambio_bounce>, nullptr},
     .sensor_at = {{{-5, 100}, {}}},
     .sensor_count = 1,
     .link = make_link<obj_eslabon>,
     .columns = {-55, -24, 8, 38},
     .rows = {92, 112, 132, 152}},
    {.from_carrier = {122, 0},
     .wheel = {100, 1, 2, 0},
     .rim = make<obj_solido_hoop_side2>,
     .rims = {{{-46, 63}, {63, 63}}},
     .sensors = {make<obj_cambio_bounce2>, nullptr},
     .sensor_at = {{{0, 100}, {}}},
     .sensor_count = 1,
     .link = make_link<obj_eslabon2>,
     .columns = {-55, -24, 8, 42},
     .rows = {92, 112, 132, 152}},
    {.from_carrier = {-122, 0},
     .wheel = {100, 1, 2, 0},
     .rim = make<obj_solido_drop_basket>,
     .rims = {{{-53, 62}, {60, 62}}},
     .sensors = {make<obj_puntos_reverse>, nullptr},
     .sensor_at = {{{-10, 100}, {}}},
     .sensor_count = 1,
     .link = make_link<obj_eslabon_drop>,
     .columns = {-55, -24, 8, 38},
     .rows = {92, 112, 132, 152}},
    {.from_carrier = {122, 0},
     .wheel = {100, 1, 2, 0},
     .rim = make<obj_solido_drop_basket>,
     .rims = {{{-59, 62}, {60, 62}}},
     .sensors = {make<obj_puntos_reverse>, nullptr},
     .sensor_at = {{{-10, 100}, {}}},
     .sensor_count = 1,
     .link = make_link<obj_eslabon_drop>,
     .columns = {-55, -24, 8, 38},
     .rows = {92, 112, 132, 152}},
    {.carried = false,
     .rim = make<obj_solid_happy>,
     .rims = {{{-95, -10}, {95, -10}}},
     .free_pegs = true,
     .link = make_link<obj_eslabon_happy>,
     .columns = {-75, -25, 25, 75},
     .rows = {28, 56, 84, 0},
     .row_count = 3,
     .inner_drop = 5,
     .loose_net = true},
}};

// Physics of the pieces, at the family's 0.01 m per px. The hoop is heavy beside a 1.5 kg ball, so that a
// rim shot jolts it on its spring without knocking it away; the links are light, so that a ball sinking
// through pushes the chains aside.
constexpr double hoop_density = 2;       // kg/m^2: a 200 x 120 px board of about 4.8 kg
constexpr Vec2 hoop_half_size{100, 60};  // px, a sensor: the hoop's own body never closes the opening
constexpr Vec2 hoop_shape_centre{0, -20};
constexpr double rim_radius = 8;    // px
constexpr double rim_density = 20;  // kg/m^2: 0.4 kg
constexpr double rim_restitution = 0.3;
constexpr double link_radius = 3;    // px
constexpr double link_density = 20;  // kg/m^2: 0.057 kg, light enough that a sinking ball parts the chains
// A link's motion against its hoop fades by its drag, so that a flap dies away within half a second, and is
// never faster than this: a kick of about 1 N s would throw so light a link some 25 px a step, farther
// than its joint reaches.
constexpr double link_top_speed = 8;  // px per step
constexpr double sensor_density = 0.1;
constexpr int loose_net_group = -1;  // fixtures of a negative group never meet each other

}  // namespace

const HoopRecipe& hoop_recipe(HoopKind kind) { return table[static_cast<std::size_t>(kind)]; }

// ---- Pieces ----------------------------------------------------------------------------------------

void HoopPiece::make_rim(double radius, bool fixed_rotation) {
    rim_radius_ = radius;
    body.create({.fixed_rotation = fixed_rotation, .bullet = true});
    body.add_circle(radius, {.density = rim_density, .friction = 0.3, .restitution = rim_restitution});
}

void HoopPiece::loosen() {
    body.remove_fixtures();
    body.add_circle(
        rim_radius_,
        {.density = rim_density, .friction = 0.3, .restitution = rim_restitution, .group = loose_net_group});
}

void HoopPiece::make_sensor(Vec2 half_size, double density) {
    body.create();
    body.add_box(half_size, {.density = density, .sensor = true});
}

void obj_solido_hoop_side1::on_create() { make_rim(rim_radius, true); }
void obj_solido_hoop_side1::on_draw(Draw& pen) { body.draw_outline(pen, colors::white, 2); }

void obj_solido_hoop_side2::on_create() { make_rim(rim_radius, false); }
void obj_solido_hoop_side2::on_draw(Draw& pen) { body.draw_outline(pen, colors::white, 2); }

void obj_solido_drop_basket::on_create() {
    sprite = &art::spr_solido_drop_basket;
    make_rim(rim_radius, true);
}

void obj_solid_happy::on_create() {
    sprite = &art::spr_solid_happy;
    make_rim(rim_radius * 1.5, true);
}
void obj_solid_happy::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::black, 2);
}

void obj_arosolo::on_create() {
    sprite = &art::spr_arosolo;
    frame_speed = 0;
    depth = -10;  // the ring's front bar, over the ball
    make_sensor({34, 6}, sensor_density);
}

void obj_max_score_king::on_create() { make_sensor({30, 6}, sensor_density); }

namespace {
// A bounce sensor is its sprite squashed to a fifth of its height, with a box of exactly that size.
void make_bounce_sensor(HoopPiece& piece, Body& body, const SpriteDef& sprite, int frame) {
    piece.sprite = &sprite;
    piece.frame = frame;
    piece.frame_speed = 0;
    piece.scale = {1, 0.2};
    body.create({.awake = true});
    body.add_box({sprite.size.x / 2, sprite.size.y * 0.2 / 2}, {.density = sensor_density, .sensor = true});
}
}  // namespace

void obj_cambio_bounce::on_create() { make_bounce_sensor(*this, body, art::spr_cambio_bounce, 0); }
void obj_cambio_bounce::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::black, 2);
}
void obj_cambio_bounce2::on_create() { make_bounce_sensor(*this, body, art::spr_cambio_bounce, 1); }
void obj_cambio_bounce2::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::black, 2);
}

void obj_puntos_reverse::on_create() {
    sprite = &art::spr_puntos_reverse;
    frame = 1;
    frame_speed = 0;
    make_sensor({40, 6}, sensor_density);
}
void obj_puntos_reverse::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::white, 2);
}

// ---- Net links -------------------------------------------------------------------------------------

void NetLink::on_create() {
    sprite = &art::spr_eslabon;
    depth = -5;  // the net hangs in front of the ball
    body.create();
    body.add_circle(link_radius, {.density = link_density, .friction = 0});
}

void NetLink::on_step() {
    const Hoop* h = hoop.get();
    if (!h) return;
    const Vec2 carried = h->body.velocity();
    Vec2 own = (body.velocity() - carried) * recipe_.drag_keep;
    if (const double speed = own.length(); speed > link_top_speed) own = own * (link_top_speed / speed);
    body.set_velocity(carried + own);
}

void NetLink::loosen() {
    body.remove_fixtures();
    body.add_circle(link_radius, {.density = link_density, .friction = 0, .group = loose_net_group});
}

void NetLink::draw_strings(Draw& pen) const {
    constexpr double string_width = 3;  // px
    const auto string = [&](Vec2 to) { pen.line(position(), to, string_width, colors::white, 0.9); };
    if (const NetLink* a = above.get()) string(a->position());
    for (const Ref<NetLink>& beside : {above_left, above_right})
        if (const NetLink* b = beside.get()) string(b->position());
    if (const Hoop* h = hoop.get(); h && !above) {
        string(h->position() + rim_point);
        for (int i = 0; i < rim_besides; ++i) string(h->position() + rim_beside[std::size_t(i)]);
    }
}

void NetLink::on_draw(Draw& pen) {
    // The first link of a net that shows draws every string of it, so that a hoop's net costs one run of
    // strings and one run of knots: the links follow one another in the drawing order, and their knots sit
    // over the string ends.
    const Hoop* h = hoop.get();
    if (!h)
        draw_strings(pen);
    else if (h->first_shown_link() == this)
        for (const Ref<NetLink>& link : h->links)
            if (const NetLink* l = link.get(); l && l->visible) l->draw_strings(pen);
    draw_self(pen);
}

void NetLink::kick(HoopBall& ball) {
    if (!impulso) return;
    if ((unsigned(ball.ball_kind()) & recipe_.balls) == 0) return;
    if (Hoop* h = hoop.get(); h && h->may_kick && !h->may_kick()) return;
    if (recipe_.fixed_kick)
        body.apply_impulse(position(), recipe_.fixed_impulse);
    else
        body.apply_impulse(ball.position(), (position() - ball.position()) / recipe_.divisor);
    impulso = false;
    cool_.start(recipe_.cooldown);
}

// ---- The builder -----------------------------------------------------------------------------------

bool Hoop::hang_of(std::size_t link, Hang& out) const {
    const HoopRecipe& s = recipe();
    const std::size_t row = link / 4, col = link % 4;
    if (row == 0) {
        const bool inner = col == 1 || col == 2;
        out = {.from = position() +
                       Vec2{s.columns[col], s.rows[0] + (inner ? s.inner_drop : 0) - link_anchor_above},
               .from_velocity = body.velocity(),
               .reach = link_anchor_above};
        return true;
    }
    const NetLink* above = links[link - 4].get();
    if (!above) return false;
    out = {
        .from = above->position(), .from_velocity = above->body.velocity(), .reach = 2 * link_anchor_above};
    return true;
}

void Hoop::hold_to_hang(std::size_t i) {
    NetLink* link = links[i].get();
    Hang hang;
    if (!link || !hang_of(i, hang)) return;
    const Vec2 out = link->position() - hang.from;
    const double distance = out.length();
    if (distance <= hang.reach + link_stretch) return;
    const Vec2 along = out / distance;
    link->body.set_position(hang.from + along * (hang.reach + link_stretch));
    const double away = (link->body.velocity() - hang.from_velocity).dot(along);
    if (away > 0) link->body.set_velocity(link->body.velocity() - along * away);
}

void Hoop::hold_row_together(std::size_t row) {
    // Each pair of neighbours drawn apart too far is pulled back toward one another by halves, and loses
    // its motion apart.
    for (std::size_t col = 0; col + 1 < 4; ++col) {
        NetLink* left = links[row * 4 + col].get();
        NetLink* right = links[row * 4 + col + 1].get();
        if (!left || !right) continue;
        const Vec2 apart = right->position() - left->position();
        const double distance = apart.length();
        if (distance <= link_spread) continue;
        const Vec2 along = apart / distance;
        const Vec2 half = along * ((distance - link_spread) / 2);
        left->body.set_position(left->position() + half);
        right->body.set_position(right->position() - half);
        const double parting = (right->body.velocity() - left->body.velocity()).dot(along);
        if (parting > 0) {
            left->body.set_velocity(left->body.velocity() + along * (parting / 2));
            right->body.set_velocity(right->body.velocity() - along * (parting / 2));
        }
    }
}

void Hoop::on_end_step() {
    // The joints give under a ball that drives through the net, or a hoop driven hard; past a little stretch
    // the net holds every link, row by row from the top: each to what it hangs on, and the links of a row
    // to one another. A few rounds settle both holds on a row before the row below hangs from it.
    constexpr int rounds = 4;
    const auto rows = static_cast<std::size_t>(recipe().row_count);
    for (std::size_t row = 0; row < rows; ++row) {
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t col = 0; col < 4; ++col) hold_to_hang(row * 4 + col);
            hold_row_together(row);
        }
        for (std::size_t col = 0; col < 4; ++col) hold_to_hang(row * 4 + col);
    }
}

const NetLink* Hoop::first_shown_link() const {
    for (const Ref<NetLink>& link : links)
        if (const NetLink* l = link.get(); l && l->visible) return l;
    return nullptr;
}

void Hoop::pin(HoopPiece& piece) {
    join_revolute(body, piece.body, {.anchor = piece.position(), .limits = true, .lower = 0, .upper = 0});
}

void Hoop::on_create() {
    const HoopRecipe& s = recipe();
    switch (kind_) {
        case HoopKind::king:
            sprite = &art::spr_aroypanel;
            break;
        default:
            sprite = &art::spr_aro_bounce;
            break;
    }
    depth = 10;
    body.create({.type = s.carried ? BodyType::dynamic : BodyType::kinematic,
                 .fixed_rotation = true,
                 .bullet = !s.carried});
    body.add_box(hoop_half_size, {.density = hoop_density, .sensor = true}, hoop_shape_centre);

    for (int i = 0; i < 2; ++i) {
        HoopPiece& rim = s.rim(world(), position() + s.rims[static_cast<std::size_t>(i)]);
        if (s.loose_net) rim.loosen();
        if (s.free_pegs)
            join_revolute(body, rim.body, {.anchor = rim.position(), .collide_connected = true});
        else
            pin(rim);
        (i == 0 ? solido1 : solido2) = Ref<HoopPiece>(rim);
    }
    for (int i = 0; i < s.sensor_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        HoopPiece& sensor = s.sensors[k](world(), position() + s.sensor_at[k]);
        pin(sensor);
        sensors[k] = Ref<HoopPiece>(sensor);
    }
    for (int row = 0; row < s.row_count; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool inner = col == 1 || col == 2;
            const Vec2 at =
                position() + Vec2{s.columns[static_cast<std::size_t>(col)],
                                  s.rows[static_cast<std::size_t>(row)] + (inner ? s.inner_drop : 0)};
            NetLink& link = s.link(world(), at);
            if (s.loose_net) link.loosen();
            link.hoop = Ref<Hoop>(*this);
            const auto index = static_cast<std::size_t>(row * 4 + col);
            links[index] = Ref<NetLink>(link);
            const auto c = static_cast<std::size_t>(col);
            if (row == 0) {
                const double rim_y = s.rims[0].y;
                link.rim_point = {s.columns[c], rim_y};
                for (const int beside : {col - 1, col + 1})
                    if (beside >= 0 && beside < 4)
                        link.rim_beside[std::size_t(link.rim_besides++)] = {
                            (s.columns[c] + s.columns[std::size_t(beside)]) / 2, rim_y};
            } else {
                link.above = links[index - 4];
                if (col > 0) link.above_left = links[index - 5];
                if (col < 3) link.above_right = links[index - 3];
            }
            Body& above = row == 0 ? body : links[index - 4]->body;
            join_revolute(above, link.body,
                          {.anchor = at - Vec2{0, link_anchor_above}, .collide_connected = true});
        }
    }
}

void obj_aroypanel::remake_streak() {
    HoopPiece& sensor = world().create<obj_max_score_king>(position() + streak_sensor_at);
    pin(sensor);
    sensors[1] = Ref<HoopPiece>(sensor);
}

// ---- Carriers --------------------------------------------------------------------------------------

void Carrier::on_create() {
    sprite = &art::spr_soportearo;
    depth = 20;
    body.create({.type = BodyType::kinematic, .fixed_rotation = true});
    body.add_circle(6, {.sensor = true});
    const HoopRecipe& s = hoop_recipe(kind_);
    Hoop& hoop = make_hoop(position() + s.from_carrier);
    aro = Ref<Hoop>(hoop);
    wheel = join_wheel(body, hoop.body,
                       {.anchor = position(),
                        .axis = {0, 1},
                        .max_motor_torque = s.wheel.max_motor_torque,
                        .frequency = s.wheel.frequency,
                        .damping = s.wheel.damping});
    wheel.set_motor_speed(s.wheel.motor_speed);
}

void obj_soportearo::on_step() {
    const Vec2 target{xx, yy};
    const double distance = point_distance(position(), target);
    if (distance <= near_enough) {
        body.set_velocity({});
        return;
    }
    const double step = std::min(distance, double(rng().choose({5, 4, 6})));
    body.set_velocity((target - position()) / distance * step);
}

// A carrier is made when its room starts or from a contact handler, after that step's motion, and a timer
// fires before its step's motion: one step more lets the slide in make all its moves. A slide out starts
// from a timer or a key, before the motion of its step.
void SlideCarrier::on_create() {
    Carrier::on_create();
    slide(in_speed_, slide_steps + 1);
}

void SlideCarrier::slide(double speed, int steps) {
    body.set_velocity({speed, 0});
    if (Hoop* h = aro.get()) h->body.set_velocity({speed, h->body.velocity().y});
    stop_.start(steps);
}

void SlideCarrier::halt() {
    body.set_velocity({});
    if (Hoop* h = aro.get()) h->body.set_velocity({0, h->body.velocity().y});
}

void SlideCarrier::remove_own() {
    if (Hoop* h = aro.get()) {
        for (const Ref<NetLink>& link : h->links)
            if (NetLink* l = link.get()) l->destroy();
        for (const Ref<HoopPiece>& sensor : h->sensors)
            if (HoopPiece* p = sensor.get()) p->destroy();
        for (HoopPiece* rim : {h->solido1.get(), h->solido2.get()})
            if (rim) rim->destroy();
        h->destroy();
    }
    destroy();
}

Hoop& obj_aro_soporte::make_hoop(Vec2 at) { return world().create<obj_aro_bounce>(at); }
void obj_aro_soporte::slide_side(double speed) {
    world().each<obj_aro_soporte>([speed](obj_aro_soporte& c) { c.slide(speed); });
}

Hoop& obj_aro_soporte2::make_hoop(Vec2 at) { return world().create<obj_aro_bounce2>(at); }
void obj_aro_soporte2::slide_side(double speed) {
    world().each<obj_aro_soporte2>([speed](obj_aro_soporte2& c) { c.slide(speed); });
}

void DropCarrier::on_create() {
    Carrier::on_create();
    body.set_velocity({speed_, 0});
    stop_.start(slide_steps + 1);  // made after its first step's motion, as a slide in
}

}  // namespace vexo::games::ball
