#include "runtime/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace vexo {

namespace ini {

namespace {

constexpr std::string_view blanks = " \t";

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Values are escaped rather than refused, because some texts come from outside (a web reply is stored
// verbatim and sent back verbatim) and may end in a line break: refusing them would lose the save, while
// escaping keeps every byte. A line break, any other control byte and the backslash itself become
// backslash sequences, and so do spaces at either end, which the reader would otherwise trim. Brackets,
// "=" and ";" need nothing: only the start of a line can open a section or a key, and a value never
// contains a line break once escaped.
std::string escape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        const bool edge_space = c == ' ' && (i == 0 || i + 1 == value.size());
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (is_control(c) || edge_space) {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string unescape(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c != '\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        const char n = stored[i + 1];
        if (n == '\\') {
            out += '\\', ++i;
        } else if (n == 'n') {
            out += '\n', ++i;
        } else if (n == 'r') {
            out += '\r', ++i;
        } else if (n == 't') {
            out += '\t', ++i;
        } else if (n == 'x' && i + 3 < stored.size() && hex_digit(stored[i + 2]) >= 0 &&
                   hex_digit(stored[i + 3]) >= 0) {
            out += static_cast<char>(hex_digit(stored[i + 2]) * 16 + hex_digit(stored[i + 3]));
            i += 3;
        } else {
            out += c;  // an unknown sequence stays as written
        }
    }
    return out;
}

// Names come from the code, never from outside, so one that could break the file is refused: a line
// break or control byte would start a new line, "]" would end a section header early, "=" would split a
// key, and a leading "[", ";" or "#" would turn a key line into a header or a comment.
bool valid_section(std::string_view name) {
    if (trim(name) != name) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return is_control(static_cast<unsigned char>(c)) || c == ']'; });
}

bool valid_key(std::string_view name) {
    const std::string_view k = trim(name);
    if (k.empty() || k.front() == '[' || k.front() == ';' || k.front() == '#') return false;
    return std::none_of(k.begin(), k.end(),
                        [](char c) { return is_control(static_cast<unsigned char>(c)) || c == '='; });
}

}  // namespace ini

namespace {

std::string format_real(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::optional<double> parse_real(std::string_view s) {
    s = ini::trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

void to_stderr(const std::string& line) { std::fprintf(stderr, "vexo: %s\n", line.c_str()); }

/// Reads at most `limit` bytes; none if the file cannot be opened. `whole` is false when more remained.
std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t limit, bool& whole) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(limit, '\0');
    in.read(data.data(), static_cast<std::streamsize>(limit));
    data.resize(static_cast<std::size_t>(in.gcount()));
    whole = in.peek() == std::ifstream::traits_type::eof();
    return data;
}

}  // namespace

namespace {

/// Whether `name` is a temporary that atomic_write makes for a save ("." + file + "." + six random
/// characters). One outlives its write only when the process died between creating and renaming it.
bool stale_temporary(const std::string& name) {
    constexpr std::size_t suffix = 7;  // "." and mkstemp's six characters
    if (name.size() < 1 + 4 + suffix || name.front() != '.' || name[name.size() - suffix] != '.')
        return false;
    const std::string_view file = std::string_view(name).substr(1, name.size() - 1 - suffix);
    if (file.size() < 4 || file.substr(file.size() - 4) != ".ini" || !IniStore::valid_file_name(file))
        return false;
    return std::all_of(name.end() - 6, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

IniStore::IniStore(std::filesystem::path directory) : directory_(std::move(directory)), report_(to_stderr) {
    // Each write that a kill cut short leaves its temporary behind; left alone they pile up for ever.
    std::error_code ec;
    const std::filesystem::path where = directory_.empty() ? std::filesystem::path(".") : directory_;
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && stale_temporary(it->path().filename().string()))
            std::filesystem::remove(it->path(), kind);
    }
}

IniStore::~IniStore() { flush_all(); }

bool IniStore::valid_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

const IniStore::Document* IniStore::cached(std::string_view file) const {
    for (const Document& d : documents_)
        if (d.name == file) return &d;
    return nullptr;
}

IniStore::Document* IniStore::document(std::string_view file) {
    if (!valid_file_name(file)) return nullptr;
    for (Document& d : documents_)
        if (d.name == file) return &d;

    Document doc;
    doc.name = std::string(file);
    bool whole = true;
    std::optional<std::string> text = read_file(directory_ / doc.name, max_file_bytes, whole);
    if (const Scrambler scrambler = scrambler_of(file); text && scrambler) text = scrambler(*text);
    if (text) {
        std::string_view rest = *text;
        // Editors on some systems put a byte-order mark before the first line; it is no part of the header.
        if (rest.starts_with(byte_order_mark)) rest.remove_prefix(byte_order_mark.size());
        // A cut-off last line may have lost its end; it is dropped rather than read as a shorter value.
        if (!whole) {
            rest = rest.substr(0, rest.rfind('\n') == std::string_view::npos ? 0 : rest.rfind('\n'));
            static_assert(max_file_bytes == 1 << 20, "the report names the cap");
            report_once(oversized_, file,
                        (directory_ / doc.name).string() +
                            " is larger than 1 MiB: only its first MiB is read, and the rest is lost when it "
                            "is next written");
        }
        Section* current = nullptr;
        bool discarding = false;  // after a header that cannot be read, until the next good one
        auto section_named = [&doc](std::string_view name) -> Section& {
            for (Section& s : doc.sections)
                if (s.name == name) return s;
            doc.sections.push_back({std::string(name), {}});
            return doc.sections.back();
        };
        while (!rest.empty()) {
            const auto nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            line = ini::trim(line);
            if (line.empty() || line.front() == ';' || line.front() == '#') continue;
            if (line.front() == '[') {
                const auto close = line.find(']');
                const std::string_view name = close == std::string_view::npos
                                                  ? std::string_view()
                                                  : ini::trim(line.substr(1, close - 1));
                discarding = close == std::string_view::npos || !ini::valid_section(name);
                current = discarding ? nullptr : &section_named(name);
                continue;
            }
            if (discarding) continue;
            const auto eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            const std::string_view key = ini::trim(line.substr(0, eq));
            if (!ini::valid_key(key)) continue;
            if (!current) current = &section_named("");
            const std::string_view value = ini::trim(line.substr(eq + 1));
            auto it = std::find_if(current->entries.begin(), current->entries.end(),
                                   [key](const Entry& e) { return e.key == key; });
            if (it != current->entries.end()) {
                it->value = std::string(value);  // a repeated key counts as written again
            } else {
                current->entries.push_back({std::string(key), std::string(value)});
            }
        }
    }
    documents_.push_back(std::move(doc));
    return &documents_.back();
}

const IniStore::Entry* IniStore::find(std::string_view file, std::string_view section, std::string_view key) {
    const Document* doc = document(file);
    if (!doc) return nullptr;
    const std::string_view s = ini::trim(section), k = ini::trim(key);
    for (const Section& sec : doc->sections) {
        if (sec.name != s) continue;
        for (const Entry& e : sec.entries)
            if (ini::trim(e.key) == k) return &e;
    }
    return nullptr;
}

void IniStore::set_scrambler(std::string_view file, Scrambler scrambler) {
    if (!valid_file_name(file) || scrambler_of(file) == scrambler) return;
    flush(file);
    forget(file);
    std::erase_if(scramblers_, [file](const auto& s) { return s.first == file; });
    if (scrambler) scramblers_.emplace_back(std::string(file), scrambler);
}

IniStore::Scrambler IniStore::scrambler_of(std::string_view file) const {
    for (const auto& [name, scrambler] : scramblers_)
        if (name == file) return scrambler;
    return nullptr;
}

void IniStore::report_once(std::vector<std::string>& reported, std::string_view file,
                           const std::string& line) {
    if (std::find(reported.begin(), reported.end(), file) != reported.end()) return;
    reported.emplace_back(file);
    if (report_) report_(line);
}

void IniStore::forget(std::string_view file) {
    std::erase_if(documents_, [file](const Document& d) { return d.name == file; });
}

bool IniStore::exists(std::string_view file) {
    if (!valid_file_name(file)) return false;
    const Document* doc = cached(file);
    if (doc && doc->dirty) return true;
    std::error_code ec;
    const bool on_disk = std::filesystem::is_regular_file(directory_ / std::string(file), ec);
    // A clean copy of a file that is gone would read back values that no longer exist.
    if (!on_disk && doc) forget(file);
    return on_disk;
}

bool IniStore::remove(std::string_view file) {
    if (!valid_file_name(file)) return false;
    forget(file);
    std::error_code ec;
    const std::filesystem::path path = directory_ / std::string(file);
    std::filesystem::remove(path, ec);
    if (ec) last_error_ = "cannot delete " + path.string() + ": " + ec.message();
    return !std::filesystem::exists(path, ec);
}

double IniStore::read_real(std::string_view file, std::string_view section, std::string_view key,
                           double fallback) {
    const Entry* e = find(file, section, key);
    if (!e) return fallback;
    return parse_real(ini::unescape(e->value)).value_or(fallback);
}

std::string IniStore::read_text(std::string_view file, std::string_view section, std::string_view key,
                                std::string_view fallback) {
    const Entry* e = find(file, section, key);
    return e ? ini::unescape(e->value) : std::string(fallback);
}

bool IniStore::has_key(std::string_view file, std::string_view section, std::string_view key) {
    return find(file, section, key) != nullptr;
}

std::vector<std::string> IniStore::keys(std::string_view file, std::string_view section) {
    std::vector<std::string> out;
    const Document* doc = document(file);
    if (!doc) return out;
    for (const Section& sec : doc->sections)
        if (sec.name == ini::trim(section))
            for (const Entry& e : sec.entries) out.emplace_back(ini::trim(e.key));
    return out;
}

bool IniStore::write_real(std::string_view file, std::string_view section, std::string_view key,
                          double value) {
    if (!std::isfinite(value)) {
        last_error_ = "refused a value that is not a finite number";
        return false;
    }
    return write_escaped(file, section, key, format_real(value));
}

bool IniStore::write_text(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value) {
    return write_escaped(file, section, key, ini::escape(value));
}

bool IniStore::write_escaped(std::string_view file, std::string_view section, std::string_view key,
                             std::string value) {
    const std::string_view s = ini::trim(section), k = ini::trim(key);
    if (!ini::valid_section(s) || !ini::valid_key(k)) {
        last_error_ = "refused an invalid section or key name";
        return false;
    }
    Document* doc = document(file);
    if (!doc) {
        last_error_ = "refused an invalid file name";
        return false;
    }
    auto sec = std::find_if(doc->sections.begin(), doc->sections.end(),
                            [s](const Section& x) { return x.name == s; });
    if (sec == doc->sections.end()) {
        // Keys outside any section must come before the first header.
        sec = s.empty() ? doc->sections.insert(doc->sections.begin(), Section{std::string(), {}})
                        : doc->sections.insert(doc->sections.end(), Section{std::string(s), {}});
    }
    // The key goes to the disk as the caller gives it, padding and all; it is found again by its plain name.
    auto it = std::find_if(sec->entries.begin(), sec->entries.end(),
                           [k](const Entry& e) { return ini::trim(e.key) == k; });
    if (it == sec->entries.end()) {
        sec->entries.push_back({std::string(key), std::move(value)});
    } else if (it->value != value || it->key != key) {
        it->key = std::string(key);
        it->value = std::move(value);
    } else {
        std::error_code ec;
        if (doc->dirty || std::filesystem::is_regular_file(directory_ / doc->name, ec)) return true;
    }
    doc->dirty = true;
    return true;
}

bool IniStore::dirty(std::string_view file) const {
    const Document* doc = cached(file);
    return doc && doc->dirty;
}

bool IniStore::write_document(Document& doc) {
    std::string text;
    for (const Section& sec : doc.sections) {
        if (sec.entries.empty()) continue;
        if (!sec.name.empty()) {
            if (!text.empty()) text += '\n';
            text += '[' + sec.name + "]\n";
        }
        for (const Entry& e : sec.entries) text += e.key + '=' + e.value + '\n';
    }
    if (const Scrambler scrambler = scrambler_of(doc.name)) text = scrambler(text);
    if (!atomic_write(doc.name, text)) {
        report_once(unsaved_, doc.name, doc.name + " is not saved yet, will try again: " + last_error_);
        return false;
    }
    std::erase(unsaved_, doc.name);  // a later failure is news again
    doc.dirty = false;
    doc.dirty_since_ms.reset();
    return true;
}

bool IniStore::flush(std::string_view file) {
    for (Document& d : documents_)
        if (d.name == file && d.dirty) return write_document(d);
    return true;
}

bool IniStore::flush_due(std::int64_t now_ms) {
    bool ok = true;
    for (Document& d : documents_) {
        if (!d.dirty) continue;
        if (!d.dirty_since_ms) {
            d.dirty_since_ms = now_ms;
            continue;
        }
        if (now_ms - *d.dirty_since_ms < sync_interval_ms) continue;
        if (!write_document(d)) {
            d.dirty_since_ms = now_ms;  // an unwritable folder is tried again a second later, not every step
            ok = false;
        }
    }
    return ok;
}

bool IniStore::flush_all() {
    bool ok = true;
    for (Document& d : documents_)
        if (d.dirty && !write_document(d)) ok = false;
    return ok;
}

std::optional<std::string> IniStore::read_bytes(std::string_view file) {
    if (!valid_file_name(file)) return std::nullopt;
    if (!flush(file)) return std::nullopt;
    bool whole = true;
    auto data = read_file(directory_ / std::string(file), max_file_bytes, whole);
    // A transformed prefix written back would cut the file short.
    if (data && !whole) {
        last_error_ = "file too large: " + std::string(file);
        return std::nullopt;
    }
    return data;
}

bool IniStore::write_bytes(std::string_view file, std::string_view bytes) {
    if (!valid_file_name(file)) return false;
    if (!atomic_write(file, bytes)) return false;
    forget(file);
    return true;
}

bool IniStore::atomic_write(std::string_view file, std::string_view bytes) {
    const std::filesystem::path target = directory_ / std::string(file);
    std::string temp = (directory_ / ("." + std::string(file) + ".XXXXXX")).string();
    auto fail = [&](const char* what) {
        last_error_ =
            std::string("cannot write ") + target.string() + " (" + what + "): " + std::strerror(errno);
        return false;
    };
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("create");
    bool ok = ::fchmod(fd, 0644) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int saved = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) {
        // The rename itself lasts only once the directory is synced.
        const int dir = ::open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    if (!ok) errno = saved;
    const bool result = fail(ok ? "rename" : "write");
    ::unlink(temp.c_str());
    return result;
}

}  // namespace vexo
