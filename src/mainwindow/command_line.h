#pragma once

namespace orvanta {

// Whether the arguments are for the command line: anything but none at all
// or Qt's own window options (-platform, -session, ...), which go to the window.
bool isCommandLine(int argc, char** argv);

// Answers the command line without a window or a display: --help,
// --version, --report (the day's date, values and tip, a line each, as the
// status bars show them) and --ics (the critical days as a calendar file).
// A mistake in the arguments is told in Chinese on standard error and ends
// with status 2, writing nothing. Returns the exit status.
int runCommandLine(int argc, char** argv);

// Whether a window can be shown: a display is named, or Qt is told which platform to use.
bool hasDisplay();
// Says in Chinese, on standard error, that no window can open without a
// display and what the program can do without one. Returns the exit status.
int sayThereIsNoDisplay(int argc, char** argv);

}  // namespace orvanta
