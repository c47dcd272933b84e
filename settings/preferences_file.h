// The preferences file on disk: one JSON object in "preferences.json" inside
// the application-data folder. Integers are JSON integers (all 64 bits),
// booleans JSON booleans, texts JSON strings; keys the program does not know
// are kept as they are.
//
// Used only from the provider's background worker: reading and writing block.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tavlo {

// The file's name inside the application-data folder.
inline constexpr char kPreferencesFileName[] = "preferences.json";

// A larger file is damaged (a preferences file is a few hundred bytes).
inline constexpr qint64 kMaxPreferencesFileSize = 1024 * 1024;

// What reading the file found.
enum class PreferencesFileStatus {
    Missing,     // no file (or no folder): nothing is stored yet
    Loaded,      // a JSON object, in `values`
    Damaged,     // not JSON, not an object, empty, truncated or too large
    Unreadable,  // the file is there but cannot be read (or is not a file)
};

struct PreferencesFileContents {
    PreferencesFileStatus status = PreferencesFileStatus::Missing;
    QJsonObject values;  // empty unless Loaded
};

// Reads the file at `path`. Never throws.
// Examples: no file -> Missing; `{"undoLimit": 5}` -> Loaded {"undoLimit": 5};
// `[1]` or `{"a":` or "" -> Damaged; a directory at `path` -> Unreadable.
PreferencesFileContents readPreferencesFile(const QString& path);

// Writes this program's changes into the file of one folder without
// disturbing what other programs (another Tavlo window) wrote there.
// Not thread-safe: one writer is used by one worker at a time.
class PreferencesFile {
  public:
    // `directory` is the application-data folder; it is created on the first
    // write when missing.
    explicit PreferencesFile(const QString& directory);

    const QString& path() const { return _path; }

    // Records key = value as written by this program and saves every such
    // change not yet on disk: under the lock file beside the file (bounded
    // wait; broken when its program is no longer running, hung for long, or
    // died before naming itself in it), re-reads the file, moves a damaged file aside
    // to "preferences.json.damaged" (or ".damaged.1", ".damaged.2", ... when
    // taken), sets only this program's keys and replaces the file atomically.
    // Returns true when the file holds all of this program's changes. On
    // failure (folder not creatable, lock busy, file unreadable, disk error)
    // the changes are kept and tried again by the next write.
    // Example: file {"themeMode": "light", "x": [1]} + write("undoLimit", 5)
    // -> file {"themeMode": "light", "undoLimit": 5, "x": [1]}.
    bool write(const QString& key, const QJsonValue& value);

    // Saves the changes that failed writes kept, as write() does, without a
    // new one. True when the file holds all of this program's changes (at once
    // when none are waiting; the file is then not touched).
    // Example: write("undoLimit", 5) false (lock busy), lock freed ->
    // saveKept() true and the file holds "undoLimit": 5.
    bool saveKept();

  private:
    bool saveUnsaved();
    bool keepDamagedAside() const;
    bool replaceFile(const QJsonObject& values) const;

    QString _directory;
    QString _path;
    QJsonObject _unsaved;  // this program's changes not yet on disk
};

}  // namespace tavlo
