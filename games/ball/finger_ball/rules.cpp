/*
 * Keeps the save file and the time replies from putting bad values into the game, and does the
 * countdown's arithmetic. Numbers read from the store pass a range check and fall back to
 * defaults, and each writer ends with a flush, so a change is on the disk before play goes on.
 * Replies are checked byte by byte before they become numbers or stored text. Nothing here keeps
 * state of its own: the store and the countdown belong to the caller.
 */
#include "games/ball/finger_ball/rules.h"

#include <cmath>

namespace vexo::games::finger_ball {

namespace {
constexpr std::string_view conf = "Conf";
constexpr std::string_view chars = "Char";

/// A stored number within [low, high] (and whole, when asked), else the default.
double in_range(double value, double low, double high, double fallback, bool whole) {
    // The finite test is needed for NaN, which is neither below low nor above high and would
    // otherwise pass.
    if (!std::isfinite(value) || value < low || value > high) return fallback;
    // A purse of 250.5 is not rounded but gives the default of 1000.
    if (whole && value != std::floor(value)) return fallback;
    return value;
}
}  // namespace

Purse read_purse(IniStore& saves) {
    Purse p;
    p.coins = in_range(saves.read_real(save_file, conf, "coins", default_purse), 0, largest_purse,
                       default_purse, true);
    p.player_selected =
        int(in_range(saves.read_real(save_file, conf, "player_Select", 0), 0, last_character, 0, true));
    // A character is chosen while it is centred, which it may be with the strip a little past either end.
    p.strip_offset = in_range(saves.read_real(save_file, conf, "Select", 0), -centre_window,
                              strip_end + centre_window, 0, false);
    p.best_count = in_range(saves.read_real(save_file, "Best", "score", 0), 0, largest_purse, 0, true);
    return p;
}

std::string character_key(int index) { return "Item" + std::to_string(index); }

bool owned(IniStore& saves, int index) {
    // Character 0 needs no mark in the file. For the others only an exact 1 counts, and a missing
    // entry reads as 0.
    return index == 0 || saves.read_real(save_file, chars, character_key(index), 0) == 1;
}

void bank_coin(IniStore& saves, double coins) {
    saves.write_real(save_file, conf, "coins", coins);
    saves.flush(save_file);
}

void write_purchase(IniStore& saves, int index, double coins) {
    // Both go into memory first; the one flush writes them to the disk together.
    saves.write_real(save_file, chars, character_key(index), 1);
    saves.write_real(save_file, conf, "coins", coins);
    saves.flush(save_file);
}

void write_best_count(IniStore& saves, double count) {
    saves.write_real(save_file, "Best", "score", count);
    saves.flush(save_file);
}

void write_selection(IniStore& saves, double strip_offset, int player_selected) {
    saves.write_real(save_file, conf, "Select", strip_offset);
    saves.write_real(save_file, conf, "player_Select", player_selected);
    saves.flush(save_file);
}

// ---- The cooldown ---------------------------------------------------------------------------------

Countdown Countdown::from_seconds(int total) {
    // Lets time_left() pass a negative remainder when more time has gone by than was left.
    if (total < 0) total = 0;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    return {total / 3600, total / 60 % 60, total % 60};
}

void Countdown::tick() {
    // A finished countdown stays at zero; without this, 0:00:00 would reach the last branch and
    // become -1:59:59. From 1:00:00 that branch gives 0:59:59.
    if (!running()) return;
    if (seconds > 0) {
        --seconds;
    } else if (minutes > 0) {
        --minutes;
        seconds = 59;
    } else {
        --hours;
        minutes = 59;
        seconds = 59;
    }
}

std::optional<Elapsed> parse_elapsed(std::string_view reply) {
    // 1-based places of the six two-character fields.
    constexpr std::array<std::size_t, 6> at{1, 9, 18, 26, 35, 46};
    // The last field starts at place 46 and takes two characters, so the shortest accepted reply
    // has 47. Every index used below is then inside it.
    if (reply.size() < at.back() + 1) return std::nullopt;
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        const char a = reply[at[i] - 1], b = reply[at[i]];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        v[i] = (a - '0') * 10 + (b - '0');
    }
    return Elapsed{v[0], v[1], v[2], v[3], v[4], v[5]};
}

Countdown time_left(const Countdown& now, const Elapsed& e) {
    // An empty result is a countdown of zero, so a day or more needs no arithmetic.
    if (e.years > 0 || e.months > 0 || e.days > 0) return {};
    // With 2:59:59 on the clock and one hour gone, 10799 - 3600 = 7199 seconds remain, or 1:59:59.
    return Countdown::from_seconds(now.total() - (e.hours * 3600 + e.minutes * 60 + e.seconds));
}

bool valid_time_text(std::string_view text) {
    // Takes off one line end at most; a second one stays and is refused as a control byte. The
    // length is measured after this.
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > longest_time_text) return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::string form_escape(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : value) {
        // Unsigned, so that c >> 4 stays between 0 and 15 as an index. The two bytes C3 A9 become
        // %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace vexo::games::finger_ball
