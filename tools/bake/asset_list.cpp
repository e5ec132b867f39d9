/*
 * Reads a text list of sprites, fonts, sprite fonts and sounds into an AssetList, one entry a
 * line. Each line loses its comment, is cut into words, has its key=value options set apart and
 * goes to the parser for its kind. Sprite fonts are matched with their sprites after the last
 * line, when the sprites are all known. A failed check throws BakeError, so the caller gets a
 * complete list or none; checks made through Line also name the file and line.
 */
#include "tools/bake/asset_list.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace vexo::bake {

namespace {

// Carries the place of the line being read through the parsers. It refers to the path without
// copying it, so the path must outlive it. fail() never returns, so code after a check can rely on
// it.
struct Line {
    const std::filesystem::path& file;
    int number;

    [[noreturn]] void fail(const std::string& what) const {
        throw BakeError(file.string() + ":" + std::to_string(number) + ": " + what);
    }
};

// Splits at blanks outside quotes and keeps the quotes in the token, because split_options() and
// unquote() look for them. A quoted part may join on to other characters: glyphs="a b" is one
// token.
std::vector<std::string> tokenize(const std::string& text, const Line& at) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            if (text[i] == '"') {
                const std::size_t close = text.find('"', i + 1);
                if (close == std::string::npos) at.fail("unterminated quotes");
                token += text.substr(i, close - i + 1);
                i = close + 1;
            } else {
                token += text[i++];
            }
        }
        out.push_back(token);
    }
    return out;
}

// The whole string has to be used up: 12px stops at the p and is refused, and so is an empty
// string.
double number(const std::string& s, const Line& at, const char* what) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) at.fail(std::string("bad ") + what + " '" + s + "'");
    return v;
}

// Refuses 0 and negative values, 2.5 (reading stops at the point) and values too large for an int.
int whole(const std::string& s, const Line& at, const char* what) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v <= 0)
        at.fail(std::string("bad ") + what + " '" + s + "' (a whole number above 0)");
    return v;
}

// An empty string gives an empty vector, and an empty part, as in 1,,2, fails in number(). The
// caller checks how many values there are.
std::vector<double> numbers(const std::string& s, const Line& at, const char* what) {
    std::vector<double> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(number(part, at, what));
    return out;
}

std::string unquote(const std::string& s, const Line& at) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        at.fail("expected a quoted string, got '" + s + "'");
    return s.substr(1, s.size() - 2);
}

bool is_identifier(const std::string& s) {
    // The cast matters where char is signed: isalpha() is undefined for negative values such as
    // the bytes of UTF-8 letters.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// Splits "key=value" options off the positional words.
void split_options(const std::vector<std::string>& words, std::vector<std::string>& positional,
                   std::vector<std::pair<std::string, std::string>>& options) {
    for (const std::string& w : words) {
        // The first '=' splits, so a value may contain more. A word that begins with a quote stays
        // positional, so the glyphs "+-=" of a sprite font are not taken for an option.
        const std::size_t eq = w.find('=');
        if (eq != std::string::npos && w.front() != '"')
            options.emplace_back(w.substr(0, eq), w.substr(eq + 1));
        else
            positional.push_back(w);
    }
}

// Checks the corners and brings them into one winding order, changing the sprite in place. The
// cross product of two neighbouring edges gives the turn at a corner, and its sign must stay the
// same all the way round. For (0,0), (4,0), (4,4) each turn is 16 and the area sum is 16, twice
// the real area; as it is above 0, the points are reversed.
void check_polygon(SpriteEntry& s, const Line& at) {
    auto& p = s.polygon;
    if (p.size() < 3 || p.size() > 16) at.fail("a polygon mask has 3 to 16 points");
    double area = 0;
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        const auto& c = p[(i + 2) % p.size()];
        area += a.first * b.second - b.first * a.second;
        const double turn =
            (b.first - a.first) * (c.second - b.second) - (b.second - a.second) * (c.first - b.first);
        if (turn == 0) at.fail("a polygon mask may not have three points in a line");
        const int t = turn > 0 ? 1 : -1;
        if (sign != 0 && t != sign) at.fail("a polygon mask must be convex");
        sign = t;
    }
    // Counter-clockwise on a y-down screen has a negative signed area.
    if (area > 0) std::reverse(p.begin(), p.end());
}

SpriteEntry parse_sprite(const std::vector<std::string>& pos,
                         const std::vector<std::pair<std::string, std::string>>& opts, const Line& at) {
    if (pos.size() != 4) at.fail("expected: sprite NAME FRAMES WIDTHxHEIGHT [origin=X,Y] [mask=...]");
    SpriteEntry s;
    s.name = pos[1];
    s.frames = whole(pos[2], at, "frame count");
    // 32x48 splits at the x. In 32x48x2 the rest, 48x2, is refused by whole().
    const std::size_t x = pos[3].find('x');
    if (x == std::string::npos) at.fail("bad frame size '" + pos[3] + "' (WIDTHxHEIGHT)");
    s.width = whole(pos[3].substr(0, x), at, "frame width");
    s.height = whole(pos[3].substr(x + 1), at, "frame height");
    for (const auto& [key, value] : opts) {
        if (key == "origin") {
            if (value == "centre") {
                s.origin_x = s.width / 2.0, s.origin_y = s.height / 2.0;
                continue;
            }
            const auto v = numbers(value, at, "origin");
            if (v.size() != 2) at.fail("origin is X,Y or centre");
            s.origin_x = v[0], s.origin_y = v[1];
        } else if (key == "mask") {
            // Without a colon the whole value is the kind and args is empty, so a plain box leaves
            // s.box and narrow_box untouched.
            const std::size_t colon = value.find(':');
            const std::string kind = value.substr(0, colon);
            const std::string args = colon == std::string::npos ? "" : value.substr(colon + 1);
            if (kind == "none" && args.empty()) {
                s.mask = Mask::none;
            } else if (kind == "box") {
                s.mask = Mask::box;
                if (!args.empty()) {
                    const auto v = numbers(args, at, "box");
                    if (v.size() != 4 || v[2] <= v[0] || v[3] <= v[1])
                        at.fail("a box mask is box:LEFT,TOP,RIGHT,BOTTOM with RIGHT > LEFT and BOTTOM > TOP");
                    std::copy(v.begin(), v.end(), s.box);
                    s.narrow_box = true;
                }
            } else if (kind == "circle") {
                const auto v = args.empty() ? std::vector<double>{} : numbers(args, at, "circle");
                if (v.size() != 3 || v[2] <= 0) at.fail("a circle mask is circle:CENTRE_X,CENTRE_Y,RADIUS");
                s.mask = Mask::circle;
                std::copy(v.begin(), v.end(), s.circle);
            } else if (kind == "polygon") {
                const auto v = args.empty() ? std::vector<double>{} : numbers(args, at, "polygon");
                // The loop below reads two values at a time, so an odd count must stop here. Too
                // few points are left to check_polygon().
                if (v.size() % 2 != 0) at.fail("a polygon mask is polygon:X,Y,X,Y,...");
                s.mask = Mask::polygon;
                for (std::size_t i = 0; i < v.size(); i += 2) s.polygon.emplace_back(v[i], v[i + 1]);
                check_polygon(s, at);
            } else {
                at.fail("unknown mask '" + value +
                        "' (box, box:L,T,R,B, circle:X,Y,R, polygon:X,Y,..., none)");
            }
        } else {
            at.fail("unknown sprite option '" + key + "'");
        }
    }
    return s;
}

// Sets exact to true when the glyphs are spelled out in quotes. ascii is 32 to 126, 95 characters;
// latin adds 0xa1 to 0xff, another 95, and skips the control codes and the no-break space between
// them.
std::u32string glyph_set(const std::string& value, const Line& at, bool& exact) {
    std::u32string g;
    exact = false;
    if (value == "ascii" || value == "latin") {
        for (char32_t c = 32; c < 127; ++c) g += c;
        if (value == "latin")
            for (char32_t c = 0xa1; c <= 0xff; ++c) g += c;
        return g;
    }
    exact = true;
    return decode_utf8(unquote(value, at));
}

FontEntry parse_font(const std::vector<std::string>& pos,
                     const std::vector<std::pair<std::string, std::string>>& opts, const Line& at) {
    if (pos.size() != 4) at.fail("expected: font NAME FACE LINE_PX [caps=PX] [glyphs=ascii|latin|\"...\"]");
    FontEntry f;
    f.name = pos[1];
    f.face = pos[2];
    // The default caps come from this height by rounding: 32 gives 18.144 + 0.5, cut to 18.
    f.line_height = whole(pos[3], at, "line height");
    // Capitals fill the middle 57 % of the line unless the list says otherwise.
    f.caps = static_cast<int>(f.line_height * 0.567 + 0.5);
    bool exact = false;
    f.glyphs = glyph_set("latin", at, exact);
    for (const auto& [key, value] : opts) {
        if (key == "caps") {
            f.caps = whole(value, at, "capital height");
        } else if (key == "glyphs") {
            f.glyphs = glyph_set(value, at, exact);
            f.exact_glyphs = exact;
        } else {
            at.fail("unknown font option '" + key + "'");
        }
    }
    // Checked after the options, so it covers the derived and the given value. A line height of 1
    // derives capitals of 1 and fails even without caps=.
    if (f.caps >= f.line_height) at.fail("capitals must be lower than the line");
    return f;
}

SpriteFontEntry parse_sprite_font(const std::vector<std::string>& pos,
                                  const std::vector<std::pair<std::string, std::string>>& opts,
                                  const Line& at) {
    if (pos.size() != 4) at.fail("expected: spritefont NAME SPRITE \"GLYPHS\" [spacing=PX]");
    SpriteFontEntry f;
    f.name = pos[1];
    // The name is just stored here; read_asset_list() looks the sprite up later.
    f.sprite = pos[2];
    f.glyphs = decode_utf8(unquote(pos[3], at));
    if (f.glyphs.empty()) at.fail("a sprite font needs at least one glyph");
    for (const auto& [key, value] : opts) {
        if (key == "spacing")
            f.spacing = number(value, at, "spacing");
        else
            at.fail("unknown sprite font option '" + key + "'");
    }
    return f;
}

}  // namespace

// The lead byte tells how many bytes follow, with -1 for a byte that cannot start a character. In
// hex, é is C3 A9: C3 & 1F gives 3, and 3 << 6 | 29 gives E9.
std::u32string decode_utf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also refuses a character whose last bytes are cut off, before the loop below would read
        // past the end.
        if (extra < 0 || (extra > 0 && i + extra >= s.size()))
            throw BakeError("malformed UTF-8 in '" + s + "'");
        char32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) throw BakeError("malformed UTF-8 in '" + s + "'");
            cp = (cp << 6) | (d & 0x3f);
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

AssetList read_asset_list(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw BakeError(file.string() + ": cannot read the asset list");
    AssetList list;
    list.file = file;
    // One set serves all four kinds, so a sound may not share its name with a sprite.
    std::set<std::string> names;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const Line at{file, number};
        const std::size_t hash = text.find('#');
        // A '#' inside quotes is a glyph, not a comment.
        if (hash != std::string::npos &&
            std::count(text.begin(), text.begin() + static_cast<long>(hash), '"') % 2 == 0)
            text.erase(hash);
        const auto words = tokenize(text, at);
        if (words.empty()) continue;
        std::vector<std::string> pos;
        std::vector<std::pair<std::string, std::string>> opts;
        // Options are taken out first, so they may stand anywhere on the line while pos[0] and
        // pos[1] remain the kind and the name.
        split_options(words, pos, opts);
        if (pos.size() < 2) at.fail("expected a kind and a name");
        const std::string& kind = pos[0];
        const std::string& name = pos[1];
        if (!is_identifier(name)) at.fail("'" + name + "' is not a name (letters, digits and _)");
        if (!names.insert(name).second) at.fail("'" + name + "' is listed twice");
        if (kind == "sprite") {
            list.sprites.push_back(parse_sprite(pos, opts, at));
            list.sprites.back().line = number;
        } else if (kind == "font") {
            list.fonts.push_back(parse_font(pos, opts, at));
            list.fonts.back().line = number;
        } else if (kind == "spritefont") {
            list.sprite_fonts.push_back(parse_sprite_font(pos, opts, at));
            list.sprite_fonts.back().line = number;
        } else if (kind == "sound") {
            if (pos.size() != 3 || !opts.empty()) at.fail("expected: sound NAME RECIPE_FILE");
            // The build watches the folder's .sfx files for changes.
            if (!pos[2].ends_with(".sfx")) at.fail("a recipe file's name ends in .sfx");
            list.sounds.push_back({name, number, pos[2]});
        } else {
            at.fail("unknown kind '" + kind + "' (sprite, font, spritefont, sound)");
        }
    }
    // Waiting until here lets a sprite font stand above its sprite in the list. The stored line
    // number makes an error point to the font's own line.
    for (const SpriteFontEntry& f : list.sprite_fonts) {
        const Line at{file, f.line};
        auto s = std::find_if(list.sprites.begin(), list.sprites.end(),
                              [&](const SpriteEntry& e) { return e.name == f.sprite; });
        if (s == list.sprites.end()) at.fail("no sprite '" + f.sprite + "' in this list");
        // Each glyph needs a frame, and spare frames are allowed: 10 glyphs fit 12 frames but not
        // 8.
        if (static_cast<int>(f.glyphs.size()) > s->frames)
            at.fail("'" + f.sprite + "' has " + std::to_string(s->frames) + " frames for " +
                    std::to_string(f.glyphs.size()) + " glyphs");
    }
    return list;
}

}  // namespace vexo::bake
