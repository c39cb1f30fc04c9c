#include "print/print_job.h"
#include "support/form_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTest>

namespace orvanta {
namespace {

class Printing : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(form->chartWidget()->size(), QSize(528, 287));
        arrange({.firstBirth = Date{2000, 1, 1}, .query = Date{2024, 5, 6}});
        printDialog.pdfFile = folder.filePath(QStringLiteral("page.pdf"));
    }

    void print() { testing::click(named(QStringLiteral("打印"))); }
    QWidget* pointer() const { return testing::decoration(form.get(), QStringLiteral("dayPointer")); }

    // The printed page as gray pixels at 600 dpi, from the printable area's
    // top left corner, as far right and down as the chart reaches.
    QImage renderedPage(QSize size = {4200, 2200}) const
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        const QPoint origin = printer.pageLayout().paintRectPixels(600).topLeft();
        const QString out = folder.filePath(QStringLiteral("page"));
        const int status = QProcess::execute(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
             QStringLiteral("-x"), QString::number(origin.x()), QStringLiteral("-y"), QString::number(origin.y()),
             QStringLiteral("-W"), QString::number(size.width()), QStringLiteral("-H"), QString::number(size.height()),
             printDialog.pdfFile, out});
        return status == 0 ? QImage(out + QStringLiteral(".pgm")) : QImage();
    }

    static int inkIn(const QImage& page, const QRect& area)
    {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 160;
        return ink;
    }
};

TEST_F(Printing, TheCurveViewGoesOnOnePageAtAHundredthOfAnInchPerPixel)
{
    print();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form->windowState().printing);
    EXPECT_TRUE(pointer()->isVisible());
    const QImage page = renderedPage();
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render the page";

    // The frame: from the first day line (left offset 5 at day width 14) across to the last, at the top.
    EXPECT_GT(inkIn(page, QRect(6 * 5, 0, 6 * 500, 3)), 6 * 400);
    // Nothing of the chart right of 3168 dots but the leader lines and the curve names from 3648 on.
    EXPECT_GT(inkIn(page, QRect(3650, 0, 250, 6 * 287)), 200);
    EXPECT_EQ(inkIn(page, QRect(3950, 0, 250, 2200)), 0);
    // The reference date stands at 1962 dots, under the Sunday numbers.
    EXPECT_GT(inkIn(page, QRect(30, 1962, 1500, 60)), 500);
    EXPECT_EQ(inkIn(page, QRect(0, 2100, 4200, 100)), 0);
}

TEST_F(Printing, TheCriticalDayViewIsScaledTooAndItsTableIsFramed)
{
    testing::click(named(QStringLiteral("临界日查询")));
    print();
    EXPECT_FALSE(pointer()->isVisible());  // hidden in this view anyway
    const QImage page = renderedPage({3500, 1800});
    ASSERT_FALSE(page.isNull());
    // Eight columns of 70 pixels: the frame's right side at 560 x 6 dots, its foot at 287 x 6.
    EXPECT_GT(inkIn(page, QRect(3357, 200, 8, 1400)), 1000);
    EXPECT_GT(inkIn(page, QRect(100, 1719, 3200, 6)), 3000);
    EXPECT_EQ(inkIn(page, QRect(3380, 0, 100, 1800)), 0);
}

TEST_F(Printing, CancellingPrintsNothingAndChangesNothing)
{
    printDialog.confirm = false;
    print();
    EXPECT_EQ(printDialog.shown, 1);
    EXPECT_FALSE(QFile::exists(printDialog.pdfFile));
    EXPECT_FALSE(form->windowState().printing);
    EXPECT_TRUE(pointer()->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Printing, AFailedJobIsReportedAndTheScreenPaintsAsBefore)
{
    printDialog.pdfFile = folder.filePath(QStringLiteral("no such folder/page.pdf"));
    const QImage before = form->chartWidget()->grab().toImage();
    print();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(form->windowState().printing);
    EXPECT_TRUE(pointer()->isVisible());
    // The page's birth date line and scale stay on paper: the chart shows as before.
    EXPECT_EQ(form->chartWidget()->grab().toImage(), before);
}

TEST(PrintFactors, FollowEachResolutionOfTheDevice)
{
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(600 / 0.0254));
    device.setDotsPerMeterY(qRound(300 / 0.0254));
    const PrintFactors factors = printFactors(device);
    EXPECT_EQ(factors.x, 6);
    EXPECT_EQ(factors.y, 3);
}

}  // namespace
}  // namespace orvanta
