#pragma once

// Finding a window's controls as a screen reader does, by the name it reads,
// and working them as a user does: clicks, typing and mouse moves.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta::testing {

// What a screen reader calls a control: its name, or for a speed button its hint.
inline QString accessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// A control that is not there, or not once: the test fails where it looked.
class MissingControl final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

[[noreturn]] inline void missing(const std::string& what)
{
    // Also recorded directly: a lookup inside a guarded handler (a modal
    // dialog's script) must fail the test, not end up in a message box.
    ADD_FAILURE() << what;
    throw MissingControl(what);
}

inline std::string describe(const std::vector<QWidget*>& found)
{
    QStringList classes;
    for (QWidget* w : found)
        classes << QString::fromLatin1(w->metaObject()->className());
    return classes.join(QStringLiteral(", ")).toStdString();
}

template <class T>
T* typed(QWidget* widget, const std::string& what)
{
    T* control = dynamic_cast<T*>(widget);
    if (!control) {
        const std::string kind = widget ? widget->metaObject()->className() : "nothing";
        missing(what + " is a " + kind + ", not the kind of control asked for");
    }
    return control;
}

}  // namespace detail

inline bool isCaption(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face && face->role() == QAccessible::StaticText;
}

// The one control under root that a screen reader knows by this name. A
// caption that reads the same as the field it names is not the control.
template <class T = QWidget>
T* control(QWidget* root, const QString& name)
{
    std::vector<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (accessibleName(w) == name)
            found.push_back(w);
    if (found.size() > 1)
        std::erase_if(found, [](QWidget* w) { return isCaption(w); });
    const std::string what = "the control named \"" + name.toStdString() + "\"";
    if (found.empty())
        detail::missing("no control named \"" + name.toStdString() + "\" under " + root->objectName().toStdString());
    if (found.size() > 1)
        detail::missing(std::to_string(found.size()) + " controls named \"" + name.toStdString() +
                        "\": " + detail::describe(found));
    return detail::typed<T>(found.front(), what);
}

template <class T = QWidget>
T* control(const QWidget& root, const QString& name)
{
    return control<T>(const_cast<QWidget*>(&root), name);
}

// A decoration without a name for a screen reader (a picture, the chart), by
// the object name the window gives it.
template <class T = QWidget>
T* decoration(QWidget* root, const QString& objectName)
{
    const QList<QWidget*> found = root->findChildren<QWidget*>(objectName);
    const std::string what = "the decoration \"" + objectName.toStdString() + "\"";
    if (found.size() != 1)
        detail::missing(std::to_string(found.size()) + " decorations called \"" + objectName.toStdString() + "\"");
    return detail::typed<T>(found.front(), what);
}

// Whether a screen reader finds a control by this name under root.
inline bool hasControl(QWidget* root, const QString& name)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        if (accessibleName(w) == name)
            return true;
    return false;
}

// A left click in the middle of a control.
inline void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// Selects what a field holds and types text over it, key by key.
inline void typeInto(QWidget* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// The mouse moved over a widget with no button held, as the window system
// delivers it; whether the window is the active one is for the widget to see.
inline void moveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                     QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(widget, &move);
}

// Text as an input method hands it to a field (Korean, Chinese, an emoji):
// committed whole where the cursor stands, over what is selected.
inline void commitText(QWidget* field, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Clicks the control of that name with the left button, in its middle.
template <class T = QWidget>
void clickOn(const QWidget& root, const QString& name)
{
    click(control<T>(root, name));
}

// Replaces what a field holds by typing: everything selected, then the new
// text typed over it, or deleted when the new text is empty.
inline void typeOver(QWidget* field, const QString& text)
{
    typeInto(field, text);
}

// Clicks a row of a list with the left button.
inline void clickRow(QAbstractItemView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

// Whether a field shows the whole of what it holds: it looks the same read
// from the start of its text as from the end, where typing leaves it.
inline bool showsWholeText(QWidget* field)
{
    auto* line = field->findChild<QLineEdit*>();
    if (!line)
        return false;
    field->clearFocus();
    line->setCursorPosition(int(line->text().size()));
    const QImage fromEnd = field->grab().toImage();
    line->setCursorPosition(0);
    const QImage fromStart = field->grab().toImage();
    return fromEnd == fromStart;
}

}  // namespace orvanta::testing
