#pragma once
// The preferences store: ints, floats and strings by key in an SQLite file.
//
// Writes stay in memory until Save(), which commits every pending change in one
// transaction (WAL, synchronous NORMAL: a returned Save survives the process being killed or
// crashing; a power cut may take back the last few saves, never corrupt the file). Save
// itself does not sync: the log is synced and copied into the file by checkpoints on a
// thread of the store's own. Reads see unsaved writes. A key holds one kind of value; writing
// another kind replaces it, and reading it as a different kind gives the default. A damaged
// database file is logged, moved aside as "<file>.corrupt-<time>" and replaced by a fresh one.
//
// A file that cannot be opened for writing (a read-only or full data folder) is opened
// read-only: the values are there, every Save fails, and readOnly() says so, so the game
// can tell the player. The write-ahead log is kept small, and a save that fails for want
// of space checkpoints it, so saves resume once space frees.
//
// Game thread only (the checkpointer's thread has its own connection and nothing else).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Preferences {
public:
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store the game's helpers use. Start-up opens it in the data folder;
    // if nobody did, the first use opens DataFolder()/"prefs.db".
    static Preferences& Default();
    static constexpr const char* kDefaultFileName = "prefs.db";

    // Opens (or creates) the file and reads every value. Unsaved changes of an earlier file
    // are dropped. False only when not even a fresh file could be made; the store then
    // works in memory and every Save fails.
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    // Open for reading only: nothing can be saved.
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }

    int GetInt(const std::string& key, int defValue = 0) const;
    float GetFloat(const std::string& key, float defValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defValue = {}) const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits pending changes in one transaction. On failure they stay pending.
    bool Save();
    bool hasUnsavedChanges() const { return wipeAll_ || !pending_.empty(); }

private:
    using Value = std::variant<int, float, std::string>;
    void Put(const std::string& key, Value v);
    const Value* Find(const std::string& key) const;
    bool OpenFile(bool* corrupt);
    bool OpenReadOnly();
    bool ReadAll();
    bool Prepare();
    void Finalize();
    bool Commit();
    void MoveAside();
    static int OnLogWritten(void* self, sqlite3* db, const char* name, int pages);

    struct Checkpointer;
    std::unique_ptr<Checkpointer> checkpointer_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    // Pending changes since the last Save: a value to write, or nothing for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool wipeAll_ = false;
    bool readOnly_ = false;
};

}  // namespace eng
