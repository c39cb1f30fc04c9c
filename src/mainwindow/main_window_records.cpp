// The people list in the two person selectors, the people dialog and the
// menstrual-cycle dialog.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"
#include "platform/dialogs.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/spin_edit.h"
#include "records/cycle_dialog.h"
#include "records/people_dialog.h"
#include "records/people_file.h"

#include <memory>

namespace orvanta {

people::Places MainWindow::peoplePlaces() const
{
    return {files().peopleFile(), files().peopleFileFallback()};
}

void MainWindow::loadPeople()
{
    const people::Reading list = people::readList(peoplePlaces());
    if (list.file.unreadable()) {
        showOnceUp(people::readErrorText(list), MessageIcon::Error);
        return;
    }
    // A missing file leaves the rows read the last time; the selectors are
    // filled anew from them either way.
    std::vector<QByteArray> rows =
        list.file.status == FileRead::Status::Read ? people::splitRows(list.file.bytes) : peopleRows->rows();
    peopleRows->setRows(std::move(rows));
    for (Person person : kPersons)
        panelOf(person)->clearChoice();
}

// A date field of the row that fails leaves its field as it is; the date is
// not normalised, rows written by the people dialog always hold normal dates.
void MainWindow::personChosen(Person person)
{
    PersonPanel* panel = panelOf(person);
    const int index = panel->chosenRow();
    if (index < 0 || index >= int(peopleRows->rows().size()))
        return;
    const people::Fields row = people::parseRow(peopleRows->rows()[std::size_t(index)]);
    const Date before = birthDate(person);
    const Date birth{row.year.value_or(before.year), row.month.value_or(before.month), row.day.value_or(before.day)};
    model_->setDates(person == Person::First ? DateWrites{.firstBirth = birth} : DateWrites{.secondBirth = birth});
    panel->focusSwitch(model_->curveView());
}

void MainWindow::openPeopleDialog()
{
    const auto dialog = std::make_unique<PeopleDialog>(
        PeopleDialogInputs{peoplePlaces(), birthDate(Person::First), calendar, services_.messages}, this);
    services_.modal.run(*dialog);
    loadPeople();
}

void MainWindow::openCycleDialog()
{
    const MenstrualCycle& now = model_->cycle();
    const auto dialog = std::make_unique<CycleDialog>(CycleEntry{now.colouring, now.length, now.lastPeriod}, calendar,
                                                      services_.messages, this);
    services_.modal.run(*dialog);
    const CycleEntry& after = dialog->entry();
    model_->setCycle({after.colouring, after.length, after.lastPeriod});
}

}  // namespace orvanta
