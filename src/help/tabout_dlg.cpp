/*
 * Lays out the About window by hand at fixed pixel positions and makes two plain labels behave as
 * links. The constructor installs the dialog as event filter on both labels; the filter turns
 * mouse moves into a hover look, and a left click, Enter or Space into opening an address. Moves
 * over the bare window reach mouseMoveEvent, which puts both links back to rest, so no hover flag
 * is kept: the look is simply the last one set. The opener and the message boxes are held by
 * reference and must outlive the dialog.
 */
#include "help/tabout_dlg.h"

#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/url_opener.h"
#include "platform/widgets/focus_frame.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace orvanta {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// Sized in pixels, not points, so the text keeps to the window's pixel geometry whatever the
// screen's resolution.
QFont chineseFont(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The label scales the pixmap to rect, so the picture's own size need not match it.
QLabel* makePicture(QWidget* parent, const QString& resource, QRect rect)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap(resource));
    picture->setScaledContents(true);
    picture->setGeometry(rect);
    return picture;
}

QLabel* makeTitle(QWidget* parent, const QColor& colour, QPoint at)
{
    auto* title = new QLabel(QStringLiteral("Orvanta"), parent);
    title->setFont(chineseFont(16, true));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, colour);
    title->setPalette(p);
    // Hung from the top: centred, the line of a 16-pixel face is taller than
    // the label and would lose the tops of the letters.
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(QRect(at, QSize(136, 16)));
    return title;
}

}  // namespace

const QString TAboutDlg::kLicence(
    QStringLiteral("Orvanta 是自由软件：程序按 GPL-3.0-or-later 许可发布，图片和音乐按 CC-BY-SA-4.0 许可发布。"));
const QUrl TAboutDlg::kWebPage(QStringLiteral("https://www.example.org/orvanta/"));
const QUrl TAboutDlg::kMailAddress(QStringLiteral("mailto:orvanta@example.org"));

TAboutDlg::TAboutDlg(UrlOpener& opener, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), opener_(opener), messages_(messages)
{
    setWindowTitle(QStringLiteral("关于"));
    // CustomizeWindowHint drops the default title bar hints, which leaves the title and the close
    // button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/artwork/about_small.png")));
    setFixedSize(kClientSize);
    // Without tracking, moves arrive only while a button is down, and a link the mouse has left
    // would stay lit.
    setMouseTracking(true);
    // The window has no room for another line: the licence is its hint,
    // shown over everything but the links.
    setToolTip(kLicence);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 12, 316, 77);
    aboutIcon = makePicture(this, QStringLiteral(":/artwork/about_picture.png"), {9, 18, 100, 64});
    // Siblings stack in order of creation, so the gray copy must come first; it shows 3 pixels to
    // the right of and below the red one.
    Label1 = makeTitle(this, QColor(128, 128, 128), {116, 24});
    Label7 = makeTitle(this, QColor(255, 0, 0), {113, 21});  // over its gray copy: a shadow
    Image1 = makePicture(this, QStringLiteral(":/artwork/about_small.png"), {264, 36, 32, 32});

    OKBtn = new QPushButton(QStringLiteral("确定"), this);
    OKBtn->setFont(chineseFont(12, true));
    OKBtn->setGeometry(256, 100, 53, 25);
    // Enter presses this button, except while a link has the focus: the event filter takes the key
    // first.
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, guardHandler(messages_, this, [this] { OKBtnClick(); }));

    Label3 = new QLabel(QStringLiteral("www.example.org"), this);
    Label3->setToolTip(QStringLiteral("访问 Orvanta 的网页"));
    Label3->move(17, 108);
    Label6 = new QLabel(QStringLiteral("电子邮件"), this);
    Label6->setToolTip(QStringLiteral("给 Orvanta 的作者写信：orvanta@example.org"));
    Label6->move(196, 106);
    for (QLabel* link : {Label3, Label6}) {
        // Tab reaches a link; Enter or Space opens it.
        link->setFocusPolicy(Qt::StrongFocus);
        // Read from the tooltip, which therefore has to be set before this loop.
        link->setAccessibleName(link->toolTip());
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
    setLinkLook(Label3, false, false);
    setLinkLook(Label6, false, true);
    new FocusFrame(this);  // links draw no focus of their own
    // The pictures, the title and the frame keep the mouse to themselves: over
    // them the links keep their look.
    for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, aboutIcon, Label1, Label7, Image1})
        w->setAttribute(Qt::WA_NoMousePropagation);
}

// Sets font and colour in full on each call, so calls may repeat and come in any order. The slant
// shows only at rest: Label6MouseMove passes (true, true) and gets upright, underlined blue text.
void TAboutDlg::setLinkLook(QLabel* label, bool hovered, bool italic)
{
    QFont font = chineseFont(label == Label6 ? 14 : 12, false, italic && !hovered);
    font.setUnderline(hovered);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, hovered ? kBlue : kNavy);
    label->setPalette(p);
    // No layout manages the links, so after a font change the label has to be resized here or its
    // text could be cut off.
    label->adjustSize();
}

void TAboutDlg::OKBtnClick()
{
    accept();
}

void TAboutDlg::FormMouseMove()
{
    setLinkLook(Label3, false, false);
    setLinkLook(Label6, false, true);
}

void TAboutDlg::Label3MouseMove()
{
    setLinkLook(Label3, true, false);
}

void TAboutDlg::Label6MouseMove()
{
    setLinkLook(Label6, true, true);
}

void TAboutDlg::Label3Click()
{
    openLink(kWebPage);
}

void TAboutDlg::EmailClick()
{
    openLink(kMailAddress);
}

// A false result from the opener means failure; the box then names the address in readable form.
void TAboutDlg::openLink(const QUrl& url)
{
    if (!opener_.open(url))
        messages_.show(this, QStringLiteral("无法打开“%1”。").arg(url.toDisplayString()), QStringLiteral("关于"),
                       MessageIcon::Error, MessageButtons::Ok);
}

void TAboutDlg::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove();
    QDialog::mouseMoveEvent(event);
}

// Installed on the two links alone, so whatever is not Label3 is taken for Label6; a third watched
// object would need its own case.
bool TAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool web = watched == Label3;
    if (event->type() == QEvent::MouseMove) {
        web ? Label3MouseMove() : Label6MouseMove();
        // Consumed here, or the move would pass up to the dialog, where mouseMoveEvent would undo
        // the hover look at once.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        web ? Label3Click() : EmailClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            web ? Label3Click() : EmailClick();
            // Passed on, Enter would reach the dialog and press its default button, closing the
            // window.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvanta
