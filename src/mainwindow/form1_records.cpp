// The people list in the two person selectors, the people dialog and the
// menstrual-cycle dialog.
#include "mainwindow/form1.h"

#include "platform/dialogs.h"
#include "platform/scoped_clear.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/spin_edit.h"
#include "records/cycle_dialog.h"
#include "records/people_dialog.h"
#include "records/people_file.h"

#include <QCheckBox>
#include <QRadioButton>
#include <memory>

namespace orvanta {

people::Places TForm1::peoplePlaces() const
{
    return {files().peopleFile(), files().peopleFileFallback()};
}

void TForm1::LoadPeople()
{
    const people::Reading list = people::readList(peoplePlaces());
    if (list.file.unreadable()) {
        showOnceUp(people::readErrorText(list), MessageIcon::Error);
        return;
    }
    // A missing file leaves the rows read the last time; the selectors are
    // filled anew from them either way.
    std::vector<QByteArray> rows =
        list.file.status == FileRead::Status::Read ? people::splitRows(list.file.bytes) : ListBox1->rows();
    ListBox1->setRows(std::move(rows));
    ComboBoxA->setCurrentIndex(-1);
    ComboBoxB->setCurrentIndex(-1);
}

void TForm1::ComboBoxAChange()
{
    choosePerson(false);
}

void TForm1::ComboBoxBChange()
{
    choosePerson(true);
}

// A date field of the row that fails leaves its field as it is; the date is
// not normalised, rows written by the people dialog always hold normal dates.
void TForm1::choosePerson(bool second)
{
    const Selector* selector = second ? ComboBoxB : ComboBoxA;
    const int index = selector->currentIndex();
    if (index < 0 || index >= int(ListBox1->rows().size()))
        return;
    const people::Fields row = people::parseRow(ListBox1->rows()[std::size_t(index)]);
    const Date before = second ? birthDateB() : birthDateA();
    const Date birth{row.year.value_or(before.year), row.month.value_or(before.month), row.day.value_or(before.day)};
    writeDatesQuietly(second ? DateWrites{.birthB = birth} : DateWrites{.birthA = birth});
    SyncScrollBars();
    RepaintChart();
    QWidget* next = state.curveView ? static_cast<QWidget*>(second ? CheckBox2 : CheckBox1)
                                    : static_cast<QWidget*>(second ? RadioButtonB : RadioButtonA);
    next->setFocus();
}

void TForm1::nameButtonClick()
{
    const auto dialog = std::make_unique<PeopleDialog>(
        PeopleDialogInputs{peoplePlaces(), birthDateA(), calendar, services_.messages}, this);
    services_.modal.run(*dialog);
    LoadPeople();
}

void TForm1::SpeedButton1Click()
{
    const CycleEntry before{
        state.cycleColouring, state.cycleLength, {state.lastPeriodYear, state.lastPeriodMonth, state.lastPeriodDay}};
    const auto dialog = std::make_unique<CycleDialog>(before, calendar, services_.messages, this);
    services_.modal.run(*dialog);
    const CycleEntry& after = dialog->entry();
    state.cycleColouring = after.colouring;
    state.cycleLength = after.length;
    state.lastPeriodYear = after.lastPeriod.year;
    state.lastPeriodMonth = after.lastPeriod.month;
    state.lastPeriodDay = after.lastPeriod.day;
    RepaintChart();
}

}  // namespace orvanta
