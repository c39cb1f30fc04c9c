#pragma once

#include "mainwindow/main_window.h"
#include "support/fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace orvanta::testing {

// The outside services of a main window, all fakes, for windows a test makes
// over files of its choosing.
struct FormFakes {
    std::unique_ptr<MainWindow> makeForm(ProgramFiles files)
    {
        return std::make_unique<MainWindow>(
            WindowServices{clock, messages, modal, random, media, printDialog, urls, std::move(files)});
    }

    FixedClock clock{{2024, 5, 6}};
    ScriptedMessageBoxes messages;
    ScriptedModal modal;
    ScriptedRandom random;
    FakeMediaPlayer media;
    ScriptedPrintDialog printDialog;
    RecordingUrlOpener urls;
};

// A main window over a fixed clock, scripted message boxes and a private
// folder standing in for the executable's.
class FormFixture : public ::testing::Test, protected FormFakes {
protected:
    explicit FormFixture(Date today = {2024, 5, 6})
    {
        clock.set(today);
        form = makeForm(ProgramFiles(folder.filePath(QStringLiteral("Orvanta.exe"))));
    }

    // Lets the first timer tick run, which switches the date handling on.
    void finishStartUp() { form->tick(); }

    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form;
};

}  // namespace orvanta::testing
