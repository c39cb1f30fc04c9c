// The value search: three conditions in whole percent and the two step buttons.
#include "mainwindow/main_window.h"

#include "platform/dialogs.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"

#include <QGuiApplication>

namespace orvanta {

namespace {

// The hourglass for as long as a search runs, also if it throws.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and remove an override set elsewhere.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void MainWindow::cycleCompareMode(int cycle)
{
    model_->setCompareMode(cycle, nextCompareMode(model_->compareMode(cycle)));
}

void MainWindow::showCompareMode(int cycle)
{
    compareButtons[std::size_t(cycle)]->setText(QString::fromUtf8(compareCaption(model_->compareMode(cycle))));
    describeComparison(cycle);
}

SearchConditions MainWindow::searchConditions() const
{
    return {model_->compareModes(), model_->searchValues()};
}

// Setting the query date in the model is the whole result of a hit; without one the date stays and
// a message is shown.
void MainWindow::searchForDay(int step)
{
    const DayNumber b = calendar.DayNumberOf(shownBirthDate());
    const Date query = queryDate();
    const DayNumber q = calendar.DayNumberOf(query);
    std::optional<int> found;
    {
        // The inner scope ends the hourglass before the date changes or the message box opens.
        const WaitCursor hourglass;
        found = searchDay(wide.tables, q - b, step, searchConditions());
    }
    if (found) {
        // The result counts steps, so it is multiplied by step: query day 3, found 5 and step -1
        // give day -2, which normalized carries back into the month before.
        model_->setDates({.query = calendar.normalized({query.year, query.month, query.day + *found * step})});
        return;
    }
    services_.messages.show(this, tr("查询结果为空！"), tr("查询结果"), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
