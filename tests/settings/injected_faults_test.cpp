// The injected faults of tests/faults reach the calls that Qt and the
// preferences writer make, in this executable as built (under
// AddressSanitizer, whose own write stands in front): each fault fails what
// it names while it is armed, and only that, and lets it through once
// disarmed. Were the faults never reached, these fail, and so would every
// test of the writer's fault paths (write_faults_test.cpp).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "syscall_faults.h"
#include "test_support.h"

namespace tavlo {
namespace {

using faults::Call;
using faults::ScopedFaults;
using testing::readBytes;
using testing::writeBytes;

class InjectedFaults : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(_tmp.isValid()); }
    QString path(const char* name) const { return _tmp.filePath(QString::fromLatin1(name)); }
    QTemporaryDir _tmp;
};

TEST_F(InjectedFaults, OpenFailsForTheNamedFileOnly) {
    writeBytes(path("named"), "named");
    writeBytes(path("other"), "other");
    {
        const ScopedFaults fault({{Call::Open, path("named").toStdString(), EACCES}});
        QFile named(path("named"));
        EXPECT_FALSE(named.open(QIODevice::ReadOnly));
        EXPECT_THAT(named.errorString().toStdString(), ::testing::HasSubstr(std::strerror(EACCES)));
        EXPECT_EQ(readBytes(path("other")), "other");
    }
    EXPECT_EQ(readBytes(path("named")), "named");
}

// Only opens with the flags named fail: refused unnamed temporary files make
// QSaveFile write a named one beside its target, as on a file system without
// them, while the folder itself still opens.
TEST_F(InjectedFaults, OpenFailsOnlyWithTheFlagsNamed) {
    const ScopedFaults fault({{Call::Open, _tmp.path().toStdString(), EOPNOTSUPP, 0, O_TMPFILE}});
    QSaveFile file(path("target"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList during = QDir(_tmp.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(during.size(), 1);
    EXPECT_TRUE(during[0].startsWith(QStringLiteral("target."))) << during[0].toStdString();
    EXPECT_EQ(file.write("saved"), 5);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(QDir(_tmp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("target")});
    EXPECT_EQ(readBytes(path("target")), "saved");
}

// A full disk: the write that crosses the room left is short, the next one
// fails; lock files and files of other folders are written whole.
TEST_F(InjectedFaults, WritesIntoTheFolderStopWhereTheDiskIsFull) {
    writeBytes(path("sub/elsewhere"), "");
    QFile data(path("data"));
    QFile lock(path("data.lock"));
    QFile elsewhere(path("sub/elsewhere"));
    for (QFile* file : {&data, &lock, &elsewhere}) {
        ASSERT_TRUE(file->open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    }
    {
        const ScopedFaults fault({{Call::Write, _tmp.path().toStdString(), ENOSPC, 10}});
        EXPECT_EQ(data.write(QByteArray(100, 'x')), 10);
        EXPECT_EQ(data.write("y"), -1);
        EXPECT_EQ(lock.write(QByteArray(100, 'x')), 100);
        EXPECT_EQ(elsewhere.write(QByteArray(100, 'x')), 100);
    }
    EXPECT_EQ(data.write("z"), 1);
    for (QFile* file : {&data, &lock, &elsewhere}) file->close();
    EXPECT_EQ(readBytes(path("data")), QByteArray(10, 'x') + 'z');
    EXPECT_EQ(QFileInfo(path("sub/elsewhere")).size(), 100);
}

TEST_F(InjectedFaults, FsyncAndFdatasyncFailForFilesOfTheFolder) {
    writeBytes(path("sub/elsewhere"), "");
    QFile data(path("data"));
    QFile elsewhere(path("sub/elsewhere"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    {
        const ScopedFaults fault({{Call::Sync, _tmp.path().toStdString(), EIO}});
        errno = 0;
        EXPECT_EQ(::fsync(data.handle()), -1);
        EXPECT_EQ(errno, EIO);
        errno = 0;
        EXPECT_EQ(::fdatasync(data.handle()), -1);
        EXPECT_EQ(errno, EIO);
        EXPECT_EQ(::fsync(elsewhere.handle()), 0);
    }
    EXPECT_EQ(::fsync(data.handle()), 0);
}

// QSaveFile puts its file in place by linkat when the target is new and by
// rename over an existing one; both fail, and the target is as it was.
TEST_F(InjectedFaults, NoFileCanBePutInPlaceOfTheNamedOne) {
    struct Target {
        const char* name;
        bool exists;
    };
    for (const Target& target : {Target{"existing", true}, Target{"new", false}}) {
        SCOPED_TRACE(target.name);
        if (target.exists) writeBytes(path(target.name), "before");
        const auto save = [&] {
            QSaveFile file(path(target.name));
            return file.open(QIODevice::WriteOnly) && file.write("after") == 5 && file.commit();
        };
        {
            const ScopedFaults fault({{Call::Rename, path(target.name).toStdString(), EIO}});
            EXPECT_FALSE(save());
            EXPECT_EQ(QFileInfo::exists(path(target.name)), target.exists);
            if (target.exists) {
                EXPECT_EQ(readBytes(path(target.name)), "before");
            }
        }
        EXPECT_TRUE(save());
        EXPECT_EQ(readBytes(path(target.name)), "after");
    }
}

}  // namespace
}  // namespace tavlo
