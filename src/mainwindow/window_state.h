#pragma once

#include "model/cycle_tables.h"
#include "platform/colour.h"
#include "report/activity_words.h"

#include <array>
#include <cstdint>

namespace orvanta {

// The main window's display state, with the defaults of a new window.
struct WindowState {
    bool refreshEnabled = false;
    bool printing = false;
    bool curveView = true;
    bool twoPersons = false;
    bool relativeComposite = false;
    bool combinedTwo = false;
    bool cycleColouring = false;
    int cycleLength = 28;
    int lastPeriodYear = 0;
    int lastPeriodMonth = 0;
    int lastPeriodDay = 0;
    uint8_t gridStyle = 0;  // 2 draws the dotted grid
    bool musicOn = true;
    int musicIndex = 0;
    int noteFrame = 0;
    int headerPicture = 0;
    std::array<int, 3> compareModes{1, 1, 1};  // 1 "=", 2 "≥", 3 "≤"
    ActivityWords activityWords{};
    TColor weekdayColour = 0;
};

// What the whole program shares: the zoom with its cycle tables, and whether
// the settings file is still to be read.
struct ProgramWide {
    CycleTables tables;
    bool settingsPending = true;
};

} // namespace orvanta
