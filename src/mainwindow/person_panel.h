#pragma once

// One person's controls in the left panel: selector, switch and critical-day
// button, the three birth-date fields, the birth bar and the captions. The
// window holds two of them.
#include "model/calendar.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QRadioButton;

namespace orvanta {

class GbkRows;
class Label;
class ScrollBar;
class Selector;
class SpinEdit;
enum class ScrollCode;

// Where one person's controls sit in the left panel.
struct PersonPlacement {
    int bevelTop;
    int selectorTop;
    QRect radioRect;
    const char* switchHint;
    bool shown;
    std::array<int, 3> fieldTops;
    QRect barRect;
    std::array<int, 4> labelTops;
};

class PersonPanel final : public QWidget {
    Q_OBJECT

public:
    // Takes the whole width of the left panel, from the bevel over the person down.
    PersonPanel(QWidget* leftPanel, GbkRows* rows, const PersonPlacement& at);

    // Names the controls for a screen reader, after the person ("第一人").
    void nameControls(const QString& person);
    // The controls in reading order.
    std::vector<QWidget*> focusOrder() const;

    Date birthDate() const;
    // Writes the date into the fields; the fields report it as a change.
    void showBirthDate(const Date& date);
    int birthBarPosition() const;
    void setBirthBarPosition(int age);
    // What a screen reader is told of the birth bar: the date it stands for.
    void describeBirthBar(const QString& description);

    bool isSwitchedOn() const;
    void setSwitchedOn(bool on);
    bool isCriticalChoice() const;
    void setCriticalChoice(bool chosen);
    // The curve view shows the switch, the critical-day view the radio button.
    void showCurveControls(bool curves);
    // The switch and the radio button stay usable: they switch the rest.
    void enableFields(bool on);

    int chosenRow() const;
    void clearChoice();
    // Where the keyboard goes after a person is chosen.
    void focusSwitch(bool curves);

    QRadioButton* criticalButton() const { return radio_; }

signals:
    void birthDateEdited();
    void birthBarScrolled(ScrollCode code, int position);
    void rowChosen();
    void switchToggled(bool on);
    void criticalChosen();

private:
    QFrame* bevel_ = nullptr;
    Selector* selector_ = nullptr;
    QRadioButton* radio_ = nullptr;
    QCheckBox* switch_ = nullptr;
    std::array<SpinEdit*, 3> fields_{};  // year, month, day
    ScrollBar* bar_ = nullptr;
    std::array<Label*, 4> captions_{};  // 出 生 日 期
};

}  // namespace orvanta
