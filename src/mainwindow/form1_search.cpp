// The value search: three conditions in whole percent and the two step buttons.
#include "mainwindow/form1.h"

#include "platform/dialogs.h"
#include "platform/scoped_clear.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"

#include <QGuiApplication>

namespace orvanta {

namespace {

// The hourglass for as long as a search runs, also if it throws.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore twice and could remove a cursor that outer code had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void TForm1::comparClick(int cycle)
{
    SpeedButton* const buttons[3] = {compar1, compar2, compar3};
    // at() throws for a cycle outside the modes, before the unchecked index into buttons below is
    // reached.
    CompareMode& mode = state.compareModes.at(cycle);
    mode = nextCompareMode(mode);
    buttons[cycle]->setText(QString::fromUtf8(compareCaption(mode)));
    describeComparison(cycle);
}

SearchConditions TForm1::searchConditions() const
{
    return {state.compareModes, {zlQuery->Value(), qxQuery->Value(), tlQuery->Value()}};
}

void TForm1::SearchDay(int step)
{
    const ScopedClear quiet(state.refreshEnabled);
    const DayNumber b = calendar.DayNumberOf(shownBirthDate());
    const Date query = queryDate();
    const DayNumber q = calendar.DayNumberOf(query);
    std::optional<int> found;
    {
        // The inner block ends the hourglass before the date is written or the message box opens.
        const WaitCursor hourglass;
        found = searchDay(wide.tables, q - b, step, searchConditions());
    }
    if (found) {
        // The product is the signed day offset and may leave the month: from 30 January, a found
        // of 5 with step 1 gives day 35, which normalized turns into 4 February.
        writeQueryDate(calendar.normalized({query.year, query.month, query.day + *found * step}));
        SyncScrollBars();
        RepaintChart();
        return;
    }
    services_.messages.show(this, QStringLiteral("查询结果为空！"), QStringLiteral("查询结果"), MessageIcon::Error,
                            MessageButtons::Ok);
}

}  // namespace orvanta
