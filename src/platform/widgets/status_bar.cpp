/*
 * Lays panels side by side in a silver bar, draws each with a sunken edge, and shows a tooltip for
 * text that is cut off. Everything rests on panelRect(): painting, hit testing, partial updates
 * and tooltips all take a panel's place from it, so they agree after a change of width. A panel
 * shows its own text or, when owner-drawn, whatever the handler of drawingPanel() paints.
 */
#include "platform/widgets/status_bar.h"

#include "platform/drawing/colour.h"
#include "platform/drawing/painter_canvas.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QToolTip>

namespace orvanta {

namespace {

constexpr int kBevel = 1;
constexpr int kGap = 2;
constexpr int kTextIndent = 2;

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    // Qt fills the bar with the Window colour before paintEvent, which therefore draws only the
    // panels.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(clSilver));
    p.setColor(QPalette::WindowText, toQColor(clBlack));
    setPalette(p);
}

void StatusBar::addPanel(const StatusBarPanel& panel)
{
    panels_.push_back(panel);
    update();
}

void StatusBar::deletePanel(int index)
{
    if (index < 0 || index >= panelCount())
        return;
    panels_.erase(panels_.begin() + index);
    update();
}

void StatusBar::setPanelWidth(int index, int width)
{
    panels_.at(index).width = width;
    update();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (panels_.at(index).text == text)
        return;
    panels_.at(index).text = text;
    // The edge does not depend on the text, so the inside is enough; changes of width or number
    // move other panels and repaint the whole bar.
    update(panelRect(index));
    // A screen reader reads a panel whose text changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        renamed.setChild(index);
        QAccessible::updateAccessibility(&renamed);
    }
}

void StatusBar::setPanelOwnerDraw(int index, bool ownerDraw)
{
    panels_.at(index).ownerDraw = ownerDraw;
    update();
}

QRect StatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[i].width;
    // The last panel takes the rest of the bar, whatever its own width. With widths 100 and 50 in
    // a bar 300 by 20, the insides run from (1,3) to (97,18) and from (101,3) to (297,18), both
    // corners included.
    const int right = index == panelCount() - 1 ? width() : left + panels_[index].width;
    return QRect(QPoint(left + kBevel, kGap + kBevel), QPoint(right - kGap - kBevel, height() - 1 - kBevel));
}

int StatusBar::panelAt(QPoint point) const
{
    // The edge counts as part of the panel; the gaps between panels belong to none and give -1.
    for (int i = 0; i < panelCount(); ++i)
        if (panelRect(i).adjusted(-kBevel, -kBevel, kBevel, kBevel).contains(point))
            return i;
    return -1;
}

QString StatusBar::hiddenText(int index) const
{
    const StatusBarPanel& panel = panels_.at(index);
    if (panel.ownerDraw || panel.text.isEmpty())
        return {};
    // Painting indents the text by the same amount. An inside 97 wide leaves 95: text of 95 fits,
    // text of 96 is returned for the tooltip.
    const int room = panelRect(index).width() - kTextIndent;
    return fontMetrics().horizontalAdvance(panel.text) > room ? panel.text : QString();
}

bool StatusBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int panel = panelAt(help->pos());
    const QString text = panel < 0 ? QString() : hiddenText(panel);
    // Hiding closes a tip left from a neighbouring panel. The rectangle given to showText makes Qt
    // drop the tip once the mouse leaves that panel.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this, panelRect(panel));
    return true;
}

void StatusBar::paintPanels(QPainter& painter)
{
    for (int i = 0; i < panelCount(); ++i) {
        const QRect inner = panelRect(i);
        const QRect bevel = inner.adjusted(-kBevel, -kBevel, kBevel, kBevel);
        painter.setPen(toQColor(clGray));
        painter.drawLine(bevel.topLeft(), bevel.topRight());
        painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
        painter.setPen(toQColor(clWhite));
        painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
        painter.drawLine(bevel.topRight(), bevel.bottomRight());
        if (panels_[i].ownerDraw) {
            if (isSignalConnected(QMetaMethod::fromSignal(&StatusBar::drawingPanel))) {
                painter.save();
                // The handler cannot paint over the edge or other panels, and restore() undoes its
                // pen, font and clip before the next panel.
                painter.setClipRect(inner);
                {
                    // The inner block ends the canvas's life before the painter it draws on is
                    // restored.
                    PainterCanvas canvas(painter);
                    canvas.setBrushColour(clSilver);
                    canvas.setFontName(font().family());
                    canvas.setFontSize(font().pointSize());
                    emit drawingPanel(i, canvas, inner);
                }
                painter.restore();
            }
        } else {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setFont(font());
            painter.drawText(inner.adjusted(kTextIndent, 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, panels_[i].text);
        }
    }
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanels(painter);
}

}  // namespace orvanta
