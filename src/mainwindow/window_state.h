#pragma once

#include "chart/curve_chart.h"
#include "model/colour.h"
#include "model/cycle_tables.h"
#include "report/activity_words.h"
#include "search/value_search.h"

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
    GridStyle gridStyle = GridStyle::None;
    bool musicOn = true;
    int musicIndex = 0;
    int noteFrame = 0;
    int headerPicture = 0;
    std::array<CompareMode, 3> compareModes{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal};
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
