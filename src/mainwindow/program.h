#pragma once

namespace orvanta {

enum class Music { Play, Silent };

// The whole program: sets up the application, shows the main window and
// runs the message loop until it closes. Returns the exit code. Silent is
// for measuring what the music costs.
int runProgram(int argc, char** argv, Music music = Music::Play);

}  // namespace orvanta
