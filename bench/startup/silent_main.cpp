// The program without its music, for bench/startup/startup.sh.
#include "mainwindow/program.h"

int main(int argc, char** argv)
{
    return orvanta::runProgram(argc, argv, orvanta::Music::Silent);
}
