#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/storage/Files.h"

namespace kh {
namespace {

struct Value {
    PreferenceType type = PreferenceType::None;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool dirty = false;  // changed since the last successful Save()
};

using ValueMap = std::map<std::string, Value, std::less<>>;
using Node = ValueMap::value_type;

struct Store {
    ValueMap values;
    // Map nodes never move, so the pending writes are kept as pointers to them: marking
    // a key dirty every frame then costs no allocation.
    std::vector<Node*> dirty;
    std::vector<std::string> deleted;
    bool wipeAll = false;
    bool saveFailing = false;
    bool memoryOnly = false;  // Open() was asked for a file and could not have it

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    ~Store() { CloseDatabase(); }

    void CloseDatabase() {
        for (sqlite3_stmt** st : {&begin, &commit, &upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    void Forget() {
        values.clear();
        dirty.clear();
        deleted.clear();
        wipeAll = false;
        saveFailing = false;
    }
};

Store& S() {
    static Store store;
    return store;
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = std::string(sql) + ": " + ErrorText(db);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& st, std::string& problem) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK) return true;
    problem = std::string(sql) + ": " + ErrorText(db);
    return false;
}

// Runs a statement that returns no rows and makes it ready for the next use.
bool Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

// `failed` is set when the check ran and found the file damaged.
bool QuickCheck(sqlite3* db, std::string& problem, bool& failed) {
    sqlite3_stmt* st = nullptr;
    if (!Prepare(db, "PRAGMA quick_check", st, problem)) return false;
    int rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    if (rc != SQLITE_ROW) problem = "quick_check: " + ErrorText(db);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return false;
    failed = verdict != "ok";
    if (failed) problem = "quick_check: " + verdict;
    return !failed;
}

bool LoadValues(Store& s, std::string& problem) {
    sqlite3_stmt* st = nullptr;
    if (!Prepare(s.db, "SELECT key, type, ival, fval, sval FROM prefs", st, problem)) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        size_t(sqlite3_column_bytes(st, 0)));
        Value v;
        v.type = PreferenceType(sqlite3_column_int(st, 1));
        switch (v.type) {
            case PreferenceType::Int:
                v.intValue = sqlite3_column_int(st, 2);
                break;
            case PreferenceType::Float:
                v.floatValue = float(sqlite3_column_double(st, 3));
                break;
            case PreferenceType::String: {
                const unsigned char* text = sqlite3_column_text(st, 4);
                if (text)
                    v.stringValue.assign(reinterpret_cast<const char*>(text),
                                         size_t(sqlite3_column_bytes(st, 4)));
                break;
            }
            default:
                Log::Warning("PreferenceStore: key \"" + key + "\" has unknown type " +
                             std::to_string(sqlite3_column_int(st, 1)) + "; ignored");
                continue;
        }
        s.values.emplace(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) problem = "reading the values: " + ErrorText(s.db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Checked before the library sees the file: on a foreign file it would already discard
// the write-ahead log beside it, which we want to keep with the damaged copy. A format
// version above 2 is one the library opens read-only, so every later save would fail.
bool HasDatabaseHeader(const std::string& path, std::string& problem) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;  // missing: a fresh store is made
    unsigned char header[20] = {};
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n == 0) return true;
    if (n < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) {
        problem = "not a database file";
        return false;
    }
    if (n == sizeof header && (header[18] > 2 || header[19] > 2)) {
        problem = "file format version " + std::to_string(header[18]) + "/" + std::to_string(header[19]) +
                  " is newer than this game writes";
        return false;
    }
    return true;
}

// A valid database of some other program (or an old layout of ours) would fail every
// read or write of a key; it is treated as damaged. An empty database is a fresh store.
bool HasOurLayout(sqlite3* db, std::string& problem, bool& foreign) {
    sqlite3_stmt* st = nullptr;
    if (!Prepare(db, "SELECT name FROM pragma_table_info('prefs')", st, problem)) return false;
    std::string columns;
    while (sqlite3_step(st) == SQLITE_ROW) {
        columns += columns.empty() ? "" : ",";
        columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    if (columns.empty()) {
        if (!Prepare(db, "SELECT count(*) FROM sqlite_master", st, problem)) return false;
        bool empty = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
        sqlite3_finalize(st);
        if (empty) return true;
        columns = "no prefs table";
    } else if (columns == "key,type,ival,fval,sval") {
        return true;
    }
    foreign = true;
    problem = "another layout (" + columns + ")";
    return false;
}

// The one notice of the memory-only mode: the backpack stays silent about it.
constexpr const char* kMemoryOnly =
    "; values are kept in memory only, and neither the store nor the backpack file is written until the "
    "next start";

enum class OpenResult { Opened, Damaged, Unavailable };

// Only a file whose contents are bad is damaged; a file another program holds locked, or
// one we may not read or write, is left alone: moving it aside would lose the save.
// Every other refusal of the file (not a database, corrupt, a format or schema the library
// does not know) is about its contents.
bool IsDamage(int errorCode) {
    switch (errorCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
            return false;
        default:
            return true;
    }
}

// Opens `path` and reads every value. On failure leaves the store closed and empty.
OpenResult TryOpen(Store& s, const std::string& path, std::string& problem) {
    if (!HasDatabaseHeader(path, problem)) return OpenResult::Damaged;
    int rc = sqlite3_open_v2(path.c_str(), &s.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(s.db, 1000);  // a short lock held elsewhere is waited out
    // WAL with synchronous=NORMAL: a commit is an append without fsync, so a crash of the
    // game loses nothing committed and a power cut loses at most the last few commits,
    // never the whole file. Only the game opens the file, so it holds the lock for good
    // and skips the lock calls and the shared-memory index on every commit. Small pages
    // (taking effect on a new file only) make each per-frame commit and the occasional
    // checkpoint, which must flush the log to disk, write a quarter as much.
    // The file is judged before anything is written to it (switching the journal mode
    // rewrites its first page), so a damaged one is moved aside as it was.
    bool checkFailed = false;
    bool ok =
        rc == SQLITE_OK && Exec(s.db, "PRAGMA locking_mode=EXCLUSIVE", problem) &&
        Exec(s.db, "PRAGMA page_size=1024", problem) && QuickCheck(s.db, problem, checkFailed) &&
        HasOurLayout(s.db, problem, checkFailed) && Exec(s.db, "PRAGMA journal_mode=WAL", problem) &&
        Exec(s.db, "PRAGMA synchronous=NORMAL", problem) &&
        Exec(s.db,
             "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
             "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID",
             problem) &&
        LoadValues(s, problem) && Prepare(s.db, "BEGIN", s.begin, problem) &&
        Prepare(s.db, "COMMIT", s.commit, problem) &&
        Prepare(s.db,
                "INSERT OR REPLACE INTO prefs (key, type, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)",
                s.upsert, problem) &&
        Prepare(s.db, "DELETE FROM prefs WHERE key = ?1", s.erase, problem) &&
        Prepare(s.db, "DELETE FROM prefs", s.eraseAll, problem);
    if (rc != SQLITE_OK) problem = ErrorText(s.db);
    if (ok) {
        s.path = path;
        return OpenResult::Opened;
    }
    bool damaged = checkFailed || (s.db && IsDamage(sqlite3_extended_errcode(s.db))) || IsDamage(rc);
    s.CloseDatabase();
    s.Forget();
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

// Moves the damaged file and its WAL companions out of the way; returns the new name.
bool MoveAside(const std::string& path, std::string& movedTo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    movedTo = Files::AsideName(path, "damaged");
    fs::rename(path, movedTo, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, movedTo + suffix, ec);
    }
    return true;
}

std::pair<Node*, bool> FindOrAdd(Store& s, std::string_view key) {
    auto it = s.values.find(key);
    if (it != s.values.end()) return {&*it, false};
    return {&*s.values.emplace(std::string(key), Value{}).first, true};
}

void MarkDirty(Store& s, Node& node) {
    if (!s.db || node.second.dirty) return;
    node.second.dirty = true;
    s.dirty.push_back(&node);
}

const Value* Find(std::string_view key, PreferenceType type) {
    Store& s = S();
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

bool WriteChanges(Store& s) {
    if (!Run(s.begin)) return false;
    bool ok = !s.wipeAll || Run(s.eraseAll);
    for (const std::string& key : s.deleted) {
        if (!ok) break;
        sqlite3_bind_text(s.erase, 1, key.data(), int(key.size()), SQLITE_STATIC);
        ok = Run(s.erase);
    }
    for (const Node* node : s.dirty) {
        if (!ok) break;
        const Value& v = node->second;
        sqlite3_stmt* st = s.upsert;
        sqlite3_bind_text(st, 1, node->first.data(), int(node->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 2, int(v.type));
        if (v.type == PreferenceType::Int)
            sqlite3_bind_int(st, 3, v.intValue);
        else
            sqlite3_bind_null(st, 3);
        // A float widens to double exactly, so the REAL narrows back to the same float.
        if (v.type == PreferenceType::Float)
            sqlite3_bind_double(st, 4, double(v.floatValue));
        else
            sqlite3_bind_null(st, 4);
        if (v.type == PreferenceType::String)
            sqlite3_bind_text(st, 5, v.stringValue.data(), int(v.stringValue.size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 5);
        ok = Run(st);
    }
    if (ok) KillPoints::Reach("store-commit");
    ok = ok && Run(s.commit);
    if (!ok && !sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace

bool PreferenceStore::Open(const std::string& path) {
    Close();
    bool opened = OpenFile(path);
    S().memoryOnly = !opened;
    return opened;
}

bool PreferenceStore::OpenFile(const std::string& path) {
    Store& s = S();
    std::string problem;
    OpenResult result = TryOpen(s, path, problem);
    if (result == OpenResult::Opened) return true;

    std::error_code ec;
    if (result == OpenResult::Unavailable || !std::filesystem::exists(path, ec)) {
        Log::Error("PreferenceStore: cannot open " + path + " (" + problem +
                   "); the file is left as it is" + kMemoryOnly);
        return false;
    }
    std::string movedTo;
    if (!MoveAside(path, movedTo)) {
        Log::Error("PreferenceStore: " + path + " is unreadable (" + problem +
                   ") and cannot be moved aside" + kMemoryOnly);
        return false;
    }
    Log::Error("PreferenceStore: " + path + " was damaged (" + problem + "); moved to " + movedTo +
               ", starting with an empty store");
    if (TryOpen(s, path, problem) == OpenResult::Opened) return true;
    Log::Error("PreferenceStore: cannot create " + path + " (" + problem + ")" + kMemoryOnly);
    return false;
}

void PreferenceStore::Close() {
    Store& s = S();
    s.CloseDatabase();
    s.Forget();
    s.path.clear();
    s.memoryOnly = false;
}

bool PreferenceStore::IsOpen() {
    return S().db != nullptr;
}

bool PreferenceStore::IsMemoryOnly() {
    return S().memoryOnly;
}

bool PreferenceStore::HasUnsavedChanges() {
    const Store& s = S();
    return !s.dirty.empty() || !s.deleted.empty() || s.wipeAll;
}

bool PreferenceStore::HasKey(std::string_view key) {
    return S().values.contains(key);
}

PreferenceType PreferenceStore::TypeOf(std::string_view key) {
    auto it = S().values.find(key);
    return it == S().values.end() ? PreferenceType::None : it->second.type;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    const Value* v = Find(key, PreferenceType::Int);
    return v ? v->intValue : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key, PreferenceType::Float);
    return v ? v->floatValue : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key, PreferenceType::String);
    return v ? v->stringValue : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Store& s = S();
    auto [node, added] = FindOrAdd(s, key);
    Value& v = node->second;
    if (!added && v.type == PreferenceType::Int && v.intValue == value) return;
    v.type = PreferenceType::Int;
    v.intValue = value;
    MarkDirty(s, *node);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // The file cannot hold these two exactly (a REAL column keeps no NaN and turns -0.0
    // into 0), so memory holds what the next start will read.
    if (std::isnan(value)) {
        Log::Warning("PreferenceStore: \"" + std::string(key) + "\" set to NaN; stored as 0");
        value = 0.0f;
    }
    value += 0.0f;  // -0.0 becomes 0.0
    Store& s = S();
    auto [node, added] = FindOrAdd(s, key);
    Value& v = node->second;
    if (!added && v.type == PreferenceType::Float && v.floatValue == value) return;
    v.type = PreferenceType::Float;
    v.floatValue = value;
    MarkDirty(s, *node);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    auto [node, added] = FindOrAdd(s, key);
    Value& v = node->second;
    if (!added && v.type == PreferenceType::String && v.stringValue == value) return;
    v.type = PreferenceType::String;
    v.stringValue.assign(value);
    MarkDirty(s, *node);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    if (it->second.dirty) std::erase(s.dirty, &*it);
    if (s.db) s.deleted.push_back(it->first);
    s.values.erase(it);
}

void PreferenceStore::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.wipeAll = s.db != nullptr;
}

void PreferenceStore::Save() {
    Store& s = S();
    if (!s.db || !HasUnsavedChanges()) return;
    if (!WriteChanges(s)) {
        // Logged once per run of failures: the needs save every frame.
        if (!s.saveFailing)
            Log::Error("PreferenceStore: saving to " + s.path + " failed: " + ErrorText(s.db));
        s.saveFailing = true;
        return;
    }
    KillPoints::Reach("store-committed");
    for (Node* node : s.dirty) node->second.dirty = false;
    s.dirty.clear();
    s.deleted.clear();
    s.wipeAll = false;
    if (s.saveFailing) Log::Info("PreferenceStore: saving to " + s.path + " works again");
    s.saveFailing = false;
}

std::vector<PreferenceEntry> PreferenceStore::Keys() {
    std::vector<PreferenceEntry> out;
    out.reserve(S().values.size());
    for (const auto& [key, v] : S().values) {
        PreferenceEntry e;
        e.key = key;
        e.type = v.type;
        if (v.type == PreferenceType::Int) e.intValue = v.intValue;
        if (v.type == PreferenceType::Float) e.floatValue = v.floatValue;
        if (v.type == PreferenceType::String) e.stringValue = v.stringValue;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace kh
