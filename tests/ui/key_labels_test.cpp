// Every key's label as the user sees it, key by key, on the keypad and on
// the function sheet: the tiles are found in the window's pixels, each
// tile's label is compared with the test's own rendering of the label the key
// should show (and must differ clearly from every other label of its pad), in
// both themes and in the states that recolour keys; and a click on the
// centre of each painted tile presses exactly the key painted there, as the
// calculator's state shows (a click on a sheet key reaches no keypad key
// under it).
#include <QJsonObject>
#include <QTest>

#include "core/calculator.h"
#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// What the window would show of calculator `c`, as describe() reads it from
// the window: its stack lines, registers and memory mode.
QString shown(const tavlo::Calculator& c) {
    QStringList stack, memory;
    QString input;
    const tavlo::StackRows rows = c.rows();
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString text = QString::fromStdString(row->text);
        if (row->isInput) {
            input = text.isEmpty() ? QStringLiteral("0") : text;
        } else if (!text.isEmpty()) {
            stack.append(text);
        }
    }
    bool store = true, clear = false;
    for (int m = 1; m <= 6; ++m) {
        const tavlo::KeyDef& key = *tavlo::findKey("M" + std::to_string(m));
        const QString held = QString::fromStdString(tavlo::memoryKeyText(c.buttonGrid(), key));
        if (held.contains(" = ")) memory.append(QString(held).replace(" = ", "="));
        store = store && c.flags(key).storeTarget;
        clear = clear || c.flags(key).clearTarget;
    }
    QString text = QStringLiteral("stack %1 | input %2 | %3").arg(stack.join(','), input, memory.join(' '));
    if (store) text += QStringLiteral(" | store");
    if (clear) text += QStringLiteral(" | clear");
    const qsizetype shownLevels = input.isEmpty() ? 4 : 3;
    if (qsizetype(c.depth()) > shownLevels) {
        text += QStringLiteral(" | %1 values, %2 above level %3")
                    .arg(c.depth()).arg(qsizetype(c.depth()) - shownLevels).arg(shownLevels);
    }
    return text;
}

// What a press of `label` on the keypad leaves: nothing changes for a key
// that does not take presses now.
tavlo::Calculator pressed(tavlo::Calculator c, const QString& label) {
    const tavlo::KeyDef* key = tavlo::findKey(label.toStdString());
    if (key != nullptr && c.flags(*key).tapEnabled) c.press(*key);
    return c;
}

// States to press the keys in, the first in which a key's press leaves
// something no other key's press would is used for it.
const QList<QStringList>& setups() {
    static const QList<QStringList> lists = [] {
        // Six registers with different values (11 to 66), then two values on
        // the stack.
        QStringList registers{"AC"};
        for (int m = 1; m <= 6; ++m) {
            registers << QString::number(m) << QString::number(m)
                      << "ENTER" << "STO" << QStringLiteral("M%1").arg(m);
        }
        registers << "7" << "ENTER" << "8" << "ENTER";
        // With 45 typed; with nothing typed (the stack keys act on values);
        // after an operation (undone otherwise than a value dropped); with
        // -45 typed (|x| then differs from ENTER and from +/-).
        return QList<QStringList>{registers + QStringList{"4", "5"},
                                  registers + QStringList{"9", "ENTER"},
                                  registers + QStringList{"9", "ENTER", "2", QString::fromUtf8("×")},
                                  registers + QStringList{"4", "5", "+/-"}};
    }();
    return lists;
}

// The first setup that, applied to `from`, gives a state in which a press of
// `label` acts and leaves what no press of another key (of the keypad or the
// function sheet) leaves; -1 for none, with what stood in the way of each in
// `why`.
int setupFor(const tavlo::Calculator& from, const QString& label, QStringList& why) {
    for (int s = 0; s < setups().size(); ++s) {
        tavlo::Calculator c = from;
        for (const QString& l : setups()[s]) c.press(l.toStdString());
        const QString before = shown(c);
        const QString mine = shown(pressed(c, label));
        if (mine == before) {
            why << QStringLiteral("setup %1: %2 changes nothing in %3").arg(s).arg(label, before);
            continue;
        }
        QStringList same;
        for (const QString& other : keypadLabels() + functionLabels()) {
            if (other != label && shown(pressed(c, other)) == mine) same << other;
        }
        if (same.isEmpty()) return s;
        why << QStringLiteral("setup %1: %2 leaves %3 as %4 do").arg(s).arg(label, mine, same.join(' '));
    }
    return -1;
}

// The pads: the keypad, and the function sheet's keys (opened with Ctrl+F).
enum class Pad { Keypad, Functions };

PadShown shownOf(Pad pad) {
    return pad == Pad::Keypad ? keypadShown() : functionPadShown();
}

}  // namespace

Q_DECLARE_METATYPE(Pad)

class KeyLabelsTest : public QObject {
    Q_OBJECT

  private slots:
    void paintedLabels_data();
    void paintedLabels();
    void clickOnEachPaintedKey_data();
    void clickOnEachPaintedKey();
};

void KeyLabelsTest::paintedLabels_data() {
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("presses");
    const QList<std::pair<const char*, QStringList>> states{
        // Most keys unavailable: their labels dimmed.
        {"fresh", {}},
        // Values on the stack and in M3: operators, stack keys and M3 available.
        {"memory_set", {"5", "ENTER", "STO", "M3", "2", "ENTER", "4"}},
        // Store mode: every memory key a store target, STO in enter colours.
        {"store_mode", {"5", "ENTER", "STO"}},
        // Memory-clear mode with M2 holding a value.
        {"clear_mode", {"5", "ENTER", "STO", "M2", "CLR"}},
    };
    // The function sheet: every key but π unavailable; those of one
    // operand available; all.
    const QList<std::pair<const char*, QStringList>> sheetStates{
        {"sheet_fresh", {}}, {"sheet_one_value", {"5", "ENTER"}}, {"sheet_two_values", {"5", "ENTER", "4"}}};
    for (const char* theme : {"dark", "light"}) {
        for (const auto& [name, presses] : states) {
            QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(theme, name)))
                << Pad::Keypad << QString::fromLatin1(theme) << presses;
        }
        for (const auto& [name, presses] : sheetStates) {
            QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(theme, name)))
                << Pad::Functions << QString::fromLatin1(theme) << presses;
        }
    }
}

// Each painted tile of the pad (32 on the keypad, 13 on the open function
// sheet) lies in its key's cell and shows that key's label: the test's
// rendering of the label matches it, every other label does not.
void KeyLabelsTest::paintedLabels() {
    QFETCH(Pad, pad);
    QFETCH(QString, theme);
    QFETCH(QStringList, presses);
    TavloWindow w(QJsonObject{{"themeMode", theme}});
    QVERIFY(w.ready());
    w.press(presses);
    if (pad == Pad::Functions) QVERIFY(openFunctionSheet(w.window()));
    const QStringList problems = padProblems(w.window(), grab(w.window()), shownOf(pad), true);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void KeyLabelsTest::clickOnEachPaintedKey_data() {
    QTest::addColumn<Pad>("pad");
    QTest::newRow("keypad") << Pad::Keypad;
    QTest::newRow("function_sheet") << Pad::Functions;
}

// A click on the centre of each painted tile presses the key whose label is
// painted there: from a state in which that key acts and no other key's
// press would leave the same state, the calculator ends as that key's press
// leaves it.
void KeyLabelsTest::clickOnEachPaintedKey() {
    QFETCH(Pad, pad);
    TavloWindow w;
    QVERIFY(w.ready());
    if (pad == Pad::Functions) QVERIFY(openFunctionSheet(w.window()));
    const QImage image = grab(w.window());
    const QList<PaintedTile> tiles = padTiles(w.window(), image, shownOf(pad));
    const QStringList labels = shownOf(pad).labels;
    QCOMPARE(tiles.size(), labels.size());
    // The tiles show their labels (see paintedLabels), so a click on a tile
    // must press the key whose label it shows.
    const QStringList problems = padProblems(w.window(), image, shownOf(pad), false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // The window's calculator and this one get the same presses.
    tavlo::Calculator reference;
    for (int i = 0; i < labels.size(); ++i) {
        const QString& label = labels[i];
        QStringList why;
        const int setup = setupFor(reference, label, why);
        QVERIFY2(setup >= 0, qPrintable(why.join('\n')));
        w.press(setups()[setup]);
        for (const QString& l : setups()[setup]) reference.press(l.toStdString());
        QCOMPARE(describe(w.window()), shown(reference));
        reference = pressed(reference, label);
        QTest::mouseClick(w.window(), Qt::LeftButton, {},
                          logicalCentre(tiles[i], image.devicePixelRatio()));
        QTRY_COMPARE(describe(w.window()), shown(reference));
    }
}

QTEST_MAIN(KeyLabelsTest)
#include "key_labels_test.moc"
