#include "help/about_dialog.h"

#include "platform/dialogs.h"
#include "platform/drawing/fonts.h"
#include "platform/handler_guard.h"
#include "platform/url_opener.h"
#include "platform/widgets/focus_frame.h"
#include "platform/widgets/link_label.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace orvanta {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// Sizes are in pixels, not points, because the texts must fit positions that are themselves fixed
// in pixels.
QFont chineseFont(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QString::fromUtf8(kChineseFace));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The image is stretched to the given rectangle whatever its own size. The parent owns the label
// and deletes it.
QLabel* makePicture(QWidget* parent, const QString& resource, QRect rect)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap(resource));
    picture->setScaledContents(true);
    picture->setGeometry(rect);
    return picture;
}

// A title hung from the top of its box: centred, the line of a 16-pixel
// face is taller than the box and would lose the tops of the letters. A face
// whose letters stand lower in its line (the one for Traditional characters)
// would lose their feet instead: its letters are lifted to end a row above
// the box's foot, as the designed face's do.
class Title final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QFontMetrics metrics(font());
        const int lowest = height() - 2 - metrics.tightBoundingRect(text()).bottom();
        if (metrics.ascent() <= lowest) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(0, lowest, text());
    }
};

QLabel* makeTitle(QWidget* parent, const QString& text, const QColor& colour, QPoint at)
{
    auto* title = new Title(text, parent);
    title->setFont(chineseFont(16, true));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, colour);
    title->setPalette(p);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(QRect(at, QSize(136, 16)));
    return title;
}

}  // namespace

const QUrl AboutDialog::kWebPage(QStringLiteral("https://www.example.org/orvanta/"));
const QUrl AboutDialog::kMailAddress(QStringLiteral("mailto:orvanta@example.org"));

QString AboutDialog::licence()
{
    return tr("Orvanta 是自由软件：程序按 GPL-3.0-or-later 许可发布，图片和音乐按 CC-BY-SA-4.0 许可发布。");
}

AboutDialog::AboutDialog(UrlOpener& opener, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), opener_(opener), messages_(messages)
{
    setWindowTitle(tr("关于"));
    // CustomizeWindowHint drops the default decorations, so the window gets just the title bar and
    // close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/artwork/about_small.png")));
    setFixedSize(kClientSize);
    // Without tracking, moves arrive only while a button is held down, and a link would stay lit
    // after the mouse had left it.
    setMouseTracking(true);
    // The window has no room for another line: the licence is its hint,
    // shown over everything but the links.
    setToolTip(licence());

    createPictures();
    okButton_ = new QPushButton(tr("确定"), this);
    okButton_->setAccessibleName(tr("确定"));
    okButton_->setFont(chineseFont(12, true));
    okButton_->setGeometry(256, 100, 53, 25);
    // Enter presses this button while the focus is not on a link; on a link the event filter takes
    // the key first.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    createLinks();
    new FocusFrame(this);  // links draw no focus of their own
}

void AboutDialog::createPictures()
{
    // Children made later lie above earlier ones, so the frame comes first and the pictures and
    // title are drawn over it.
    frame_ = new QFrame(this);
    frame_->setFrameShape(QFrame::Box);
    frame_->setFrameShadow(QFrame::Sunken);
    frame_->setGeometry(4, 12, 316, 77);
    picture_ = makePicture(this, QStringLiteral(":/artwork/about_picture.png"), {9, 18, 100, 64});
    // The gray copy has to be made before the red title. It sits 3 pixels further right and down,
    // and that is the part of it that shows.
    titleShadow_ = makeTitle(this, tr("Orvanta"), QColor(128, 128, 128), {116, 24});
    title_ = makeTitle(this, tr("Orvanta"), QColor(255, 0, 0), {113, 21});  // over its gray copy: a shadow
    smallPicture_ = makePicture(this, QStringLiteral(":/artwork/about_small.png"), {264, 36, 32, 32});
    // The pictures, the title and the frame keep the mouse to themselves: over
    // them the links keep their look.
    for (QWidget* w : std::initializer_list<QWidget*>{frame_, picture_, titleShadow_, title_, smallPicture_})
        w->setAttribute(Qt::WA_NoMousePropagation);
}

void AboutDialog::createLinks()
{
    webLink_ = new LinkLabel(tr("www.example.org"), kWebPage, this);
    webLink_->setToolTip(tr("访问 Orvanta 的网页"));
    webLink_->move(17, 108);
    mailLink_ = new LinkLabel(tr("电子邮件"), kMailAddress, this);
    mailLink_->setToolTip(tr("给 Orvanta 的作者写信：orvanta@example.org"));
    mailLink_->move(196, 106);
    for (LinkLabel* link : {webLink_, mailLink_}) {
        // Tab reaches a link; a click, Enter or Space opens it.
        link->setAccessibleName(link->toolTip());
        link->setMouseTracking(true);
        link->installEventFilter(this);
        connect(link, &LinkLabel::activated, this,
                guardHandler(messages_, this, [this, link] { openLink(link->address()); }));
    }
    dimLinks();
}

// The mail link is set in italics, until the mouse is over it.
void AboutDialog::setLinkLook(QLabel* link, bool hovered)
{
    const bool mail = link == mailLink_;
    QFont font = chineseFont(mail ? 14 : 12, false, mail && !hovered);
    font.setUnderline(hovered);
    link->setFont(font);
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, hovered ? kBlue : kNavy);
    link->setPalette(p);
    // The font change alters the text's extent, and the label's area is also where the link reacts
    // to the mouse, so it has to be fitted again.
    link->adjustSize();
}

void AboutDialog::dimLinks()
{
    setLinkLook(webLink_, false);
    setLinkLook(mailLink_, false);
}

void AboutDialog::highlightLink(QLabel* link)
{
    setLinkLook(link, true);
}

// A false result from the opener is the only sign of failure. The dialog stays open either way.
void AboutDialog::openLink(const QUrl& url)
{
    if (!opener_.open(url))
        messages_.show(this, tr("无法打开“%1”。").arg(url.toDisplayString()), tr("关于"), MessageIcon::Error,
                       MessageButtons::Ok);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* event)
{
    dimLinks();
    QDialog::mouseMoveEvent(event);
}

// Over a link the link lights up, and the dialog does not dim it again.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        highlightLink(watched == webLink_ ? webLink_ : mailLink_);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvanta
