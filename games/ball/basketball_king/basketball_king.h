#pragma once
// Basketball king: drag to aim a dotted arc, release to throw into a hoop that keeps gliding away, before the
// time bar runs out.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::basketball_king {

inline constexpr int tile = 15;
inline constexpr std::string_view room_name = "rm_basketball_king";

void add_rooms(World& world);
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::basketball_king
