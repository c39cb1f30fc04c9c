#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>

namespace orvanta::testing {

// Counts the paints of a widget that an action causes, events included.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    int paintsAfter(const std::function<void()>& action)
    {
        QCoreApplication::processEvents();
        paints_ = 0;
        action();
        QCoreApplication::processEvents();
        return paints_;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int paints_ = 0;
};

}  // namespace orvanta::testing
