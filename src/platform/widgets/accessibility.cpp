#include "platform/widgets/accessibility.h"

#include "platform/widgets/label.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"

#include <QAbstractItemView>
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

// The interfaces of a control's parts, which have no object of their own:
// made when first asked for, kept until the control's interface goes.
class PartInterfaces {
public:
    PartInterfaces() = default;
    PartInterfaces(const PartInterfaces&) = delete;
    PartInterfaces& operator=(const PartInterfaces&) = delete;

    ~PartInterfaces()
    {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    template <typename Make>
    QAccessibleInterface* at(int index, int count, Make make) const
    {
        if (index < 0 || index >= count)
            return nullptr;
        while (int(ids_.size()) <= index)
            ids_.push_back(QAccessible::registerAccessibleInterface(make(int(ids_.size()))));
        return QAccessible::accessibleInterface(ids_[size_t(index)]);
    }

    int indexOf(const QAccessibleInterface* part, int count) const
    {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == part)
                return int(i) < count ? int(i) : -1;
        return -1;
    }

private:
    mutable std::vector<QAccessible::Id> ids_;
};

// A part of a control: it reads everything from the control, and is gone
// once the control has fewer parts.
class PartInterface : public QAccessibleInterface {
public:
    PartInterface(QWidget* owner, int index) : owner_(owner), index_(index) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect inner = localRect();
        return QRect(owner_->mapToGlobal(inner.topLeft()), inner.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid() || !owner_->isVisible();
        return s;
    }

protected:
    virtual QRect localRect() const = 0;

    QPointer<QWidget> owner_;
    int index_;
};

// One panel of a status bar, its text read from the bar.
class StatusPanelInterface final : public PartInterface {
public:
    StatusPanelInterface(StatusBar* bar, int index) : PartInterface(bar, index) {}

    bool isValid() const override { return owner_ && index_ < bar()->panelCount(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return bar()->panel(index_).text;
    }

private:
    StatusBar* bar() const { return static_cast<StatusBar*>(owner_.data()); }
    QRect localRect() const override { return bar()->panelRect(index_); }
};

class StatusBarInterface final : public QAccessibleWidget {
public:
    explicit StatusBarInterface(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    int childCount() const override { return bar()->panelCount(); }

    QAccessibleInterface* child(int index) const override
    {
        return panels_.at(index, childCount(), [this](int i) { return new StatusPanelInterface(bar(), i); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return panels_.indexOf(child, childCount()); }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(bar()->panelAt(bar()->mapFromGlobal(QPoint(x, y))));
    }

private:
    StatusBar* bar() const { return static_cast<StatusBar*>(widget()); }

    PartInterfaces panels_;
};

// An item of a drawn area, such as a date of the critical-day table.
class DrawnItemInterface final : public PartInterface {
public:
    DrawnItemInterface(PaintBox* box, int index) : PartInterface(box, index) {}

    bool isValid() const override { return owner_ && index_ < int(box()->accessibleItems().size()); }
    QAccessible::Role role() const override { return box()->accessibleItemRole(); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return box()->accessibleItems()[size_t(index_)].name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = PartInterface::state();
        s.focusable = true;
        s.selectable = true;
        const bool current = isValid() && box()->currentItem() == index_;
        s.selected = current;
        s.focused = current && box()->hasFocus();
        return s;
    }

private:
    PaintBox* box() const { return static_cast<PaintBox*>(owner_.data()); }
    QRect localRect() const override { return box()->accessibleItems()[size_t(index_)].rect; }
};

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

    int childCount() const override { return int(box()->accessibleItems().size()); }

    QAccessibleInterface* child(int index) const override
    {
        return items_.at(index, childCount(), [this](int i) { return new DrawnItemInterface(box(), i); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return items_.indexOf(child, childCount()); }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = box()->mapFromGlobal(QPoint(x, y));
        const std::vector<AccessibleItem>& items = box()->accessibleItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].rect.contains(at))
                return child(int(i));
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return box()->hasFocus() ? child(box()->currentItem()) : nullptr;
    }

private:
    PaintBox* box() const { return static_cast<PaintBox*>(widget()); }

    PartInterfaces items_;
};

// A person selector keeps its own name; the chosen row is its value, and
// its text, which is how the accessibility bus carries a drop-down list's
// choice. Its open list is its child, as Qt's own drop-down lists have it.
class SelectorInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SelectorInterface(Selector* selector) : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return selector()->currentText();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The chosen row as a text to read, not to edit or select.
    QString text(int start, int end) const override { return selector()->currentText().mid(start, end - start); }
    int characterCount() const override { return int(selector()->currentText().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(selector()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == selector()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = selector()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            selector()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Selector* selector() const { return static_cast<Selector*>(widget()); }
};

// A link: its name, the address it leads to as its value, and pressing it follows it.
class LinkInterface final : public QAccessibleWidget {
public:
    explicit LinkInterface(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text();
        if (t == QAccessible::Value)
            return link()->address().toDisplayString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            link()->activate();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

// A slider tells the quantity its position stands for.
class SliderInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderInterface(Slider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(slider()->meaningOf(slider()->value()));
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return slider()->meaningOf(slider()->value()); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(slider()->positionOf(value.toInt())); }
    QVariant maximumValue() const override { return slider()->meaningOf(slider()->maximum()); }
    QVariant minimumValue() const override { return slider()->meaningOf(slider()->minimum()); }
    QVariant minimumStepSize() const override { return slider()->step() * slider()->singleStep(); }

private:
    Slider* slider() const { return static_cast<Slider*>(widget()); }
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
    if (auto* selector = dynamic_cast<Selector*>(object))
        return new SelectorInterface(selector);
    if (auto* link = dynamic_cast<LinkLabel*>(object))
        return new LinkInterface(link);
    if (auto* slider = dynamic_cast<Slider*>(object))
        return new SliderInterface(slider);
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
