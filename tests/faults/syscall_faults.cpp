#include "syscall_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

namespace tavlo::faults {
namespace {

// A fault as armed: its path resolved, and what it has let through.
struct ArmedFault {
    Fault fault;
    long long written = 0;  // Write: bytes let through so far
};

// What is armed. `armed` is read first by every call, without the lock, so
// that an unarmed process pays one atomic load per call.
struct Armed {
    std::atomic<bool> armed{false};
    std::mutex lock;  // guards `faults`
    std::vector<ArmedFault> faults;
};

Armed& state() {
    static Armed armed;
    return armed;
}

// The file an open descriptor refers to, as the kernel names it ("" when it
// cannot say). A file that has no name yet reads "FOLDER/#123 (deleted)".
// Example: an fd of /tmp/d/a -> "/tmp/d/a".
std::string pathOfFd(int fd) {
    char buffer[PATH_MAX];
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// `path` with the folder that holds it resolved (links followed, absolute);
// the last name stays as given, since the file need not exist.
// Example: "/tmp/link/a" with /tmp/link -> /tmp/d gives "/tmp/d/a".
std::string canonical(int dirFd, const char* path) {
    std::string full = path;
    if (full.empty()) return full;
    if (full[0] != '/') {
        if (dirFd != AT_FDCWD) {
            full = pathOfFd(dirFd) + '/' + full;
        } else {
            char cwd[PATH_MAX];
            if (::getcwd(cwd, sizeof cwd) != nullptr) full = std::string(cwd) + '/' + full;
        }
    }
    const std::size_t slash = full.rfind('/');
    const std::string folder = slash == 0 ? "/" : full.substr(0, slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return full;
    std::string out = resolved;
    if (out.back() != '/') out += '/';
    return out + full.substr(slash + 1);
}

std::string canonicalFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    return ::realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : folder;
}

// A file directly inside `folder` other than a lock file (see Call::Write).
bool isDataFileIn(int fd, const std::string& folder) {
    const std::string path = pathOfFd(fd);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || path.compare(0, slash, folder) != 0) return false;
    return path.find(".lock", slash) == std::string::npos;
}

// The first armed fault of `call` that `matches`, with the lock held; null
// when none is armed or matches.
template <typename Matches>
ArmedFault* armedFault(Call call, const Matches& matches) {
    Armed& s = state();
    for (ArmedFault& armed : s.faults) {
        if (armed.fault.call == call && matches(armed.fault)) return &armed;
    }
    return nullptr;
}

// The errno an open of `path` with `flags` fails with, or 0.
int failureForOpen(int dirFd, const char* path, int flags) {
    Armed& s = state();
    if (!s.armed.load(std::memory_order_acquire)) return 0;
    const std::lock_guard<std::mutex> guard(s.lock);
    const std::string target = canonical(dirFd, path);
    const ArmedFault* armed = armedFault(Call::Open, [&](const Fault& f) {
        return target == f.path && (flags & f.openFlags) == f.openFlags;
    });
    return armed != nullptr ? armed->fault.error : 0;
}

// The errno a call putting a file at `path` fails with, or 0.
int failureForRename(int dirFd, const char* path) {
    Armed& s = state();
    if (!s.armed.load(std::memory_order_acquire)) return 0;
    const std::lock_guard<std::mutex> guard(s.lock);
    const std::string target = canonical(dirFd, path);
    const ArmedFault* armed =
        armedFault(Call::Rename, [&](const Fault& f) { return target == f.path; });
    return armed != nullptr ? armed->fault.error : 0;
}

// The errno fsync or fdatasync of `fd` fails with, or 0.
int failureForSync(int fd) {
    Armed& s = state();
    if (!s.armed.load(std::memory_order_acquire)) return 0;
    const std::lock_guard<std::mutex> guard(s.lock);
    const ArmedFault* armed =
        armedFault(Call::Sync, [&](const Fault& f) { return isDataFileIn(fd, f.path); });
    return armed != nullptr ? armed->fault.error : 0;
}

// How much of a write of `size` bytes to `fd` may go through (all of it when
// no Write fault matches); sets `error` to the fault's errno when it may not
// go through whole.
std::size_t allowedWrite(int fd, std::size_t size, int& error) {
    Armed& s = state();
    error = 0;
    if (!s.armed.load(std::memory_order_acquire)) return size;
    const std::lock_guard<std::mutex> guard(s.lock);
    ArmedFault* armed =
        armedFault(Call::Write, [&](const Fault& f) { return isDataFileIn(fd, f.path); });
    if (armed == nullptr) return size;
    const long long left = std::max(0LL, armed->fault.bytesBefore - armed->written);
    if (static_cast<unsigned long long>(left) >= size) {
        armed->written += static_cast<long long>(size);
        return size;
    }
    error = armed->fault.error;
    armed->written += left;
    return static_cast<std::size_t>(left);
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int fail(int error) {
    errno = error;
    return -1;
}

// Whether open's flags create a file, and so come with a mode argument.
bool needsMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// An open of `path` (relative to `dirFd`) with `flags`: the armed failure
// for it, or the C library's openat. Example: a write-only open of the
// preferences file while EACCES is armed for it -> -1, errno EACCES.
int openThrough(int dirFd, const char* path, int flags, mode_t mode) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    if (const int error = failureForOpen(dirFd, path, flags)) return fail(error);
    return real(dirFd, path, flags, mode);
}

}  // namespace

void arm(const std::vector<Fault>& faults) {
    Armed& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    s.faults.clear();
    for (Fault fault : faults) {
        const bool namesFolder = fault.call == Call::Write || fault.call == Call::Sync;
        fault.path =
            namesFolder ? canonicalFolder(fault.path) : canonical(AT_FDCWD, fault.path.c_str());
        s.faults.push_back({fault});
    }
    s.armed.store(!s.faults.empty(), std::memory_order_release);
}

void disarm() {
    Armed& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    s.armed.store(false, std::memory_order_release);
    s.faults.clear();
}

}  // namespace tavlo::faults

using tavlo::faults::Call;
using tavlo::faults::fail;
using tavlo::faults::failureForOpen;
using tavlo::faults::failureForRename;
using tavlo::faults::needsMode;
using tavlo::faults::openThrough;
using tavlo::faults::next;

// The definitions that stand before the C library's. Their declarations in
// the C library's headers fix their exception specifications.
extern "C" {

// The four opens read their mode argument only when the flags create a file
// (open's rule) and all go through one: the C library's openat, which open,
// open64 and openat64 are on a 64-bit system.
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = needsMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openThrough(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = needsMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openThrough(AT_FDCWD, path, flags, mode);
}

int openat(int dirFd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = needsMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openThrough(dirFd, path, flags, mode);
}

int openat64(int dirFd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = needsMode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openThrough(dirFd, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    int error = 0;
    const size_t allowed = tavlo::faults::allowedWrite(fd, size, error);
    if (allowed == 0 && size > 0) return fail(error);
    return real(fd, data, allowed);
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    if (const int error = tavlo::faults::failureForSync(fd)) return fail(error);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (const int error = tavlo::faults::failureForSync(fd)) return fail(error);
    return real(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (const int error = failureForRename(AT_FDCWD, to)) return fail(error);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    if (const int error = failureForRename(toDir, to)) return fail(error);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned int flags) noexcept {
    static const auto real =
        next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (const int error = failureForRename(toDir, to)) return fail(error);
    return real(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (const int error = failureForRename(toDir, to)) return fail(error);
    return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
