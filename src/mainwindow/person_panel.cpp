#include "mainwindow/person_panel.h"

#include "mainwindow/controls.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/label.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <utility>

namespace orvanta {

void PersonPanel::create(QWidget* parent, AnchorLayout& layout, GbkRows* rows, const PersonPlacement& at)
{
    const Anchors lt = akLeft | akTop;
    bevel = makeBevel(parent);
    layout.place(bevel, {1, at.bevelTop, 99, 2}, lt);
    selector = makePersonSelector(parent, rows);
    layout.place(selector, {20, at.selectorTop, 79, 22}, lt);
    radio = makeRadioButton(parent);
    layout.place(radio, at.radioRect, lt);
    check = makeCheckBox(parent, QString::fromUtf8(at.checkHint), at.checked);
    layout.place(check, {2, at.radioRect.top(), 15, 17}, lt);
    year = makeDateField(parent, clGreen, clWhite, kLargestYear, 4);
    month = makeDateField(parent, clGreen, clWhite, 0, 2);
    day = makeDateField(parent, clGreen, clWhite, 0, 2);
    meanDateRanges(year, month, day);
    SpinEdit* const fields[3] = {year, month, day};
    for (int i = 0; i < 3; ++i)
        layout.place(fields[i], {20, at.fieldTops[i], 56, 22}, lt);
    bar = makeScrollBar(parent, Qt::Vertical, QStringLiteral("出生日期卷动板"));
    layout.place(bar, at.barRect, lt);
    const QString birth[4] = {QStringLiteral("出"), QStringLiteral("生"), QStringLiteral("日"), QStringLiteral("期")};
    for (int i = 0; i < 4; ++i) {
        labels[i] = makeLabel(parent, birth[i]);
        layout.place(labels[i], {3, at.labelTops[i], 13, 12}, lt);
    }
}

void PersonPanel::connect(QObject* context, const PersonHandlers& handlers)
{
    for (SpinEdit* field : {year, month, day})
        field->OnChange = handlers.dateChanged;
    bar->OnScroll = handlers.scrolled;
    QObject::connect(selector, &QComboBox::activated, context, [chosen = handlers.chosen] { chosen(); });
    QObject::connect(check, &QCheckBox::toggled, context, [checked = handlers.checked] { checked(); });
}

void PersonPanel::name(const QString& person)
{
    const std::pair<QWidget*, QString> names[] = {
        {selector, QString()},
        {check, QStringLiteral("显示曲线")},
        {radio, QStringLiteral("临界日")},
        {year, QStringLiteral("出生年")},
        {month, QStringLiteral("出生月")},
        {day, QStringLiteral("出生日")},
        {bar, QStringLiteral("出生日期卷动板")},
    };
    for (const auto& [control, what] : names)
        control->setAccessibleName(person + what);
    labels[0]->setBuddy(year);
}

void PersonPanel::enable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{selector, year, month, day, bar})
        w->setEnabled(on);
    for (Label* label : labels)
        label->setEnabled(on);
}

Date PersonPanel::birthDate() const
{
    return {year->Value(), month->Value(), day->Value()};
}

void PersonPanel::writeBirthDate(const Date& date)
{
    year->setValue(date.year);
    month->setValue(date.month);
    day->setValue(date.day);
}

}  // namespace orvanta
