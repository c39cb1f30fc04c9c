// The menstrual-cycle dialog: the cycle length, the start of the last
// period and the switch for the coloured time axis.
#include "records/tyuejing.h"

#include "platform/drawing/colour.h"
#include "platform/handler_guard.h"
#include "platform/scoped_clear.h"
#include "platform/widgets/label.h"
#include "platform/widgets/spin_edit.h"
#include "records/dialog_fields.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace orvanta {

namespace {

SpinEdit* makeField(QWidget* parent, QRect rect, int minValue, int maxValue, int maxLength, FieldLook look)
{
    SpinEdit* field = makeDialogField(parent, rect, maxLength, look);
    field->setLimits(minValue, maxValue);
    field->setBadTextValue(minValue);
    return field;
}

// The width comes from the parent's font, so the dialog font must be set before labels are made; a
// label measured earlier would keep the width of the old font. Two pixels are added to the text's
// advance.
Label* makeLabel(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new Label(text, parent);
    label->setGeometry(QRect(at, QSize(QFontMetrics(parent->font()).horizontalAdvance(text) + 2, 14)));
    return label;
}

}  // namespace

// entry_ is a copy, so the caller's values stay untouched and the changed ones are read back
// through entry(). The calendar and messages are kept as references and must outlive the dialog.
Tyuejing::Tyuejing(const CycleEntry& entry, const Calendar& calendar, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), calendar_(calendar), messages_(messages), entry_(entry)
{
    setWindowTitle(QStringLiteral("计算女性月经周期"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(kClientSize);
    createControls();
    FormCreate(entry);
}

Tyuejing::~Tyuejing() = default;

void Tyuejing::createControls()
{
    Label3 = makeLabel(this, QStringLiteral("计算"), {4, 0});
    yjzqLabel = makeLabel(this, QStringLiteral("月经周期"), {32, 0});
    lastLabel = makeLabel(this, QStringLiteral("上次月经开始日期"), {105, 0});
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setToolTip(QStringLiteral("选中后，曲线横轴用颜色表示月经期"));
    CheckBox1->setGeometry(9, 19, 17, 17);
    connect(CheckBox1, &QCheckBox::toggled, this, guardHandler(messages_, this, [this] { CheckBox1Click(); }));
    yjzqEdit = makeField(this, {36, 16, 37, 22}, kShortestCycle, kLongestCycle, 2, FieldLook::Plain);
    yearEdit = makeField(this, {94, 16, 49, 21}, 0, kLargestYear, 4, FieldLook::Date);
    monthEdit = makeField(this, {148, 16, 36, 21}, 0, 0, 2, FieldLook::Date);
    dayEdit = makeField(this, {196, 16, 36, 21}, 0, 0, 2, FieldLook::Date);
    meanDateRanges(yearEdit, monthEdit, dayEdit);
    // Connected while normalizeEnabled is still false, so ymdChange ignores these signals until
    // FormCreate has loaded the whole date.
    for (SpinEdit* field : {yearEdit, monthEdit, dayEdit})
        connect(field, &SpinEdit::changed, this, guardHandler(messages_, this, [this] { ymdChange(); }));
    const std::pair<QWidget*, const char*> names[] = {{CheckBox1, "计算月经周期"},
                                                      {yjzqEdit, "月经周期天数"},
                                                      {yearEdit, "上次月经开始年"},
                                                      {monthEdit, "上次月经开始月"},
                                                      {dayEdit, "上次月经开始日"}};
    for (auto [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    yjzqLabel->setBuddy(yjzqEdit);
    lastLabel->setBuddy(yearEdit);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 48, 236, 2);
    const TColor colours[3] = {clRed, clTeal, clAqua};
    const QString captions[3] = {QStringLiteral("月经期"), QStringLiteral("安全期"), QStringLiteral("受孕期")};
    const int shapeLefts[3] = {7, 84, 161};
    const int labelLefts[3] = {39, 118, 196};
    for (int i = 0; i < 3; ++i) {
        shapes[i] = new QFrame(this);
        // A child widget does not fill its background with its own Window colour by itself;
        // without this the colour set below would not show.
        shapes[i]->setAutoFillBackground(true);
        QPalette p = shapes[i]->palette();
        p.setColor(QPalette::Window, toQColor(colours[i]));
        shapes[i]->setPalette(p);
        shapes[i]->setFrameShape(QFrame::Box);
        shapes[i]->setGeometry(shapeLefts[i], 56, 30, 10);
        legend[i] = makeLabel(this, captions[i], {labelLefts[i], 55});
    }
    // A cancel button of one pixel: Esc presses it.
    BitBtn1 = new QPushButton(this);
    BitBtn1->setGeometry(221, 7, 1, 1);
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    connect(BitBtn1, &QPushButton::clicked, this, guardHandler(messages_, this, [this] { BitBtn1Click(); }));
}

void Tyuejing::FormCreate(const CycleEntry& entry)
{
    // The date goes in whole: normalising after the year alone would read
    // the fields' empty month and day.
    {
        const ScopedClear quiet(normalizeEnabled);
        yearEdit->setValue(entry.lastPeriod.year);
        monthEdit->setValue(entry.lastPeriod.month);
        dayEdit->setValue(entry.lastPeriod.day);
    }
    normalizeEnabled = true;
    yjzqEdit->setValue(entry.length);
    CheckBox1->setChecked(entry.colouring);
    // Called directly because setChecked signals only a change: the box starts unchecked, so an
    // entry without colouring sends no toggled signal and the fields would stay enabled.
    CheckBox1Click();
}

// Greys out the inputs without clearing them, so their values are still there when the box is
// checked again, and FormClose hands them back even while they are disabled.
void Tyuejing::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{yjzqEdit, yearEdit, monthEdit, dayEdit, yjzqLabel, lastLabel})
        w->setEnabled(on);
}

void Tyuejing::ymdChange()
{
    if (!normalizeEnabled)
        return;
    // With the flag cleared, changed signals caused by the normalising itself return at the test
    // above, so the call does not run into itself.
    const ScopedClear quiet(normalizeEnabled);
    normalizeDateFields({yearEdit, monthEdit, dayEdit}, calendar_);
}

// close() leads through the dialog's close event and reject() to done(), so the values are handed
// back on this way too.
void Tyuejing::BitBtn1Click()
{
    close();
}

void Tyuejing::FormClose()
{
    entry_.lastPeriod = {yearEdit->Value(), monthEdit->Value(), dayEdit->Value()};
    // Bounds the length whatever number the field gives: 5 becomes 20 and 45 becomes 40.
    entry_.length = std::clamp(yjzqEdit->Value(), kShortestCycle, kLongestCycle);
    entry_.colouring = CheckBox1->isChecked();
}

// Every way of closing passes here: the close box, Esc, the one-pixel button.
void Tyuejing::done(int result)
{
    // Goes first because QDialog::done ends exec() and signals finished; whoever reads entry()
    // then must find the new values. The result code plays no part, so Rejected hands them back as
    // well.
    FormClose();
    QDialog::done(result);
}

}  // namespace orvanta
