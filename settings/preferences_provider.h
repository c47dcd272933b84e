// The preferences store as a platform facility: hands out the one
// PreferencesStore instance of the program asynchronously and writes every
// change to the preferences file in the background.
//
// Created once at start (see plugins.h) and passed to whoever needs it; it
// lives on the user-interface thread, which must run a Qt event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "settings/preferences_store.h"

namespace tavlo {

class PreferencesFile;
struct PreferencesFileContents;

class PreferencesProvider : public QObject {
    Q_OBJECT

  public:
    using OnReady = std::function<void(PreferencesStore&)>;
    using OnFailed = std::function<void()>;

    // A provider keeping its file "preferences.json" in `directory` (the
    // application-data folder; created on the first write if missing).
    // Nothing is read until the first request or prefetch().
    explicit PreferencesProvider(const QString& directory, QObject* parent = nullptr);

    // A provider that has no folder (its registration failed): every request
    // fails, nothing is read or written.
    static std::unique_ptr<PreferencesProvider> makeUnusable(QObject* parent = nullptr);

    // Waits for the background work still queued (see waitForPendingWrites),
    // then tries once more to save changes whose write failed (waiting for
    // the file's lock at most as long as a write does).
    ~PreferencesProvider() override;

    // Asks for the store instance. Never answers inside this call: onReady
    // runs later as an event on the thread of `context` (nullptr: this
    // provider), and not at all if `context` is destroyed before then. The
    // first request reads the file in the background; every later one gets
    // the same instance. When the instance cannot be had (the file exists
    // but cannot be read, or the provider is unusable) onFailed runs instead,
    // if given, and the failure is not remembered: the next request reads
    // again. A missing, damaged or too large file gives an empty instance.
    // Example: requestInstance(screen, [](PreferencesStore& s) { ... }) returns
    // at once; the lambda runs on a later turn of the event loop.
    void requestInstance(QObject* context, OnReady onReady, OnFailed onFailed = {});

    // Starts reading the file now (if not read or being read already), so
    // that the first request is answered sooner. Answers nobody.
    void prefetch();

    // Blocks until the background read and all writes made so far have
    // finished (successfully or not). For tests and for quitting; the program
    // otherwise never waits for its writes. A change whose write failed is
    // saved by the next write, or by a retry a few seconds later, or at the
    // latest when the provider is destroyed.
    void waitForPendingWrites();

    // False for a provider made by makeUnusable().
    bool isUsable() const { return _file != nullptr; }

  private:
    explicit PreferencesProvider(QObject* parent);

    struct Request {
        QPointer<QObject> context;
        OnReady onReady;
        OnFailed onFailed;
    };

    void startLoad();
    void finishLoad(const PreferencesFileContents& contents);
    void answer(const Request& request);
    void refuse(const Request& request);
    void persist(const QString& key, const QJsonValue& value);
    void save(std::function<bool(PreferencesFile&)> attempt);

    std::shared_ptr<PreferencesFile> _file;  // used only on the worker; null: unusable
    std::unique_ptr<PreferencesStore> _store;
    bool _loading = false;
    std::vector<Request> _waiting;  // requests made while the file is being read
    QThreadPool _worker;            // one thread: the read, then the writes in order
    QTimer _retry;                  // saves what a failed write kept, a while later
};

}  // namespace tavlo
