// The critical days saved as a calendar for the user's calendar program.
#include "mainwindow/main_window.h"

#include "mainwindow/critical_export.h"
#include "mainwindow/person_panel.h"
#include "platform/dialogs.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_rows.h"
#include "records/people_file.h"

#include <QDir>
#include <QStandardPaths>

namespace orvanta {

// The person's name as the people list gives it, while the birth date is
// still the chosen row's.
QString MainWindow::chosenName(Person person) const
{
    const int index = panelOf(person)->chosenRow();
    if (index < 0 || index >= int(peopleRows->rows().size()))
        return {};
    const people::Fields row = people::parseRow(peopleRows->rows()[std::size_t(index)]);
    const Date birth = birthDate(person);
    if (row.year.value_or(birth.year) != birth.year || row.month.value_or(birth.month) != birth.month ||
        row.day.value_or(birth.day) != birth.day)
        return {};
    return fromGbk(row.name).trimmed();
}

// The save dialog asks for the file; the table's person's critical days
// from the query date on go into it.
void MainWindow::saveCriticalCalendar()
{
    if (model_->curveView())
        return;
    if (const QString error = calendarDateError(queryDate(), calendar); !error.isEmpty()) {
        services_.messages.show(this, error, tr("保存临界日日历"), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    const Person person = model_->criticalPerson();
    const Date birth = birthDate(person);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = tr("临界日-%1.ics").arg(QString::asprintf("%04d%02d%02d", birth.year, birth.month, birth.day));
    const std::optional<QString> path = services_.saveDialog.askFileName(
        this, tr("保存临界日日历"), QDir(folder).filePath(name), tr("iCalendar 日历 (*.ics)"), QStringLiteral("ics"));
    if (!path)
        return;
    const QByteArray file =
        criticalCalendarFile({birth, chosenName(person), queryDate(), kCalendarYears}, wide.tables, calendar);
    if (const QString error = writeCriticalCalendar(*path, file); !error.isEmpty())
        services_.messages.show(this, error, tr("保存临界日日历"), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
