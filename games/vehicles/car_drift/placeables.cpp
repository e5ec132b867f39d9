// The object that a room may place but none does.

#include "assets/shell_effects.h"
#include "games/vehicles/car_drift/objects.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"

namespace vexo::games::car_drift {

namespace {

constexpr double spark_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr shell::SparkLook spark_look{.sprite = &assets::shell_effects::spr_spark_hoop_side,
                                      .frames = 6,
                                      .scales = spark_scales,
                                      .fade = 0.017,
                                      .impulse = 0.02};

}  // namespace

/// A physics spark that drifts off and fades, gone once it leaves the room.
class obj_spark2_new final : public shell::Spark {
public:
    obj_spark2_new() : Spark(spark_look) {}
    void on_outside_room() override { destroy(); }
};

Instance& place_spark2_new(World& world, Vec2 at) { return world.create<obj_spark2_new>(at); }

}  // namespace vexo::games::car_drift
