// The game's key-value preference store: all progress (ducks, weapon levels, best station, settings)
// lives here as int, float or string values under string keys. MemoryPrefs serves tests and headless
// runs; FilePrefs keeps one JSON file per profile and survives crashes, power loss and damaged files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A key that is absent, or holds another type, reads as the default: the game asks for the
    // type it wrote, so an int read as a float is a miss, not a conversion.
    virtual int getInt(std::string_view key, int def = 0) const = 0;
    virtual float getFloat(std::string_view key, float def = 0.f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view def = "") const = 0;

    // Setting a key replaces whatever it held, whatever its type.
    virtual void setInt(std::string_view key, int v) = 0;
    virtual void setFloat(std::string_view key, float v) = 0;
    virtual void setString(std::string_view key, std::string_view v) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Write now if anything changed (pause, exit).
    virtual void save() = 0;
    // Write soon, without holding up the frame (a scene change): a store with a worker starts
    // its write now; the others write now.
    virtual void saveSoon() { save(); }
    // Called once per frame with the unscaled clock; a store that writes batches its writes to at
    // most one a second.
    virtual void tick(double unscaledSeconds) { (void)unscaledSeconds; }

    // Sorted, so the state hash and the console listing are stable.
    virtual std::vector<std::string> keys() const = 0;
};

// The value table both stores share. Sorted with heterogeneous lookup, so the many string_view
// reads a frame makes never allocate.
class MappedPrefs : public PrefsStore {
public:
    using Entry = std::variant<int, float, std::string>;
    using Table = std::map<std::string, Entry, std::less<>>;

    int getInt(std::string_view key, int def = 0) const override;
    float getFloat(std::string_view key, float def = 0.f) const override;
    std::string getString(std::string_view key, std::string_view def = "") const override;
    void setInt(std::string_view key, int v) override;
    void setFloat(std::string_view key, float v) override;
    void setString(std::string_view key, std::string_view v) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;

    // True while some change has not reached storage.
    bool dirty() const { return dirty_; }

protected:
    MappedPrefs() { refillSpareNodes(); }

    // Map entries made ahead, keys with room for kSpareKeyRoom characters: a key saved for the
    // first time during play (a map card, a run's first statistics) takes one instead of
    // allocating. Topped up at moments outside play (loading, saving, a scene change).
    static constexpr std::size_t kSpareNodes = 256; // a fresh save has about 110 keys after a session
    static constexpr std::size_t kSpareKeyRoom = 48;
    void refillSpareNodes();
    // Adds a key the table does not have, next to hint, from a spare entry when there is one.
    void insertNew(Table& table, Table::const_iterator hint, std::string_view key, Entry entry);
    // An entry leaving a table goes back to the spares if its key has the room.
    Table::iterator recycle(Table& table, Table::iterator it);
    void copyValues(Table& into, const Table& from);

    Table table_;
    bool dirty_ = false;

private:
    void put(std::string_view key, Entry entry);

    std::vector<Table::node_type> spare_;
};

class MemoryPrefs final : public MappedPrefs {
public:
    void save() override {
        refillSpareNodes();
        dirty_ = false;
    }
};

// One file per profile: <dir>/<profile>.prefs.json, with <file>.bak holding the previous complete
// file. A write goes to <file>.tmp, is synced, and only then renamed over the file, so a crash at any
// moment leaves either the old or the new values on disk, never a half-written file.
class FilePrefs final : public MappedPrefs {
public:
    // The profile names a file inside dir, so it must be a plain name (letters, digits, '-', '_',
    // '.', not starting with '.'); anything else throws std::invalid_argument.
    explicit FilePrefs(std::filesystem::path dir, std::string profile = "player");
    ~FilePrefs() override;
    FilePrefs(const FilePrefs&) = delete;
    FilePrefs& operator=(const FilePrefs&) = delete;

    // Writes now, on the calling thread, after any write under way on the worker.
    void save() override;
    // The once-a-second write: the values are copied into a snapshot kept from the last write
    // (no allocation when no key was added) and a worker thread writes it. Its outcome is taken
    // in on the next tick: a failure is reported then, as a write on this thread would report it,
    // and the values stay to be written on the next try.
    void tick(double unscaledSeconds) override;
    // Hands the values to the worker now, whatever the one-second window (or, with a write
    // still under way, on the first tick after it).
    void saveSoon() override;
    // Waits for the write under way on the worker, if any, and takes in its outcome.
    void finishWrites();

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path backupFile() const;

private:
    void load();
    // Renames a damaged file to <file>.corrupt-<local time>, never replacing anything; returns the
    // new name, or nothing if it could not be moved.
    std::optional<std::filesystem::path> setAside(const std::filesystem::path& damaged);
    bool flush();
    void reportWriteFailure(const std::string& what);
    void reportWritten();
    void startWrite();
    void collectWrite(bool wait);

    struct Writer;
    std::unique_ptr<Writer> writer_; // made on the first tick
    Table snapshot_;                 // the worker's while a write is under way
    bool writing_ = false;           // a write handed to the worker, its outcome not yet taken in

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::optional<double> lastFlushAt_;
    double lastTickAt_ = 0.0;
    std::string lastFailure_;
    // Set when a damaged file could not be moved aside: writing would eventually replace it.
    std::string writeBlocked_;
};

// Writes text to <file>.tmp, syncs it, keeps the current file as <file>.bak and renames the new
// one into place, then syncs the folder: a crash at any moment leaves a complete file. False, with
// what failed, when any step fails (the old file is then untouched).
bool replaceFileKeepingBackup(const std::filesystem::path& file, const std::string& text,
                              std::string& failure);
// Renames a damaged file to <file>.corrupt-<local time>[-n], never replacing anything; the new
// name, or nothing (with the reason) when it could not be moved.
std::optional<std::filesystem::path> setAsideDamagedFile(const std::filesystem::path& damaged,
                                                         std::string& error);

// Whether a preference file would load as it is (nothing is moved or written); the reason names
// the file, line, column and key when it would not.
bool checkPrefsFile(const std::filesystem::path& file, std::string& reason);

// Reads the preference file format; false, with the reason, when the text is not a usable file.
// The file store loads through it; the fuzzer feeds it arbitrary bytes.
bool parsePrefsText(const std::string& text, MappedPrefs::Table& out, std::string& reason);

} // namespace eng
