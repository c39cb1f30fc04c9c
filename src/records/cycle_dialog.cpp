// The menstrual-cycle dialog: the cycle length, the start of the last
// period and the switch for the coloured time axis.
#include "records/cycle_dialog.h"

#include "platform/drawing/colour.h"
#include "platform/drawing/fonts.h"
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

// The lower limit doubles as the bad-text value, so both are 20 for the cycle length. The month
// and day fields pass 0 for both limits here, and createControls() hands them to meanDateRanges()
// afterwards.
SpinEdit* makeField(QWidget* parent, QRect rect, int minValue, int maxValue, int maxLength, FieldLook look)
{
    SpinEdit* field = makeDialogField(parent, rect, maxLength, look);
    field->setLimits(minValue, maxValue);
    field->setBadTextValue(minValue);
    return field;
}

// The width is measured in the parent's font plus two pixels, so the parent must have its font
// before a label is made.
Label* makeLabel(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new Label(text, parent);
    label->setGeometry(QRect(at, QSize(QFontMetrics(parent->font()).horizontalAdvance(text) + 2, 14)));
    return label;
}

}  // namespace

// The order of steps matters: labels are measured in the font set here, and fillFromEntry() writes
// to the fields that createControls() makes. The calendar and the message boxes are kept by
// reference and must outlive the dialog. The entry is copied, so entry() returns the given values
// until the dialog closes.
CycleDialog::CycleDialog(const CycleEntry& entry, const Calendar& calendar, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), calendar_(calendar), messages_(messages), entry_(entry)
{
    setWindowTitle(tr("计算女性月经周期"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QString::fromUtf8(kChineseFace), 9));
    setFixedSize(kClientSize);
    createControls();
    fillFromEntry(entry);
}

CycleDialog::~CycleDialog() = default;

// normalizeEnabled_ is still false throughout, so a change raised while the fields are being set
// up leaves the date alone.
void CycleDialog::createControls()
{
    switchCaption_ = makeLabel(this, tr("计算"), {4, 0});
    cycleLengthCaption_ = makeLabel(this, tr("月经周期"), {32, 0});
    lastPeriodCaption_ = makeLabel(this, tr("上次月经开始日期"), {105, 0});
    colouringSwitch_ = new QCheckBox(this);
    colouringSwitch_->setToolTip(tr("选中后，曲线横轴用颜色表示月经期"));
    colouringSwitch_->setGeometry(9, 19, 17, 17);
    connect(colouringSwitch_, &QCheckBox::toggled, this, guardHandler(messages_, this, [this] { enableFields(); }));
    cycleLengthField_ = makeField(this, {36, 16, 37, 22}, kShortestCycle, kLongestCycle, 2, FieldLook::Plain);
    yearField_ = makeField(this, {94, 16, 49, 21}, 0, kLargestYear, 4, FieldLook::Date);
    monthField_ = makeField(this, {148, 16, 36, 21}, 0, 0, 2, FieldLook::Date);
    dayField_ = makeField(this, {196, 16, 36, 21}, 0, 0, 2, FieldLook::Date);
    meanDateRanges(yearField_, monthField_, dayField_);
    // The three fields share one handler because the date is normalised as a whole.
    for (SpinEdit* field : {yearField_, monthField_, dayField_})
        connect(field, &SpinEdit::changed, this, guardHandler(messages_, this, [this] { normalizeDate(); }));
    const std::pair<QWidget*, const char*> names[] = {{colouringSwitch_, QT_TR_NOOP("计算月经周期")},
                                                      {cycleLengthField_, QT_TR_NOOP("月经周期天数")},
                                                      {yearField_, QT_TR_NOOP("上次月经开始年")},
                                                      {monthField_, QT_TR_NOOP("上次月经开始月")},
                                                      {dayField_, QT_TR_NOOP("上次月经开始日")}};
    for (auto [control, name] : names)
        control->setAccessibleName(tr(name));
    cycleLengthCaption_->setBuddy(cycleLengthField_);
    lastPeriodCaption_->setBuddy(yearField_);

    createLegend();
    // A cancel button of one pixel: Esc presses it.
    closeButton_ = new QPushButton(this);
    closeButton_->setAccessibleName(tr("关闭"));
    closeButton_->setGeometry(221, 7, 1, 1);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    // close() on a visible dialog leads through reject() to done(), so this way out collects the
    // values too.
    connect(closeButton_, &QPushButton::clicked, this, guardHandler(messages_, this, [this] { close(); }));
}

// Under a rule, the colours of the time axis and what each means.
void CycleDialog::createLegend()
{
    legendRule_ = new QFrame(this);
    legendRule_->setFrameShape(QFrame::HLine);
    legendRule_->setFrameShadow(QFrame::Sunken);
    legendRule_->setGeometry(0, 48, 236, 2);
    const TColor colours[3] = {clRed, clTeal, clAqua};
    const char* const captions[3] = {QT_TR_NOOP("月经期"), QT_TR_NOOP("安全期"), QT_TR_NOOP("受孕期")};
    const int swatchLefts[3] = {7, 84, 161};
    const int captionLefts[3] = {39, 118, 196};
    // The four arrays run in step: index 1 gives a teal swatch at 84 and its caption at 118.
    for (int i = 0; i < 3; ++i) {
        legendSwatches_[i] = new QFrame(this);
        // Without this the child frame would not fill itself with its Window colour.
        legendSwatches_[i]->setAutoFillBackground(true);
        QPalette p = legendSwatches_[i]->palette();
        p.setColor(QPalette::Window, toQColor(colours[i]));
        legendSwatches_[i]->setPalette(p);
        legendSwatches_[i]->setFrameShape(QFrame::Box);
        legendSwatches_[i]->setGeometry(swatchLefts[i], 56, 30, 10);
        legendCaptions_[i] = makeLabel(this, tr(captions[i]), {captionLefts[i], 55});
    }
}

void CycleDialog::fillFromEntry(const CycleEntry& entry)
{
    // The date goes in whole: normalising after the year alone would read
    // the fields' empty month and day.
    {
        const ScopedClear quiet(normalizeEnabled_);
        yearField_->setValue(entry.lastPeriod.year);
        monthField_->setValue(entry.lastPeriod.month);
        dayField_->setValue(entry.lastPeriod.day);
    }
    // The flag starts out false, so it is switched on here once all three fields are filled. The
    // date given is shown as it came; normalising waits for the first change.
    normalizeEnabled_ = true;
    cycleLengthField_->setValue(entry.length);
    colouringSwitch_->setChecked(entry.colouring);
    // toggled() is not emitted when the switch already has the entry's state, so the fields are
    // matched to it explicitly.
    enableFields();
}

// The fields and their captions are enabled while the switch is on.
void CycleDialog::enableFields()
{
    const bool on = colouringSwitch_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cycleLengthField_, yearField_, monthField_, dayField_,
                                                      cycleLengthCaption_, lastPeriodCaption_})
        w->setEnabled(on);
}

// Writing the fields back raises their change signals again; with the flag cleared meanwhile, that
// nested call returns at once.
void CycleDialog::normalizeDate()
{
    if (!normalizeEnabled_)
        return;
    const ScopedClear quiet(normalizeEnabled_);
    normalizeDateFields({yearField_, monthField_, dayField_}, calendar_);
}

// Runs whatever the result code, so cancelling does not bring back the old values. The date is
// taken even while the switch is off.
void CycleDialog::takeEntry()
{
    entry_.lastPeriod = {yearField_->Value(), monthField_->Value(), dayField_->Value()};
    // Keeps the length in 20..40 whatever the field holds: 15 becomes 20 and 45 becomes 40.
    entry_.length = std::clamp(cycleLengthField_->Value(), kShortestCycle, kLongestCycle);
    entry_.colouring = colouringSwitch_->isChecked();
}

// Every way of closing passes here: the close box, Esc, the one-pixel button.
void CycleDialog::done(int result)
{
    // QDialog::done() hides the dialog and emits its signals, so the entry is filled first for
    // handlers that read entry().
    takeEntry();
    QDialog::done(result);
}

}  // namespace orvanta
