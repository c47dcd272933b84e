// Helpers for the settings tests: driving the event loop until an answer
// arrives, obtaining a store instance, and reading and writing real files.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

#include "settings/preferences_provider.h"
#include "settings/preferences_store.h"

namespace tavlo::testing {

// Runs the event loop until done() holds. A generous limit stops a test that
// would otherwise hang; it is a guard, not a timing check. Returns done().
bool runUntil(const std::function<bool()>& done);

// Lets the event loop handle everything that is already queued (and what
// that posts in turn) for a few rounds.
void drainEvents();

// Requests the instance and waits for the answer: the store, or nullptr
// when the request failed.
PreferencesStore* obtainStore(PreferencesProvider& provider);

// Writes `bytes` to `path` (creating folders), replacing any file there.
void writeBytes(const QString& path, const QByteArray& bytes);

// The bytes of the file at `path`; empty when there is none.
QByteArray readBytes(const QString& path);

// The JSON object in the file at `path`; fails the test when the file is not
// one.
QJsonObject readObject(const QString& path);

}  // namespace tavlo::testing
