#include "platform/drawing/painter_canvas.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace orvanta {
namespace {

// Every panel text of both bars, bar A first.
QStringList barTexts(const MainWindow& form)
{
    QStringList texts;
    for (const StatusBar* bar : {form.topStatusBar, form.bottomStatusBar})
        for (int i = 0; i < bar->panelCount(); ++i)
            texts << bar->panel(i).text;
    return texts;
}

// The bars are filled by the changes themselves, never by a paint: the
// window is not shown, and every paint of the chart is counted.
class StatusRefresh : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        place({2024, 5, 3}, {2024, 5, 5});
        const auto paint = form->chart->OnPaint;
        form->chart->OnPaint = [this, paint](Canvas& canvas) {
            ++paints;
            paint(canvas);
        };
    }

    // Dates written the quiet way, so nothing is refreshed by the writes.
    void place(const Date& query, const Date& birthA, const Date& birthB = {1985, 7, 21})
    {
        form->writeDatesQuietly({.birthA = birthA, .birthB = birthB, .query = query});
    }

    void paintOnImage()
    {
        QImage image(form->chart->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        form->paintChart(canvas);
    }

    QString a(int panel) const { return form->topStatusBar->panel(panel).text; }
    QString b(int panel) const { return form->bottomStatusBar->panel(panel).text; }

    int paints = 0;
};

TEST_F(StatusRefresh, AStepOfTheQueryDateFillsTheBars)
{
    form->queryDay->stepBy(1);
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
    form->queryDay->stepBy(1);
    const QString queryDay = b(1);
    form->viewButton->click();
    EXPECT_EQ(a(1), QStringLiteral("出生日期:2024年05月05日"));
    EXPECT_EQ(b(1), queryDay);  // the rest of the bars stay

    form->secondPerson.radio->setChecked(true);
    EXPECT_EQ(a(1), QStringLiteral("出生日期:1985年07月21日"));

    place({2024, 5, 3}, {2024, 5, 5});
    form->viewButton->click();
    EXPECT_EQ(b(1), QStringLiteral("2024年05月03日 星期五"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)-37.2％"));
    EXPECT_TRUE(a(1).startsWith(QStringLiteral("今天是"))) << a(1).toStdString();
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, TheTickBoxesSwitchThePersonsReported)
{
    place({2024, 5, 5}, {1985, 7, 21}, {2024, 5, 4});
    form->secondPerson.check->setChecked(true);
    EXPECT_EQ(a(0), QStringLiteral("1985年07月21日"));
    EXPECT_EQ(b(0), QStringLiteral("2024年05月04日"));
    EXPECT_EQ(a(1), QStringLiteral("2024年05月05日"));
    EXPECT_EQ(b(1), QStringLiteral("   星 期 日"));
    EXPECT_EQ(a(2), QStringLiteral("智力(红)86.6％"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));

    form->firstPerson.check->setChecked(false);  // the second person alone
    EXPECT_EQ(b(1), QStringLiteral("2024年05月05日 星期日"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));
    EXPECT_EQ(form->windowState().weekdayColour, clRed);
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, APersonChosenFromTheListIsReported)
{
    {
        QFile file(form->files().peopleFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Li               1978.05.03\r\n");
    }
    form->loadPeople();
    place({2024, 5, 6}, {2024, 5, 5});
    form->firstPerson.selector->setCurrentIndex(0);
    emit form->firstPerson.selector->activated(0);
    ASSERT_EQ(form->firstBirthDate(), (Date{1978, 5, 3}));
    EXPECT_EQ(b(1), QStringLiteral("2024年05月06日 星期一"));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)99.9％"));
    EXPECT_EQ(b(3), QStringLiteral("情绪(绿)90.1％"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-81.7％"));
    EXPECT_EQ(paints, 0);
}

TEST_F(StatusRefresh, TheZoomRefillsTheBars)
{
    form->zoomSlider->setValue(form->zoomSlider->value() + 1);
    EXPECT_EQ(b(1), QStringLiteral("2024年05月03日 星期五"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-52.0％"));
    EXPECT_EQ(paints, 0);
}

// The dates change quietly before each paint, so a paint that reported
// anything would change the texts.
TEST_F(StatusRefresh, PaintingAndPrintingWriteNoPanel)
{
    form->queryDay->stepBy(1);
    place({2030, 1, 1}, {2001, 2, 3});
    const QStringList before = barTexts(*form);
    const TColor colour = form->windowState().weekdayColour;
    paintOnImage();
    paintOnImage();
    EXPECT_EQ(barTexts(*form), before);
    EXPECT_EQ(form->windowState().weekdayColour, colour);

    form->viewButton->click();
    place({2031, 1, 1}, {2002, 2, 3});
    const QStringList critical = barTexts(*form);
    paintOnImage();
    paintOnImage();
    EXPECT_EQ(barTexts(*form), critical);

    printDialog.pdfFile = folder.filePath(QStringLiteral("page.pdf"));
    form->printButton->click();
    ASSERT_TRUE(QFile::exists(printDialog.pdfFile));
    EXPECT_EQ(barTexts(*form), critical);
    // In the curve view the pointer is hidden for the page and shown again;
    // the report then stands on the query day, as after any repaint.
    form->viewButton->click();
    const QStringList curve = barTexts(*form);
    form->printButton->click();
    EXPECT_EQ(barTexts(*form), curve);
    EXPECT_TRUE(messages.shown.empty());
}

class PointedDay : public StatusRefresh {
protected:
    void SetUp() override
    {
        StatusRefresh::SetUp();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        place({2024, 5, 6}, {2024, 5, 6});
    }
};

TEST_F(PointedDay, AMovedPointerGivesTheBarsBackToTheQueryDay)
{
    form->pointChartAt({}, 0, 100);
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b(1) == QStringLiteral("2024年05月06日 星期一"); })) << b(1).toStdString();

    // Within the same column the pointer stays, and so does the pointed day.
    form->pointChartAt({}, 1, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));

    // The critical-day view reports only its birth date line; the pointed
    // day stays in the rest of the bars.
    form->viewButton->click();
    EXPECT_EQ(a(1), QStringLiteral("出生日期:2024年05月06日"));
    EXPECT_EQ(b(1), QStringLiteral("2024年04月18日 星期四"));
}

}  // namespace
}  // namespace orvanta
