#pragma once

namespace orvanta {

// Qt tells screen readers where things are in its own scaled coordinates:
// at a scale factor of 1.5 a window at 327,272 is reported at 218,181, and a
// magnifier or a pointer review goes to the wrong place; counted from the
// window, it also gives sizes that run to the window's far corner. Once Qt's
// bridge to the accessibility bus is up, this answers the questions about
// places and sizes (of objects, of characters, of what lies at a point) in
// the screen's own pixels, and leaves every other question to Qt. Call once,
// after the application is made.
void reportAccessibleExtentsInScreenPixels();

}  // namespace orvanta
