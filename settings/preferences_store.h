// The preferences store instance: typed key-value pairs (text, boolean,
// signed 64-bit integer) read at once from memory. Writes change the instance
// at once and are handed on for persisting; the provider that creates the
// instance (preferences_provider.h) writes them to disk in the background.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tavlo {

// A read found a value of another type under the key than the one asked for
// (for example text under a key read as an integer).
class PreferenceTypeError : public std::runtime_error {
  public:
    // Example: (u"undoLimit", "integer") -> what() is
    // "preference \"undoLimit\" does not hold an integer".
    PreferenceTypeError(QStringView key, const char* expectedType);
    const QString& key() const { return _key; }

  private:
    QString _key;
};

class PreferencesStore {
  public:
    // Called on every write with the key and the new value as JSON.
    using WriteSink = std::function<void(const QString& key, const QJsonValue& value)>;

    // A store holding `values` (the JSON object read from disk; keys the
    // program does not know may hold anything). Each write also goes to
    // `onWrite` when one is given; without it the store lives in memory only.
    // Example: PreferencesStore({{"undoLimit", 5}}).getInt(u"undoLimit") -> 5.
    explicit PreferencesStore(QJsonObject values = {}, WriteSink onWrite = {});
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Typed reads. std::nullopt when nothing is stored under the key; throws
    // PreferenceTypeError when the key holds another type (JSON null, a
    // fractional number, an array, an object count as other types). An
    // integer is a JSON number with an integral value within the signed
    // 64-bit range (2 and 2.0 alike).
    // Examples: {"a": "x"} getString(u"a") -> "x"; {} getBool(u"a") -> nullopt;
    // {"a": true} getInt(u"a") -> throws; {"a": 2.5} getInt(u"a") -> throws.
    std::optional<QString> getString(QStringView key) const;
    std::optional<bool> getBool(QStringView key) const;
    std::optional<std::int64_t> getInt(QStringView key) const;

    // Typed writes: the value replaces whatever the key held (of any type);
    // a read that follows returns it. Never fails; persisting happens later
    // and its outcome is not reported.
    // Example: setInt(u"undoLimit", 20) then getInt(u"undoLimit") -> 20.
    void setString(QStringView key, const QString& value);
    void setBool(QStringView key, bool value);
    void setInt(QStringView key, std::int64_t value);

    // Everything the store holds, known and unknown keys alike.
    const QJsonObject& values() const { return _values; }

  private:
    void set(QStringView key, const QJsonValue& value);

    QJsonObject _values;
    WriteSink _onWrite;
};

}  // namespace tavlo
