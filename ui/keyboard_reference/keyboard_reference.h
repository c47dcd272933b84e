// The keyboard reference (F1): every key of the keyboard and every chord with
// what it does, read from the tables the program acts on (the core's key
// table, the input door's chords, the focus keys and the list navigator's
// rows), so that it can never say anything those tables do not.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <vector>

namespace tavlo::ui {

// One line of the reference: keys and what they do.
struct ReferenceRow {
    QString keys;    // "/ or keypad /", "Ctrl+V or Shift+Insert"
    QString action;  // "÷ (divide)", "paste a number"

    bool operator==(const ReferenceRow&) const = default;
};

// The reference's lines, in three groups. First the calculator's keys: one
// line per key label that a key of the keyboard gives, in keypad order, the
// keys named as keyHint names them, the action the label followed by its
// spoken name in brackets unless that is the label itself. Then the desktop
// chords: one line per action of desktopChords() (in its order), its chords
// joined by " or ". Last the keys that move the focus: Tab and Space, then
// one line per list of listNavigations(), its keys and what they do there.
// Examples: {"Esc", "CLR (clear)"}, {"/ or keypad /", "÷ (divide)"},
// {"7", "7"}, {"Ctrl+V or Shift+Insert", "paste a number"},
// {"Space", "press the key with the focus ring"},
// {"↑, ↓, Home, End", "on the stack: read it level by level"}.
std::vector<ReferenceRow> keyboardReferenceRows();

// The open reference, as its sheet (KeyboardReference.qml) shows it.
class KeyboardReferenceState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the calculator screen")
    // keyboardReferenceRows(), each as {keys, action}.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)

  public:
    explicit KeyboardReferenceState(QObject* parent = nullptr);

    QVariantList rows() const { return _rows; }

  private:
    QVariantList _rows;
};

}  // namespace tavlo::ui
