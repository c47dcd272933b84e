// Helpers for the user-interface tests: the real window loaded from the QML
// module with its own temporary preferences folder, walking the item tree
// (Repeater delegates are not QObject children), and reading pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QList>
#include <QPointF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "ui/tavlo_app_state.h"
#include "ui/calculator_screen_state.h"
#include "ui/haptics.h"
#include "ui/input_door.h"
#include "ui/keypad/button_grid_model.h"
#include "ui/settings_model.h"
#include "ui/stack_display/stack_display_model.h"
#include "ui/startup.h"

namespace tavlo::ui::testing {

// How a TavloWindow starts; the defaults start it as the program does.
struct WindowStart {
    // Written as the preferences file first when not empty.
    QJsonObject prefs{};
    // Start-up's bounds on the waits for the store and the portal.
    int storeWaitMs = kStoreWaitMs;
    int systemWaitMs = kSystemWaitMs;
    // Runs with the provider before start-up asks it for the settings.
    std::function<void(PreferencesProvider&)> beforeStart{};
    // Waits for the store's answer before the window counts as ready.
    bool waitForStore = true;
    // Keeps the pixels of every frame shown (drawnFrames()).
    bool keepFrames = false;
    // The keypad's haptic device (none: the desktop's, which does nothing);
    // must outlive the window.
    Haptics* haptics = nullptr;
};

// The program's window (Main.qml) with a preferences provider on a fresh
// temporary folder. Nothing outside that folder is read or written.
class TavloWindow {
  public:
    // Writes `prefs` as the preferences file first when it is not empty, then
    // loads the window, shows it and waits until it is exposed and the
    // preferences store has answered the root and the screen.
    explicit TavloWindow(const QJsonObject& prefs = {});
    // The same, started as `start` says.
    explicit TavloWindow(const WindowStart& start);
    ~TavloWindow();
    TavloWindow(const TavloWindow&) = delete;
    TavloWindow& operator=(const TavloWindow&) = delete;

    // False when loading, showing or the first answer of the store failed.
    bool ready() const { return _ready; }
    QQuickWindow* window() const { return _window; }
    CalculatorScreenState* screen() const { return _screen; }
    TavloAppState* app() const { return _app; }
    // The five settings, as the settings sheet changes them.
    SettingsModel* settings() const { return _start ? &_start->settings : nullptr; }
    PreferencesProvider& provider() { return *_provider; }
    // The preferences file the provider keeps.
    QString prefsPath() const;

    // Waits until every request made to the store so far has been answered.
    bool waitForStore();

    // The preferences file as JSON, after every write made so far has landed.
    QJsonObject storedPrefs();

    // The frames shown so far, the first first, as the screen holds them
    // when each frame has been swapped (kept only with keepFrames).
    const QList<QImage>& drawnFrames() const { return _frames; }
    // Asks for `count` more frames, one after the other, waiting for each.
    bool drawFrames(int count);

    // What the bottom stack row shows on its right, read from its accessible
    // name and its pixels (paintedValue). Example: after 1 2 ENTER -> "12".
    QString bottomValue() const;

    // Presses keys one by one as a user does: a label that a key of the
    // keyboard gives is typed (through the key filter, without the keypad's
    // availability rules), any other key is pressed as a screen reader
    // presses it (its press action: the keypad's rules, no ink, no pointer;
    // a key that takes no press now ignores it). Example: press({"1", "2",
    // "ENTER", "STO", "M1"}) -> types 1, 2, Enter, then presses STO and M1.
    void press(const QStringList& labels);

  private:
    QTemporaryDir _dir;
    std::unique_ptr<PreferencesProvider> _provider;  // outlives the engine
    std::unique_ptr<TavloStart> _start;              // outlives the engine
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QList<QImage> _frames;
    qsizetype _frameCount = 0;
    QQuickWindow* _window = nullptr;
    CalculatorScreenState* _screen = nullptr;
    TavloAppState* _app = nullptr;
    bool _ready = false;
};

// A Qt Test object whose every test function meets a fresh window, started
// as the program starts: init() starts it and waits until it is ready,
// cleanup() closes it. A test that needs more around its window (a stepped
// clock, recording haptics) adds it in the three steps below.
class WindowTest : public QObject {
    Q_OBJECT

  protected:
    // Before the window starts.
    virtual void beforeStart() {}
    // How the window starts (as the program does unless a test says more).
    virtual WindowStart windowStart() { return {}; }
    // Once the window is ready, before the test function; a failed check
    // here fails the test function without running it.
    virtual void windowReady() {}
    // After the window has closed.
    virtual void afterClose() {}

    // The window of the test function that runs.
    std::unique_ptr<TavloWindow> _w;

  private slots:
    void init();
    void cleanup();
};

// What assistive technology is told `item` is called; "" for none.
// Example: the key "+" -> "plus".
QString spokenName(QQuickItem* item);

// The calculator as the window shows it, as a short text: the stack lines'
// values as a screen reader reads them (level 1 first; only the lines
// shown), the typed text, the registers that hold a value as their keys
// describe them, the memory mode the keypad's colours show (store: the
// memory keys are all store targets; clear: a register is a clear target),
// and the values above the lines as the stack's description says them.
// Examples: "stack 5,3 | input 7 | M3=5"; "stack 5 | input  |  | store";
// "stack 7,6,5,4 | input  |  | 7 values, 3 above level 4".
QString describe(QQuickWindow* window);

// Haptics that record each light impact together with `now()` at that moment
// (e.g. the stack lines, see stackLines), so the order against the command
// shows.
class RecordingHaptics : public Haptics {
  public:
    explicit RecordingHaptics(std::function<QString()> now) : _now(std::move(now)) {}
    void lightImpact() override { impacts.append(_now()); }
    QStringList impacts;

  private:
    std::function<QString()> _now;
};

// The four stack lines as a screen reader reads them, top to bottom.
// Example: "level 4: empty | level 3: empty | level 2: 2 | typing: 5".
QString stackLines(QQuickWindow* window);

// Every item below `root` (root included), depth first.
QList<QQuickItem*> allItems(QQuickItem* root);

// One row of the open keyboard reference as shown: its two texts, and what
// assistive technology reads.
struct ReferenceRowShown {
    QString keys, action, spoken;
};

// The rows of the open keyboard reference, top to bottom; none while it is
// closed. Example: the first -> {"Esc", "CLR (clear)", "Esc: CLR (clear)"}.
QList<ReferenceRowShown> referenceRowsShown(QQuickWindow* window);

// The index of the key `label` in the keypad's layout order, -1 for none.
// Example: "M1" -> 0, "+" -> 31.
int keyIndex(const QString& label);
// The key item (CalcButton) whose key has `label`, or nullptr.
QQuickItem* keyItem(QQuickWindow* window, const QString& label);
// The CalcButtonModel a key item draws.
CalcButtonModel* keyOf(QQuickItem* keyItem);

// Whether assistive technology is told that the key item is unavailable
// (its accessible state "disabled").
bool reportedUnavailable(QQuickItem* keyItem);

// The key's tile in window coordinates: its share of the row less the margin
// on each side.
QRectF tileRect(QQuickItem* keyItem);
// A point well inside the key's tile, left of the centred label.
QPoint tileSamplePoint(QQuickItem* keyItem);

// What the keypad drew for a key's label, read from `image` (the window as
// rendered): the smallest rectangle holding every pixel of the key's tile
// (less its rounded border) that is not the key's background, and the colour
// of the one farthest from it, a pixel the label covers whole. An empty box
// when the tile shows no label.
struct LabelInk {
    QRect box;
    QRgb strongest = 0;
};
LabelInk labelInk(const QImage& image, QQuickItem* keyItem);
// The same for any `area` of `image` (window coordinates) on a plain
// `background`: every pixel of another colour counts as ink.
LabelInk inkIn(const QImage& image, const QRect& area, QRgb background);

// The room a list row's focus ring leaves before the row's text, read from
// `image` (the window as rendered) along the row's middle: how many pixels of
// `background` lie between the ring's left stroke and the text's first ink;
// -1 when there is no ring left of the text. Example: a ring 2 px wide 6 px
// left of the text, whose first glyph starts with ink -> 4.
int roomInsideRing(const QImage& image, const QQuickItem* row, QRgb background);

// The four stack rows (StackRow items), top to bottom.
QList<QQuickItem*> stackRowItems(QQuickWindow* window);
// The StackRowModel a row item shows.
StackRowModel* rowOf(QQuickItem* row);

// A chord's name as the documents spell it: the modifiers, then the key as
// Qt spells it, but for Insert, Delete, Plus and Minus, which are words.
// Examples: (Ctrl, Key_Comma) -> "Ctrl+,"; (Ctrl | Shift, Key_Plus) ->
// "Ctrl+Shift+Plus"; (Shift, Key_Insert) -> "Shift+Insert".
QString chordName(Qt::KeyboardModifiers mods, int key);

// Every chord the program answers, found by trying each printable and
// special key under every combination of Ctrl, Shift, Alt and Meta, by its
// name. Example: "Ctrl+V" -> DesktopShortcut::Paste.
std::map<QString, DesktopShortcut> answeredChords();

// The popup (a sheet, the menu) named `objectName` that the screen has made,
// or nullptr; whether it is there and open. Example: ("tape") after Ctrl+H
// -> the tape, open.
QObject* popupNamed(QQuickWindow* window, const QString& objectName);
bool popupOpen(QQuickWindow* window, const QString& objectName);

// The settings sheet the screen has open, or nullptr (none made yet).
QObject* settingsSheet(QQuickWindow* window);
// True when a settings sheet is there and open.
bool settingsSheetOpen(QQuickWindow* window);
// The function sheet the screen has open, or nullptr (none made yet).
QObject* functionSheet(QQuickWindow* window);
// True when a function sheet is there and open.
bool functionSheetOpen(QQuickWindow* window);
// Ctrl+F through the key filter, then waits until the function sheet is
// open. False when it does not open.
bool openFunctionSheet(QQuickWindow* window);
// Holds the mouse on "AC" until the sheet is open, then releases it after a
// hold of 1.5 s as the timestamps tell. True when the sheet is open then.
bool openByLongPress(TavloWindow& w);

// Whether the process has mapped a library of Qt Quick Controls (the sheets
// and the menu use them; the calculator itself does not, so that they load
// only with the first of those).
bool controlsLoaded();

// The Text items below `item`, in tree order.
QList<QQuickItem*> textItems(QQuickItem* item);

// The item's rectangle in window coordinates.
QRectF sceneRect(const QQuickItem* item);

// The window as rendered now.
QImage grab(QQuickWindow* window);

// The colour of one window pixel as "#AARRGGBB" (readable in failures).
QString pixelHex(QQuickWindow* window, QPoint at);
// A colour as "#AARRGGBB".
QString hex(const QColor& color);
QString hex(QRgb argb);

// The window's colour (the root's background, seen left of the keypad
// below the stack display) in the dark and in the light theme.
inline constexpr QRgb kDarkWindow = 0xFF1A1A1A;
inline constexpr QRgb kLightWindow = 0xFFF2F2F7;

// Waits until the window colour (the root's background) is `argb`: the
// theme change has finished its animation.
bool waitForBackground(QQuickWindow* window, QRgb argb);

// A key of the keyboard, named as a user reads it on the key ("7", "+",
// "Enter", "keypad /"; the keypad's digits are digits, its decimal key is
// "keypad ." whichever of "." and "," it types), and what it sends.
struct KeyboardKey {
    QString name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Every key of a US keyboard that types a character, without modifiers, and
// the special keys a calculator may use, with both Enter keys and the keypad.
// Example: {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, "/"} is one.
QList<KeyboardKey> keyboardKeys();

// The row of kSettings (and of the settings sheet) of the setting stored
// under `key`; -1 for a key no setting has. Example: "themeMode" -> 3.
int settingRow(const QString& key);
// A setting's value as the preferences file holds it.
// Examples: std::int64_t{20} -> 20; true -> true; DisplayMode::Light -> "light".
QJsonValue storedForm(const SettingValue& value);
// A user's change of the setting stored under `key` to `value`, given as the
// preferences file holds it, made through the settings model.
// Example: ("themeMode", "system") -> the system display mode in force.
void changeSetting(SettingsModel& settings, const QString& key, const QJsonValue& value);

}  // namespace tavlo::ui::testing
