#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace orvanta::testing {

// The one control of a window that a screen reader knows by this name. A
// name that no control or more than one has, or a control of another kind,
// fails the test. The kind is checked with dynamic_cast: some of the
// program's controls have no meta-object of their own for qobject_cast.
template <typename Control = QWidget>
Control* control(const QWidget& window, const QString& name)
{
    QWidget* found = nullptr;
    int count = 0;
    for (QWidget* candidate : window.findChildren<QWidget*>()) {
        if (candidate->accessibleName() == name) {
            found = candidate;
            ++count;
        }
    }
    auto* wanted = dynamic_cast<Control*>(found);
    if (count != 1 || !wanted) {
        ADD_FAILURE() << count << " controls named \"" << name.toStdString() << "\" in \""
                      << window.windowTitle().toStdString() << "\"" << (found && !wanted ? ", of another kind" : "");
        throw std::runtime_error("no control by that name");
    }
    return wanted;
}

// Clicks the control of that name with the left button, in its middle.
template <typename Control = QWidget>
void clickOn(const QWidget& window, const QString& name)
{
    QWidget* target = control<Control>(window, name);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// Replaces what a field holds by typing: everything selected, then the new
// text typed over it, or deleted when the new text is empty.
inline void typeOver(QWidget* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Clicks a row of a list with the left button.
inline void clickRow(QAbstractItemView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

}  // namespace orvanta::testing
