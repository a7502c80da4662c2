#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"

namespace eng {
namespace {
constexpr const char* kTag = "prefs";
// These numbers are stored in the kind column, so changing one would make existing rows read as
// another type.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A path as the path part of an SQLite file: URI.
std::string PercentEncodedPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        // Characters with a meaning in a URI, blanks, control characters and non-ASCII bytes
        // become %XX, so a space turns into %20. Slashes pass through and keep separating folders.
        // The unsigned loop variable matters: as a signed char, bytes from 0x80 up would be
        // negative.
        if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7f) {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in their low byte, so the variants of
    // SQLITE_CORRUPT match too.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Runs a fixed statement (no outside input ever reaches these).
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Log pages after which the checkpointer is woken, and after which the saving thread
// checkpoints and empties the log itself: a log only starts over once a checkpoint has copied
// all of it, and saves that come faster than checkpoints (never the game's few a minute) would
// otherwise let it grow without end.
constexpr int kCheckpointPages = 32;
constexpr int kCheckpointNowPages = 128;
}  // namespace

// Copies the write-ahead log into the file on a thread of its own, through a connection of
// its own, so the syncs a checkpoint takes never hold up a save.
struct Preferences::Checkpointer {
    explicit Checkpointer(std::string path) : path_(std::move(path)) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    void Wake() {
        {
            std::lock_guard lock(m_);
            wanted_ = true;
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }
    // Runs `fn` once no checkpoint of this thread runs, and none starts meanwhile.
    template <class F>
    void Alone(F fn) {
        std::unique_lock lock(m_);
        idle_.wait(lock, [this] { return !running_; });
        wanted_ = false;
        fn();
    }

private:
    void Loop() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            log::Warn(kTag, "no checkpoint connection to " + path_ + ": " +
                                (db ? sqlite3_errmsg(db) : "out of memory"));
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, 2000);
            Exec(db, "PRAGMA synchronous=NORMAL");
            Exec(db, "PRAGMA journal_size_limit=262144");
        }
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || wanted_; });
            if (stop_) break;
            wanted_ = false;
            running_ = true;
            lock.unlock();
            // Passive: takes no lock a save needs. A log it did not finish is done next time.
            if (db)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
            running_ = false;
            idle_.notify_all();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    std::string path_;
    std::mutex m_;
    std::condition_variable wake_, idle_;
    bool wanted_ = false, stop_ = false, running_ = false;
    std::thread thread_;
};

int Preferences::OnLogWritten(void* self, sqlite3* db, const char*, int pages) {
    auto& prefs = *static_cast<Preferences*>(self);
    if (pages >= kCheckpointNowPages) {
        // Only one checkpoint runs at a time: wait for the checkpointer's.
        auto truncate = [db] {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        };
        if (prefs.checkpointer_)
            prefs.checkpointer_->Alone(truncate);
        else
            truncate();
    } else if (pages >= kCheckpointPages) {
        if (!prefs.checkpointer_) prefs.checkpointer_ = std::make_unique<Checkpointer>(prefs.path_);
        prefs.checkpointer_->Wake();
    }
    return SQLITE_OK;
}

Preferences::Preferences() = default;

Preferences::~Preferences() {
    Close();
}

Preferences& Preferences::Default() {
    static Preferences prefs;
    static bool attempted = false;
    // The file is tried once at most. If that fails, later calls return the same store working
    // from memory instead of retrying the disk on each use. A store that start-up has already
    // opened is left alone.
    if (!attempted && !prefs.isOpen()) {
        attempted = true;
        prefs.Open(JoinPath(DataFolder(), kDefaultFileName));
    }
    return prefs;
}

// Finalizing a null statement does nothing, so this also serves a half-finished Prepare. Clearing
// the pointers makes a second call harmless.
void Preferences::Finalize() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    upsert_ = remove_ = removeAll_ = nullptr;
}

void Preferences::Close() {
    checkpointer_.reset();  // before the file's last connection closes and checkpoints it
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    readOnly_ = false;
}

bool Preferences::Prepare() {
    return sqlite3_prepare_v2(db_,
                              "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &removeAll_, nullptr) == SQLITE_OK;
}

bool Preferences::OpenFile(bool* corrupt) {
    *corrupt = false;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* what) {
        *corrupt = IsCorruption(rc);
        log::Error(kTag, std::string(what) + " failed for " + path_ + ": " +
                             (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_busy_timeout(db_, 2000);
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail("journal mode");
    // NORMAL: a commit is in the log, through the kernel, when Save returns, so it survives
    // the process being killed; only a power cut may take back the last few. The log is
    // synced at checkpoints, which run on the checkpointer's thread.
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("synchronous");
    // A small log, checkpointed often and cut back after each checkpoint: the values are a
    // few kilobytes, and a log that grew to megabytes would fill a nearly full disk.
    Exec(db_, "PRAGMA journal_size_limit=262144");
    sqlite3_wal_hook(db_, &Preferences::OnLogWritten, this);
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return fail("create table");

    // quick_check reads every page, so damage anywhere is found now rather than mid-game.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK)
        return fail("check");
    rc = sqlite3_step(st);
    bool healthy = rc == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!healthy) {
        if (rc == SQLITE_ROW) rc = SQLITE_CORRUPT;
        return fail("check");
    }

    if (!ReadAll()) {
        rc = sqlite3_errcode(db_);
        return fail("read");
    }
    if (!Prepare()) {
        rc = sqlite3_errcode(db_);
        return fail("prepare");
    }
    return true;
}

bool Preferences::ReadAll() {
    values_.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The explicit byte count keeps keys that contain a zero byte whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        size_t(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt:
                values_[key] = sqlite3_column_int(st, 2);
                break;
            case kFloat:
                values_[key] = float(sqlite3_column_double(st, 2));
                break;
            case kString: {
                const unsigned char* t = sqlite3_column_text(st, 2);
                // A NULL value gives a null pointer and a length of 0, and so reads as an empty
                // string.
                values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                           size_t(sqlite3_column_bytes(st, 2)));
                break;
            }
            default:
                break;  // a kind from a newer build: ignore the row
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on errors. A partly filled map is thrown away so that it cannot pass for
    // the whole file.
    if (rc != SQLITE_DONE) {
        values_.clear();
        return false;
    }
    return true;
}

bool Preferences::OpenReadOnly() {
    // Readers of a WAL file need its shared-memory file; where that cannot be made either,
    // the file is read as it stands (what the last checkpoint put in it).
    for (const char* mode : {"", "?immutable=1"}) {
        // The mode is appended after encoding, which would otherwise turn its question mark into
        // %3F.
        const std::string uri = "file:" + PercentEncodedPath(path_) + mode;
        // ReadAll is part of the test because SQLite can open a file successfully and fail only at
        // the first read. No write statements are prepared, which holds because Save turns back on
        // readOnly_ before reaching Commit.
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            ReadAll()) {
            readOnly_ = true;
            log::Error(
                kTag, "the preferences file " + path_ + " can only be read: nothing will be saved");
            return true;
        }
        // A failed open can still leave a handle to release, and the next attempt overwrites db_.
        Close();
    }
    return false;
}

// Called only once the connection is closed. At time 1000, prefs.db-wal becomes
// prefs.db.corrupt-1000-wal.
void Preferences::MoveAside() {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".corrupt-%lld",
                  static_cast<long long>(std::time(nullptr)));
    // The log and shared-memory files go along, so that a fresh database at this path does not
    // meet the old one's log.
    for (const char* extra : {"", "-wal", "-shm"}) {
        std::string from = path_ + extra;
        if (!FileExists(from)) continue;
        std::string to = path_ + suffix + extra;
        // If renaming fails the file is deleted, because the path has to be free for the new
        // database.
        if (std::rename(from.c_str(), to.c_str()) != 0) DeleteFile(from);
    }
    log::Error(kTag, "damaged preferences file moved aside as " + path_ + suffix +
                         "; starting with empty preferences");
}

bool Preferences::Open(const std::string& path) {
    Close();
    path_ = path;
    values_.clear();
    pending_.clear();
    wipeAll_ = false;
    // A bare name such as prefs.db, or one directly under the root, has no folder to create.
    if (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
        MakeFolders(path.substr(0, slash));
    bool corrupt = false;
    if (OpenFile(&corrupt)) {
        // SQLite opens a file it cannot write to (or whose log it cannot make) for reading
        // and refuses writes later: find out now, while the player can still be told.
        const int rc = Exec(db_, "BEGIN IMMEDIATE") & 0xff;
        // BEGIN IMMEDIATE asks for the write lock without changing anything, and the rollback
        // gives it back. SQLITE_BUSY is not among the codes below: a lock held by someone else
        // passes, so the store stays writable.
        if (rc == SQLITE_OK) {
            Exec(db_, "ROLLBACK");
        } else if (rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM ||
                   rc == SQLITE_IOERR || rc == SQLITE_FULL) {
            readOnly_ = true;
            log::Error(kTag, "the preferences file " + path_ + " can only be read (" +
                                 sqlite3_errstr(rc) + "): nothing will be saved");
        }
        return true;
    }
    // Only damage justifies replacing the file. After other failures it stays in place and is at
    // most read.
    if (!corrupt) return FileExists(path_) && OpenReadOnly();
    MoveAside();
    return OpenFile(&corrupt);
}

// The pointer leads into values_ and holds only until that entry is erased or the map is cleared.
const Preferences::Value* Preferences::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Preferences::GetInt(const std::string& key, int defValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defValue;
}

float Preferences::GetFloat(const std::string& key, float defValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defValue;
}

bool Preferences::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

// Both maps change together: values_ serves the getters, pending_ the next Commit. Repeated writes
// to a key leave one pending entry with the last value.
void Preferences::Put(const std::string& key, Value v) {
    values_[key] = v;
    pending_[key] = std::move(v);
}

void Preferences::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void Preferences::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

void Preferences::DeleteKey(const std::string& key) {
    // A key known to neither map leaves nothing to save, so the store does not become dirty.
    if (values_.erase(key) == 0 && !pending_.count(key)) return;
    // The empty entry replaces any earlier pending write, so setting and then deleting a key
    // commits just the deletion.
    pending_[key] = std::nullopt;
}

void Preferences::DeleteAll() {
    values_.clear();
    // Earlier changes are pointless once the table is wiped. Later ones collect here again and are
    // applied after the wipe.
    pending_.clear();
    wipeAll_ = true;
}

// Leaves pending_ and wipeAll_ untouched, so the caller clears them after success and a failure
// loses nothing.
bool Preferences::Commit() {
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = true;
    // The wipe must run before the pending writes, or it would delete them.
    if (wipeAll_) {
        ok = sqlite3_step(removeAll_) == SQLITE_DONE;
        sqlite3_reset(removeAll_);
    }
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? upsert_ : remove_;
        // SQLITE_STATIC makes SQLite use the bytes without copying them. They belong to pending_,
        // which does not change before the step has run.
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (it->second) {
            const Value& v = *it->second;
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 3, double(*f));
            } else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        // A statement must be reset before it can be bound again for the next key. Clearing the
        // bindings also drops the pointers into pending_.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok && Exec(db_, "COMMIT") == SQLITE_OK) return true;
    Exec(db_, "ROLLBACK");
    return false;
}

bool Preferences::Save() {
    if (!hasUnsavedChanges()) return true;
    if (!db_ || readOnly_) {
        log::Error(kTag, readOnly_ ? "save failed: the preferences file can only be read"
                                   : "save failed: no preferences file is open");
        return false;
    }
    if (Commit()) {
        pending_.clear();
        wipeAll_ = false;
        return true;
    }
    int rc = sqlite3_extended_errcode(db_);
    log::Error(kTag, std::string("save failed: ") + sqlite3_errmsg(db_));
    if ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR) {
        // Give the log's space back; the changes stay pending for the next save.
        Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
        return false;
    }
    if (!IsCorruption(rc)) return false;

    // The file went bad under us: start a fresh one holding everything we know.
    auto known = values_;
    Close();
    MoveAside();
    bool corrupt = false;
    bool reopened = OpenFile(&corrupt);
    // OpenFile reloads values_ from the new file, so the remembered values are put back
    // afterwards.
    values_ = std::move(known);
    pending_.clear();
    // Every known value becomes pending and the table is marked for wiping, so the commit writes
    // the full set, and a failure here still leaves all of it pending.
    for (auto& [key, v] : values_) pending_[key] = v;
    wipeAll_ = true;
    if (!reopened || !Commit()) return false;
    pending_.clear();
    wipeAll_ = false;
    return true;
}

}  // namespace eng
