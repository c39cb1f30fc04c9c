// The settings file: the dates and scroll positions, saved on close, read on the first tick.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"
#include "mainwindow/settings_record.h"
#include "platform/widgets/scroll_bar.h"

namespace orvanta {

namespace {

// The dates in record order: the first person's, the second's, the query date.
std::array<Date, 3> recordDates(const WindowModel& m)
{
    return {m.birthDate(Person::First), m.birthDate(Person::Second), m.queryDate()};
}

}  // namespace

void MainWindow::saveSettings()
{
    SettingsRecord record;
    const std::array<Date, 3> dates = recordDates(*model_);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        record.fields[3 * i] = dates[i].year;
        record.fields[3 * i + 1] = dates[i].month;
        record.fields[3 * i + 2] = dates[i].day;
    }
    const int bars[4] = {firstPerson->birthBarPosition(), secondPerson->birthBarPosition(), queryDateBar->Position(),
                         chartBar->Position()};
    for (std::size_t i = 0; i < 4; ++i)
        record.fields[9 + i] = bars[i];
    // A failed save is not reported; the previous file stays as it was.
    // Without a folder to save in, the reason was told at start.
    if (const QString path = files().settingsFile(); !path.isEmpty())
        saveSettingsFile(path, record);
}

// Only a hand-made file holds a month or day out of range; it is brought
// into range before anything computes with it. An upgraded installation
// reads the file an earlier version kept; the save at close writes the new place.
void MainWindow::loadSettings()
{
    const std::optional<SettingsRecord> record = loadSettingsFile(files().settingsFileToRead());
    if (!record)
        return;
    const auto dateAt = [&](std::size_t i) {
        return calendar.normalized({record->fields[3 * i], record->fields[3 * i + 1], record->fields[3 * i + 2]});
    };
    writeDatesQuietly({dateAt(0), dateAt(1), dateAt(2)});
    firstPerson->setBirthBarPosition(record->fields[9]);
    secondPerson->setBirthBarPosition(record->fields[10]);
    queryDateBar->setPosition(record->fields[11]);
    chartBar->setPosition(record->fields[12]);
    // The birth bars show ages today, not on the day the file was written.
    const DayNumber now = calendar.DayNumberOf(today());
    for (Person person : kPersons)
        panelOf(person)->setBirthBarPosition(now - calendar.DayNumberOf(birthDate(person)));
}

}  // namespace orvanta
