#pragma once
// Block drop (tile 6): drag pieces onto an 11 x 11 board, clear full columns and rows; untimed or against a
// draining time bar.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::block_drop {

inline constexpr int tile = 6;
inline constexpr std::string_view room_name = "rm_init_blockdrop";  // the mode menu

/// Which play room a bot chooses at the mode menu.
enum class Mode : std::uint8_t { untimed, timed };

void add_rooms(World& world);
/// The bot plays the untimed mode on even seeds and the timed one on odd seeds.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed, Mode mode);

}  // namespace vexo::games::block_drop
