/*
 * Wraps each of the program's controls in an adapter that answers a screen reader's questions from
 * the live control. Once the factory is installed, Qt calls it with an object; the factory finds
 * the control's type and returns the matching adapter, or null to let Qt look further. The
 * adapters keep no copies of texts or values, so an answer reflects the control at the moment of
 * asking. Status bar panels are no objects of their own, so the bar's adapter creates, registers
 * and deletes theirs.
 */
#include "platform/widgets/accessibility.h"

#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <optional>
#include <vector>

namespace orvanta {

namespace {

// Adds the switch to a state: no value leaves the state as it was, false gives a switch that is
// off, true one that is on. Off and no switch at all thus stay distinct, since only a switch is
// checkable.
QAccessible::State withSwitch(QAccessible::State state, std::optional<bool> on)
{
    if (on) {
        state.checkable = true;
        state.checked = *on;
    }
    return state;
}

// Reads a caption out as static text.
class LabelInterface final : public QAccessibleWidget {
public:
    explicit LabelInterface(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget goes before the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (QWidget* buddy = label()->buddy(); buddy && (match & QAccessible::Label))
            found.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Label});
        return found;
    }

private:
    // The cast holds because the constructor accepts nothing but a Label; the other adapters rely
    // on the same rule.
    Label* label() const { return static_cast<Label*>(widget()); }
};

// Offers an integer field as a spin box whose number can be read and set through the value
// interface.
class SpinEditInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditInterface(SpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The text as it stands in the field; the number itself comes from currentValue().
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller receives a bare pointer and treats it as the value interface. With two base
        // classes that part lies at another address than the object's start, so the cast has to be
        // made before the type is lost.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The typing line inside is the field itself to a screen reader.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QVariant currentValue() const override { return field()->Value(); }
    void setCurrentValue(const QVariant& value) override { field()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return field()->maximum(); }
    QVariant minimumValue() const override { return field()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    SpinEdit* field() const { return static_cast<SpinEdit*>(widget()); }
};

// A button: its name is the designed hint, its description the shown one
// with the shortcut; pressing it clicks it.
class SpeedButtonInterface final : public QAccessibleWidget {
public:
    explicit SpeedButtonInterface(SpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget comes first, then the hint, and the caption only
        // when the hint is empty.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->hint().isEmpty() ? button()->text() : button()->hint();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return button()->toolTip();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        // Two separate facts: checked tells whether the switch is on, pressed whether the button
        // is held down just now.
        QAccessible::State s = withSwitch(QAccessibleWidget::state(), button()->switchedOn());
        s.pressed = button()->isDown();
        return s;
    }

    // Pressing is listed first, ahead of the actions every widget has, such as taking the focus.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

// A drawn area can stand for different kinds of control, so its role, switch and click are all
// asked of the box.
class PaintBoxInterface final : public QAccessibleWidget {
public:
    explicit PaintBoxInterface(PaintBox* box) : QAccessibleWidget(box, box->accessibleRole()) {}

    // Asked anew each time; the base class would keep answering with the role given at
    // construction.
    QAccessible::Role role() const override { return box()->accessibleRole(); }
    QAccessible::State state() const override { return withSwitch(QAccessibleWidget::state(), box()->switchedOn()); }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->isClickable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        // Checked again here, because the box may have stopped being clickable since the reader
        // fetched the action names.
        if (action == pressAction() && box()->isClickable())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    PaintBox* box() const { return static_cast<PaintBox*>(widget()); }
};

// One panel of a status bar: no object of its own, its text read from the bar.
class StatusPanelInterface final : public QAccessibleInterface {
public:
    StatusPanelInterface(StatusBar* bar, int index) : bar_(bar), index_(index) {}

    // Turns false when the bar is destroyed, which clears the pointer, or when the bar has fewer
    // panels than before. A reader may still hold the adapter then, so the methods that read a
    // panel test this first.
    bool isValid() const override { return bar_ && index_ < bar_->panelCount(); }
    QObject* object() const override { return nullptr; }
    // With the bar gone there is no parent, and so no window either.
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return bar_->panel(index_).text;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The bar gives the panel in its own coordinates, a reader expects screen coordinates;
        // only the corner needs mapping.
        const QRect inner = bar_->panelRect(index_);
        return QRect(bar_->mapToGlobal(inner.topLeft()), inner.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // The order matters: the bar is touched only after isValid() has shown that it still
        // exists.
        s.invisible = !isValid() || !bar_->isVisible();
        return s;
    }

private:
    QPointer<StatusBar> bar_;
    int index_;
};

class StatusBarInterface final : public QAccessibleWidget {
public:
    explicit StatusBarInterface(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    // The panels have no object whose end would make Qt drop their adapters, so they are removed
    // by id here.
    ~StatusBarInterface() override
    {
        for (QAccessible::Id id : panelIds_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->panelCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list up to the panel asked for, so that position and panel number stay equal:
        // asking an empty list for panel 2 creates panels 0, 1 and 2. Later calls find the same
        // adapters again. When the bar loses panels, their entries stay and serve again if the
        // count grows.
        while (int(panelIds_.size()) <= index)
            panelIds_.push_back(
                QAccessible::registerAccessibleInterface(new StatusPanelInterface(bar(), int(panelIds_.size()))));
        return QAccessible::accessibleInterface(panelIds_[size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (size_t i = 0; i < panelIds_.size(); ++i)
            if (QAccessible::accessibleInterface(panelIds_[i]) == child)
                return int(i) < childCount() ? int(i) : -1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates; a negative panel number means that no panel
        // lies there.
        const int index = bar()->panelAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index < 0 ? nullptr : child(index);
    }

private:
    StatusBar* bar() const { return static_cast<StatusBar*>(widget()); }

    // The registered id of panel i at position i; mutable because child() is const and adds to it.
    mutable std::vector<QAccessible::Id> panelIds_;
};

// The program's classes carry no meta-object of their own, so they are told
// apart by type, whatever class name Qt asks with; Qt asks the factory
// installed last first.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (auto* label = dynamic_cast<Label*>(object))
        return new LabelInterface(label);
    if (auto* field = dynamic_cast<SpinEdit*>(object))
        return new SpinEditInterface(field);
    if (auto* button = dynamic_cast<SpeedButton*>(object))
        return new SpeedButtonInterface(button);
    if (auto* box = dynamic_cast<PaintBox*>(object))
        return new PaintBoxInterface(box);
    if (auto* bar = dynamic_cast<StatusBar*>(object))
        return new StatusBarInterface(bar);
    // Qt asks with the most derived class name first and then with its bases. Requiring the plain
    // name leaves windows of Qt's own classes, such as dialogs, to the adapters Qt has for them.
    if (className == QLatin1String("QWidget"))
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

// Qt keeps the adapter it has made for an object, so a control queried before this call would not
// get the one from here.
void installAccessibleInterfaces()
{
    QAccessible::installFactory(interfaceFor);
}

void announceSwitched(QObject* control)
{
    // Spares building the event while no assistive program is listening.
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // Marks which state has changed, not its new value; the same event serves for on and off, and
    // the reader then asks state().
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace orvanta
