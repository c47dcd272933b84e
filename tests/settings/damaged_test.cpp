// Damaged preferences files: they load as an empty store (the defaults hold)
// and are kept aside, byte for byte, before the first write replaces them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <string>

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "test_support.h"

namespace tavlo {
namespace {

using testing::obtainStore;
using testing::readBytes;
using testing::readObject;
using testing::writeBytes;

// The largest size that still loads: the suite below treats one byte more as damaged, and the last
// test loads a file of exactly this size.
constexpr qint64 kMiB = 1024 * 1024;

// A valid JSON object of exactly `size` bytes that stores decimalPlaces 4.
QByteArray paddedObject(qint64 size) {
    const QByteArray head = R"({"decimalPlaces": 4, "padding": ")";
    const QByteArray tail = "\"}";
    // The filler takes up whatever head and tail leave, so size must be at least their combined
    // length.
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

// Lets gtest print the name in place of the bytes, which run to 3 MiB in the largest case.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(_tmp.isValid()); }
    QString folder() const { return _tmp.filePath(QStringLiteral("Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }
    QTemporaryDir _tmp;
};

// Follows one damaged file through its whole course: loading gives defaults and touches nothing,
// and the first stored change moves the old bytes to ".damaged" and starts a new file.
TEST_P(DamagedFileTest, LoadsAsDefaultsAndIsKeptAsideBeforeTheFirstWrite) {
    const QByteArray& damaged = GetParam().bytes;
    writeBytes(file(), damaged);

    PreferencesProvider provider(folder());
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr) << "a damaged file must not make the request fail";
    ScreenSettings state;
    loadScreenSettings(*store, state);
    // The padded cases hold a well-formed decimalPlaces of 4, so -1 here shows that nothing was
    // taken from a file over the limit.
    EXPECT_EQ(state._decimalPlaces, -1);
    EXPECT_FALSE(state._thousandsSep);
    EXPECT_TRUE(state._hapticEnabled);
    EXPECT_EQ(state._undoLimit, 10);
    EXPECT_EQ(loadDisplayMode(*store), DisplayMode::Dark);

    // Loading leaves the damaged file where it is.
    EXPECT_EQ(readBytes(file()), damaged);
    // No copy may appear yet, since only a write puts the original at risk.
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".damaged")));

    storeScreenSetting(*store, u"undoLimit", std::int64_t{5});
    // The write is asynchronous; the files can be checked only once it has ended.
    provider.waitForPendingWrites();
    ASSERT_TRUE(QFileInfo(file() + QStringLiteral(".damaged")).isFile());
    EXPECT_EQ(readBytes(file() + QStringLiteral(".damaged")), damaged);
    // Just the changed key: neither values from the damaged file nor the defaults are written out.
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}}));
}

// With ".damaged" and ".damaged.1" taken, the copy must go to the next free name, ".damaged.2",
// and leave the earlier two as they were.
TEST_P(DamagedFileTest, AnEarlierDamagedCopyIsNotLost) {
    const QByteArray& damaged = GetParam().bytes;
    writeBytes(file() + QStringLiteral(".damaged"), "an earlier damaged file");
    writeBytes(file() + QStringLiteral(".damaged.1"), "and another one");
    writeBytes(file(), damaged);

    PreferencesProvider provider(folder());
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    storeDisplayMode(*store, DisplayMode::Light);
    provider.waitForPendingWrites();
    EXPECT_EQ(readBytes(file() + QStringLiteral(".damaged")), "an earlier damaged file");
    EXPECT_EQ(readBytes(file() + QStringLiteral(".damaged.1")), "and another one");
    ASSERT_TRUE(QFileInfo(file() + QStringLiteral(".damaged.2")).isFile());
    EXPECT_EQ(readBytes(file() + QStringLiteral(".damaged.2")), damaged);
    EXPECT_EQ(readObject(file()), (QJsonObject{{"themeMode", "light"}}));
}

// The binary case passes its length of 4 because its first byte is zero, which would end a plain C
// string at once. The last two cases are valid JSON and count as damaged for their size alone. The
// case names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(DamagedCase{"not_json", "decimalPlaces = 4"},
                      DamagedCase{"array", R"([{"decimalPlaces": 4}])"},
                      DamagedCase{"text_at_top", R"("light")"}, DamagedCase{"empty", ""},
                      DamagedCase{"only_whitespace", " \n\t "},
                      DamagedCase{"truncated", R"({"decimalPlaces": 4, "undoLim)"},
                      DamagedCase{"garbage_after_object", R"({"decimalPlaces": 4} x)"},
                      DamagedCase{"binary", QByteArray("\x00\xff\xfe{", 4)},
                      DamagedCase{"one_byte_over_a_mebibyte", paddedObject(kMiB + 1)},
                      DamagedCase{"huge", paddedObject(3 * kMiB)}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the limit: together with the case of one byte more, this pins the boundary to
// exactly 1 MiB.
TEST(PreferencesFileSize, AFileOfExactlyOneMebibyteStillLoads) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray bytes = paddedObject(kMiB);
    // Guards the helper's arithmetic; a file one byte short would pass without testing the
    // boundary.
    ASSERT_EQ(bytes.size(), kMiB);
    writeBytes(tmp.filePath(QStringLiteral("preferences.json")), bytes);
    PreferencesProvider provider(tmp.path());
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(u"decimalPlaces"), 4);
}

}  // namespace
}  // namespace tavlo
