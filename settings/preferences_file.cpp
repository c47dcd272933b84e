#include "settings/preferences_file.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavlo {
namespace {

// How long a write waits for another program's lock, and after how long a
// lock that is still there counts as left behind by a hung program. A lock of
// a program that is no longer running is broken at once.
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// A lock file that names no owner was left by a program that died between
// creating it and writing its owner into it, which a running program does at
// once; older than this it is removed. A waiting write looks again this often.
constexpr int kOwnerlessLockMs = 1000;
constexpr int kLockPollMs = 50;

// How many ".damaged" names are tried before giving up (and not writing).
constexpr int kMaxDamagedCopies = 1000;

QString damagedName(const QString& path, int number) {
    const QString name = path + QStringLiteral(".damaged");
    return number == 0 ? name : name + u'.' + QString::number(number);
}

// Removes the lock file of `lock` when it names no owner and is older than
// kOwnerlessLockMs; one program at a time decides, under a second lock.
void removeOwnerlessLock(QLockFile& lock, const QString& lockPath) {
    const auto ownerless = [&] {
        qint64 pid = 0;
        QString host, app;
        const QFileInfo info(lockPath);
        return info.exists() && !lock.getLockInfo(&pid, &host, &app) &&
               info.lastModified().msecsTo(QDateTime::currentDateTime()) > kOwnerlessLockMs;
    };
    if (!ownerless()) return;
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    removal.setStaleLockTime(kOwnerlessLockMs);
    if (removal.tryLock(0) && ownerless()) lock.removeStaleLockFile();
}

// Removes the helper locks that QLockFile takes while it breaks a stale lock
// ("<lock>.rmlock", "<lock>.rmlock.rmlock") when one was left empty by a
// program that died right after creating it: empty and older than
// kOwnerlessLockMs, it can only have been abandoned (a running program names
// itself in its lock file at once), and QLockFile would wait for its stale
// time before breaking it.
void removeAbandonedHelperLocks(const QString& lockPath) {
    QString helper = lockPath;
    for (int depth = 0; depth < 3; ++depth) {
        helper += QStringLiteral(".rmlock");
        const QFileInfo info(helper);
        if (info.exists() && info.size() == 0 &&
            info.lastModified().msecsTo(QDateTime::currentDateTime()) > kOwnerlessLockMs) {
            QFile::remove(helper);
        }
    }
}

// Takes `lock` within kLockWaitMs. Locks of programs no longer running are
// broken by QLockFile itself, ownerless ones here.
bool takeLock(QLockFile& lock, const QString& lockPath) {
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!lock.tryLock(kLockPollMs)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        removeAbandonedHelperLocks(lockPath);
        removeOwnerlessLock(lock, lockPath);
    }
    return true;
}

// `object` with each key as it reads back once written: without the U+FEFF
// characters that begin it. Qt's parser treats such a key two ways. Written
// plainly, it lists the key without its first U+FEFF yet holds it apart, so
// inserting "undoLimit" into {"\uFEFFundoLimit": 1} adds a second key, both
// are written as "undoLimit" and the next read takes the old value. Written
// with an escape ("\ufeffundoLimit"), the U+FEFF stays and is written plainly,
// to be dropped by the next read. Either way a change of the setting would be
// lost at the next start. Where two keys become one, the first listed is
// kept.
// Example: {"\uFEFFundoLimit": 1} -> {"undoLimit": 1}.
QJsonObject withKeysAsRead(const QJsonObject& object) {
    QJsonObject rebuilt;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        qsizetype start = 0;
        while (start < key.size() && key[start] == QChar(0xFEFF)) ++start;
        const QString asRead = key.mid(start);
        if (!rebuilt.contains(asRead)) rebuilt.insert(asRead, it.value());
    }
    return rebuilt;
}

}  // namespace

PreferencesFileContents readPreferencesFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {PreferencesFileStatus::Missing, {}};
    if (!info.isFile()) return {PreferencesFileStatus::Unreadable, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {PreferencesFileStatus::Unreadable, {}};
    // Checking the size first spares a buffer of the whole limit on every read.
    if (file.size() > kMaxPreferencesFileSize) return {PreferencesFileStatus::Damaged, {}};
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), kMaxPreferencesFileSize) + 1);
    if (file.error() != QFileDevice::NoError) return {PreferencesFileStatus::Unreadable, {}};
    if (bytes.size() > kMaxPreferencesFileSize) return {PreferencesFileStatus::Damaged, {}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {PreferencesFileStatus::Damaged, {}};
    }
    return {PreferencesFileStatus::Loaded, withKeysAsRead(document.object())};
}

PreferencesFile::PreferencesFile(const QString& directory)
    : _directory(directory),
      _path(QDir(directory).filePath(QString::fromLatin1(kPreferencesFileName))) {}

bool PreferencesFile::write(const QString& key, const QJsonValue& value) {
    _unsaved.insert(key, value);
    return saveKept();
}

bool PreferencesFile::saveKept() {
    if (_unsaved.isEmpty()) return true;
    if (!saveUnsaved()) return false;
    _unsaved = QJsonObject();
    return true;
}

bool PreferencesFile::saveUnsaved() {
    if (!QDir().mkpath(_directory)) return false;
    const QString lockPath = _path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    if (!takeLock(lock, lockPath)) return false;

    // Another window may have written since this program read the file:
    // start from what is on disk now and change only this program's keys.
    PreferencesFileContents current = readPreferencesFile(_path);
    if (current.status == PreferencesFileStatus::Unreadable) return false;
    if (current.status == PreferencesFileStatus::Damaged && !keepDamagedAside()) return false;
    for (auto it = _unsaved.constBegin(); it != _unsaved.constEnd(); ++it) {
        current.values.insert(it.key(), it.value());
    }
    return replaceFile(current.values);
}

bool PreferencesFile::keepDamagedAside() const {
    for (int number = 0; number < kMaxDamagedCopies; ++number) {
        const QString target = damagedName(_path, number);
        if (QFileInfo::exists(target)) continue;
        return QFile::rename(_path, target);  // never replaces an existing file
    }
    return false;
}

bool PreferencesFile::replaceFile(const QJsonObject& values) const {
    QSaveFile file(_path);  // a temporary file in the same folder, renamed on commit
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Indented);
    // A full disk shows in one of two places. More than the device's 16 KiB
    // buffer goes to the disk at once, and a write cut short returns what it
    // wrote with no error set. Less is only buffered until the flush, and
    // commit() renames the file into place even when the flush in its close
    // fails (seen with Qt 6.4): a file cut short would replace the user's.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
#endif
    return file.commit();
}

}  // namespace tavlo
