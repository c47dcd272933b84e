// Shared by the settings sheet tests: opening the sheet with a held "AC",
// finding its controls by objectName and by the names they tell assistive
// technology, clicking and dragging, reading which segments are selected,
// and the sheet's colours.
//
// The finders return nullptr (or an empty list) when nothing matches and
// leave what they looked for in notFound(); SHEET_FIND turns that into a
// failure that names it, so a renamed item fails loudly.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/settings_sheet/settings_sheet_state.h"

// Declares `var` as the item `find` returns and fails the test with what the
// finder looked for when it found nothing.
#define SHEET_FIND(var, find)       \
    QQuickItem* const var = (find); \
    QVERIFY2(var, qPrintable(::tavlo::ui::testing::notFound()))

namespace tavlo::ui::testing {

// The objectNames the sheet's QML gives its parts.
inline constexpr char kSheetName[] = "settingsSheet";
inline constexpr char kFlickableName[] = "sheetFlickable";
inline constexpr char kBackgroundName[] = "sheetBackground";
inline constexpr char kTitleName[] = "sheetTitle";
inline constexpr char kLabelName[] = "sheetLabel";
inline constexpr char kSegmentName[] = "sheetSegment";
inline constexpr char kSwitchRowName[] = "sheetSwitchRow";
inline constexpr char kSwitchName[] = "sheetSwitch";
inline constexpr char kCloseName[] = "sheetClose";
inline constexpr char kFocusRingName[] = "focusRing";

// The close button's accessible name; controlNamed() knows it.
inline constexpr char kCloseSettings[] = "Close settings";

inline constexpr QRgb kSheetBackground = 0xFF1A1A1A;

// A segment's colours: fill, border, label.
struct SegmentColors {
    QRgb fill, border, label;
};
inline constexpr SegmentColors kSelected{0xFF2A3A4A, 0xFF88BBDD, 0xFF88BBDD};
inline constexpr SegmentColors kNotSelected{0xFF2A2A2A, 0xFF333333, 0xFF666666};

// The segment labels of each row, left to right.
extern const QStringList kDecimalLabels;
extern const QStringList kThemeLabels;
extern const QStringList kUndoLabels;  // "∞" first

// Labels that put 1234.5 on the stack.
extern const QStringList kPush1234_5;

// Gives this test program its own home and XDG folders (config, data, cache,
// runtime) in a temporary folder, no GTK theme and no session bus, so nothing
// outside its temporary folders is read or written, whether ctest runs it or
// not. Call from the test class's static initMain(), before the application
// exists.
void useOwnFolders();

// What the last finder looked for and did not find.
QString notFound();

// The open sheet (the Drawer named "settingsSheet"), or nullptr.
QObject* sheetOf(const TavloWindow& w);
// The open sheet's state with its copies of the settings (its `sheetState`),
// or nullptr.
SettingsSheetState* copiesOf(const TavloWindow& w);

// The sheet's scrolling content and its background, which spans the sheet.
QQuickItem* flickable(const TavloWindow& w);
QQuickItem* background(const TavloWindow& w);

// The sheet's items with `objectName`, top to bottom, then left to right.
QList<QQuickItem*> sheetItems(const TavloWindow& w, const char* objectName);
// The first of them, or nullptr.
QQuickItem* sheetItem(const TavloWindow& w, const char* objectName);

// Every segment, in reading order.
QList<QQuickItem*> segments(const TavloWindow& w);
// The segment whose label is `label`.
QQuickItem* segment(const TavloWindow& w, const QString& label);
// The switch of the switch row whose text is `text`.
QQuickItem* switchOf(const TavloWindow& w, const QString& text);
QQuickItem* closeButton(const TavloWindow& w);
// The control a label names: "Close settings", a segment or a switch row.
QQuickItem* controlNamed(const TavloWindow& w, const QString& name);
// The focus ring a control draws.
QQuickItem* focusRingOf(const QQuickItem* control);

// The labels of the segments drawn selected, in order; fails the test when
// the sheet has no segments.
QStringList selectedSegments(const TavloWindow& w);
// Whether the switch of the row `text` is on; fails the test when there is
// none.
bool switchChecked(const TavloWindow& w, const QString& text);
// True when the control's focus ring is shown; fails the test when the
// control has none.
bool ringShown(const QQuickItem* control);
// Makes the window 400 x `height` (below its usual minimum), opens the
// sheet by a held "AC" and waits until the sheet is as tall as the window.
// False when any step fails. Example: openInShortWindow(w, 360) -> a sheet
// 360 px tall whose content scrolls.
bool openInShortWindow(TavloWindow& w, int height);
// True once no sheet is shown any more: closed and its closing finished.
bool sheetGone(const TavloWindow& w);
// The accessible name of an item.
QString accessibleName(QQuickItem* item);

// A left click in the middle of `item`.
void click(const TavloWindow& w, const QQuickItem* item);
// Drags with the mouse from `from` by `by`, in steps of at most 10 pixels.
void dragInSteps(QQuickWindow* window, QPoint from, QPoint by);

// The dim over the window: black at 60 %, so 40 % of the colour beneath
// shows. True when each channel is within 2 of that.
bool dimmedOver(QRgb seen, QRgb beneath);

}  // namespace tavlo::ui::testing
