/*
 * Keeps typed preferences in an ordered table in memory and stores them as one JSON file with a
 * backup. A real change sets dirty_; tick() and saveSoon() then copy the table into snapshot_ for
 * a worker thread, while save() and the destructor wait for the worker and write on the calling
 * thread. The worker reads snapshot_ while writing_ is set, so its outcome must be collected
 * before the next copy. A failed write sets dirty_ again, so the values wait for another try.
 * Loading falls back to the backup and moves damaged files aside.
 */
#include "engine/Prefs.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

// ---- the value table ----

namespace {

bool sameEntry(const MappedPrefs::Entry& a, const MappedPrefs::Entry& b) {
    // An int 1 and a float 1.0 are different entries, so changing only a key's type counts as a
    // change.
    if (a.index() != b.index()) return false;
    // Floats compare by bits: storing NaN again is no change, and 0.0 / -0.0 are different values.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

int MappedPrefs::getInt(std::string_view key, int def) const {
    auto it = table_.find(key);
    if (it == table_.end()) return def;
    // A value stored under another type is not converted: get_if gives null and the caller gets
    // the default, as for an absent key.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float MappedPrefs::getFloat(std::string_view key, float def) const {
    auto it = table_.find(key);
    if (it == table_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string MappedPrefs::getString(std::string_view key, std::string_view def) const {
    auto it = table_.find(key);
    if (it != table_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

void MappedPrefs::setInt(std::string_view key, int v) {
    put(key, Entry(v));
}
void MappedPrefs::setFloat(std::string_view key, float v) {
    put(key, Entry(v));
}
void MappedPrefs::setString(std::string_view key, std::string_view v) {
    // A std::string is built from a view only explicitly, so the alternative has to be named.
    put(key, Entry(std::in_place_type<std::string>, v));
}

// Allocates map nodes ahead of need, so that a later insertNew() can take one without allocating.
// Runs from save() and saveSoon().
void MappedPrefs::refillSpareNodes() {
    if (spare_.size() >= kSpareNodes) return;
    // The room beyond kSpareNodes is for nodes that recycle() hands back; recycle() uses this
    // capacity as its limit, so before the first refill it keeps none.
    spare_.reserve(2 * kSpareNodes);
    Table maker; // each entry is made in it and taken out at once
    while (spare_.size() < kSpareNodes) {
        // Taking the node out at once leaves maker empty, so the next emplace of the same key
        // inserts again instead of finding a duplicate.
        Table::node_type node = maker.extract(maker.emplace(std::string(), Entry{}).first);
        node.key().reserve(kSpareKeyRoom);
        spare_.push_back(std::move(node));
    }
}

// The key must be absent from the table, and hint must be the first entry after it. put() gets
// both from lower_bound(), copyValues() from walking two sorted tables side by side.
void MappedPrefs::insertNew(Table& table, Table::const_iterator hint, std::string_view key, Entry entry) {
    if (spare_.empty()) {
        table.emplace_hint(hint, std::string(key), std::move(entry));
        return;
    }
    Table::node_type node = std::move(spare_.back());
    spare_.pop_back();
    // A key can be changed only while its node is outside a table. assign() reuses the reserved
    // buffer, so a key of up to kSpareKeyRoom characters needs no allocation.
    node.key().assign(key);
    node.mapped() = std::move(entry);
    table.insert(hint, std::move(node));
}

// Removes the entry and returns the one after it, so that a walk over the table can go on.
MappedPrefs::Table::iterator MappedPrefs::recycle(Table& table, Table::iterator it) {
    auto next = std::next(it);
    // A node whose key has too little room would make a later insert allocate, so it is freed
    // instead. The capacity test keeps push_back() from growing the vector.
    if (it->first.capacity() >= kSpareKeyRoom && spare_.size() < spare_.capacity()) {
        Table::node_type node = table.extract(it);
        node.mapped() = 0; // a spare keeps no text
        spare_.push_back(std::move(node));
    } else {
        table.erase(it);
    }
    return next;
}

// Copies the values into a table kept from the last copy, in one ordered walk of both: nodes
// and strings of keys it already has are reused, and a key new since the last copy takes a
// spare entry, so only a string grown past its room (or a key when the spares have run out)
// allocates.
void MappedPrefs::copyValues(Table& into, const Table& from) {
    auto a = into.begin();
    auto b = from.begin();
    // With into holding a and c, and from holding b and c: a is recycled, b is inserted before c,
    // and c gets its value overwritten. Both tables must be sorted by the same order.
    while (b != from.end()) {
        if (a == into.end() || b->first < a->first) {
            // a stays where it is: inserting leaves map iterators valid, and it is still the first
            // entry after the new key.
            insertNew(into, a, b->first, b->second);
            ++b;
        } else if (a->first < b->first) {
            a = recycle(into, a);
        } else {
            std::string* text = std::get_if<std::string>(&a->second);
            const std::string* src = std::get_if<std::string>(&b->second);
            if (text && src)
                text->assign(*src);
            else
                a->second = b->second;
            ++a;
            ++b;
        }
    }
    // Whatever is left sorts after the last source key, so it was deleted since the last copy.
    while (a != into.end())
        a = recycle(into, a);
}

void MappedPrefs::put(std::string_view key, Entry entry) {
    auto it = table_.lower_bound(key);
    if (it == table_.end() || it->first != key) {
        insertNew(table_, it, key, std::move(entry));
    } else {
        // Storing the same value again leaves dirty_ alone, so a game that sets a preference every
        // frame causes no writes.
        if (sameEntry(it->second, entry)) return;
        it->second = std::move(entry);
    }
    dirty_ = true;
}

bool MappedPrefs::hasKey(std::string_view key) const {
    return table_.find(key) != table_.end();
}

void MappedPrefs::deleteKey(std::string_view key) {
    auto it = table_.find(key);
    if (it == table_.end()) return;
    recycle(table_, it);
    dirty_ = true;
}

void MappedPrefs::deleteAll() {
    if (table_.empty()) return;
    // Unlike deleteKey(), this frees the nodes rather than keeping them as spares.
    table_.clear();
    dirty_ = true;
}

// Returns copies in table order, so the caller may delete entries while walking the result.
std::vector<std::string> MappedPrefs::keys() const {
    std::vector<std::string> out;
    out.reserve(table_.size());
    for (const auto& [key, entry] : table_)
        out.push_back(key);
    return out;
}

// ---- the file format ----

namespace {

constexpr const char* kFormat = "relvano-prefs";
constexpr int kVersion = 1;

// JSON has no NaN or infinity; written as numbers they would come out as null and make the whole
// file unreadable, so they travel as these words.
nlohmann::ordered_json floatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return static_cast<double>(v); // a double prints the float back exactly
}

std::optional<float> floatFromJson(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Converting a double outside float's range is undefined, so a finite 1e39 is refused
        // rather than cast.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return NAN;
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
    }
    return std::nullopt;
}

std::optional<int> intFromJson(const json& j) {
    // Tested first because the library's is_number_integer() is also true for unsigned values, and
    // a very large one would turn negative as int64. 3000000000 arrives here and is refused, being
    // above INT_MAX.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// badText: set when text that is not UTF-8 had its bad bytes replaced (the caller tells).
std::string serialize(const MappedPrefs::Table& table, bool& badText) {
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    // An entry holds one type, so each key lands in exactly one section; parseTable() refuses a
    // file where that is not so.
    for (const auto& [key, entry] : table) {
        if (const int* i = std::get_if<int>(&entry))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&entry))
            floats[key] = floatToJson(*f);
        else
            strings[key] = std::get<std::string>(entry);
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    try {
        return doc.dump(2) + "\n";
    } catch (const nlohmann::ordered_json::type_error&) {
        // Text that is not UTF-8 cannot go into JSON. Losing those bytes beats losing every save.
        badText = true;
        return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    }
}

// Called by flush() and collectWrite(), not by the worker, which only raises a flag for them to
// read.
void warnBadText() {
    Log::warnOnce("prefs.utf8", "a preference holds text that is not valid UTF-8; its bad bytes are "
                                "saved as U+FFFD");
}

// The whole write of one file, as the game thread would do it; false with what failed.
bool writePrefsFile(const fs::path& dir, const fs::path& file, const MappedPrefs::Table& table,
                    std::string& failure, bool& badText) {
    // This also runs on the worker, where an escaping exception would end the process; here it
    // becomes a failure text like the others.
    try {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            failure = "could not create the folder '" + dir.string() + "': " + ec.message();
            return false;
        }
        return replaceFileKeepingBackup(file, serialize(table, badText), failure);
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

bool parseTable(const std::string& text, MappedPrefs::Table& out, std::string& reason,
                const std::string& shownAs = "preferences") {
    // Through the one reader: nesting is refused before anything recurses over it, and a bad value
    // is named by type and a short excerpt, never dumped whole into the message.
    std::vector<std::string> errors;
    JsonReader reader(shownAs, errors);
    // Returns false so that callers can return it directly. The reason given is the first error
    // the reader recorded, if it has one.
    auto fail = [&](std::string_view path, const std::string& why) {
        reader.fail(path, why);
        reason = errors.empty() ? why : errors.front();
        return false;
    };
    if (!reader.parse(text)) {
        reason = errors.empty() ? "not valid JSON" : errors.front();
        return false;
    }
    const json& doc = *reader.root();
    if (!doc.is_object()) return fail("", "not a JSON object");
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat)
        return fail("format", std::string("is not \"") + kFormat + "\"");
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
        return fail("version", "is missing or not a number");
    if (version->get<std::int64_t>() != kVersion)
        return fail("version", "unsupported version " + describeJson(*version));

    // Filled on the side and moved to out only after all sections have passed, so a bad file
    // leaves out as it was.
    MappedPrefs::Table table;
    auto section = [&](const char* name, auto convert) {
        auto it = doc.find(name);
        // A missing section counts as empty, not as an error.
        if (it == doc.end()) return true;
        if (!it->is_object()) return fail(name, "is not an object but " + describeJson(*it));
        for (const auto& [key, value] : it->items()) {
            std::optional<MappedPrefs::Entry> entry = convert(value);
            if (!entry) return fail(jsonFieldPath(name, key), "unexpected value " + describeJson(value));
            // The three sections share one table, so a key found in both ints and strings fails at
            // the second one.
            if (!table.emplace(key, std::move(*entry)).second)
                return fail(jsonFieldPath(name, key), "the key appears in more than one section");
        }
        return true;
    };
    auto asInt = [](const json& j) -> std::optional<MappedPrefs::Entry> {
        if (auto i = intFromJson(j)) return MappedPrefs::Entry(*i);
        return std::nullopt;
    };
    auto asFloat = [](const json& j) -> std::optional<MappedPrefs::Entry> {
        if (auto f = floatFromJson(j)) return MappedPrefs::Entry(*f);
        return std::nullopt;
    };
    auto asString = [](const json& j) -> std::optional<MappedPrefs::Entry> {
        if (j.is_string()) return MappedPrefs::Entry(j.get<std::string>());
        return std::nullopt;
    };
    if (!section("ints", asInt) || !section("floats", asFloat) || !section("strings", asString)) return false;
    out = std::move(table);
    return true;
}

// Missing and Unusable are kept apart because load() starts a new profile quietly when nothing is
// there, but sets an unusable file aside.
enum class ReadResult { Missing, Loaded, Unusable };

ReadResult readTable(const fs::path& path, MappedPrefs::Table& out, std::string& reason,
                     const std::string& shownAs = {}) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // Looked at before ec, since status() can report an absent path through both. Links are
    // followed, so a link to nothing counts as missing.
    if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
        reason = "cannot reach it: " + ec.message();
        return ReadResult::Unusable;
    }
    // A folder has no text to read, and opening a pipe could block.
    if (!fs::is_regular_file(st)) {
        reason = "not a regular file";
        return ReadResult::Unusable;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        reason = std::string("could not read it: ") + std::strerror(errno);
        return ReadResult::Unusable;
    }
    return parseTable(text, out, reason, shownAs.empty() ? path.filename().string() : shownAs)
               ? ReadResult::Loaded
               : ReadResult::Unusable;
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Call it right after the step that failed, before another call can change errno.
std::string errnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close() may change errno, and the callers make their message from it after this returns.
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool syncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// The name becomes part of a file name. With '/' and a leading '.' both refused, it stays inside
// the preference folder: "../a" already fails on its first character.
bool validProfile(const std::string& profile) {
    if (profile.empty() || profile.front() == '.') return false;
    for (char c : profile) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    // += appends to the name itself, where / would add a path component: a.json becomes
    // a.json.bak.
    out += suffix;
    return out;
}

} // namespace

// ---- the file store ----

// The worker: writes the snapshot it is handed, one write at a time.
struct FilePrefs::Writer {
    // Guards the flags and the outcome below. The snapshot is not under it: setting job hands it
    // to the worker, and done hands it back.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    bool job = false;  // a snapshot to write
    bool done = false; // written (or failed); outcome below
    bool stop = false;
    bool ok = false;
    bool badText = false;
    std::string failure;
    std::thread thread;

    void run(const fs::path& dir, const fs::path& file, const MappedPrefs::Table& snapshot) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return job || stop; });
            // job is tested rather than stop, so a snapshot already handed over is still written
            // before the thread ends.
            if (!job) return;
            // The disk work runs unlocked, so a tick() that looks for the outcome does not wait
            // for it.
            lock.unlock();
            std::string why;
            bool bad = false;
            const bool written = writePrefsFile(dir, file, snapshot, why, bad);
            lock.lock();
            ok = written;
            badText = bad;
            failure = std::move(why);
            // Cleared under the same lock that sets done; otherwise the loop would write the same
            // snapshot again.
            job = false;
            done = true;
            finished.notify_all();
        }
    }
};

FilePrefs::FilePrefs(fs::path dir, std::string profile) : dir_(std::move(dir)) {
    // Checked before any path is built or read. A profile named main gives main.prefs.json.
    if (!validProfile(profile))
        throw std::invalid_argument("preference profile name '" + profile +
                                    "' must be letters, digits, '-', '_' or '.', not starting with '.'");
    file_ = dir_ / (profile + ".prefs.json");
    load();
}

FilePrefs::~FilePrefs() {
    // Flush at exit: the worker's write is waited for, the worker stopped, and what is still
    // unwritten is written here. A destructor must not throw; flush reports its own failures.
    try {
        // Comes first because a failed background write sets dirty_ again, and the flush() below
        // then retries it.
        finishWrites();
        if (writer_) {
            {
                std::lock_guard lock(writer_->mutex);
                // Set under the mutex so that the worker cannot miss it between testing its
                // condition and going to sleep.
                writer_->stop = true;
            }
            writer_->wake.notify_one();
            // The thread uses dir_, file_ and snapshot_, so it must end before they are destroyed;
            // destroying a thread that is still joinable would also end the process.
            writer_->thread.join();
        }
        if (dirty_) flush();
    } catch (...) {
    }
}

fs::path FilePrefs::backupFile() const {
    return withSuffix(file_, ".bak");
}

void FilePrefs::load() {
    // A leftover <file>.tmp is an interrupted write and is never read: the file it was meant to replace,
    // or the backup, holds the last complete values.
    std::string reason;
    Table loaded;
    ReadResult main = readTable(file_, loaded, reason);
    if (main == ReadResult::Loaded) {
        table_ = std::move(loaded);
        return;
    }

    const fs::path backup = backupFile();
    std::string backupReason;
    Table fromBackup;
    // The backup is read before anything is decided, because both results shape what is loaded and
    // what is logged.
    ReadResult bak = readTable(backup, fromBackup, backupReason);

    if (main == ReadResult::Missing) {
        if (bak == ReadResult::Missing) return; // a new profile
        if (bak == ReadResult::Loaded) {
            table_ = std::move(fromBackup);
            // The values exist only in the backup now, so the next save must write the main file
            // even if nothing changes.
            dirty_ = true;
            Log::warning("preferences file " + quoted(file_) + " is missing; loaded the backup " +
                         quoted(backup));
            return;
        }
    }

    std::string msg;
    if (main == ReadResult::Missing) {
        msg = "preferences file " + quoted(file_) + " is missing";
    } else {
        msg = "preferences file " + quoted(file_) + " could not be loaded (" + reason + "); ";
        // Left in place, the damaged file would become the backup at the next save and push out a
        // complete one.
        if (auto aside = setAside(file_))
            msg += "set it aside as " + quoted(*aside);
        else
            msg += "could not set it aside, so preferences will not be saved this session";
    }
    if (bak == ReadResult::Loaded) {
        table_ = std::move(fromBackup);
        // Written back as the file at the next save, so the next launch starts clean.
        dirty_ = true;
        msg += "; loaded the backup " + quoted(backup) + " instead";
    } else if (bak == ReadResult::Missing) {
        msg += "; there is no backup, starting with empty preferences";
    } else {
        msg += "; the backup " + quoted(backup) + " could not be loaded either (" + backupReason + ")";
        if (auto aside = setAside(backup)) msg += ", set it aside as " + quoted(*aside);
        msg += "; starting with empty preferences";
    }
    Log::error(msg);
}

// A failure for the main file or the backup sets writeBlocked_. From then on flush() and tick()
// report that reason instead of writing, and saveSoon() leaves the matter to tick().
std::optional<fs::path> FilePrefs::setAside(const fs::path& damaged) {
    std::string error;
    auto target = setAsideDamagedFile(damaged, error);
    if (!target)
        writeBlocked_ = "the damaged file " + quoted(damaged) + " could not be set aside (" + error +
                        ") and would be replaced";
    return target;
}

std::optional<fs::path> setAsideDamagedFile(const fs::path& damaged, std::string& error) {
    char stamp[32] = {};
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // Without a usable local time the name falls back to plain seconds since the epoch.
    if (!localtime_r(&t, &local) || std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0)
        std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(t));

    const fs::path base = withSuffix(damaged, (std::string(".corrupt-") + stamp).c_str());
    fs::path target = base;
    std::error_code ec;
    // A rename would replace an existing file, so a free name is looked for: the base, then
    // base-1, base-2 and so on. symlink_status() makes a link to nothing count as taken.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = withSuffix(base, ("-" + std::to_string(n)).c_str());
    fs::rename(damaged, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return target;
}

void FilePrefs::save() {
    // Must come before flush(): both writers use the same temporary file. It also brings back
    // dirty_ if the background write failed, so this save retries it.
    finishWrites();
    refillSpareNodes();
    if (!dirty_) return;
    flush();
    // Restarts the one-second window at the last time tick() reported, since no time is passed in
    // here.
    lastFlushAt_ = lastTickAt_;
}

void FilePrefs::saveSoon() {
    // Does not wait: a write still running leaves writing_ set, and the request is put off below.
    collectWrite(false);
    refillSpareNodes();
    if (!dirty_) return;
    if (writing_ || !writeBlocked_.empty()) {
        lastFlushAt_ = -1e300; // the first tick that can write does
        return;
    }
    lastFlushAt_ = lastTickAt_;
    startWrite();
}

void FilePrefs::tick(double unscaledSeconds) {
    lastTickAt_ = unscaledSeconds;
    // Last second's write, if it has finished: a failure is told now, on the game's thread.
    collectWrite(false);
    if (!lastFlushAt_) {
        // The first frame opens the first one-second window.
        lastFlushAt_ = unscaledSeconds;
        return;
    }
    // With the window opened at 10.0, a change at 10.2 waits for the first tick at 11.0 or later.
    // After a quiet spell the window is long over, so a change goes out on the next tick.
    if (!dirty_ || unscaledSeconds - *lastFlushAt_ < 1.0) return;
    // One write at a time: a slow disk delays the next one, the values wait in the table.
    if (writing_) return;
    // Moved on even when writing is blocked, so a blocked store comes back here at most once a
    // second.
    lastFlushAt_ = unscaledSeconds;
    if (!writeBlocked_.empty()) {
        reportWriteFailure(writeBlocked_);
        return;
    }
    startWrite();
}

void FilePrefs::reportWriteFailure(const std::string& what) {
    // A failing disk would otherwise log the same line every second.
    if (what == lastFailure_) return;
    lastFailure_ = what;
    Log::error("could not save preferences to " + quoted(file_) + ": " + what +
               "; the values are kept and saving will be retried");
}

// Writes table_ itself on the calling thread, so the worker must be idle. Both callers run
// finishWrites() first.
bool FilePrefs::flush() {
    if (!writeBlocked_.empty()) {
        reportWriteFailure(writeBlocked_);
        return false;
    }
    std::string failure;
    bool badText = false;
    const bool ok = writePrefsFile(dir_, file_, table_, failure, badText);
    if (badText) warnBadText();
    if (!ok) {
        reportWriteFailure(failure);
        return false;
    }
    // Cleared only after success, so a failed flush leaves the values due for the next try.
    dirty_ = false;
    reportWritten();
    return true;
}

void FilePrefs::reportWritten() {
    // An ordinary save logs nothing; the message appears only after a reported failure, and
    // clearing the text lets the same failure be logged anew.
    if (lastFailure_.empty()) return;
    Log::info("preferences saved to " + quoted(file_) + " again");
    lastFailure_.clear();
}

// Call only when writing_ is false; otherwise the copy below would change snapshot_ while the
// worker reads it.
void FilePrefs::startWrite() {
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        writer_->failure.reserve(256);
        // The worker keeps references to these members for as long as it runs, so the store must
        // stay at one address.
        writer_->thread = std::thread([this] { writer_->run(dir_, file_, snapshot_); });
    }
    copyValues(snapshot_, table_);
    // Cleared at the handover, not at the end: a change made during the write sets it again and
    // goes out with the next one.
    dirty_ = false;
    writing_ = true;
    {
        std::lock_guard lock(writer_->mutex);
        // Set last, after the snapshot is complete, since the worker may start reading as soon as
        // it sees it.
        writer_->job = true;
        writer_->done = false;
    }
    writer_->wake.notify_one();
}

// Takes the worker's outcome, if there is one, and acts on it in the caller's thread. Without
// wait, an unfinished write is left for a later call.
void FilePrefs::collectWrite(bool wait) {
    if (!writing_) return;
    bool ok = false;
    bool badText = false;
    {
        std::unique_lock lock(writer_->mutex);
        if (wait) writer_->finished.wait(lock, [this] { return writer_->done; });
        if (!writer_->done) return;
        writer_->done = false;
        ok = writer_->ok;
        badText = writer_->badText;
    }
    writing_ = false;
    if (badText) warnBadText();
    if (ok) {
        reportWritten();
        return;
    }
    // The values are still in the table: the next try writes them.
    dirty_ = true;
    // Read without the lock: done has been seen and no new job given, so the worker is asleep and
    // leaves the text alone.
    reportWriteFailure(writer_->failure);
}

void FilePrefs::finishWrites() {
    collectWrite(true);
}

// The new text is complete on disk under .tmp before the old file is touched. The old file then
// becomes .bak, and one rename puts the new one in place, so a stop at any point before that
// rename leaves the old file whole.
bool replaceFileKeepingBackup(const fs::path& file, const std::string& text, std::string& failure) {
    const fs::path file_ = file;
    // A bare file name has an empty parent, which could not be opened for the folder sync.
    const fs::path dir_ = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    const fs::path tmp = withSuffix(file_, ".tmp");
    // Drops the temporary file on the way out. The message is built before the call, so the
    // removal cannot disturb errno first.
    auto fail = [&](const std::string& what) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        failure = what;
        return false;
    };

    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail(errnoText("could not create the temporary file"));
    // fflush() comes before fsync(), which sees only what has left the stdio buffer. The chain
    // stops at the first failure, so errno belongs to that step.
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                   ::fsync(::fileno(f)) == 0;
    // Taken before fclose() can change errno; on success the text goes unused.
    std::string writeError = errnoText("could not write the temporary file");
    if (std::fclose(f) != 0 && written) {
        written = false;
        writeError = errnoText("could not close the temporary file");
    }
    if (!written) return fail(writeError);

    // The current file becomes the backup under a temporary name first, so <file>.bak is always
    // one complete earlier file. A hard link costs nothing; a copy covers file systems without them.
    if (fs::exists(fs::symlink_status(file_, ec))) {
        const fs::path backup = withSuffix(file_, ".bak");
        const fs::path backupTmp = withSuffix(backup, ".tmp");
        // link() fails when its target exists, so a leftover from an interrupted save is cleared
        // first.
        fs::remove(backupTmp, ec);
        if (::link(file_.c_str(), backupTmp.c_str()) != 0) {
            fs::copy_file(file_, backupTmp, fs::copy_options::overwrite_existing, ec);
            if (ec) return fail("could not keep the backup: " + ec.message());
            // A copy is new data that may still be in memory only, unlike a link to the existing
            // file.
            if (!syncFile(backupTmp)) {
                std::string what = errnoText("could not sync the backup");
                fs::remove(backupTmp, ec);
                return fail(what);
            }
        }
        if (std::rename(backupTmp.c_str(), backup.c_str()) != 0) {
            std::string what = errnoText("could not keep the backup");
            fs::remove(backupTmp, ec);
            return fail(what);
        }
    }

    // After a link, the file and its backup are two names for the same data. Renaming gives file_
    // new data and leaves the backup's bytes alone; writing into the file in place would change
    // both.
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) return fail(errnoText("could not replace the file"));
    // Without this the rename itself may not survive a power cut.
    if (!syncDirectory(dir_)) {
        // The new file is already in place and .tmp is gone, so fail() is not used. Returning
        // false makes the store write again later.
        failure = errnoText("could not sync the folder");
        return false;
    }
    return true;
}

// A missing file gives false too, and then reason stays as the caller passed it.
bool checkPrefsFile(const fs::path& file, std::string& reason) {
    MappedPrefs::Table table;
    return readTable(file, table, reason, file.string()) == ReadResult::Loaded;
}

// On failure out keeps its old contents, and reason names the text as "preferences".
bool parsePrefsText(const std::string& text, MappedPrefs::Table& out, std::string& reason) {
    return parseTable(text, out, reason);
}

} // namespace eng
