/*
 * Finds the settings sheet's items in the live window and drives the window with synthetic mouse
 * events. Lookups go through sheetOf(), which rejects a loaded sheet with the wrong name. From
 * there, sheetPart() follows the QObject children to the flickable and background, while
 * sheetItems() gathers named items from the flickable's content, and the segment, switch and close
 * button finders narrow that result. Nothing found is cached, so a call sees the sheet as it is at
 * that moment. The finders share one text about the last miss, which the boolean and list readers
 * pass on as a test failure.
 */
#include "tests/ui/sheet_test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

namespace tavlo::ui::testing {

const QStringList kDecimalLabels{"Auto", "0", "2", "4", "8"};
const QStringList kThemeLabels{"Dark", "Light", "System"};
const QStringList kUndoLabels{QString::fromUtf8("∞"), "5", "10", "20"};
const QStringList kPush1234_5{"1", "2", "3", "4", ".", "5", "ENTER"};

namespace {

// Overwritten by a miss and not cleared by a later success, so it means something only right after
// a finder has come back empty.
QString g_notFound;

// Records what a finder looked for; returns nullptr for the finder to return.
QQuickItem* missing(const QString& what) {
    g_notFound = "the settings sheet has no " + what;
    return nullptr;
}

// Tops are compared as whole pixels, so fractional layout offsets do not split a row: items at
// 100.2 and 100.4 both round to 100 and are ordered by their left edges.
bool readingOrder(const QQuickItem* a, const QQuickItem* b) {
    const QRectF ra = sceneRect(a), rb = sceneRect(b);
    return qRound(ra.top()) != qRound(rb.top()) ? ra.top() < rb.top() : ra.left() < rb.left();
}

}  // namespace

void useOwnFolders() {
    // Static, so the folder outlives this call and lasts until the program exits, when
    // QTemporaryDir removes it.
    static QTemporaryDir home(QDir::tempPath() + "/tavlo-sheet-test-home-XXXXXX");
    if (!home.isValid()) qFatal("no temporary folder for the home and XDG folders");
    for (const char* dir : {"config", "data", "cache", "runtime"}) {
        if (!QDir(home.path()).mkpath(dir)) qFatal("cannot make %s", dir);
    }
    // The XDG base directory rules want the runtime folder accessible to its owner alone, and Qt
    // checks this.
    QFile::setPermissions(home.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toUtf8());
    qputenv("GTK_THEME", "");
    // With the variable unset, D-Bus clients may look for a session bus by other means; an address
    // with no socket behind it makes the connection fail instead.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavlo-no-bus");
    // Pixels are exact with the offscreen platform's software renderer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString notFound() {
    return g_notFound;
}

QObject* sheetOf(const TavloWindow& w) {
    QObject* sheet = settingsSheet(w.window());
    if (!sheet) {
        g_notFound = "no settings sheet is loaded";
        return nullptr;
    }
    if (sheet->objectName() != QLatin1String(kSheetName)) {
        g_notFound = QStringLiteral("the loaded sheet is named \"%1\", not \"%2\"")
                         .arg(sheet->objectName(), kSheetName);
        return nullptr;
    }
    return sheet;
}

SettingsSheetState* copiesOf(const TavloWindow& w) {
    QObject* sheet = sheetOf(w);
    return sheet ? qobject_cast<SettingsSheetState*>(sheet->property("sheetState").value<QObject*>())
                 : nullptr;
}

// The Drawer's content item and background are its QObject children.
static QQuickItem* sheetPart(const TavloWindow& w, const char* objectName) {
    QObject* sheet = sheetOf(w);
    if (!sheet) return nullptr;
    // findChild() walks QObject ownership, not the visual parent-child tree that childItems()
    // shows.
    QQuickItem* part = sheet->findChild<QQuickItem*>(QLatin1String(objectName));
    return part ? part : missing(QStringLiteral("item named \"%1\"").arg(objectName));
}

QQuickItem* flickable(const TavloWindow& w) {
    return sheetPart(w, kFlickableName);
}

QQuickItem* background(const TavloWindow& w) {
    return sheetPart(w, kBackgroundName);
}

QList<QQuickItem*> sheetItems(const TavloWindow& w, const char* objectName) {
    QList<QQuickItem*> found;
    QQuickItem* content = flickable(w);
    // Returns before the search so that the text from flickable(), which names the real cause,
    // stays in notFound().
    if (!content) return found;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() == QLatin1String(objectName)) found.append(item);
    }
    std::stable_sort(found.begin(), found.end(), readingOrder);
    if (found.isEmpty()) missing(QStringLiteral("item named \"%1\"").arg(objectName));
    return found;
}

QQuickItem* sheetItem(const TavloWindow& w, const char* objectName) {
    // value(0) on an empty list gives a null pointer, where indexing would be out of range.
    return sheetItems(w, objectName).value(0);
}

QList<QQuickItem*> segments(const TavloWindow& w) {
    return sheetItems(w, kSegmentName);
}

QQuickItem* segment(const TavloWindow& w, const QString& label) {
    for (QQuickItem* item : segments(w)) {
        if (item->property("label").toString() == label) return item;
    }
    return missing(QStringLiteral("\"%1\" labelled \"%2\"").arg(kSegmentName, label));
}

// The switch row whose text is `text`, or nullptr.
static QQuickItem* switchRow(const TavloWindow& w, const QString& text) {
    for (QQuickItem* row : sheetItems(w, kSwitchRowName)) {
        if (row->property("text").toString() == text) return row;
    }
    return nullptr;
}

QQuickItem* switchOf(const TavloWindow& w, const QString& text) {
    QQuickItem* row = switchRow(w, text);
    if (!row)
        return missing(QStringLiteral("\"%1\" with the text \"%2\"").arg(kSwitchRowName, text));
    for (QQuickItem* item : allItems(row)) {
        if (item->objectName() == QLatin1String(kSwitchName)) return item;
    }
    return missing(QStringLiteral("\"%1\" in the row \"%2\"").arg(kSwitchName, text));
}

QQuickItem* closeButton(const TavloWindow& w) {
    return sheetItem(w, kCloseName);
}

QQuickItem* controlNamed(const TavloWindow& w, const QString& name) {
    if (name == QLatin1String(kCloseSettings)) return closeButton(w);
    for (QQuickItem* item : segments(w)) {
        if (item->property("label").toString() == name) return item;
    }
    // Probes for the row first, so a row that lacks its switch is reported by switchOf() as
    // exactly that, and the general message below is kept for names that match nothing.
    if (switchRow(w, name)) return switchOf(w, name);
    return missing(QStringLiteral("control \"%1\": no \"%2\" with that label, no \"%3\" "
                                  "with that text")
                       .arg(name, kSegmentName, kSwitchRowName));
}

QQuickItem* focusRingOf(const QQuickItem* control) {
    const QList<QQuickItem*> children = control->childItems();
    // Looks at direct children only, so a ring nested deeper inside the control does not count.
    for (QQuickItem* child : children) {
        if (child->objectName() == QLatin1String(kFocusRingName)) return child;
    }
    return missing(QStringLiteral("\"%1\" in %2 \"%3\"")
                       .arg(kFocusRingName, control->objectName(),
                            accessibleName(const_cast<QQuickItem*>(control))));
}

QStringList selectedSegments(const TavloWindow& w) {
    QStringList selected;
    const QList<QQuickItem*> all = segments(w);
    // QVERIFY2 contains a bare return and cannot be used in a function with a result. qFail() only
    // records the failure: execution goes on and the caller receives an empty list.
    if (all.isEmpty()) QTest::qFail(qPrintable(notFound()), __FILE__, __LINE__);
    for (QQuickItem* item : all) {
        if (item->property("selected").toBool())
            selected.append(item->property("label").toString());
    }
    return selected;
}

bool switchChecked(const TavloWindow& w, const QString& name) {
    const QQuickItem* toggle = switchOf(w, name);
    if (!toggle) QTest::qFail(qPrintable(notFound()), __FILE__, __LINE__);
    return toggle && toggle->property("checked").toBool();
}

bool ringShown(const QQuickItem* control) {
    const QQuickItem* ring = focusRingOf(control);
    if (!ring) QTest::qFail(qPrintable(notFound()), __FILE__, __LINE__);
    return ring && ring->isVisible();
}

bool openInShortWindow(TavloWindow& w, int height) {
    // The minimum has to go first, or it would hold the window above the requested height.
    w.window()->setMinimumHeight(0);
    w.window()->resize(400, height);
    // The resize may reach the content item only after events are processed, so the sheet is not
    // opened until the new height has arrived.
    if (!QTest::qWaitFor([&] { return w.window()->contentItem()->height() == height; }))
        return false;
    if (!openByLongPress(w)) return false;
    return QTest::qWaitFor([&] {
        const QQuickItem* back = background(w);
        return back && sceneRect(back).height() == height;
    });
}

bool sheetGone(const TavloWindow& w) {
    // Asks for the sheet directly instead of through sheetOf(), because its absence is a good
    // result here and should not be recorded as a miss.
    const QObject* sheet = settingsSheet(w.window());
    return !sheet || !sheet->property("visible").toBool();
}

QString accessibleName(QQuickItem* item) {
    // A null item and an item without an accessible interface both end up as an empty name.
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

void click(const TavloWindow& w, const QQuickItem* item) {
    QTest::mouseClick(w.window(), Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

void dragInSteps(QQuickWindow* window, QPoint from, QPoint by) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // The longer axis sets the count: a drag by (0, -150) gives 150 / 10 + 1 = 16 steps of about
    // 9.4 pixels. The added 1 also keeps the divisor above zero when `by` is (0, 0).
    const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / 10 + 1;
    QPoint at = from;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not build up and the last step
        // lands exactly on `from + by`.
        at = from + by * i / steps;
        QTest::mouseMove(window, at, 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
}

bool dimmedOver(QRgb seen, QRgb beneath) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    // Multiplying before the integer division keeps the precision: a channel of 255 gives 510 / 5
    // = 102, so 100 to 104 pass. Alpha is not compared.
    return near(qRed(seen), qRed(beneath) * 2 / 5) && near(qGreen(seen), qGreen(beneath) * 2 / 5) &&
           near(qBlue(seen), qBlue(beneath) * 2 / 5);
}

}  // namespace tavlo::ui::testing
