// The keyboard as the README's table and the manual page tavlo(1) describe
// it, against what the program does: every key of the keyboard that gives a
// key label and every desktop chord, each with what it does, and nothing else apart from
// the keys that move the focus. The manual page is read as `man` shows it.
// The keypad's hover hints name only chords that exist, and UNDO's names
// every redo chord.
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <string>

#include "core/keymap.h"
#include "core/keys.h"
#include "ui/input_door.h"
#include "tests/ui/ui_test_support.h"
#include "ui/key_filter.h"
#include "ui/keypad/button_grid_model.h"
#include "ui/utf8.h"

using namespace tavlo;
using namespace tavlo::ui;

namespace {

// Key name -> the start of the description a document gives it.
using KeyDocs = std::map<QString, QString>;

// The keys that move the focus or a review; they have no command of their own.
const QStringList kFocusKeys{"Tab", "Shift+Tab", "←", "→", "↑", "↓", "Space", "Home", "End", "Page Up", "Page Down"};

// How a document's description of each chord begins.
const std::map<DesktopShortcut, QString> kChordActions{
    {DesktopShortcut::Copy, "copy"},
    {DesktopShortcut::ExactCopy, "exact copy"},
    {DesktopShortcut::Paste, "paste"},
    {DesktopShortcut::OpenSettings, "open the settings"},
    {DesktopShortcut::Undo, "UNDO"},
    {DesktopShortcut::Redo, "redo"},
    {DesktopShortcut::KeyboardReference, "open or close the keyboard reference"},
    {DesktopShortcut::Tape, "show or hide the tape"},
    {DesktopShortcut::CopyTape, "copy the whole tape"},
    {DesktopShortcut::Functions, "open or close the function sheet"},
    {DesktopShortcut::ContextMenu, "open the context menu"},
    {DesktopShortcut::ZoomIn, "zoom in"},
    {DesktopShortcut::ZoomOut, "zoom out"},
    {DesktopShortcut::ZoomReset, "zoom back"},
};

// The keys of the keyboard that give a key label when pressed (the program's
// own key handling decides, the names are the test's), each with its label;
// a digit's row says "the digit". Example: "/" -> "÷", "keypad /" -> "÷",
// "7" -> "the digit".
KeyDocs mappedKeys() {
    KeyDocs keys;
    for (const testing::KeyboardKey& k : testing::keyboardKeys()) {
        const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text);
        const auto label = labelForHardwareKey(toKeyEvent(event));
        if (!label) continue;
        const bool digit = label->size() == 1 && (*label)[0] >= '0' && (*label)[0] <= '9';
        keys[k.name] = digit ? QStringLiteral("the digit") : qstr(*label);
    }
    return keys;
}

// Every chord the program answers, with its action.
KeyDocs chords() {
    KeyDocs found;
    for (const auto& [name, chord] : testing::answeredChords()) found[name] = kChordActions.at(chord);
    return found;
}

// One documented row: "0 to 9" stands for the ten digits; otherwise the key
// names are separated by " or " or ", ". A name documented twice is recorded
// in `twice`. Example: "/ or keypad /" -> "/", "keypad /".
void addRow(KeyDocs& docs, QStringList& twice, QString keys, const QString& description) {
    keys = keys.simplified();
    QStringList names;
    static const QRegularExpression range(QStringLiteral("^(\\S) to (\\S)$"));
    if (const auto m = range.match(keys); m.hasMatch()) {
        for (QChar c = m.captured(1)[0]; c <= m.captured(2)[0]; c = QChar(c.unicode() + 1)) {
            names.append(c);
        }
    } else {
        names = keys.split(QRegularExpression(QStringLiteral(" or |, ")));
    }
    for (const QString& name : names) {
        if (docs.count(name)) twice.append(name);
        docs[name] = description.simplified();
    }
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The README's keyboard table: the table under "## Using it" whose first
// column is "Key on the keyboard", code spans read as their text and "\|"
// as a "|" within a cell.
KeyDocs readmeKeys(QStringList& twice) {
    static const QRegularExpression cellBorder(QStringLiteral("(?<!\\\\)\\|"));
    const QStringList lines = readFile(QStringLiteral(TAVLO_README)).split('\n');
    KeyDocs docs;
    qsizetype i = lines.indexOf(QStringLiteral("## Using it"));
    while (i >= 0 && i < lines.size() && !lines[i].startsWith("| Key on the keyboard |")) ++i;
    if (i < 0 || i >= lines.size()) return docs;
    for (i += 2; i < lines.size() && lines[i].startsWith('|'); ++i) {
        QStringList cells = QString(lines[i]).remove('`').split(cellBorder);
        for (QString& cell : cells) cell.replace(QStringLiteral("\\|"), QStringLiteral("|"));
        if (cells.size() == 4) addRow(docs, twice, cells[1], cells[2]);
    }
    return docs;
}

// The manual page as `man` shows it, without formatting, hyphenation or
// justification.
QString renderedManPage() {
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("MANWIDTH", "100");
    env.remove("MAN_KEEP_FORMATTING");
    man.setProcessEnvironment(env);
    man.start(QStringLiteral(TAVLO_MAN), {"--nh", "--nj", "-l", QStringLiteral(TAVLO_MAN_PAGE)});
    if (!man.waitForFinished(60000) || man.exitCode() != 0) return {};
    return QString::fromUtf8(man.readAllStandardOutput());
}

// The entries of the KEYS section. An entry is a paragraph whose first line
// starts at the body's indent with its tag (the keys), followed by two or more
// spaces and the description, or by the description on the next line, and
// whose further lines are indented deeper; other paragraphs are prose.
KeyDocs manPageKeys(QStringList& twice) {
    QStringList lines = renderedManPage().split('\n');
    const qsizetype start = lines.indexOf(QStringLiteral("KEYS"));
    KeyDocs docs;
    if (start < 0) return docs;
    lines = lines.mid(start + 1);
    static const QRegularExpression heading(QStringLiteral("^(\\S|   \\S)"));
    static const QRegularExpression tagged(QStringLiteral("^       (\\S.*?)(?: {2,}(\\S.*))?$"));
    static const QRegularExpression deeper(QStringLiteral("^        +\\S"));
    QStringList paragraph;
    auto flush = [&] {
        const auto m = paragraph.isEmpty() ? QRegularExpressionMatch() : tagged.match(paragraph[0]);
        bool entry = m.hasMatch() && (!m.captured(2).isEmpty() || paragraph.size() > 1);
        for (qsizetype k = 1; k < paragraph.size(); ++k) entry = entry && deeper.match(paragraph[k]).hasMatch();
        if (entry) {
            addRow(docs, twice, m.captured(1), (m.captured(2) + ' ' + paragraph.mid(1).join(' ')));
        }
        paragraph.clear();
    };
    for (const QString& line : lines) {
        if (line.startsWith(QChar(' ')) ? heading.match(line).hasMatch() : !line.isEmpty()) {
            flush();
            if (!line.startsWith(' ')) break;  // the next section
            continue;
        }
        if (line.trimmed().isEmpty()) {
            flush();
        } else {
            paragraph.append(line);
        }
    }
    flush();
    return docs;
}

// Whether `description` begins with `action` as a whole word.
// Example: ("÷ (divide)", "÷") -> true; ("paste a number", "paste") -> true;
// ("DROP", "DR") -> false.
bool beginsWith(const QString& description, const QString& action) {
    if (!description.startsWith(action)) return false;
    return description.size() == action.size() || !description[action.size()].isLetterOrNumber();
}

}  // namespace

class KeyDocsTest : public QObject {
    Q_OBJECT

  private slots:
    void documentsEveryKeyAndChord_data();
    void documentsEveryKeyAndChord();
    void hintsNameOnlyRealChords();
};

void KeyDocsTest::documentsEveryKeyAndChord_data() {
    QTest::addColumn<bool>("manPage");
    QTest::newRow("README keyboard table") << false;
    QTest::newRow("manual page KEYS") << true;
}

void KeyDocsTest::documentsEveryKeyAndChord() {
    QFETCH(bool, manPage);
    QStringList twice;
    const KeyDocs docs = manPage ? manPageKeys(twice) : readmeKeys(twice);
    QVERIFY2(!docs.empty(), "no key list found");
    QVERIFY2(twice.isEmpty(), qPrintable("keys listed twice: " + twice.join(", ")));

    KeyDocs expected = mappedKeys();
    expected.merge(chords());
    QStringList wrong;
    for (const auto& [name, action] : expected) {
        const auto it = docs.find(name);
        if (it == docs.end()) {
            wrong.append(QStringLiteral("missing %1 (%2)").arg(name, action));
        } else if (!beginsWith(it->second, action)) {
            wrong.append(QStringLiteral("%1 is said to give \"%2\", but gives %3")
                             .arg(name, it->second, action));
        }
    }
    for (const auto& [name, description] : docs) {
        if (!expected.count(name) && !kFocusKeys.contains(name)) {
            wrong.append(QStringLiteral("%1 (\"%2\") is no key of the program").arg(name, description));
        }
    }
    for (const QString& key : kFocusKeys) {
        if (!docs.count(key)) wrong.append(QStringLiteral("missing focus key %1").arg(key));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void KeyDocsTest::hintsNameOnlyRealChords() {
    const KeyDocs chordActions = chords();
    static const QRegularExpression chord(QStringLiteral("(?:(?:Ctrl|Shift|Alt|Meta)\\+)+\\S"));
    // The part of a hint that names the redo chords: "(redo: ...)".
    static const QRegularExpression redoPart(QStringLiteral("\\(redo: ([^)]*)\\)"));
    const QString redo = kChordActions.at(DesktopShortcut::Redo);
    QStringList named;
    QStringList redoNamed;
    for (const KeyDef* key : kKeypad) {
        const std::string_view label = key->label;
        const QString hint = calcButtonHint(*key);
        const QRegularExpressionMatch redoMatch = redoPart.match(hint);
        for (auto it = chord.globalMatch(hint); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured();
            named.append(name);
            const auto found = chordActions.find(name);
            QVERIFY2(found != chordActions.end(), qPrintable(hint + ": no chord " + name));
            // A key's chord does what the key does; AC's opens the settings,
            // as holding AC does; a chord in UNDO's redo part redoes.
            const bool inRedoPart = label == kUndo && redoMatch.hasMatch() &&
                                    m.capturedStart() >= redoMatch.capturedStart(1) &&
                                    m.capturedEnd() <= redoMatch.capturedEnd(1);
            if (inRedoPart) redoNamed.append(name);
            const QString action = inRedoPart             ? redo
                                   : label == kAllClear ? kChordActions.at(DesktopShortcut::OpenSettings)
                                                        : qstr(label);
            QVERIFY2(found->second == action, qPrintable(hint + ": " + name + " gives " + found->second));
        }
    }
    // UNDO's and AC's hints name theirs, and UNDO's every redo chord.
    QVERIFY2(named.size() >= 2, qPrintable("chords in the hints: " + named.join(", ")));
    QStringList redoChords;
    for (const auto& [name, action] : chordActions) {
        if (action == redo) redoChords.append(name);
    }
    redoNamed.sort();
    QCOMPARE(redoNamed, redoChords);
}

QTEST_MAIN(KeyDocsTest)
#include "key_docs_test.moc"
