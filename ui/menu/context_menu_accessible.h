// What assistive technology is told about an entry of the context menu: a
// menu item named by its words, grayed while it would do nothing, with its
// chord as its accelerator (the key binding of its press action, in the
// "<mnemonic>;<full path>;<accelerator>" form screen readers read: a screen
// reader says "Paste Ctrl+V"). Qt's own interface for Qt Quick items tells no
// key binding.
#pragma once

#include <QStringList>

namespace tavlo::ui {

// The key binding of an entry whose chord is `chord`: none without a chord.
// Examples: "Ctrl+V" -> {"", "", "Ctrl+V"}, which AT-SPI joins as ";;Ctrl+V";
// "" -> {}.
QStringList menuEntryKeyBindings(const QString& chord);

// Installs the interface factory for the menu's entries (MenuItem items with
// a `menuChord` and a `menuAvailable` property: a grayed entry is reported
// disabled, and its press action does nothing). Installing again does nothing; must run before
// assistive technology first asks about an entry (the calculator screen
// does it when it is made).
void installContextMenuAccessibility();

}  // namespace tavlo::ui
