// What the desktop asks of the appearance beside its colour scheme: high
// contrast (the portal's own contrast key, else GNOME's high-contrast) and
// its text size (GNOME's text-scaling-factor), the values' parsing as
// tables, read from the stand-in portal at start and followed as they
// change; without a bus, off and 1 at once. ctest runs it twice, under
// dbus-run-session and without a bus (see fake_portal.h).
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/fake_portal.h"
#include "ui/theme/desktop_appearance.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<double>)

class DesktopAppearanceTest : public QObject {
    Q_OBJECT

  private slots:
    void highContrastValues_data();
    void highContrastValues();
    void textScaleValues_data();
    void textScaleValues();
    void contrastKeyAtStartAndLive();
    void gnomeHighContrastWhereThePortalHasNoContrastKey();
    void theContrastKeyWinsOverGnomes();
    void textScaleAtStartAndLive();
    void withoutBusOffAndOneAtOnce();
};

void DesktopAppearanceTest::highContrastValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("contrast_high") << dbusVariant(dbusVariant(1u)) << std::optional<bool>(true);
    QTest::newRow("contrast_none") << dbusVariant(dbusVariant(0u)) << std::optional<bool>(false);
    QTest::newRow("contrast_unknown_number") << dbusVariant(2u) << std::optional<bool>(false);
    QTest::newRow("gnome_on") << dbusVariant(true) << std::optional<bool>(true);
    QTest::newRow("gnome_off") << dbusVariant(false) << std::optional<bool>(false);
    QTest::newRow("a_text") << dbusVariant(QStringLiteral("high")) << std::optional<bool>();
    QTest::newRow("a_fraction") << dbusVariant(1.0) << std::optional<bool>();
}

void DesktopAppearanceTest::highContrastValues() {
    QFETCH(QVariant, value);
    QFETCH(std::optional<bool>, expected);
    QCOMPARE(portalHighContrast(value), expected);
}

void DesktopAppearanceTest::textScaleValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("one_and_a_quarter") << dbusVariant(dbusVariant(1.25)) << std::optional<double>(1.25);
    QTest::newRow("two") << dbusVariant(2.0) << std::optional<double>(2.0);
    QTest::newRow("above_three_is_three") << dbusVariant(10.0) << std::optional<double>(3.0);
    QTest::newRow("below_a_half_is_a_half") << dbusVariant(0.1) << std::optional<double>(0.5);
    QTest::newRow("zero") << dbusVariant(0.0) << std::optional<double>();
    QTest::newRow("negative") << dbusVariant(-1.0) << std::optional<double>();
    QTest::newRow("infinite") << dbusVariant(qInf()) << std::optional<double>();
    QTest::newRow("a_whole_number") << dbusVariant(2u) << std::optional<double>();
    QTest::newRow("a_text") << dbusVariant(QStringLiteral("big")) << std::optional<double>();
}

void DesktopAppearanceTest::textScaleValues() {
    QFETCH(QVariant, value);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(portalTextScale(value), expected);
}

// The portal asks for high contrast before the program starts: in force once
// the first answers are in; a change of the key is followed.
void DesktopAppearanceTest::contrastKeyAtStartAndLive() {
    TAVLO_BUS_CASE(true);
    FakePortal fake(0);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.setContrast(1));
    DesktopAppearance appearance;
    QSignalSpy changed(&appearance, &DesktopAppearance::highContrastChanged);
    appearance.start();
    appearance.waitForAnswer(5000);
    QVERIFY(appearance.highContrast());
    QVERIFY(fake.setContrast(0));
    QTRY_VERIFY(!appearance.highContrast());
    QVERIFY(fake.setContrast(1));
    QTRY_VERIFY(appearance.highContrast());
    QCOMPARE(changed.size(), 3);  // on, off, on
}

// A portal without the contrast key: GNOME's high-contrast decides, at start
// and as it changes.
void DesktopAppearanceTest::gnomeHighContrastWhereThePortalHasNoContrastKey() {
    TAVLO_BUS_CASE(true);
    FakePortal fake(0);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.setGnomeHighContrast(true));
    DesktopAppearance appearance;
    appearance.start();
    appearance.waitForAnswer(5000);
    QVERIFY(appearance.highContrast());
    QVERIFY(fake.setGnomeHighContrast(false));
    QTRY_VERIFY(!appearance.highContrast());
}

// With the portal's own key there, GNOME's is not followed, at start or later.
void DesktopAppearanceTest::theContrastKeyWinsOverGnomes() {
    TAVLO_BUS_CASE(true);
    FakePortal fake(0);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.setContrast(0));
    QVERIFY(fake.setGnomeHighContrast(true));
    DesktopAppearance appearance;
    QSignalSpy changed(&appearance, &DesktopAppearance::highContrastChanged);
    appearance.start();
    appearance.waitForAnswer(5000);
    QVERIFY(!appearance.highContrast());
    QVERIFY(fake.setGnomeHighContrast(false));
    QVERIFY(fake.setGnomeHighContrast(true));
    // The signals arrive in order: once the text size that follows is seen,
    // GNOME's changes before it were seen, and ignored.
    QVERIFY(fake.setTextScale(1.75));
    QTRY_COMPARE(appearance.textScale(), 1.75);
    QVERIFY(!appearance.highContrast());
    QVERIFY(fake.setContrast(1));
    QTRY_VERIFY(appearance.highContrast());
    QCOMPARE(changed.size(), 1);
}

void DesktopAppearanceTest::textScaleAtStartAndLive() {
    TAVLO_BUS_CASE(true);
    FakePortal fake(0);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.setTextScale(1.5));
    DesktopAppearance appearance;
    appearance.start();
    appearance.waitForAnswer(5000);
    QCOMPARE(appearance.textScale(), 1.5);
    QSignalSpy changed(&appearance, &DesktopAppearance::textScaleChanged);
    QVERIFY(fake.setTextScale(2.0));
    QTRY_COMPARE(appearance.textScale(), 2.0);
    // A value that is no text size leaves the size in force (the changes
    // arrive in order: once 1.25 is seen, 0 was seen and ignored).
    QVERIFY(fake.setTextScale(0.0));
    QVERIFY(fake.setTextScale(1.25));
    QTRY_COMPARE(appearance.textScale(), 1.25);
    QCOMPARE(changed.size(), 2);  // 2, then 1.25
}

void DesktopAppearanceTest::withoutBusOffAndOneAtOnce() {
    TAVLO_BUS_CASE(false);
    DesktopAppearance appearance;
    appearance.start();
    QVERIFY(appearance.answered());
    QVERIFY(!appearance.highContrast());
    QCOMPARE(appearance.textScale(), 1.0);
}

QTEST_GUILESS_MAIN(DesktopAppearanceTest)
#include "desktop_appearance_test.moc"
