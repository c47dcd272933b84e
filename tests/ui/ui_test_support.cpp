#include "tests/ui/ui_test_support.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QAccessible>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>
#include <QtMath>
#include <algorithm>
#include <cstdlib>

#include "core/keys.h"
#include "tests/ui/painted_rows.h"

// A statically linked QML module needs this reference, or the linker may drop its plugin and the
// engine would not find the module's types. It stands outside the namespace because the macro
// refers to a global function.
Q_IMPORT_QML_PLUGIN(TavloPlugin)

namespace tavlo::ui::testing {

namespace {

// An upper bound only: waitFor returns as soon as its condition holds, so the full five seconds
// are spent just on failures.
constexpr int kWaitMs = 5000;

// Stops the test unless `window` runs the renderer asked for: the program's
// own, the software scene graph, unless QT_QUICK_BACKEND names another (the
// test of the painted nodes' image path). A test must never pass on another
// renderer's code path unnoticed.
void requireAskedRenderer(QQuickWindow* window) {
    // An empty variable counts as an unset one: both mean the software renderer.
    const QByteArray asked = qgetenv("QT_QUICK_BACKEND");
    const bool software = asked.isEmpty() || asked == "software";
    const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
    if (software && api != QSGRendererInterface::Software) {
        qFatal("The window runs graphics API %d, not the software scene graph the program runs "
               "(QT_QUICK_BACKEND=%s)", int(api), asked.constData());
    }
    if (!software && api == QSGRendererInterface::Software) {
        qFatal("QT_QUICK_BACKEND=%s asks for another renderer, but the window runs the software "
               "scene graph", asked.constData());
    }
}

// Polls about every 10 ms. qWait runs the event loop, which is what lets posted answers and frames
// arrive meanwhile. The condition is evaluated repeatedly, so it must not change anything.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(kWaitMs);
    while (!done() && !deadline.hasExpired()) QTest::qWait(10);
    // Asked once more, so that a condition fulfilled during the last wait still counts.
    return done();
}

}  // namespace

TavloWindow::TavloWindow(const QJsonObject& prefs) : TavloWindow(WindowStart{.prefs = prefs}) {}

// A step that fails returns early, before _ready is assigned, so a test has to check ready()
// before it uses the window.
TavloWindow::TavloWindow(const WindowStart& start) {
    // A warning from the program's QML (a TypeError in a binding, a failed
    // load, a bad property) fails the test that made the window.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^qrc:/qt/qml/Tavlo/")));
    if (!_dir.isValid()) return;
    // Empty preferences write no file at all, so the store then starts as on a first run.
    if (!start.prefs.isEmpty()) {
        QFile file(prefsPath());
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QJsonDocument(start.prefs).toJson());
    }
    _provider = std::make_unique<PreferencesProvider>(_dir.path());
    // Runs while the provider exists but before prepare() is given it; this is where a HeldStore
    // can take it over in time.
    if (start.beforeStart) start.beforeStart(*_provider);
    // As the program starts: settings and theme first, then the window.
    _start = std::make_unique<TavloStart>(_provider.get(), start.haptics);
    _start->prepare(start.storeWaitMs, start.systemWaitMs);
    _engine = std::make_unique<QQmlApplicationEngine>();
    if (!_start->load(*_engine)) return;
    _window = qobject_cast<QQuickWindow*>(_engine->rootObjects().first());
    if (!_window) return;
    _screen = &_start->screen;
    _app = &_start->app;
    if (!_screen) return;
    // Every frame the window shows, from its first: the screen's copy of
    // the window (offscreen, the backing store the frame was drawn into).
    QObject::connect(_window, &QQuickWindow::frameSwapped, _window, [this, keep = start.keepFrames] {
        // drawFrames waits for this count to rise, so it goes up whether or not the images are
        // kept.
        ++_frameCount;
        if (keep) {
            // Copies what is already on the screen. QQuickWindow::grabWindow would render the
            // scene anew instead of showing the frame just swapped.
            _frames.append(_window->screen()->grabWindow(_window->winId()).toImage());
        }
    });
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window)) return;
    // Asked only after the window is exposed, when its scene graph has been set up and the
    // graphics API is settled.
    requireAskedRenderer(_window);
    // A test that holds the store back must turn waitForStore off: no answer could come, and the
    // wait would run out and leave the window not ready.
    _ready = !start.waitForStore || waitForStore();
}

TavloWindow::~TavloWindow() {
    // The engine deletes the window; the provider then finishes its writes.
    _engine.reset();
    // The start object was given a bare pointer to the provider, so it goes first.
    _start.reset();
    // There is no provider when the constructor gave up before making it. The writes end here,
    // before the members, _dir among them, are destroyed.
    if (_provider) _provider->waitForPendingWrites();
}

QString TavloWindow::prefsPath() const {
    return _dir.filePath("preferences.json");
}

// The order matters: earlier requests are answered first, then the writes they led to are
// finished, and only then is the file read. A missing file and one that is not a JSON object both
// give an empty object.
QJsonObject TavloWindow::storedPrefs() {
    waitForStore();
    _provider->waitForPendingWrites();
    QFile file(prefsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString TavloWindow::bottomValue() const {
    // Rows are sorted from the top, so index 3 is the fourth and lowest line of the stack.
    return paintedValue(stackRowItems(_window).value(3));
}

bool TavloWindow::waitForStore() {
    // The provider answers in the order of the requests: once this one is
    // answered, every earlier one has been.
    bool answered = false;
    // Declared after the flag, so it is destroyed before the variable that the callbacks write to.
    QObject context;
    // Success and failure both set the flag: a true result says that the store answered, not that
    // it could be opened.
    _provider->requestInstance(
        &context, [&answered](PreferencesStore&) { answered = true; },
        [&answered] { answered = true; });
    return waitFor([&answered] { return answered; });
}

bool TavloWindow::drawFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Each round waits for its own swap. Several update() calls in a row could be merged into
        // one frame, and the count would fall short.
        const qsizetype before = _frameCount;
        _window->update();
        if (!waitFor([&] { return _frameCount > before; })) return false;
    }
    return true;
}

namespace {

// A key label and the key of the keyboard that gives it.
struct TypedLabel {
    const char* label;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text the event carries beside the key code; for UNDO it is a plain "z", with Control
    // given as the modifier.
    const char* text;
};

// Labels use typographic signs where the keyboard sends ASCII: U+2212 is typed as "-". Digits are
// handled in typeLabel, and a label found in neither place is pressed through accessibility by
// press().
const TypedLabel kTypedLabels[] = {
    {".", Qt::Key_Period, Qt::NoModifier, "."},
    {"+", Qt::Key_Plus, Qt::NoModifier, "+"},
    {"\u2212", Qt::Key_Minus, Qt::NoModifier, "-"},
    {"\u00D7", Qt::Key_Asterisk, Qt::NoModifier, "*"},
    {"\u00F7", Qt::Key_Slash, Qt::NoModifier, "/"},
    {"EXP", Qt::Key_E, Qt::NoModifier, "e"},
    {"ENTER", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"\u232B", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"CLR", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"DROP", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {"UNDO", Qt::Key_Z, Qt::ControlModifier, "z"},
};

// Sends one key stroke as the keyboard does, through the key filter.
void typeKey(QQuickWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and have been handled when this returns.
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

// Types `label` when a key of the keyboard gives it; false when none does.
bool typeLabel(QQuickWindow* window, const QString& label) {
    if (label.size() == 1 && label[0].isDigit()) {
        // Qt's digit key codes are consecutive: "7" becomes Qt::Key_0 + 7, which is Qt::Key_7.
        typeKey(window, Qt::Key_0 + label[0].digitValue(), Qt::NoModifier, label);
        return true;
    }
    for (const TypedLabel& typed : kTypedLabels) {
        if (label != QString::fromUtf8(typed.label)) continue;
        typeKey(window, typed.key, typed.modifiers, QString::fromUtf8(typed.text));
        return true;
    }
    return false;
}

}  // namespace

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

void TavloWindow::press(const QStringList& labels) {
    for (const QString& label : labels) {
        if (typeLabel(_window, label)) continue;
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(keyItem(_window, label));
        // A failure here leaves only press(): the remaining labels are skipped and the test is
        // marked failed, but its function goes on.
        QVERIFY2(key && key->actionInterface(), qPrintable("no key " + label));
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
}

QString stackLines(QQuickWindow* window) {
    QStringList lines;
    for (QQuickItem* row : stackRowItems(window)) lines.append(spokenName(row));
    return lines.join(QStringLiteral(" | "));
}

void WindowTest::init() {
    beforeStart();
    // A failed QVERIFY in beforeStart() returns from that method alone, so the failure has to be
    // looked up here to keep the window from being started.
    if (QTest::currentTestFailed()) return;
    _w = std::make_unique<TavloWindow>(windowStart());
    QVERIFY(_w->ready());
    windowReady();
}

void WindowTest::cleanup() {
    // The window is closed before afterClose() runs. Qt Test also calls cleanup() after a failed
    // init(), so there may have been no window.
    _w.reset();
    afterClose();
}

QString describe(QQuickWindow* window) {
    QStringList stack, memory;
    QString input;
    const QList<QQuickItem*> rows = stackRowItems(window);
    // Walks from the bottom line up, so the stack's lowest value comes first in the text.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString line = spokenName(*row);
        if (line.startsWith(QStringLiteral("typing: "))) {
            // 8 is the length of "typing: ", so "typing: 12" leaves "12".
            input = line.mid(8);
        } else if (!line.endsWith(QStringLiteral(": empty"))) {
            // Drops what stands before the first ": " and keeps the rest, including any later ":
            // ".
            stack.append(line.section(QStringLiteral(": "), 1));
        }
    }
    // Each memory key's colours: a store target in store mode, a clear
    // target in clear mode (in either theme).
    const QList<QRgb> storeTargets{0xFF4A3000, 0xFFFFEDD0}, clearTargets{0xFF4A0A0A, 0xFFFFD0D0};
    // store begins true and needs a store colour on all six keys; clear begins false and needs a
    // clear colour on just one. A missing key has colour 0 and so rules out store.
    bool store = true, clear = false;
    for (int m = 1; m <= 6; ++m) {
        QQuickItem* key = keyItem(window, QStringLiteral("M%1").arg(m));
        QAccessibleInterface* iface = key ? QAccessible::queryAccessibleInterface(key) : nullptr;
        const QString held = iface ? iface->text(QAccessible::Description) : QString();
        if (held.contains(QStringLiteral(" = "))) memory.append(QString(held).replace(" = ", "="));
        const QRgb colour = key ? keyOf(key)->background().rgba() : 0;
        store = store && storeTargets.contains(colour);
        clear = clear || clearTargets.contains(colour);
    }
    QString text = QStringLiteral("stack %1 | input %2 | %3")
                       .arg(stack.join(','), input, memory.join(' '));
    if (store) text += QStringLiteral(" | store");
    if (clear) text += QStringLiteral(" | clear");
    // The values above the lines, as the stack's description says them.
    for (QQuickItem* item : allItems(window->contentItem())) {
        if (item->objectName() != QLatin1String("stackDisplay")) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        const QString depth = iface ? iface->text(QAccessible::Description) : QString();
        if (!depth.isEmpty()) text += QStringLiteral(" | ") + depth;
    }
    return text;
}

bool openByLongPress(TavloWindow& w) {
    QQuickItem* ac = keyItem(w.window(), "AC");
    if (!ac) return false;
    const QPoint at = sceneRect(ac).center().toPoint();
    QTest::mousePress(w.window(), Qt::LeftButton, {}, at);
    const bool opened = QTest::qWaitFor([&w] { return settingsSheetOpen(w.window()); });
    // The button stays down until the sheet has opened or the wait has ended, and for 1500 ms
    // more. The second look at the sheet makes sure that letting go did not close it again.
    QTest::mouseRelease(w.window(), Qt::LeftButton, {}, at, 1500);
    return opened && settingsSheetOpen(w.window());
}

// Lists the root first, then each child followed by its own descendants. It follows visual
// children and does not filter by visibility; a null root gives an empty list.
QList<QQuickItem*> allItems(QQuickItem* root) {
    QList<QQuickItem*> out;
    if (!root) return out;
    out.append(root);
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) out.append(allItems(child));
    return out;
}

QList<ReferenceRowShown> referenceRowsShown(QQuickWindow* window) {
    QList<ReferenceRowShown> rows;
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("keyboardReference"));
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    // A sheet that does not exist gives the same empty list as one without rows.
    if (!content) return rows;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() != "referenceRow") continue;
        ReferenceRowShown row;
        for (QQuickItem* text : textItems(item)) {
            if (text->objectName() == "referenceKeys") row.keys = text->property("text").toString();
            if (text->objectName() == "referenceAction") row.action = text->property("text").toString();
        }
        row.spoken = spokenName(item);
        rows.append(row);
    }
    return rows;
}

int keyIndex(const QString& label) {
    const std::string wanted = label.toStdString();
    const auto at = std::find_if(tavlo::kKeypad.begin(), tavlo::kKeypad.end(),
                                 [&wanted](const tavlo::KeyDef* key) { return key->label == wanted; });
    return at == tavlo::kKeypad.end() ? -1 : int(at - tavlo::kKeypad.begin());
}

QQuickItem* keyItem(QQuickWindow* window, const QString& label) {
    for (QQuickItem* item : allItems(window->contentItem())) {
        const CalcButtonModel* key = keyOf(item);
        if (key && key->label() == label) return item;
    }
    return nullptr;
}

CalcButtonModel* keyOf(QQuickItem* keyItem) {
    // An item without a "key" property yields an invalid variant, hence a null model. The searches
    // rely on this to pass over items that are not keys.
    return keyItem ? qobject_cast<CalcButtonModel*>(keyItem->property("key").value<QObject*>()) : nullptr;
}

bool reportedUnavailable(QQuickItem* keyItem) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(keyItem);
    return iface && iface->state().disabled;
}

QRectF tileRect(QQuickItem* keyItem) {
    // The item must be a key, since the margin comes from its model.
    const int m = keyOf(keyItem)->margin();
    return sceneRect(keyItem).adjusted(m, m, -m, -m);
}

QPoint tileSamplePoint(QQuickItem* keyItem) {
    const QRectF tile = tileRect(keyItem);
    // At half height the tile's rounded corners are out of the way. With the tile's left edge at
    // 13 the sample is taken at x 18.
    return QPoint(int(tile.left()) + 5, int(tile.center().y()));
}

LabelInk labelInk(const QImage& image, QQuickItem* keyItem) {
    const CalcButtonModel* key = keyOf(keyItem);
    if (!key) return {};
    // Inside the tile's rounded border (radius 8), the label is all there is.
    const int inset = key->margin() + 8;
    const QRect inner = sceneRect(keyItem).toAlignedRect().adjusted(inset, inset, -inset, -inset);
    return inkIn(image, inner, key->background().rgba());
}

LabelInk inkIn(const QImage& image, const QRect& area, QRgb background) {
    auto distance = [background](QRgb c) {
        // Adds up the three colour differences and ignores alpha. On background 2C2C2C a
        // half-blended edge pixel 808080 scores 252 and a full FFFFFF pixel 633, so the strongest
        // colour comes from a whole pixel and not a smoothed edge.
        return std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background)) +
               std::abs(qBlue(c) - qBlue(background));
    };
    LabelInk ink;
    int farthest = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (distance(c) == 0) continue;
            ink.box |= QRect(x, y, 1, 1);
            if (distance(c) > farthest) {
                farthest = distance(c);
                ink.strongest = c;
            }
        }
    }
    return ink;
}

int roomInsideRing(const QImage& image, const QQuickItem* row, QRgb background) {
    const QRectF at = sceneRect(row);
    const int y = qRound(at.center().y());
    // Starts 12 pixels left of the row, where a ring drawn around it would begin. Positions
    // outside the image count as background, so a row near the edge is fine.
    int x = qFloor(at.left()) - 12;
    const int end = qCeil(at.right());
    const auto ink = [&](int px) { return image.valid(px, y) && image.pixel(px, y) != background; };
    while (x < end && !ink(x)) ++x;  // to the ring's outer edge
    // Ink first met 2 pixels or more inside the row is taken for text. With the row's left edge at
    // 20, a stroke at 17 and 18 counts as the ring, and text starting at 27 then gives a room of
    // 8.
    if (x >= qFloor(at.left()) + 2) return -1;  // no ring before the text
    while (x < end && ink(x)) ++x;  // across its stroke
    int room = 0;
    for (; x < end && !ink(x); ++x) ++room;
    return room;
}

QList<QQuickItem*> stackRowItems(QQuickWindow* window) {
    QList<QQuickItem*> rows;
    for (QQuickItem* item : allItems(window->contentItem())) {
        // The row itself, not the item inside it that paints its texts.
        if (rowOf(item) && !item->inherits("tavlo::ui::StackRowPainter")) rows.append(item);
    }
    // Tree order need not be the order on screen, and callers pick lines by index, so the rows are
    // sorted by their top edge.
    std::sort(rows.begin(), rows.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return sceneRect(a).top() < sceneRect(b).top();
    });
    return rows;
}

StackRowModel* rowOf(QQuickItem* row) {
    return row ? qobject_cast<StackRowModel*>(row->property("row").value<QObject*>()) : nullptr;
}

QString chordName(Qt::KeyboardModifiers mods, int key) {
    QString name;
    if (mods & Qt::ControlModifier) name += "Ctrl+";
    if (mods & Qt::ShiftModifier) name += "Shift+";
    if (mods & Qt::AltModifier) name += "Alt+";
    if (mods & Qt::MetaModifier) name += "Meta+";
    static const std::map<int, QString> spelled{{Qt::Key_Insert, "Insert"},
                                                {Qt::Key_Delete, "Delete"},
                                                {Qt::Key_Plus, "Plus"},
                                                {Qt::Key_Minus, "Minus"}};
    const auto it = spelled.find(key);
    return name + (it != spelled.end() ? it->second
                                       : QKeySequence(key).toString(QKeySequence::PortableText));
}

std::map<QString, DesktopShortcut> answeredChords() {
    QList<int> keys;
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) keys.append(key);
    for (int key = Qt::Key_Escape; key <= Qt::Key_Escape + 0xff; ++key) keys.append(key);
    std::map<QString, DesktopShortcut> found;
    for (int m = 0; m < 16; ++m) {
        const Qt::KeyboardModifiers mods =
            (m & 1 ? Qt::ControlModifier : Qt::NoModifier) | (m & 2 ? Qt::ShiftModifier : Qt::NoModifier) |
            (m & 4 ? Qt::AltModifier : Qt::NoModifier) | (m & 8 ? Qt::MetaModifier : Qt::NoModifier);
        for (const int key : keys) {
            const DesktopShortcut chord = desktopShortcut(QKeyEvent(QEvent::KeyPress, key, mods));
            if (chord != DesktopShortcut::None) found[chordName(mods, key)] = chord;
        }
    }
    return found;
}

QObject* popupNamed(QQuickWindow* window, const QString& objectName) {
    return window->findChild<QObject*>(objectName);
}

bool popupOpen(QQuickWindow* window, const QString& objectName) {
    const QObject* popup = popupNamed(window, objectName);
    return popup && popup->property("opened").toBool();
}

QObject* settingsSheet(QQuickWindow* window) {
    return popupNamed(window, QStringLiteral("settingsSheet"));
}

bool settingsSheetOpen(QQuickWindow* window) {
    return popupOpen(window, QStringLiteral("settingsSheet"));
}

QObject* functionSheet(QQuickWindow* window) {
    return popupNamed(window, QStringLiteral("functionSheet"));
}

bool functionSheetOpen(QQuickWindow* window) {
    return popupOpen(window, QStringLiteral("functionSheet"));
}

bool openFunctionSheet(QQuickWindow* window) {
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    return QTest::qWaitFor([window] { return functionSheetOpen(window); }, 2 * kWaitMs);
}

bool controlsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("QuickControls2");
}

QList<QQuickItem*> textItems(QQuickItem* item) {
    QList<QQuickItem*> texts;
    for (QQuickItem* child : allItems(item)) {
        // The class is matched by name because Qt keeps QQuickText in its private headers; derived
        // classes match too.
        if (child != item && child->inherits("QQuickText")) texts.append(child);
    }
    return texts;
}

QRectF sceneRect(const QQuickItem* item) {
    // Scene coordinates are logical pixels. The colour readers use them directly as image
    // positions, which agrees with the image at a pixel ratio of 1.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QImage grab(QQuickWindow* window) {
    QImage image = window->grabWindow();
    // The software scene graph leaves the grab's ratio at 1 whatever the window's.
    image.setDevicePixelRatio(window->effectiveDevicePixelRatio());
    return image;
}

QString hex(QRgb argb) {
    // Padding to eight digits keeps the alpha even when it is zero: 0 becomes "#00000000".
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

QString hex(const QColor& color) {
    return hex(color.rgba());
}

QString pixelHex(QQuickWindow* window, QPoint at) {
    const QImage image = grab(window);
    // A point outside gives the image's size instead of a colour, so a failed comparison explains
    // itself.
    if (!image.valid(at))
        return QStringLiteral("outside %1x%2").arg(image.width()).arg(image.height());
    return hex(image.pixel(at));
}

bool waitForBackground(QQuickWindow* window, QRgb argb) {
    return waitFor([window, argb] { return window->color().rgba() == argb; });
}

QList<KeyboardKey> keyboardKeys() {
    QList<KeyboardKey> keys;
    for (char c = '!'; c <= '~'; ++c) {
        const QChar ch = QChar::fromLatin1(c);
        // Qt's codes for these characters equal their ASCII values, with letters in upper case:
        // "a" has key code 0x41, while its text stays "a".
        keys.append({QString(ch), ch.toUpper().unicode(), Qt::NoModifier, QString(ch)});
    }
    keys.append({"Enter", Qt::Key_Return, Qt::NoModifier, "\r"});
    keys.append({"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"});
    keys.append({"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"});
    keys.append({"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b"});
    keys.append({"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"});
    keys.append({"Insert", Qt::Key_Insert, Qt::NoModifier, ""});
    keys.append({"Home", Qt::Key_Home, Qt::NoModifier, ""});
    keys.append({"End", Qt::Key_End, Qt::NoModifier, ""});
    // Wrapped in a QByteArray because looping over the bare literal would also visit its closing
    // null character.
    for (const char c : QByteArray("+-*/")) {
        keys.append({QStringLiteral("keypad ") + QChar::fromLatin1(c), QChar::fromLatin1(c).unicode(),
                     Qt::KeypadModifier, QString(QChar::fromLatin1(c))});
    }
    // The keypad's decimal key types "." or "," by the keyboard's layout.
    keys.append({"keypad .", Qt::Key_Period, Qt::KeypadModifier, "."});
    keys.append({"keypad .", Qt::Key_Comma, Qt::KeypadModifier, ","});
    for (char c = '0'; c <= '9'; ++c) {
        keys.append({QString(QChar::fromLatin1(c)), Qt::Key_0 + (c - '0'), Qt::KeypadModifier,
                     QString(QChar::fromLatin1(c))});
    }
    return keys;
}

int settingRow(const QString& key) {
    for (std::size_t row = 0; row < kSettings.size(); ++row) {
        if (kSettings[row]->key == key) return static_cast<int>(row);
    }
    return -1;
}

QJsonValue storedForm(const SettingValue& value) {
    if (const auto* on = std::get_if<bool>(&value)) return *on;
    // Passed on as a 64-bit integer, so 5000000000 keeps its value.
    if (const auto* number = std::get_if<std::int64_t>(&value)) return qint64(*number);
    return displayModeText(std::get<DisplayMode>(value)).toString();
}

void changeSetting(SettingsModel& settings, const QString& key, const QJsonValue& value) {
    const int row = settingRow(key);
    QVERIFY2(row >= 0, qPrintable("no setting is stored under " + key));
    const SettingDescriptor& setting = *kSettings[static_cast<std::size_t>(row)];
    // The stored type chooses the conversion, not the JSON value's own type: a string given for a
    // Boolean setting becomes false, and one given for an Integer setting becomes 0.
    switch (setting.type) {
        case StoredType::Boolean:
            settings.set(setting, value.toBool());
            break;
        case StoredType::Integer:
            settings.set(setting, value.toInteger());
            break;
        case StoredType::Text:
            settings.set(setting, _tmFromString(value.toString()));
            break;
    }
}

}  // namespace tavlo::ui::testing
