#include "help/tabout_dlg.h"
#include "help/thelps.h"
#include "support/fakes.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(HelpWindow, ShowsItsLinesAndScrollsToTheLast)
{
    const QStringList lines = helpText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("       欢迎使用【Orvanta】软件"));
    EXPECT_TRUE(lines[1].isEmpty());
    for (int i = 2; i < 13; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("    ")) && !lines[i].startsWith(QStringLiteral("     "))) << i;
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral("增大窗口尺寸可以获得更多信息。")));
    EXPECT_EQ(lines[11], QStringLiteral("    四、键盘操作"));
    for (const char* key : {"F1 使用说明", "Ctrl+P 打印", "Ctrl+Q 退出", "F2 人员信息", "F3 月经周期", "F5 ",
                            "Ctrl+T 今天", "Ctrl+M ", "Ctrl+Shift+M 换音乐"})
        EXPECT_TRUE(lines[12].contains(QString::fromUtf8(key))) << key;
    EXPECT_FALSE(helpText().endsWith(QStringLiteral("\r\n")));

    Thelps help;
    help.show();
    EXPECT_EQ(help.size(), Thelps::kClientSize);
    EXPECT_TRUE(help.Memo1->isReadOnly());
    const QTextDocument* text = help.Memo1->document();
    ASSERT_EQ(text->blockCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(text->findBlockByNumber(i).text(), lines[i]) << i;
    EXPECT_EQ(help.Memo1->cursorForPosition(QPoint(10, 4)).block().blockNumber(), 0);
    EXPECT_FALSE(help.Memo1->horizontalScrollBar()->isVisible());  // the lines wrap instead
    QScrollBar* bar = help.Memo1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const QPoint bottom(10, help.Memo1->viewport()->height() - 4);
    EXPECT_EQ(help.Memo1->cursorForPosition(bottom).block().blockNumber(), 12);
}

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override { about.show(); }

    void moveOver(QWidget* widget)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    void click(QWidget* widget)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    static bool hovered(const QLabel* link)
    {
        return link->font().underline() && link->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
    }

    testing::RecordingUrlOpener urls;
    testing::ScriptedMessageBoxes messages;
    TAboutDlg about{urls, messages};
};

TEST_F(AboutWindow, EnterAndEscCloseIt)
{
    EXPECT_EQ(about.size(), TAboutDlg::kClientSize);
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

// The red title lies 3 pixels up and left of its gray copy, both 136 x 16,
// and the title's letters stand whole in that height.
TEST_F(AboutWindow, TheTitleAndItsShadow)
{
    EXPECT_EQ(about.Label1->geometry(), QRect(116, 24, 136, 16));
    EXPECT_EQ(about.Label7->geometry(), QRect(113, 21, 136, 16));
    QImage title(about.Label1->size(), QImage::Format_RGB32);
    title.fill(Qt::white);
    about.Label1->render(&title);
    const auto inkInRow = [&](int y) {
        for (int x = 0; x < title.width(); ++x)
            if (qGray(title.pixel(x, y)) < 200)
                return true;
        return false;
    };
    EXPECT_FALSE(inkInRow(0));
    EXPECT_FALSE(inkInRow(title.height() - 1));
    int inked = 0;
    for (int y = 0; y < title.height(); ++y)
        inked += inkInRow(y);
    EXPECT_GE(inked, 10);
}

TEST_F(AboutWindow, LinksLightUpUnderTheMouseAndGoBackOnlyOverTheFreeArea)
{
    EXPECT_TRUE(about.Label6->font().italic());
    moveOver(about.Label3);
    EXPECT_TRUE(hovered(about.Label3));
    moveOver(about.Label6);
    EXPECT_TRUE(hovered(about.Label6));
    EXPECT_FALSE(about.Label6->font().italic());
    for (QWidget* notFree : std::initializer_list<QWidget*>{about.aboutIcon, about.Image1, about.Label7, about.Bevel1})
        moveOver(notFree);
    EXPECT_TRUE(hovered(about.Label3) && hovered(about.Label6));
    moveOver(&about);
    EXPECT_FALSE(hovered(about.Label3) || hovered(about.Label6));
    EXPECT_EQ(about.Label3->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(about.Label6->font().italic());
}

// The window has no room for a line more: its hint names the licences,
// over the pictures and the title; the links keep their own hints.
TEST_F(AboutWindow, ItsHintNamesTheLicences)
{
    const auto hintOver = [](QWidget* widget) {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    for (QWidget* part : std::initializer_list<QWidget*>{about.aboutIcon, about.Label7, about.Image1, &about}) {
        const QString hint = hintOver(part);
        EXPECT_TRUE(hint.contains(QStringLiteral("GPL-3.0-or-later")) && hint.contains(QStringLiteral("CC-BY-SA-4.0")))
            << hint.toStdString();
    }
    EXPECT_EQ(hintOver(about.Label3), about.Label3->toolTip());
}

TEST_F(AboutWindow, LinksOpenThePageAndANewMailOrSaySoWhenTheyCannot)
{
    click(about.Label3);
    click(about.Label6);
    EXPECT_EQ(urls.opened, (std::vector<QUrl>{TAboutDlg::kWebPage, TAboutDlg::kMailAddress}));
    EXPECT_TRUE(messages.shown.empty());
    urls.succeeds = false;
    click(about.Label3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutWindow, TabReachesTheLinksAndEnterOrSpaceOpensThem)
{
    about.show();
    QApplication::setActiveWindow(&about);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    about.OKBtn->setFocus();
    QTest::keyClick(about.OKBtn, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about.Label3);
    QTest::keyClick(about.Label3, Qt::Key_Return);
    QTest::keyClick(about.Label3, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about.Label6);
    QTest::keyClick(about.Label6, Qt::Key_Space);
    EXPECT_EQ(urls.opened, (std::vector<QUrl>{TAboutDlg::kWebPage, TAboutDlg::kMailAddress}));
    EXPECT_TRUE(about.isVisible()) << "Enter on a link closed the window";
}

}  // namespace
}  // namespace orvanta
