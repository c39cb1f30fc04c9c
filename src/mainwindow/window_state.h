#pragma once

#include "model/colour.h"
#include "model/cycle_tables.h"
#include "report/activity_words.h"

namespace orvanta {

// What the main window keeps beside its model: the date handling switch,
// the printing, the animation, the tip's words and the reported weekday.
struct WindowState {
    // Off until the settings are read, and while the window writes dates
    // itself: the fields' changes are then not taken as typing.
    bool refreshEnabled = false;
    bool printing = false;
    int noteFrame = 0;
    int headerPicture = 0;
    ActivityWords activityWords{};
    TColor weekdayColour = clBlack;  // of the reported day, for the date panels
};

// What the whole program shares: the zoom with its cycle tables, and whether
// the settings file is still to be read.
struct ProgramWide {
    CycleTables tables;
    bool settingsPending = true;
};

}  // namespace orvanta
