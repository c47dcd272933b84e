// Two Tavlo windows at once (two providers, or two processes) on one
// preferences file: neither undoes the other's changes.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "test_support.h"

namespace tavlo {
namespace {

using testing::obtainStore;
using testing::readObject;

// Models the two windows as two providers on one folder within a single process. Each keeps its
// own store in memory, so what they share is only the file.
class TwoWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        _first = std::make_unique<PreferencesProvider>(folder());
        _second = std::make_unique<PreferencesProvider>(folder());
        // Both read the (missing) file before either writes, as two windows
        // opened one after the other would.
        _firstStore = obtainStore(*_first);
        _secondStore = obtainStore(*_second);
        // Stops the test before a null store is dereferenced; gtest skips the test body after a
        // fatal failure in SetUp.
        ASSERT_NE(_firstStore, nullptr);
        ASSERT_NE(_secondStore, nullptr);
    }
    QString folder() const { return _tmp.filePath(QStringLiteral("Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }

    // Declared before the providers and therefore destroyed after them, so the folder still exists
    // while they finish their work.
    QTemporaryDir _tmp;
    std::unique_ptr<PreferencesProvider> _first;
    std::unique_ptr<PreferencesProvider> _second;
    // Not owned by the fixture; used only while the provider it came from is alive.
    PreferencesStore* _firstStore = nullptr;
    PreferencesStore* _secondStore = nullptr;
};

// The second store read the file before decimalPlaces was written, and the first never sees
// themeMode. All three keys survive only if each write merges its own change into what is on disk.
TEST_F(TwoWindowsTest, ChangesToDifferentKeysAreBothKept) {
    storeScreenSetting(*_firstStore, u"decimalPlaces", std::int64_t{2});
    // Waiting after each change fixes the order in which the writes reach the file.
    _first->waitForPendingWrites();
    storeDisplayMode(*_secondStore, DisplayMode::Light);
    _second->waitForPendingWrites();
    storeScreenSetting(*_firstStore, u"thousandsSep", true);
    _first->waitForPendingWrites();

    const QJsonObject expected{
        {"decimalPlaces", 2}, {"themeMode", "light"}, {"thousandsSep", true}};
    EXPECT_EQ(readObject(file()), expected);

    // A third provider reads the file afresh, so the checks below do not depend on what either
    // window holds in memory.
    PreferencesProvider restarted(folder());
    PreferencesStore* store = obtainStore(restarted);
    ASSERT_NE(store, nullptr);
    ScreenSettings state;
    loadScreenSettings(*store, state);
    EXPECT_EQ(state._decimalPlaces, 2);
    EXPECT_TRUE(state._thousandsSep);
    EXPECT_EQ(loadDisplayMode(*store), DisplayMode::Light);
}

// The first window has itself stored 5, yet its later write of hapticEnabled must not bring that 5
// back over the other window's 20.
TEST_F(TwoWindowsTest, TheLaterChangeOfTheSameKeyWins) {
    storeScreenSetting(*_firstStore, u"undoLimit", std::int64_t{5});
    _first->waitForPendingWrites();
    storeScreenSetting(*_secondStore, u"undoLimit", std::int64_t{20});
    _second->waitForPendingWrites();
    // A later change of another key in the first window leaves 20 alone.
    storeScreenSetting(*_firstStore, u"hapticEnabled", false);
    _first->waitForPendingWrites();
    const QJsonObject expected{{"undoLimit", 20}, {"hapticEnabled", false}};
    EXPECT_EQ(readObject(file()), expected);
}

// Neither side waits between changes, so writes from both can overlap. The prefixes keep the keys
// apart, so no write may replace another's value and all 50 entries must be there.
TEST_F(TwoWindowsTest, InterleavedWritesWithoutWaitingKeepEveryKey) {
    constexpr int kKeys = 25;
    for (int i = 0; i < kKeys; ++i) {
        _firstStore->setInt(QStringLiteral("first%1").arg(i), i);
        _secondStore->setInt(QStringLiteral("second%1").arg(i), -i);
    }
    _first->waitForPendingWrites();
    _second->waitForPendingWrites();
    const QJsonObject onDisk = readObject(file());
    // The count also catches stray keys, which the lookups in the loop would not notice.
    EXPECT_EQ(onDisk.size(), 2 * kKeys);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(onDisk.value(QStringLiteral("first%1").arg(i)), QJsonValue(i));
        EXPECT_EQ(onDisk.value(QStringLiteral("second%1").arg(i)), QJsonValue(-i));
    }
}

// The same rule across real process boundaries, where nothing but the file system can coordinate
// the writers.
TEST(TwoProcesses, WritingAtTheSameTimeKeepsEveryKey) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.filePath(QStringLiteral("Tavlo"));
    constexpr int kKeys = 30;
    QProcess first;
    QProcess second;
    // The helper gets the folder, a key prefix and a count. Both are started before either is
    // waited for, so that their writes can overlap.
    first.start(QStringLiteral(TAVLO_PREFS_WRITER),
                {folder, QStringLiteral("a"), QString::number(kKeys)});
    second.start(QStringLiteral(TAVLO_PREFS_WRITER),
                 {folder, QStringLiteral("b"), QString::number(kKeys)});
    // Up to two minutes each, so a slow machine passes while a hanging writer still ends the test.
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    // The helper's error output is added to the message, since its failure is otherwise invisible
    // here.
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    const QJsonObject onDisk = readObject(folder + QStringLiteral("/preferences.json"));
    EXPECT_EQ(onDisk.size(), 2 * kKeys);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(onDisk.value(QStringLiteral("a%1").arg(i)), QJsonValue(i));
        EXPECT_EQ(onDisk.value(QStringLiteral("b%1").arg(i)), QJsonValue(i));
    }
}

}  // namespace
}  // namespace tavlo
