// The preferences file when the disk fails its writer, with the system calls
// really failing (tests/faults): fsync failing, the file unreadable, the
// rename that puts the new file in place failing, a write cut short by a full
// disk. In each, the file a user had stays byte for byte and nothing is left
// beside it; the change stays in force for the running program, nothing is
// written while the fault lasts, and once it is gone the change is saved,
// merged into what the file holds, as after any failed write. Each fault
// comes with the unnamed temporary file the writer's QSaveFile makes where
// the file system has them, and with the named one it makes elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "settings/preferences_file.h"
#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "syscall_faults.h"
#include "test_support.h"

namespace tavlo {
namespace {

using faults::Call;
using faults::ScopedFaults;
using testing::obtainStore;
using testing::readBytes;
using testing::readObject;
using testing::runUntil;
using testing::writeBytes;

// Larger than the buffer Qt writes small files through (16 KiB): such a file
// goes to the disk in one write of its own.
constexpr int kLargeFileBytes = 20000;

// What the folder holds before the write that fails.
enum class Before {
    File,       // another program's key beside decimalPlaces 4, written by hand
    LargeFile,  // the same with a long text under another key
    NoFile,     // nothing yet (the first save)
};

struct WriteFaultCase {
    const char* name;
    Call call;
    int error;
    long long bytesBefore;  // Write: what still fits on the disk
    Before before;
};

// The temporary file the new contents are written to before they take the
// file's place.
enum class Temporary {
    Unnamed,  // O_TMPFILE, given a name only to take the file's place
    Named,    // "preferences.json.XXXXXX", where the file system has no unnamed ones
};

using WriteFaultParam = std::tuple<WriteFaultCase, Temporary>;

class WriteFaultTest : public ::testing::TestWithParam<WriteFaultParam> {
  protected:
    const WriteFaultCase& row() const { return std::get<0>(GetParam()); }

    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        if (row().before != Before::NoFile) {
            // Compact, unlike what the writer writes: a rewrite would show.
            writeBytes(file(), QJsonDocument(startObject()).toJson(QJsonDocument::Compact));
        }
        _bytesBefore = readBytes(file());
        _entriesBefore = entries();
    }

    QString folder() const { return _tmp.filePath(QStringLiteral("Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }

    // The row's fault, on the file or on its folder as its call names,
    // after the refusal of unnamed temporary files where they are not had.
    std::vector<faults::Fault> faults() const {
        const WriteFaultCase& c = row();
        const bool onFolder = c.call == Call::Write || c.call == Call::Sync;
        std::vector<faults::Fault> list;
        if (std::get<1>(GetParam()) == Temporary::Named) {
            list.push_back({Call::Open, folder().toStdString(), EOPNOTSUPP, 0, O_TMPFILE});
        }
        list.push_back(
            {c.call, (onFolder ? folder() : file()).toStdString(), c.error, c.bytesBefore});
        return list;
    }

    QJsonObject startObject() const {
        switch (row().before) {
            case Before::File:
                return {{"decimalPlaces", 4}, {"futureText", "kept"}};
            case Before::LargeFile:
                return {{"decimalPlaces", 4},
                        {"futureText", "kept"},
                        {"futureLong", QString(kLargeFileBytes, u'x')}};
            case Before::NoFile:
                break;
        }
        return {};
    }

    // The starting object with `changes` set.
    QJsonObject startWith(const QJsonObject& changes) const {
        QJsonObject object = startObject();
        for (auto it = changes.begin(); it != changes.end(); ++it) object.insert(it.key(), *it);
        return object;
    }

    QStringList entries() const {
        return QDir(folder()).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The file and the folder as they were before the fault (read once it is
    // gone: an unreadable file is unreadable for the test too).
    void expectUntouched() const {
        EXPECT_EQ(QFileInfo::exists(file()), row().before != Before::NoFile);
        EXPECT_EQ(readBytes(file()).toStdString(), _bytesBefore.toStdString())
            << "the file was replaced";
        EXPECT_EQ(entries().join(u' ').toStdString(), _entriesBefore.join(u' ').toStdString())
            << "left in the folder";
    }

    // The file's object as compact JSON text, to compare with `expected`.
    std::string onDisk() const {
        return QJsonDocument(readObject(file())).toJson(QJsonDocument::Compact).toStdString();
    }
    static std::string text(const QJsonObject& expected) {
        return QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString();
    }

    QTemporaryDir _tmp;
    QByteArray _bytesBefore;
    QStringList _entriesBefore;
};

TEST_P(WriteFaultTest, FileStaysAndIsSavedLater) {
    PreferencesFile writer(folder());
    {
        const ScopedFaults failing(faults());
        EXPECT_FALSE(writer.write(QStringLiteral("undoLimit"), 5)) << "reported as saved";
        EXPECT_FALSE(writer.saveKept()) << "a retry reported as saved while the fault lasts";
    }
    expectUntouched();
    EXPECT_TRUE(writer.saveKept());
    EXPECT_EQ(onDisk(), text(startWith({{"undoLimit", 5}})));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("preferences.json")});
}

// Through the provider, as the program saves: the file was read before the
// fault came.
TEST_P(WriteFaultTest, ChangeStaysInForce) {
    PreferencesProvider provider(folder());
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    {
        const ScopedFaults failing(faults());
        storeScreenSetting(*store, u"undoLimit", std::int64_t{5});
        provider.waitForPendingWrites();
        storeScreenSetting(*store, u"thousandsSep", true);
        provider.waitForPendingWrites();
    }
    expectUntouched();
    ScreenSettings inForce;
    loadScreenSettings(*store, inForce);
    ScreenSettings expected;
    if (row().before != Before::NoFile) expected._decimalPlaces = 4;
    expected._undoLimit = 5;
    expected._thousandsSep = true;
    EXPECT_EQ(inForce, expected);

    storeDisplayMode(*store, DisplayMode::Light);
    provider.waitForPendingWrites();
    EXPECT_EQ(onDisk(),
              text(startWith({{"undoLimit", 5}, {"thousandsSep", true}, {"themeMode", "light"}})));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaultTest,
    ::testing::Combine(
        ::testing::Values(
            WriteFaultCase{"fsync_fails", Call::Sync, EIO, 0, Before::File},
            // A file system with delayed allocation finds the disk full only then.
            WriteFaultCase{"fsync_finds_the_disk_full", Call::Sync, ENOSPC, 0, Before::File},
            WriteFaultCase{"fsync_fails_on_the_first_save", Call::Sync, EIO, 0, Before::NoFile},
            // A program run once with sudo left a root-owned file of mode 0600.
            WriteFaultCase{"file_unreadable", Call::Open, EACCES, 0, Before::File},
            WriteFaultCase{"file_unreadable_for_a_disk_error", Call::Open, EIO, 0, Before::File},
            WriteFaultCase{"rename_fails", Call::Rename, EIO, 0, Before::File},
            WriteFaultCase{"rename_fails_on_the_first_save", Call::Rename, EIO, 0, Before::NoFile},
            WriteFaultCase{"disk_full_at_the_first_byte", Call::Write, ENOSPC, 0, Before::File},
            WriteFaultCase{"disk_full_midway", Call::Write, ENOSPC, 10, Before::File},
            WriteFaultCase{"disk_full_midway_through_a_large_file", Call::Write, ENOSPC, 10,
                           Before::LargeFile},
            WriteFaultCase{"disk_full_near_the_end_of_a_large_file", Call::Write, ENOSPC,
                           kLargeFileBytes, Before::LargeFile}),
        ::testing::Values(Temporary::Unnamed, Temporary::Named)),
    [](const auto& info) {
        const bool named = std::get<1>(info.param) == Temporary::Named;
        return std::string(std::get<0>(info.param).name) +
               (named ? "_named_temp" : "_unnamed_temp");
    });

// A file that cannot be read when the program starts: the request for the
// store fails (the program keeps its defaults and writes nothing), the file
// stays as it is, and once it can be read the next request has its values
// and a change is saved beside them.
TEST(UnreadablePreferencesFile, GivesNoStoreUntilItCanBeReadThenIsMergedInto) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.filePath(QStringLiteral("preferences.json"));
    const QByteArray before = R"({"decimalPlaces":4,"futureText":"kept"})";
    writeBytes(file, before);

    PreferencesProvider provider(tmp.path());
    {
        const ScopedFaults unreadable({{Call::Open, file.toStdString(), EACCES}});
        bool ready = false;
        bool failed = false;
        provider.requestInstance(
            nullptr, [&](PreferencesStore&) { ready = true; }, [&] { failed = true; });
        ASSERT_TRUE(runUntil([&] { return failed || ready; }));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(ready);
        provider.waitForPendingWrites();
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("preferences.json")});

    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(u"decimalPlaces"), 4);
    storeScreenSetting(*store, u"undoLimit", std::int64_t{5});
    provider.waitForPendingWrites();
    EXPECT_EQ(readObject(file),
              (QJsonObject{{"decimalPlaces", 4}, {"futureText", "kept"}, {"undoLimit", 5}}));
}

}  // namespace
}  // namespace tavlo
