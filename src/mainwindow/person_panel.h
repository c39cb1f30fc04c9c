#pragma once

// One person's controls in the left panel: selector, check and radio
// buttons, the three birth-date fields, the scroll bar and the captions.
// The window holds two of them.
#include "model/calendar.h"

#include <QRect>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QObject;
class QRadioButton;
class QString;
class QWidget;

namespace orvanta {

class AnchorLayout;
class GbkRows;
class Label;
class ScrollBar;
class Selector;
class SpinEdit;
enum class ScrollCode;

// Where one person's controls sit in the panel.
struct PersonPlacement {
    int bevelTop;
    int selectorTop;
    QRect radioRect;
    const char* checkHint;
    bool checked;
    std::array<int, 3> fieldTops;
    QRect barRect;
    std::array<int, 4> labelTops;
};

// The window's handlers for one person's controls.
struct PersonHandlers {
    std::function<void()> dateChanged;
    std::function<void(ScrollCode)> scrolled;
    std::function<void()> chosen;
    std::function<void()> checked;
};

struct PersonPanel {
    QFrame* bevel = nullptr;
    Selector* selector = nullptr;
    QRadioButton* radio = nullptr;
    QCheckBox* check = nullptr;
    SpinEdit* year = nullptr;
    SpinEdit* month = nullptr;
    SpinEdit* day = nullptr;
    ScrollBar* bar = nullptr;
    std::array<Label*, 4> labels{};

    // Created in tab order: selector, buttons, the fields, the bar.
    void create(QWidget* parent, AnchorLayout& layout, GbkRows* rows, const PersonPlacement& at);
    void connect(QObject* context, const PersonHandlers& handlers);
    // Names the controls for a screen reader, after the person ("第一人").
    void name(const QString& person);
    // The radio and check buttons stay usable: they switch the rest.
    void enable(bool on);
    Date birthDate() const;
    // Year first: each write runs the fields' change handler at once.
    void writeBirthDate(const Date& date);
};

}  // namespace orvanta
