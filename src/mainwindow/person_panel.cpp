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

namespace {

constexpr int kPanelWidth = 104;
constexpr int kPanelHeight = 100;

// Placements are given in the left panel's coordinates, while the controls are children of this
// panel. With a top of 200, a control designed at 230 lands at 30 here.
QRect lifted(QRect designed, int top)
{
    return designed.translated(0, -top);
}

}  // namespace

PersonPanel::PersonPanel(QWidget* leftPanel, GbkRows* rows, const PersonPlacement& at) : QWidget(leftPanel)
{
    auto* layout = new AnchorLayout(this, {kPanelWidth, kPanelHeight});
    const Anchors lt = akLeft | akTop;
    const int top = at.bevelTop;
    bevel_ = makeBevel(this);
    layout->place(bevel_, lifted({1, at.bevelTop, 99, 2}, top), lt);
    selector_ = makePersonSelector(this, rows);
    layout->place(selector_, lifted({20, at.selectorTop, 79, 22}, top), lt);
    radio_ = makeRadioButton(this);
    layout->place(radio_, lifted(at.radioRect, top), lt);
    switch_ = makeCheckBox(this, tr(at.switchHint), at.shown);
    layout->place(switch_, lifted({2, at.radioRect.top(), 15, 17}, top), lt);
    for (int i = 0; i < 3; ++i) {
        fields_[i] = makeDateField(this, clGreen, clWhite, i == 0 ? kLargestYear : 0, i == 0 ? 4 : 2);
        layout->place(fields_[i], lifted({20, at.fieldTops[i], 56, 22}, top), lt);
        connect(fields_[i], &SpinEdit::changed, this, &PersonPanel::birthDateEdited);
    }
    // Needs all three fields, so it comes after the loop that makes them.
    meanDateRanges(fields_[0], fields_[1], fields_[2]);
    bar_ = makeScrollBar(this, Qt::Vertical, tr("出生日期卷动板"));
    layout->place(bar_, lifted(at.barRect, top), lt);
    // The macro only marks the texts for translation; tr looks them up in the loop below, under
    // the same class context.
    const char* const birth[4] = {
        QT_TRANSLATE_NOOP("orvanta::PersonPanel", "出"), QT_TRANSLATE_NOOP("orvanta::PersonPanel", "生"),
        QT_TRANSLATE_NOOP("orvanta::PersonPanel", "日"), QT_TRANSLATE_NOOP("orvanta::PersonPanel", "期")};
    for (int i = 0; i < 4; ++i) {
        captions_[i] = makeLabel(this, tr(birth[i]));
        layout->place(captions_[i], lifted({3, at.labelTops[i], 13, 12}, top), lt);
    }

    connect(bar_, &ScrollBar::scrolled, this,
            [this](ScrollCode code) { emit birthBarScrolled(code, bar_->Position()); });
    // activated comes from the user's choice alone, so clearChoice does not emit rowChosen.
    connect(selector_, &QComboBox::activated, this, &PersonPanel::rowChosen);
    // toggled also follows setChecked, but only when the state really changes: setting the state
    // already shown emits nothing.
    connect(switch_, &QCheckBox::toggled, this, &PersonPanel::switchToggled);
    // toggled fires for switching off too; only the button that comes on reports a choice.
    connect(radio_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit criticalChosen();
    });
}

void PersonPanel::nameControls(const QString& person)
{
    const std::pair<QWidget*, const char*> names[] = {
        {selector_, ""},
        {switch_, QT_TRANSLATE_NOOP("orvanta::PersonPanel", "显示曲线")},
        {radio_, QT_TRANSLATE_NOOP("orvanta::PersonPanel", "临界日")},
        {fields_[0], QT_TRANSLATE_NOOP("orvanta::PersonPanel", "出生年")},
        {fields_[1], QT_TRANSLATE_NOOP("orvanta::PersonPanel", "出生月")},
        {fields_[2], QT_TRANSLATE_NOOP("orvanta::PersonPanel", "出生日")},
        {bar_, QT_TRANSLATE_NOOP("orvanta::PersonPanel", "出生日期卷动板")},
    };
    // An entry with no text of its own is named by the person alone.
    for (const auto& [control, what] : names)
        control->setAccessibleName(person + (*what ? tr(what) : QString()));
    captions_[0]->setBuddy(fields_[0]);
}

// Holds both the switch and the radio button, though showCurveControls leaves just one of them
// visible.
std::vector<QWidget*> PersonPanel::focusOrder() const
{
    return {switch_, radio_, selector_, fields_[0], fields_[1], fields_[2], bar_};
}

Date PersonPanel::birthDate() const
{
    return {fields_[0]->Value(), fields_[1]->Value(), fields_[2]->Value()};
}

// Year first, as a date is typed.
void PersonPanel::showBirthDate(const Date& date)
{
    fields_[0]->setValue(date.year);
    fields_[1]->setValue(date.month);
    fields_[2]->setValue(date.day);
}

int PersonPanel::birthBarPosition() const
{
    return bar_->Position();
}

void PersonPanel::setBirthBarPosition(int age)
{
    bar_->setPosition(age);
}

void PersonPanel::describeBirthBar(const QString& description)
{
    bar_->setAccessibleDescription(description);
}

bool PersonPanel::isSwitchedOn() const
{
    return switch_->isChecked();
}

void PersonPanel::setSwitchedOn(bool on)
{
    switch_->setChecked(on);
}

bool PersonPanel::isCriticalChoice() const
{
    return radio_->isChecked();
}

// The radio buttons of two panels have different parents, so the owner sets the choice on each
// panel, true on one and false on the other.
void PersonPanel::setCriticalChoice(bool chosen)
{
    radio_->setChecked(chosen);
}

void PersonPanel::showCurveControls(bool curves)
{
    switch_->setVisible(curves);
    radio_->setVisible(!curves);
}

// The switch and the radio button stay enabled, or a person turned off could not be turned on
// again from here.
void PersonPanel::enableFields(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{selector_, fields_[0], fields_[1], fields_[2], bar_})
        w->setEnabled(on);
    for (Label* label : captions_)
        label->setEnabled(on);
}

// Gives -1 while no row is chosen, as after clearChoice; callers check the range before using it
// as an index.
int PersonPanel::chosenRow() const
{
    return selector_->currentIndex();
}

void PersonPanel::clearChoice()
{
    selector_->setCurrentIndex(-1);
}

// Takes the same view flag as showCurveControls, so the focus goes to whichever of the two
// controls that view shows.
void PersonPanel::focusSwitch(bool curves)
{
    (curves ? static_cast<QWidget*>(switch_) : static_cast<QWidget*>(radio_))->setFocus();
}

}  // namespace orvanta
