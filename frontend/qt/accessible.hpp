// The window's form to an accessibility layer (AT-SPI through Qt's bridge): every presented
// object as an accessible child of the window, the day cells as the cells of one table, read
// from the window's Presentation.
#pragma once

#include <QAccessible>

namespace qt {

class FormWindow;

// Makes Qt ask this front end for the accessible of every FormWindow. Once per process.
void installAccessibility();

// Tells the accessibility layer what changed between two presentations of fw: the focus
// (the current object, or a button that became the default), selection states, names. Sets
// after's focus.
struct Presentation;
void announceChanges(FormWindow& fw, const Presentation& before, Presentation& after);

// Tells it that the focus is on fw's current object.
void announceFocus(FormWindow& fw);

// Tells it that fw's status line shows a new message, which a screen reader says.
void announceMessage(FormWindow& fw);

}  // namespace qt
