// A writer of the preferences file that is killed while it writes, for the
// tests of killed writers. It saves the integer VALUE under the keys
// k0 .. k<COUNT-1> through PreferencesFile, one save per key, then prints
// "saved in N us" (the time the saves took) and exits 0; 4 when a save
// failed, 1 on wrong usage. With a point to die at it SIGKILLs itself there,
// leaving the folder as a crash or a power cut at that moment would.
//
// Usage: tavlo_prefs_dying_writer FOLDER VALUE COUNT [--die-at POINT:N | --die-after-us US]
//   --die-at POINT:N  dies where save N (from 1) first reaches POINT:
//       lock        having created the lock file, before writing its owner
//                   into it
//       write       before the first byte of a write into a file of FOLDER
//                   (the lock file aside)
//       half-write  after the first half of the bytes of such a write
//       sync        on fsync or fdatasync of such a file: written, not yet renamed
//       rename      just before a file is renamed to FOLDER/preferences.json
//   --die-after-us US  dies US microseconds after the first save starts.
//
// The points are found without any help from the program's code: this
// executable defines write, fsync, fdatasync and the rename functions itself,
// so that its own calls and Qt's reach these definitions first; each passes
// the call on to the C library's.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "settings/preferences_file.h"

namespace {

enum class Point { None, Lock, Write, HalfWrite, Sync, Rename };

struct DeathPlan {
    Point point = Point::None;
    int save = 0;               // the save that dies, from 1
    std::string folder;         // canonical, with a trailing '/'
    std::string finalPath;      // folder + "preferences.json"
    std::atomic<int> saving{0};  // the save under way, from 1
};

DeathPlan plan;

[[noreturn]] void die() {
    ::kill(::getpid(), SIGKILL);
    for (;;) ::pause();
}

// True when `point` is the planned one and the planned save is under way
// (the first time it comes is the last: the process dies there).
bool dueAt(Point point) {
    return plan.point == point && plan.saving.load() == plan.save;
}

std::string pathOfFd(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// A file of the preferences folder other than the lock files (an unnamed
// temporary file shows as "FOLDER/#123 (deleted)").
bool isPreferencesData(int fd) {
    if (plan.point == Point::None) return false;
    const std::string path = pathOfFd(fd);
    return path.starts_with(plan.folder) && path.find(".lock") == std::string::npos;
}

bool isLockFile(int fd) {
    return plan.point == Point::Lock && pathOfFd(fd) == plan.finalPath + ".lock";
}

std::string resolved(int dirFd, const char* path) {
    if (path[0] == '/' || dirFd == AT_FDCWD) return path;
    return pathOfFd(dirFd) + "/" + path;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool parseArguments(const QStringList& args) {
    if (args.size() == 4) return true;
    if (args.size() != 6) return false;
    if (args[4] == QStringLiteral("--die-after-us")) return args[5].toLongLong() >= 0;
    if (args[4] != QStringLiteral("--die-at")) return false;
    const QStringList parts = args[5].split(u':');
    if (parts.size() != 2) return false;
    static const std::pair<const char*, Point> kPoints[] = {
        {"lock", Point::Lock},   {"write", Point::Write}, {"half-write", Point::HalfWrite},
        {"sync", Point::Sync},   {"rename", Point::Rename}};
    for (const auto& [name, point] : kPoints) {
        if (parts[0] == QLatin1String(name)) plan.point = point;
    }
    plan.save = parts[1].toInt();
    return plan.point != Point::None && plan.save > 0;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (size > 0 && isLockFile(fd) && dueAt(Point::Lock)) die();
    if (size > 0 && isPreferencesData(fd)) {
        if (dueAt(Point::Write)) die();
        if (size > 1 && dueAt(Point::HalfWrite)) {
            (void)real(fd, data, size / 2);
            die();
        }
    }
    return real(fd, data, size);
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    if (isPreferencesData(fd) && dueAt(Point::Sync)) die();
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (isPreferencesData(fd) && dueAt(Point::Sync)) die();
    return real(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (resolved(AT_FDCWD, to) == plan.finalPath && dueAt(Point::Rename)) die();
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    if (resolved(toDir, to) == plan.finalPath && dueAt(Point::Rename)) die();
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned int flags) noexcept {
    static const auto real =
        next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (resolved(toDir, to) == plan.finalPath && dueAt(Point::Rename)) die();
    return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (!parseArguments(args)) return 1;
    const QString folder = args[1];
    const int value = args[2].toInt();
    const int count = args[3].toInt();
    if (!QDir().mkpath(folder)) return 1;
    const QString canonical = QFileInfo(folder).canonicalFilePath() + u'/';
    plan.folder = canonical.toStdString();
    plan.finalPath = (canonical + QLatin1String(tavlo::kPreferencesFileName)).toStdString();

    tavlo::PreferencesFile file(folder);
    const auto start = std::chrono::steady_clock::now();
    if (args.size() == 6 && args[4] == QStringLiteral("--die-after-us")) {
        const std::chrono::microseconds delay(args[5].toLongLong());
        std::thread([delay] {
            std::this_thread::sleep_for(delay);
            die();
        }).detach();
    }
    for (int i = 0; i < count; ++i) {
        plan.saving.store(i + 1);
        if (!file.write(QStringLiteral("k%1").arg(i), value)) return 4;
    }
    plan.saving.store(0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::printf("saved in %lld us\n", static_cast<long long>(took.count()));
    return 0;
}
