/*
 * Hands the command line to runProgram and returns its exit code.
 */
#include "mainwindow/program.h"

int main(int argc, char** argv)
{
    return orvanta::runProgram(argc, argv);
}
