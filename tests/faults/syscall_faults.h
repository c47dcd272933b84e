// File system calls of this process made to fail on purpose, for tests of
// what a program does when the disk fails it: a file it cannot read, a full
// disk, a disk that loses what fsync should have kept, a replacement that
// cannot be renamed into place.
//
// The library defines open, write, fsync, rename and their relatives itself.
// A test executable linked with it (listed before the C library, as any
// library the link names is) reaches these definitions before the C library's,
// from its own code and from Qt's; under AddressSanitizer, whose runtime comes
// first and has a write of its own, that write passes the call on to this
// one. Each definition passes the call on to the next one (the C library's)
// unless the armed fault matches it. The same file preloaded with LD_PRELOAD
// works alike in a program built without AddressSanitizer (with it, the
// sanitizer's runtime must be preloaded first).
//
// Deterministic: a fault matches by path, never by chance or by time.
#pragma once

#include <string>
#include <vector>

namespace tavlo::faults {

// The calls a fault makes fail, and what its path names.
enum class Call {
    // open, open64, openat, openat64 of the file `path` (with any flags
    // unless `openFlags` names some): as a file this user may not read
    // (EACCES) or a failing disk (EIO); on a folder with O_TMPFILE and
    // EOPNOTSUPP, as a file system without unnamed temporary files.
    Open,
    // write into a file directly inside the folder `path`, lock files (a name
    // holding ".lock") aside: the first `bytesBefore` bytes in all go through,
    // the write that crosses that count writes only its share (a short
    // write), every later one fails: as a full disk (ENOSPC).
    Write,
    // fsync and fdatasync of such a file: as a disk that could not keep the
    // bytes (EIO), or that ran out of room only then (ENOSPC under delayed
    // allocation).
    Sync,
    // rename, renameat, renameat2 and linkat with the file `path` as the
    // target: every way of putting another file in its place.
    Rename,
};

struct Fault {
    Call call = Call::Open;
    std::string path;           // a file (Open, Rename) or a folder (Write, Sync)
    int error = 0;              // the errno the failing call sets
    long long bytesBefore = 0;  // Write only: bytes written before the disk is full
    int openFlags = 0;          // Open only: the flags an open must include to fail
                                // (O_TMPFILE: only unnamed temporary files there)
};

// Makes the calls each of `faults` names fail, in every thread of this
// process, until disarm() or the next arm(); where two match a call, the
// first listed decides. Symbolic links in a path (or in the folder holding
// the file) are followed at once.
// Example: arm({{Call::Sync, "/tmp/d", EIO}}); fsync(an fd of "/tmp/d/a")
// -> -1 with errno EIO; fsync(an fd of "/tmp/e/a") -> passed on.
void arm(const std::vector<Fault>& faults);

// Lets every call through again.
// Example: arm({{Call::Open, p, EIO}}); disarm(); open(p) -> opens.
void disarm();

// Arms faults for its lifetime.
// Example: { ScopedFaults f({{Call::Open, path, EACCES}}); ... } -> open of
// `path` fails inside the braces only.
class ScopedFaults {
  public:
    explicit ScopedFaults(const std::vector<Fault>& faults) { arm(faults); }
    ~ScopedFaults() { disarm(); }
    ScopedFaults(const ScopedFaults&) = delete;
    ScopedFaults& operator=(const ScopedFaults&) = delete;
};

}  // namespace tavlo::faults
