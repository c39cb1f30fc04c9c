#pragma once

#include "mainwindow/main_window.h"
#include "platform/widgets/status_bar.h"
#include "support/controls.h"
#include "support/fakes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace orvanta {

// A date in a failed check reads as a date.
inline void PrintTo(const Date& date, std::ostream* out)
{
    *out << date.year << '-' << date.month << '-' << date.day;
}

}  // namespace orvanta

namespace orvanta::testing {

// The outside services of a main window, all fakes, for windows a test makes
// over files of its choosing.
struct FormFakes {
    std::unique_ptr<MainWindow> makeForm(ProgramFiles files) { return makeForm(media, std::move(files)); }
    // The same over a player of the test's choosing, a real one for instance.
    std::unique_ptr<MainWindow> makeForm(MediaPlayer& player, ProgramFiles files)
    {
        return std::make_unique<MainWindow>(
            WindowServices{clock, messages, modal, random, player, printDialog, urls, saveDialog, std::move(files)});
    }

    FixedClock clock{{2024, 5, 6}};
    ScriptedMessageBoxes messages;
    ScriptedModal modal;
    ScriptedRandom random;
    FakeMediaPlayer media;
    ScriptedPrintDialog printDialog;
    RecordingUrlOpener urls;
    ScriptedSaveDialog saveDialog;
};

// Waits for the window's first timer tick, which reads the settings and
// switches the date handling on.
inline ::testing::AssertionResult startedUp(const MainWindow& form)
{
    if (QTest::qWaitFor([&] { return !form.programWide().settingsPending; }, 5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window never read its settings";
}

// A main window over a fixed clock, scripted message boxes and a private
// folder standing in for the executable's.
class FormFixture : public ::testing::Test, protected FormFakes {
protected:
    explicit FormFixture(Date today = {2024, 5, 6})
    {
        clock.set(today);
        form = makeForm(files());
    }

    ProgramFiles files() const { return ProgramFiles(folder.filePath(QStringLiteral("Orvanta.exe"))); }

    // Lets the first timer tick run, which switches the date handling on.
    void finishStartUp() { ASSERT_TRUE(startedUp(*form)); }

    // The window's control a screen reader knows by this name.
    template <class T = QWidget>
    T* named(const QString& name) const
    {
        return control<T>(form.get(), name);
    }

    // Dates written as a starting point: the fields and bars show them, nothing is drawn.
    void arrange(const DateWrites& dates) { form->model().setDates(dates, DateUpdate::Tracking); }

    // Types a date into the three fields named prefix + 年, 月 and 日.
    void typeDate(const QString& prefix, const Date& date)
    {
        typeInto(named(prefix + QStringLiteral("年")), QString::number(date.year));
        typeInto(named(prefix + QStringLiteral("月")), QString::number(date.month));
        typeInto(named(prefix + QStringLiteral("日")), QString::number(date.day));
    }

    // Keys pressed where the keyboard is, or on the window when nothing has the focus.
    void press(QKeySequence keys)
    {
        const QKeyCombination combination = keys[0];
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), combination.key(),
                        combination.keyboardModifiers());
    }

    // Shows the window and makes it the active one, as a user's click on it does.
    void activate()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The upper or the lower status bar, whatever a screen reader calls it
    // in the layout shown.
    const StatusBar* topBar() const { return statusBarAt(false); }
    const StatusBar* bottomBar() const { return statusBarAt(true); }

    Date queryDate() const { return form->model().queryDate(); }
    Date birthDate(Person person) const { return form->model().birthDate(person); }

    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form;

private:
    const StatusBar* statusBarAt(bool lower) const
    {
        const QList<StatusBar*> bars = form->findChildren<StatusBar*>();
        if (bars.size() != 2)
            throw MissingControl("the window has " + std::to_string(bars.size()) + " status bars, not 2");
        const bool firstIsLower = bars[0]->y() > bars[1]->y();
        return bars[firstIsLower == lower ? 0 : 1];
    }
};

}  // namespace orvanta::testing
