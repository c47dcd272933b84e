// High contrast beyond the keys, read from the window's pixels while the
// stand-in portal asks for it, in both themes: the stack lines' texts (also
// the typed number, the note "copied" and the lines beside an open sheet),
// the hints, every text of each sheet (the settings with their switches and
// close button, the keyboard reference, the tape, the function sheet) at 7:1,
// the menu's words and chords (grayed ones 3:1, on the highlight too), and
// the focus rings of the sheets' lists and controls 4 px across and 3:1
// against both sides. ctest runs it under dbus-run-session.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "tests/ui/high_contrast_support.h"
#include "tests/ui/painted_rows.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

void key(QQuickWindow* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window, Qt::Key(key), mods);
}

// The sheets, by the objectName of each, and the chord that opens it.
struct SheetChord {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};
const QList<SheetChord> kSheetChords{
    {"settingsSheet", Qt::Key_Comma, Qt::ControlModifier},
    {"keyboardReference", Qt::Key_F1, Qt::NoModifier},
    {"tape", Qt::Key_H, Qt::ControlModifier},
    {"functionSheet", Qt::Key_F, Qt::ControlModifier},
};

// Opens the sheet `name` by its chord and waits until it is open and still.
QObject* openSheet(QQuickWindow* window, const QString& name) {
    for (const SheetChord& s : kSheetChords) {
        if (name != QLatin1String(s.name)) continue;
        key(window, s.key, s.modifiers);
        if (!QTest::qWaitFor([&] { return popupOpen(window, name); }, kWaitMs)) return nullptr;
        return popupNamed(window, name);
    }
    return nullptr;
}

// The part of the window a sheet shows its content in.
QRectF sheetView(QQuickWindow* window, QObject* sheet) {
    auto* flick = sheet->findChild<QQuickItem*>(QStringLiteral("sheetFlickable"));
    return flick ? sceneRect(flick) & QRectF(0, 0, window->width(), window->height()) : QRectF();
}

QQuickItem* contentOf(QObject* popup) {
    return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

// The items below `root` named `objectName`, in tree order.
QList<QQuickItem*> named(QQuickItem* root, const QString& objectName) {
    QList<QQuickItem*> found;
    if (!root) return found;
    for (QQuickItem* item : allItems(root)) {
        if (item->objectName() == objectName) found.append(item);
    }
    return found;
}

// What is wrong with the settings sheet's marks: each switch's track and
// knob under 3:1 against the sheet, the close button's cross under 7:1.
QStringList markProblems(const QImage& image, QQuickItem* content) {
    QStringList problems;
    for (QQuickItem* toggle : named(content, "sheetSwitch")) {
        auto* indicator = toggle->property("indicator").value<QQuickItem*>();
        const QList<QQuickItem*> parts = indicator ? indicator->childItems() : QList<QQuickItem*>();
        if (parts.size() < 2) {
            problems << "a switch without its track and knob";
            continue;
        }
        const QRectF track = sceneRect(parts[0]), knob = sceneRect(parts[1]);
        const bool on = toggle->property("checked").toBool();
        const QRgb ground = image.pixel(QPoint(int(sceneRect(indicator).left()) - 3, int(knob.center().y())));
        // The track where the knob is not, and the knob's middle.
        const QPoint trackAt(int(on ? track.left() + 3 : track.right() - 3), int(track.center().y()));
        const QRgb trackColour = image.pixel(trackAt), knobColour = image.pixel(knob.center().toPoint());
        for (const auto& [what, colour] : {std::pair{"track", trackColour}, std::pair{"knob", knobColour}}) {
            if (contrastRatio(colour, ground) < kGrayedRatio) {
                problems << QStringLiteral("switch %1 (%2) %3 on %4").arg(what, on ? "on" : "off", hex(colour), hex(ground));
            }
        }
    }
    for (QQuickItem* close : named(content, "sheetClose")) {
        const Contrast cross = contrastIn(image, sceneRect(close).toAlignedRect());
        if (cross.ratio < kTextRatio) problems << "close button: " + describe(cross);
    }
    return problems;
}

// What is wrong with the stack lines' texts in `image`: a label or value
// under 7:1 against the block, or a line without its label.
QStringList rowProblems(QQuickWindow* window, const QImage& image) {
    QStringList problems;
    for (QQuickItem* row : stackRowItems(window)) {
        const QString spoken = rowOf(row)->property("accessibleText").toString();
        for (const RowPart part : {RowPart::Label, RowPart::Value}) {
            const Contrast c = contrastIn(image, rowPartRect(row, part).toAlignedRect());
            if (c.ratio == 0) {
                if (part == RowPart::Label) problems << spoken + ": no label";
                continue;
            }
            if (c.ratio < kTextRatio) {
                problems << spoken + (part == RowPart::Label ? " label: " : " value: ") + describe(c);
            }
        }
    }
    return problems;
}

// The menu's entries that show, each with what its texts must reach.
QStringList menuProblems(QQuickWindow* window, const QImage& image) {
    QStringList problems;
    const QRectF whole(0, 0, window->width(), window->height());
    for (QQuickItem* entry : named(contentOf(popupNamed(window, "contextMenu")), "contextMenuEntry")) {
        if (!entry->isVisible()) continue;
        const bool available = entry->property("available").toBool();
        const bool lit = entry->property("highlighted").toBool();
        problems << textProblems(image, entry, whole, available ? kTextRatio : kGrayedRatio,
                                 QStringLiteral("menu%1%2").arg(available ? "" : " grayed", lit ? " highlighted" : ""));
    }
    return problems;
}

const QStringList kValues{"1", "2", "ENTER", "3", "ENTER", "4", "ENTER"};

}  // namespace

class HighContrastSheetsTest : public QObject {
    Q_OBJECT

  private slots:
    void stackLines_data();
    void stackLines();
    void hints_data();
    void hints();
    void sheetTexts_data();
    void sheetTexts();
    void menu_data();
    void menu();
    void sheetRings_data();
    void sheetRings();
};

void HighContrastSheetsTest::stackLines_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("state");
    for (const char* theme : {"dark", "light"}) {
        QTest::addRow("%s_values", theme) << QString(theme) << kValues << "";
        QTest::addRow("%s_typing", theme) << QString(theme) << (kValues + QStringList{"5", "6"}) << "";
        QTest::addRow("%s_copied", theme) << QString(theme) << kValues << "copied";
        QTest::addRow("%s_beside_the_tape", theme) << QString(theme) << kValues << "tape";
    }
}

// Each line's label and value against the block, as the window shows them.
void HighContrastSheetsTest::stackLines() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QStringList, presses);
    QFETCH(QString, state);
    QQuickWindow* window = w->window();
    w->press(presses);
    if (state == "copied") {
        QQuickItem* bottom = stackRowItems(window).last();
        QTest::mouseDClick(window, Qt::LeftButton, {}, sceneRect(bottom).center().toPoint());
        QCOMPARE(paintedValue(bottom), QStringLiteral("copied"));
    }
    if (state == "tape") QVERIFY(openSheet(window, "tape"));
    const QStringList problems = rowProblems(window, grab(window));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void HighContrastSheetsTest::hints_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("hint");
    for (const char* theme : {"dark", "light"}) {
        QTest::addRow("%s_key", theme) << QString(theme) << "keyHint";
        QTest::addRow("%s_depth", theme) << QString(theme) << "depthHint";
    }
}

// The hint of a key under the pointer, and the stack's depth hint.
void HighContrastSheetsTest::hints() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QString, hint);
    QQuickWindow* window = w->window();
    w->press(kValues + kValues);  // six values: more than the lines show
    const QList<QQuickItem*> rows = stackRowItems(window);
    QQuickItem* over = hint == "keyHint" ? keyItem(window, "8") : rows.value(1);
    QVERIFY(over);
    QTest::mouseMove(window, sceneRect(over).center().toPoint());
    const QList<QQuickItem*> bubbles = named(window->contentItem(), hint);
    QCOMPARE(bubbles.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(bubbles[0]->isVisible(), kWaitMs);
    const QStringList problems =
        textProblems(grab(window), bubbles[0], QRectF(0, 0, window->width(), window->height()), kTextRatio, hint);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(!textItems(bubbles[0]).isEmpty());
}

void HighContrastSheetsTest::sheetTexts_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("presses");
    for (const char* theme : {"dark", "light"}) {
        for (const SheetChord& s : kSheetChords) {
            QTest::addRow("%s_%s", theme, s.name) << QString(theme) << QString(s.name) << kValues;
        }
        QTest::addRow("%s_empty_tape", theme) << QString(theme) << QStringLiteral("tape") << QStringList();
    }
}

// Every text the sheet shows in its view at 7:1 against what lies behind it;
// the settings' switches and close button as marks.
void HighContrastSheetsTest::sheetTexts() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QString, sheet);
    QFETCH(QStringList, presses);
    QQuickWindow* window = w->window();
    w->press(presses);
    QObject* open = openSheet(window, sheet);
    QVERIFY(open);
    QQuickItem* content = contentOf(open);
    QVERIFY(content);
    // The tape opens with the ring on its newest line, over the line's text:
    // the focus moves on to the copy button.
    if (sheet == "tape" && !presses.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(window->activeFocusItem()->objectName() == "tapeLine", kWaitMs);
        key(window, Qt::Key_Tab);
        QTRY_VERIFY(window->activeFocusItem()->objectName() == "copyTapeButton");
    }
    const QImage image = grab(window);
    QStringList problems = textProblems(image, content, sheetView(window, open), kTextRatio, sheet);
    problems << markProblems(image, content);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(!textItems(content).isEmpty());
}

void HighContrastSheetsTest::menu_data() {
    addThemeRows();
}

// Opened from the keyboard with Copy highlighted, then with the grayed Paste
// highlighted: every entry's words and chord.
void HighContrastSheetsTest::menu() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QQuickWindow* window = w->window();
    QGuiApplication::clipboard()->setText(QStringLiteral("no number"));
    w->press(kValues);
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(popupOpen(window, "contextMenu"), kWaitMs);
    QStringList problems = menuProblems(window, grab(window));
    key(window, Qt::Key_Down);
    key(window, Qt::Key_Down);
    const QList<QQuickItem*> entries = named(contentOf(popupNamed(window, "contextMenu")), "contextMenuEntry");
    const auto paste = std::find_if(entries.begin(), entries.end(),
                                    [](QQuickItem* e) { return e->property("words").toString() == "Paste"; });
    QVERIFY(paste != entries.end());
    QTRY_VERIFY((*paste)->property("highlighted").toBool());
    QVERIFY(!(*paste)->property("available").toBool());
    problems << menuProblems(window, grab(window));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void HighContrastSheetsTest::sheetRings_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("focused");  // what the sheet opens with the focus on
    QTest::addColumn<int>("away");         // the key that takes the focus a few rows on
    QTest::addColumn<int>("outset");       // how far outside the item its ring lies
    for (const char* theme : {"dark", "light"}) {
        QTest::addRow("%s_tape_line", theme) << QString(theme) << "tape" << "tapeLine" << int(Qt::Key_Up) << 8;
        QTest::addRow("%s_reference_row", theme)
            << QString(theme) << "keyboardReference" << "referenceRow" << int(Qt::Key_Down) << 8;
        QTest::addRow("%s_settings_segment", theme)
            << QString(theme) << "settingsSheet" << "sheetSegment" << int(Qt::Key_Tab) << 5;
    }
}

// The ring on the item a sheet opens with the focus on, against the picture
// once the focus has moved on (no ring on it or beside it then).
void HighContrastSheetsTest::sheetRings() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QString, sheet);
    QFETCH(QString, focused);
    QFETCH(int, away);
    QFETCH(int, outset);
    QQuickWindow* window = w->window();
    w->press(kValues + kValues);  // six tape lines
    QVERIFY(openSheet(window, sheet));
    QTRY_VERIFY_WITH_TIMEOUT(window->activeFocusItem() && window->activeFocusItem()->objectName() == focused,
                             kWaitMs);
    QQuickItem* ringedItem = window->activeFocusItem();
    const QImage ringed = grab(window);
    // Four rows on (a Tab is the next setting).
    for (int i = 0; i < (away == Qt::Key_Tab ? 1 : 4); ++i) key(window, away);
    QTRY_VERIFY(window->activeFocusItem() != ringedItem);
    const QImage plain = grab(window);
    const QStringList problems =
        ringProblems(ringSides(ringed, plain, sceneRect(ringedItem).toAlignedRect(), outset, 4), sheet);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(HighContrastSheetsTest)
#include "high_contrast_sheets_test.moc"
