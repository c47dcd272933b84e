#include "settings/preferences_provider.h"

#include <QMetaObject>
#include <utility>

#include "settings/preferences_file.h"

namespace tavlo {
namespace {

// How long after a failed write the changes it kept are tried again.
constexpr int kRetryMs = 5000;

}  // namespace

PreferencesProvider::PreferencesProvider(QObject* parent) : QObject(parent) {
    _worker.setMaxThreadCount(1);
    _retry.setSingleShot(true);
    _retry.setInterval(kRetryMs);
    connect(&_retry, &QTimer::timeout, this,
            [this] { save([](PreferencesFile& file) { return file.saveKept(); }); });
}

PreferencesProvider::PreferencesProvider(const QString& directory, QObject* parent)
    : PreferencesProvider(parent) {
    _file = std::make_shared<PreferencesFile>(directory);
}

std::unique_ptr<PreferencesProvider> PreferencesProvider::makeUnusable(QObject* parent) {
    return std::unique_ptr<PreferencesProvider>(new PreferencesProvider(parent));
}

PreferencesProvider::~PreferencesProvider() {
    // The read posts its result to this object: it must be done before the
    // object goes (the posted event is then dropped with it).
    waitForPendingWrites();
    // The last chance for changes whose write failed: one more attempt.
    if (isUsable()) {
        _worker.start([file = _file] { file->saveKept(); });
        _worker.waitForDone();
    }
}

void PreferencesProvider::requestInstance(QObject* context, OnReady onReady, OnFailed onFailed) {
    Request request{context != nullptr ? context : this, std::move(onReady), std::move(onFailed)};
    if (!isUsable()) {
        refuse(request);
    } else if (_store) {
        answer(request);
    } else {
        _waiting.push_back(std::move(request));
        startLoad();
    }
}

void PreferencesProvider::prefetch() {
    if (isUsable() && !_store) startLoad();
}

void PreferencesProvider::waitForPendingWrites() {
    _worker.waitForDone();
}

void PreferencesProvider::startLoad() {
    if (_loading) return;
    _loading = true;
    const QString path = _file->path();
    _worker.start([this, path] {
        PreferencesFileContents contents = readPreferencesFile(path);
        QMetaObject::invokeMethod(
            this, [this, contents = std::move(contents)] { finishLoad(contents); },
            Qt::QueuedConnection);
    });
}

void PreferencesProvider::finishLoad(const PreferencesFileContents& contents) {
    _loading = false;
    std::vector<Request> waiting = std::exchange(_waiting, {});
    if (contents.status == PreferencesFileStatus::Unreadable) {
        for (const Request& request : waiting) refuse(request);
        return;
    }
    // Missing and damaged files give an empty instance: the defaults hold. A
    // damaged file stays where it is until the first write moves it aside.
    _store = std::make_unique<PreferencesStore>(
        contents.values,
        [this](const QString& key, const QJsonValue& value) { persist(key, value); });
    for (const Request& request : waiting) answer(request);
}

void PreferencesProvider::answer(const Request& request) {
    if (!request.context) return;  // gone while the file was being read
    QPointer<PreferencesProvider> self(this);
    QMetaObject::invokeMethod(
        request.context.data(),
        [self, onReady = request.onReady] {
            if (self && self->_store && onReady) onReady(*self->_store);
        },
        Qt::QueuedConnection);
}

void PreferencesProvider::refuse(const Request& request) {
    if (!request.context || !request.onFailed) return;
    QMetaObject::invokeMethod(request.context.data(), request.onFailed, Qt::QueuedConnection);
}

void PreferencesProvider::persist(const QString& key, const QJsonValue& value) {
    // Queued behind earlier writes on the one worker thread: the file sees
    // the changes in the order they were made.
    save([key, value](PreferencesFile& file) { return file.write(key, value); });
}

void PreferencesProvider::save(std::function<bool(PreferencesFile&)> attempt) {
    // A failed attempt leaves its changes with the file writer, which saves
    // them with the next write; the timer saves them if no write comes.
    _worker.start([this, file = _file, attempt = std::move(attempt)] {
        if (attempt(*file)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!_retry.isActive()) _retry.start();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tavlo
