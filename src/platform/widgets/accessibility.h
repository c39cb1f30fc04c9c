#pragma once

class QObject;

namespace orvanta {

// Tells Qt how a screen reader sees the program's own controls: captions
// with their text and the field they name, integer fields with their value
// and limits, switch buttons with their state, status bar panels with their
// texts, drawn areas in their role, and a plain top-level widget as a window.
// Call once, after the application object is made.
void installAccessibleInterfaces();

// Tells a screen reader that a switch of the control went on or off.
void announceSwitched(QObject* control);

}  // namespace orvanta
