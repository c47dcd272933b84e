/*
 * Keeps the preferences in a JSON object in memory and hands each change on through a callback.
 * Reads look the key up and check the type of what they find before converting it. The typed
 * writers all end in one private step that updates the object first and then calls the callback.
 */
#include "settings/preferences_store.h"

#include <QCborValue>
#include <string>
#include <utility>

namespace tavlo {
namespace {

std::string typeErrorMessage(QStringView key, const char* expectedType) {
    return "preference \"" + key.toString().toStdString() + "\" does not hold " + expectedType;
}

}  // namespace

// The base class needs its text before `_key` exists, so a free function builds it. `_key` is an
// own copy, since the exception may outlive the viewed characters.
PreferenceTypeError::PreferenceTypeError(QStringView key, const char* expectedType)
    : std::runtime_error(typeErrorMessage(key, expectedType)), _key(key.toString()) {}

PreferencesStore::PreferencesStore(QJsonObject values, WriteSink onWrite)
    : _values(std::move(values)), _onWrite(std::move(onWrite)) {}

std::optional<QString> PreferencesStore::getString(QStringView key) const {
    const QJsonValue value = _values.value(key);
    // Undefined means the key is absent. A stored JSON null is not undefined, so it goes on to the
    // type check and throws.
    if (value.isUndefined()) return std::nullopt;
    if (!value.isString()) throw PreferenceTypeError(key, "a text");
    return value.toString();
}

std::optional<bool> PreferencesStore::getBool(QStringView key) const {
    const QJsonValue value = _values.value(key);
    if (value.isUndefined()) return std::nullopt;
    if (!value.isBool()) throw PreferenceTypeError(key, "a boolean");
    return value.toBool();
}

std::optional<std::int64_t> PreferencesStore::getInt(QStringView key) const {
    const QJsonValue value = _values.value(key);
    if (value.isUndefined()) return std::nullopt;
    // QJsonValue keeps integers apart from doubles internally but reports both
    // as Double; the CBOR view tells them apart without going through double.
    const QCborValue number = QCborValue::fromJsonValue(value);
    // Without this check toInteger() would quietly return its default 0 for a text or a fraction.
    if (!number.isInteger()) throw PreferenceTypeError(key, "an integer");
    return number.toInteger();
}

void PreferencesStore::setString(QStringView key, const QString& value) {
    set(key, QJsonValue(value));
}

void PreferencesStore::setBool(QStringView key, bool value) {
    set(key, QJsonValue(value));
}

void PreferencesStore::setInt(QStringView key, std::int64_t value) {
    set(key, QJsonValue(static_cast<qint64>(value)));
}

void PreferencesStore::set(QStringView key, const QJsonValue& value) {
    _values.insert(key, value);
    if (_onWrite) _onWrite(key.toString(), value);
}

}  // namespace tavlo
