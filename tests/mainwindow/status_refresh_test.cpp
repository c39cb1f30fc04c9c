#include "platform/widgets/paint_box.h"
#include "platform/widgets/status_bar.h"
#include "support/files.h"
#include "support/form_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace orvanta {
namespace {

// Every panel text of both bars, in the order they are listed.
QStringList barTexts(MainWindow& form)
{
    QStringList texts;
    for (const StatusBar* bar : form.findChildren<StatusBar*>())
        for (int i = 0; i < bar->panelCount(); ++i)
            texts << bar->panel(i).text;
    return texts;
}

// The bars are filled by the changes themselves, never by a paint: the
// window is not shown, and every paint of the chart is counted.
class StatusRefresh : public testing::FormFixture {
protected:
    void SetUp() override { start(); }

    void start()
    {
        finishStartUp();
        place({2024, 5, 3}, {2024, 5, 5});
        auto* chart = dynamic_cast<PaintBox*>(form->chartWidget());
        ASSERT_NE(chart, nullptr);
        QObject::connect(chart, &PaintBox::painting, form.get(), [this] { ++paints; });
    }

    // Dates written as a starting point, so nothing is refreshed by the writes.
    void place(const Date& query, const Date& birthA, const Date& birthB = {1985, 7, 21})
    {
        arrange({.firstBirth = birthA, .secondBirth = birthB, .query = query});
    }

    // The chart drawn off the screen, as a screenshot of it does.
    void paintOnImage() { form->chartWidget()->grab(); }

    void clickOn(const char* name) { testing::click(named(QString::fromUtf8(name))); }
    void stepQueryDay() { QTest::keyClick(named(QStringLiteral("查询日")), Qt::Key_Up); }
    QString a(int panel) const { return topBar()->panel(panel).text; }
    QString b(int panel) const { return bottomBar()->panel(panel).text; }

    int paints = 0;
};

TEST_F(StatusRefresh, AStepOfTheQueryDateFillsTheBars)
{
    stepQueryDay();
    EXPECT_EQ(b(1), QStringLiteral("2024年05月04日 星期六"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)-18.9％"));
    EXPECT_EQ(b(3), QStringLiteral("情绪(绿)-22.3％"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-27.0％"));
    EXPECT_TRUE(a(1).startsWith(QStringLiteral("今天是"))) << a(1).toStdString();
    EXPECT_EQ(form->windowState().weekdayColour, TColor(192));
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, TheViewSwitchWritesTheBirthLineAndTheCurveViewTakesItBack)
{
    stepQueryDay();
    const QString queryDay = b(1);
    clickOn("临界日查询");
    EXPECT_EQ(a(1), QStringLiteral("出生日期:2024年05月05日"));
    EXPECT_EQ(b(1), queryDay);  // the rest of the bars stay

    clickOn("第二人临界日");
    EXPECT_EQ(a(1), QStringLiteral("出生日期:1985年07月21日"));

    place({2024, 5, 3}, {2024, 5, 5});
    clickOn("生物节律曲线查询");
    EXPECT_EQ(b(1), QStringLiteral("2024年05月03日 星期五"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)-37.2％"));
    EXPECT_TRUE(a(1).startsWith(QStringLiteral("今天是"))) << a(1).toStdString();
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, TheTickBoxesSwitchThePersonsReported)
{
    place({2024, 5, 5}, {1985, 7, 21}, {2024, 5, 4});
    clickOn("第二人显示曲线");
    EXPECT_EQ(a(0), QStringLiteral("1985年07月21日"));
    EXPECT_EQ(b(0), QStringLiteral("2024年05月04日"));
    EXPECT_EQ(a(1), QStringLiteral("2024年05月05日"));
    EXPECT_EQ(b(1), QStringLiteral("   星 期 日"));
    EXPECT_EQ(a(2), QStringLiteral("智力(红)86.6％"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));

    clickOn("第一人显示曲线");  // the second person alone
    EXPECT_EQ(b(1), QStringLiteral("2024年05月05日 星期日"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));
    EXPECT_EQ(form->windowState().weekdayColour, clRed);
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, APersonChosenFromTheListIsReported)
{
    testing::writeBytes(files().peopleFile(), "Li               1978.05.03\r\n");
    form = makeForm(files());
    paints = 0;
    start();
    place({2024, 5, 6}, {2024, 5, 5});
    QTest::keyClick(named(QStringLiteral("第一人")), Qt::Key_Home);
    ASSERT_EQ(birthDate(Person::First), (Date{1978, 5, 3}));
    EXPECT_EQ(b(1), QStringLiteral("2024年05月06日 星期一"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)99.9％"));
    EXPECT_EQ(b(3), QStringLiteral("情绪(绿)90.1％"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-81.7％"));
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, TheZoomRefillsTheBars)
{
    QTest::keyClick(named(QStringLiteral("缩放")), Qt::Key_Right);
    EXPECT_EQ(form->model().zoom(), 2);
    EXPECT_EQ(b(1), QStringLiteral("2024年05月03日 星期五"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-52.0％"));
    EXPECT_EQ(paints, 0);
}

// The dates change quietly before each paint, so a paint that reported
// anything would change the texts.
TEST_F(StatusRefresh, PaintingAndPrintingWriteNoPanel)
{
    stepQueryDay();
    place({2030, 1, 1}, {2001, 2, 3});
    const QStringList before = barTexts(*form);
    const TColor colour = form->windowState().weekdayColour;
    paintOnImage();
    paintOnImage();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(barTexts(*form), before);
    EXPECT_EQ(form->windowState().weekdayColour, colour);

    clickOn("临界日查询");
    place({2031, 1, 1}, {2002, 2, 3});
    const QStringList critical = barTexts(*form);
    paintOnImage();
    paintOnImage();
    EXPECT_EQ(barTexts(*form), critical);

    printDialog.pdfFile = folder.filePath(QStringLiteral("page.pdf"));
    clickOn("打印");
    ASSERT_TRUE(QFile::exists(printDialog.pdfFile));
    EXPECT_EQ(barTexts(*form), critical);
    // In the curve view the pointer is hidden for the page and shown again;
    // the report then stands on the query day, as after any repaint.
    clickOn("生物节律曲线查询");
    const QStringList curve = barTexts(*form);
    clickOn("打印");
    EXPECT_EQ(barTexts(*form), curve);
    EXPECT_TRUE(messages.shown.empty());
}

class PointedDay : public StatusRefresh {
protected:
    void SetUp() override
    {
        StatusRefresh::SetUp();
        activate();
        place({2024, 5, 6}, {2024, 5, 6});
    }
};

TEST_F(PointedDay, AMovedPointerGivesTheBarsBackToTheQueryDay)
{
    QWidget* chart = form->chartWidget();
    testing::moveMouse(chart, {0, 100});
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b(1) == QStringLiteral("2024年05月06日 星期一"); })) << b(1).toStdString();

    // Within the same column the pointer stays, and so does the pointed day.
    testing::moveMouse(chart, {1, 100});
    QCoreApplication::processEvents();
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));

    // The critical-day view reports only its birth date line; the pointed
    // day stays in the rest of the bars.
    clickOn("临界日查询");
    EXPECT_EQ(a(1), QStringLiteral("出生日期:2024年05月06日"));
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));
}

}  // namespace
}  // namespace orvanta
