#pragma once
// The saves: INI files known by name within one directory. A missing file or key reads as the default the
// caller gives. Values are real numbers, or texts where a caller stores one. Keys are compared without
// their surrounding spaces, so a key written padded reads back under its plain name.
//
// Files are read once and then served from memory. A write changes memory and marks the file dirty; it
// reaches the disk when the caller flushes it, when flush_due finds it dirty for a second, or when the
// store ends. Writing is atomic (a temporary file, synced, renamed over the old one), so a crash leaves
// either the old file or the new one. A write that fails leaves the file dirty, to be tried again later;
// the game goes on with the values in memory.
//
// The store speaks for every file alike, in one line each (on stderr unless set_report says otherwise): a
// file whose write failed, once until a write of it succeeds again, and a file too large to read whole,
// once. A UTF-8 byte-order mark at the top of a file is read past.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo {

class IniStore {
public:
    /// Reading stops after this many bytes of a file; the rest is ignored (and lost at the next write),
    /// which is reported.
    static constexpr std::size_t max_file_bytes = 1 << 20;
    /// How long a dirty file waits before flush_due writes it, ms.
    static constexpr std::int64_t sync_interval_ms = 1000;

    explicit IniStore(std::filesystem::path directory);
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;
    /// Flushes every dirty file.
    ~IniStore();

    const std::filesystem::path& directory() const { return directory_; }

    /// Whether the file is on disk, or has writes that have not reached it yet.
    bool exists(std::string_view file);
    /// Deletes the file and forgets its unwritten changes. True if the file is gone afterwards.
    bool remove(std::string_view file);

    double read_real(std::string_view file, std::string_view section, std::string_view key, double fallback);
    std::string read_text(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback);
    bool has_key(std::string_view file, std::string_view section, std::string_view key);
    /// The keys of a section, in file order.
    std::vector<std::string> keys(std::string_view file, std::string_view section);

    /// False, changing nothing, for an invalid file, section or key name, or a value that is not finite.
    bool write_real(std::string_view file, std::string_view section, std::string_view key, double value);
    /// Any text is stored as it is and reads back the same; see the escaping in ini.cpp.
    bool write_text(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value);

    /// Writes the file now if it has unwritten changes. False if that failed.
    bool flush(std::string_view file);
    /// Writes every file that has been dirty for sync_interval_ms; call it once per step with a steady
    /// clock. False if a write failed.
    bool flush_due(std::int64_t now_ms);
    bool flush_all();
    bool dirty(std::string_view file) const;
    /// What went wrong with the last failed operation.
    const std::string& last_error() const { return last_error_; }
    /// Where the store's reports go, one line each, without its end; none silences them.
    using Report = std::function<void(const std::string& line)>;
    void set_report(Report report) { report_ = std::move(report); }

    /// The file's bytes as they are on disk, after writing any unwritten changes; none if it cannot be
    /// read. For files that are transformed as a whole (the scrambled settings).
    std::optional<std::string> read_bytes(std::string_view file);
    /// Replaces the file's bytes atomically; what was cached of it is forgotten.
    bool write_bytes(std::string_view file, std::string_view bytes);

    /// A file name that stays inside the directory: no separators, not "." or "..", no control bytes.
    static bool valid_file_name(std::string_view name);

    /// A transform of a whole file's bytes that is its own inverse.
    using Scrambler = std::string (*)(std::string_view bytes);
    /// From now on the file's bytes on disk pass through `scrambler` when read and when written, so it is
    /// parsed and changed in memory only and lies scrambled on disk at all times. Setting another one
    /// writes the unwritten changes first and forgets what was cached; setting the same one again does
    /// nothing.
    void set_scrambler(std::string_view file, Scrambler scrambler);

private:
    struct Entry {
        std::string key;
        std::string value;  // as stored on disk, escaped
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    struct Document {
        std::string name;
        std::vector<Section> sections;
        bool dirty = false;
        std::optional<std::int64_t> dirty_since_ms;  // stamped by the first flush_due that sees it dirty
    };

    Document* document(std::string_view file);
    const Document* cached(std::string_view file) const;
    const Entry* find(std::string_view file, std::string_view section, std::string_view key);
    bool write_escaped(std::string_view file, std::string_view section, std::string_view key,
                       std::string value);
    bool write_document(Document& doc);
    bool atomic_write(std::string_view file, std::string_view bytes);
    void forget(std::string_view file);
    void report_once(std::vector<std::string>& reported, std::string_view file, const std::string& line);

    std::filesystem::path directory_;
    Scrambler scrambler_of(std::string_view file) const;

    std::vector<Document> documents_;
    std::vector<std::pair<std::string, Scrambler>> scramblers_;
    std::string last_error_;
    Report report_;
    std::vector<std::string> unsaved_;    // files whose last write failed and has been reported
    std::vector<std::string> oversized_;  // files reported as read only in part
};

namespace ini {
/// The stored form of a text value: it never holds a line break, and reads back as the same text.
std::string escape(std::string_view value);
std::string unescape(std::string_view stored);
/// Section and key names that cannot change the file's structure.
bool valid_section(std::string_view name);
bool valid_key(std::string_view name);
}  // namespace ini

}  // namespace vexo
