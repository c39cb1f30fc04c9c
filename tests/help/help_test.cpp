#include "help/about_dialog.h"
#include "help/help_window.h"
#include "support/controls.h"
#include "support/fakes.h"

#include <QApplication>
#include <QFrame>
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

using testing::control;

// The keys the main window offers, as it writes them into the help.
const QString kCommandKeys = QStringLiteral("F1 使用说明，Ctrl+P 打印，Ctrl+Q 退出，F2 人员信息，F3 月经周期，"
                                            "F5 曲线与临界日切换，Ctrl+T 今天，Ctrl+M 音乐开关，Ctrl+Shift+M 换音乐");

// The designed help text, line by line, with the main window's keys.
QString designedHelpText()
{
    // Neighbouring literals join into one entry, so a comma, not the end of a source line, ends a
    // line of the help. That makes 13 entries, the second one empty. The leading spaces are part
    // of the text.
    static const char* const kLines[] = {
        "       欢迎使用【Orvanta】软件",
        "",
        "    根据科学理论，每个人都有一个生物钟，生物钟的运动直接影响到人的智力、体力和情绪的变化，三者呈正弦曲线分布，"
        "并且按各自不同的周期运动。正确掌握自己的生物钟，把握好自己智力 "
        "、体力和情绪的最佳状态，将有助于您的工作、学习和健康。",
        "    一、曲线说明",
        "    1.智力曲线：描绘智力、思维、记忆力、逻辑判断能力等的变化情况.2.情绪曲线：描绘情绪、精神状况、精力、毅力、"
        "创造力等的变化情况.3.体力曲线：描绘体力、身体状况、运动能力、抵抗力等的变化情况.4.综合曲线: "
        "描绘一个人的综合状况，白色曲线波峰为安全区，波谷为危险区；黄色曲线波峰为综合高潮区，波谷为综合低潮区。"
        "5.双人综合曲线: 描绘两个人配合、协调的综合能力，白色曲线波峰为和谐区，波谷为不和谐区；黄色曲线波峰为高和谐区，"
        "波谷为综合低和谐区。如果两人的和谐区较多，表示两比较合得来，否则反之。",
        "    输入女性月经期后，坐标横轴将用不同的颜色表示“月经期”、“安全期”和“受孕期”，如果在“受孕期”内，"
        "男女双方生物节律处于最佳状态，那将是选择怀孕的最好时机，一定要好好把握哟。",
        "    二、曲线含义",
        "    1.高潮期：坐标上方为正值部分，值越高表示状态越好，此时就是你工作学习效率高或者办事成功率大的最佳时机。"
        "2.临界日：坐标中间为０值的部分，此时人将处于一个极不稳定的危险状态，因此在临界日期内必须谨慎行事，"
        "以免发生意外。3."
        "低潮期：坐标下方为负值部分，值越低表示状态越差，此时是办事效率较低的时候，宜多加休息，养精蓄锐。",
        "    由于人的生物钟会受外界因素影响，实际的情况会与计算的结果有一个很小的出入，但是总体情况和趋势不会变化，"
        "使用者可以根据自己近期情况来对照和调整，以便把握好良机，跨越过危险期，达到事半功倍的效果。",
        "    三、使用说明",
        "    "
        "日期是按阳历，日期范围是0000年1月1日-"
        "9999年12月31日，可以键盘输入，也可以用鼠标输入。增大窗口尺寸可以获得更多信息。",
        "    四、键盘操作",
        "    F1 使用说明，Ctrl+P 打印，Ctrl+Q 退出，F2 人员信息，F3 月经周期，F5 曲线与临界日切换，Ctrl+T 今天，"
        "Ctrl+M 音乐开关，Ctrl+Shift+M 换音乐。Tab 和 Shift+Tab 在各控件间移动，空格或回车按下按钮；人员选择框用 "
        "Alt+↓ 或 F4 打开，回车选定。曲线图有焦点时，←、→ 前后移动一天，PageUp、PageDown 翻页，+、- "
        "缩放；在临界日表中用方向键移动，回车选定日期。",
    };
    QStringList lines;
    for (const char* line : kLines)
        lines << QString::fromUtf8(line);
    // The line ends go between the entries, so 13 lines hold 12 of them and the last line has none
    // after it.
    return lines.join(QStringLiteral("\r\n"));
}

TEST(HelpText, IsTheDesignedTextWithTheKeysItIsGiven)
{
    const QString designed = designedHelpText();
    struct Case {
        const char* keys;
        QString expected;
    };
    // Each expected text swaps the keys inside a copy of the designed text, because replace()
    // changes the string it is called on and the later cases still need the original. The case
    // without keys expects the four spaces of indent to stay, with the full stop right after them.
    const Case cases[] = {
        {"F1 使用说明，Ctrl+P 打印，Ctrl+Q 退出，F2 人员信息，F3 月经周期，F5 曲线与临界日切换，Ctrl+T 今天，"
         "Ctrl+M 音乐开关，Ctrl+Shift+M 换音乐",
         designed},
        {"F1 帮助", QString(designed).replace(kCommandKeys, QStringLiteral("F1 帮助"))},
        // Marks of the translator's kind in the keys are shown as they are.
        {"F9 %1 和 %2", QString(designed).replace(kCommandKeys, QStringLiteral("F9 %1 和 %2"))},
        {"", QString(designed).replace(QStringLiteral("    ") + kCommandKeys, QStringLiteral("    "))},
    };
    // replace() leaves a text unchanged when it does not find the keys, which would make the
    // expected texts wrong without a word. This makes sure the keys stand there, at the start of a
    // line and right before the fixed sentence about Tab.
    ASSERT_TRUE(designed.contains(QStringLiteral("\r\n    ") + kCommandKeys + QStringLiteral("。Tab 和 Shift+Tab")));
    for (const Case& c : cases) {
        // Names the case in a failure, since every case fails on the same line.
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(helpText(QString::fromUtf8(c.keys)), c.expected);
    }
}

TEST(HelpWindow, ShowsItsLinesAndScrollsToTheLast)
{
    const QStringList lines = helpText(kCommandKeys).split(QStringLiteral("\r\n"));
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
    EXPECT_FALSE(helpText(kCommandKeys).endsWith(QStringLiteral("\r\n")));

    HelpWindow help(kCommandKeys);
    help.show();
    EXPECT_EQ(help.size(), HelpWindow::kClientSize);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("帮助"));
    auto* memo = control<QPlainTextEdit>(help, QStringLiteral("帮助内容"));
    EXPECT_TRUE(memo->isReadOnly());
    const QTextDocument* text = memo->document();
    ASSERT_EQ(text->blockCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(text->findBlockByNumber(i).text(), lines[i]) << i;
    EXPECT_EQ(memo->cursorForPosition(QPoint(10, 4)).block().blockNumber(), 0);
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());  // the lines wrap instead
    QScrollBar* bar = memo->verticalScrollBar();
    EXPECT_EQ(testing::accessibleName(bar), QStringLiteral("帮助内容卷动板"));
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const QPoint bottom(10, memo->viewport()->height() - 4);
    EXPECT_EQ(memo->cursorForPosition(bottom).block().blockNumber(), 12);
}

// Each of these two texts serves twice: to find the link, and as the hint expected over it.
const QString kWebLink = QStringLiteral("访问 Orvanta 的网页");
const QString kMailLink = QStringLiteral("给 Orvanta 的作者写信：orvanta@example.org");

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override { about.show(); }

    // Sends the move straight to the widget, wherever the real pointer is. Qt drops a move without
    // a pressed button for a widget that does not track the mouse, so tracking must be on for this
    // to have an effect.
    void moveOver(QWidget* widget)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // Sends the release alone, with no press before it, so a link has to act on the release.
    void click(QWidget* widget)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // Needs both signs, the underline and the bright blue. A false result therefore does not show
    // that the link is wholly back at rest; the test of the links checks the resting colour and
    // the italics on their own.
    static bool hovered(const QLabel* link)
    {
        return link->font().underline() && link->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
    }

    // The two titles, told apart by their colour.
    QLabel* title(const QColor& colour)
    {
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Orvanta") && label->palette().color(QPalette::WindowText) == colour)
                return label;
        // ADD_FAILURE() does not end the test, so callers must check for null before they use the
        // label.
        ADD_FAILURE() << "no title in " << colour.name().toStdString();
        return nullptr;
    }

    QLabel* webLink() { return control<QLabel>(about, kWebLink); }
    QLabel* mailLink() { return control<QLabel>(about, kMailLink); }

    // What lies at these points of the window: the big picture, the small
    // one, the red title, the frame around them.
    std::vector<QWidget*> notFreeArea()
    {
        // A point with nothing under it fails the test but is left out of the list, so the loops
        // over the parts never meet a null.
        std::vector<QWidget*> parts;
        for (QPoint at : {QPoint(50, 50), QPoint(280, 50), QPoint(150, 30), QPoint(200, 80)}) {
            QWidget* part = about.childAt(at);
            EXPECT_NE(part, nullptr) << at.x() << "," << at.y();
            if (part)
                parts.push_back(part);
        }
        return parts;
    }

    // Members are built in the order they are declared, and the dialog takes both fakes when it is
    // built, so they must stay above it.
    testing::RecordingUrlOpener urls;
    testing::ScriptedMessageBoxes messages;
    AboutDialog about{urls, messages};
};

TEST_F(AboutWindow, EnterAndEscCloseIt)
{
    EXPECT_EQ(about.size(), AboutDialog::kClientSize);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    // The first key has hidden the window. Without showing it again, the check after Escape would
    // pass whatever that key did.
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, TheOkButtonClosesIt)
{
    auto* ok = control<QPushButton>(about, QStringLiteral("确定"));
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    // Tells the button's way out from a rejected dialog, which is hidden just the same.
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// The red title lies 3 pixels up and left of its gray copy, both 136 x 16,
// and the title's letters stand whole in that height.
TEST_F(AboutWindow, TheTitleAndItsShadow)
{
    QLabel* shadow = title(QColor(128, 128, 128));
    QLabel* red = title(QColor(255, 0, 0));
    ASSERT_TRUE(shadow && red);
    EXPECT_EQ(shadow->geometry(), QRect(116, 24, 136, 16));
    EXPECT_EQ(red->geometry(), QRect(113, 21, 136, 16));
    // The point (120, 30) lies in both labels, the gray one from (116, 24) and the red one from
    // (113, 21), so the answer depends on which of them is on top.
    EXPECT_EQ(about.childAt(120, 30), red) << "the gray copy covers the red title";
    // From here on the image's name hides the fixture's title(), so both labels have to be looked
    // up before it.
    QImage title(shadow->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and leftovers in it could count as ink.
    title.fill(Qt::white);
    shadow->render(&title);
    const auto inkInRow = [&](int y) {
        for (int x = 0; x < title.width(); ++x)
            if (qGray(title.pixel(x, y)) < 200)
                return true;
        return false;
    };
    // Letters cut off by the box would leave ink in its first or last row.
    EXPECT_FALSE(inkInRow(0));
    EXPECT_FALSE(inkInRow(title.height() - 1));
    int inked = 0;
    for (int y = 0; y < title.height(); ++y)
        inked += inkInRow(y);
    // An empty label would pass the two checks above, so at least 10 of the 16 rows must hold ink.
    EXPECT_GE(inked, 10);
}

TEST_F(AboutWindow, LinksLightUpUnderTheMouseAndGoBackOnlyOverTheFreeArea)
{
    QLabel* web = webLink();
    QLabel* mail = mailLink();
    EXPECT_EQ(web->text(), QStringLiteral("www.example.org"));
    EXPECT_EQ(mail->text(), QStringLiteral("电子邮件"));
    EXPECT_TRUE(mail->font().italic());
    moveOver(web);
    EXPECT_TRUE(hovered(web));
    moveOver(mail);
    EXPECT_TRUE(hovered(mail));
    EXPECT_FALSE(mail->font().italic());
    // Leaving a link for a picture, the red title or the frame puts nothing back: both links stay
    // lit at once, until the mouse is over the dialog itself.
    for (QWidget* notFree : notFreeArea())
        moveOver(notFree);
    EXPECT_TRUE(hovered(web) && hovered(mail));
    moveOver(&about);
    EXPECT_FALSE(hovered(web) || hovered(mail));
    EXPECT_EQ(web->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(mail->font().italic());
}

// The window has no room for a line more: its hint names the licences,
// over the pictures and the title; the links keep their own hints.
TEST_F(AboutWindow, ItsHintNamesTheLicences)
{
    // Gives an empty text when no hint came up, which then fails the comparisons.
    const auto hintOver = [](QWidget* widget) {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    std::vector<QWidget*> parts = notFreeArea();
    parts.push_back(&about);
    for (QWidget* part : parts) {
        const QString hint = hintOver(part);
        EXPECT_TRUE(hint.contains(QStringLiteral("GPL-3.0-or-later")) && hint.contains(QStringLiteral("CC-BY-SA-4.0")))
            << hint.toStdString();
    }
    EXPECT_EQ(hintOver(webLink()), kWebLink);
    EXPECT_EQ(hintOver(mailLink()), kMailLink);
}

TEST_F(AboutWindow, LinksOpenThePageAndANewMailOrSaySoWhenTheyCannot)
{
    click(webLink());
    click(mailLink());
    EXPECT_EQ(urls.opened, (std::vector<QUrl>{QUrl(QStringLiteral("https://www.example.org/orvanta/")),
                                              QUrl(QStringLiteral("mailto:orvanta@example.org"))}));
    EXPECT_TRUE(messages.shown.empty());
    // From here the fake reports failure, so the next click must bring exactly one message, naming
    // the address that did not open.
    urls.succeeds = false;
    click(webLink());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("无法打开“https://www.example.org/orvanta/”。"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("关于"));
    EXPECT_TRUE(about.isVisible());
}

// A screen reader sees the links as links to their addresses, and follows them.
TEST_F(AboutWindow, ScreenReadersFollowTheLinks)
{
    const std::pair<QLabel*, QUrl> links[] = {{webLink(), AboutDialog::kWebPage},
                                              {mailLink(), AboutDialog::kMailAddress}};
    for (auto [link, address] : links) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
        EXPECT_EQ(face->role(), QAccessible::Link);
        EXPECT_EQ(face->text(QAccessible::Value), address.toDisplayString());
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(urls.opened, (std::vector<QUrl>{AboutDialog::kWebPage, AboutDialog::kMailAddress}));
}

TEST_F(AboutWindow, TabReachesTheLinksAndEnterOrSpaceOpensThem)
{
    about.show();
    QApplication::setActiveWindow(&about);
    // A widget gets the keyboard focus only in the active window, so the checks of focusWidget()
    // below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    auto* ok = control<QPushButton>(about, QStringLiteral("确定"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), webLink());
    // A dialog takes an Enter that its focused child leaves unhandled and presses its default
    // button, so the link has to use the key up itself.
    QTest::keyClick(webLink(), Qt::Key_Return);
    QTest::keyClick(webLink(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mailLink());
    QTest::keyClick(mailLink(), Qt::Key_Space);
    EXPECT_EQ(urls.opened, (std::vector<QUrl>{AboutDialog::kWebPage, AboutDialog::kMailAddress}));
    EXPECT_TRUE(about.isVisible()) << "Enter on a link closed the window";
}

}  // namespace
}  // namespace orvanta
