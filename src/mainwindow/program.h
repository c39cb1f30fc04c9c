#pragma once

namespace orvanta {

// The whole program: sets up the application, shows the main window and
// runs the message loop until it closes. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace orvanta
