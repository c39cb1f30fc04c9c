#include "platform/drawing/fonts.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/row_list.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace orvanta {
namespace {

constexpr int kRowHeight = 16;

// Notes every row whose data a view asks for, and those it reads whole.
class RowsAsked final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        asked.insert(index.row());
        if (role == Qt::DisplayRole)
            readWhole.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }

    void clear()
    {
        asked.clear();
        readWhole.clear();
    }

    mutable std::set<int> asked;
    mutable std::set<int> readWhole;
};

// Counts the paints of a widget.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

    int paints = 0;
};

// Rows as the people file holds them, each with its number in the name.
std::vector<QByteArray> peopleRows(int count)
{
    std::vector<QByteArray> list;
    for (int i = 0; i < count; ++i)
        list.push_back(toGbk(QStringLiteral("张%1").arg(i, 6, 10, QLatin1Char('0'))).leftJustified(17, ' ') +
                       "1978.05.03");
    return list;
}

// The model answers the indexes itself, for speed: the tester checks them
// against its row count through every kind of change (a failure aborts).
TEST(GbkRowsModel, StaysConsistentThroughEveryChange)
{
    GbkRows rows;
    const QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setRows(peopleRows(50));
    rows.append("Li               1978.05.03");
    rows.replace(3, "\xff\xfe");
    rows.remove(0);
    rows.remove(50);
    EXPECT_EQ(rows.rowCount(), 50);

    EXPECT_EQ(rows.index(49, 0).row(), 49);
    EXPECT_EQ(rows.index(49, 0).data().toString(), QStringLiteral("Li               1978.05.03"));
    for (const auto& [row, column] : {std::pair{-1, 0}, {50, 0}, {0, 1}, {0, -1}})
        EXPECT_FALSE(rows.index(row, column).isValid()) << row << "," << column;
    EXPECT_FALSE(rows.index(0, 0, rows.index(1, 0)).isValid());
    rows.setRows({});
    EXPECT_FALSE(rows.index(0, 0).isValid());
}

// However long a row, a line on the screen reads only its start.
TEST(GbkRowsModel, ALongRowIsShownFromItsStart)
{
    GbkRows rows;
    QByteArray longRow = toGbk(QStringLiteral("张三")) + QByteArray(3 << 20, 'x');
    longRow[1023] = char(0xd5);  // a character split by the cut: 0xd5 0x78
    rows.setRows({"Li               1978.05.03", longRow});

    EXPECT_EQ(rows.index(0).data(GbkRows::ShownStartRole), rows.index(0).data());
    const QString whole = rows.index(1).data().toString();
    const QString start = rows.index(1).data(GbkRows::ShownStartRole).toString();
    EXPECT_EQ(whole.size(), (3 << 20) + 1);
    // Two characters, 1019 letters, and the split character left out.
    EXPECT_EQ(start, whole.left(1021));
    EXPECT_EQ(whole.mid(1021, 1), fromGbk("\xd5x"));
}

class SelectorTest : public ::testing::Test {
protected:
    SelectorTest()
    {
        window.setFont(QFont(QString::fromUtf8(kChineseFace), 9));
        window.setGeometry(0, 0, 120, 300);
        rows = new GbkRows(&window);
        asking = new RowsAsked(&window);
        asking->setSourceModel(rows);
        selector = new Selector(&window);
        selector->setModel(asking);
        selector->setGeometry(20, 75, 79, 22);
        QPalette p = selector->palette();
        p.setColor(QPalette::Base, QColor(0, 128, 128));
        p.setColor(QPalette::Text, QColor(0, 255, 255));
        selector->setPalette(p);
    }

    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void fill(int count) { rows->setRows(peopleRows(count)); }

    // Opens the list as a click does, before anything has asked for it.
    bool openFresh()
    {
        selector->showPopup();
        return QTest::qWaitForWindowExposed(selector->view()->window());
    }

    // Opens the list, made beforehand, and waits until it has been painted.
    bool open()
    {
        PaintWatch watch(selector->view()->viewport());
        selector->showPopup();
        return QTest::qWaitFor([&] { return watch.paints > 0; });
    }

    QListView* list() const { return qobject_cast<QListView*>(selector->view()); }

    QWidget window;
    GbkRows* rows = nullptr;
    RowsAsked* asking = nullptr;
    Selector* selector = nullptr;
};

TEST_F(SelectorTest, TheOpenListShowsAFewRowsBelowTheFaceScrolledToTheChosenRow)
{
    fill(5000);
    selector->setCurrentIndex(3000);
    ASSERT_TRUE(openFresh());

    QListView* view = list();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->uniformItemSizes());
    EXPECT_EQ(view->viewport()->height(), Selector::kOpenRows * kRowHeight);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    const QWidget* popup = view->window();
    EXPECT_GE(popup->geometry().top(), selector->mapToGlobal(QPoint(0, selector->height() - 1)).y());
    // Wider than the face: a whole row of the file shows, 2 pixels in.
    EXPECT_GE(view->viewport()->width(), 2 + view->fontMetrics().horizontalAdvance(selector->itemText(3000)));

    const QModelIndex chosen = view->model()->index(3000, 0);
    EXPECT_EQ(view->currentIndex(), chosen);
    EXPECT_TRUE(view->selectionModel()->isSelected(chosen));
    const QRect shown = view->visualRect(chosen);
    EXPECT_EQ(shown.height(), kRowHeight);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), view->viewport()->height() - 1);
}

TEST_F(SelectorTest, LoadingAHundredThousandRowsReadsNone)
{
    fill(100000);
    selector->setCurrentIndex(-1);
    QCoreApplication::processEvents();
    // The selector makes the first row current as the rows come in.
    for (const int row : asking->asked)
        EXPECT_LE(row, 0) << "row " << row;
}

TEST_F(SelectorTest, OpeningAsksForTheRowsShownAloneAmongAHundredThousand)
{
    fill(100000);
    selector->setCurrentIndex(60000);
    QCoreApplication::processEvents();
    asking->clear();
    ASSERT_TRUE(open());

    QListView* view = list();
    const int firstShown = view->indexAt(QPoint(0, 0)).row();
    const int lastShown = view->indexAt(QPoint(0, view->viewport()->height() - 1)).row();
    ASSERT_GE(firstShown, 0);
    ASSERT_LE(lastShown - firstShown + 1, Selector::kOpenRows);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // The chosen row is on the face as well, whose style takes its whole text.
    for (const int row : asking->asked)
        EXPECT_TRUE(row == 60000 || (row >= firstShown && row <= lastShown)) << "row " << row;
    EXPECT_TRUE(asking->readWhole.empty() || asking->readWhole == std::set<int>{60000});
}

// The list lies below the face, away from the mouse: the keyboard still starts at the first row.
TEST_F(SelectorTest, WithNoRowChosenEnterInTheOpenListChoosesTheFirst)
{
    fill(3);
    selector->setCurrentIndex(-1);
    ASSERT_TRUE(openFresh());

    QSignalSpy activated(selector, &QComboBox::activated);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 0);
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !selector->view()->window()->isVisible(); }));
}

// An empty people list still opens, empty, where the list would drop; Esc
// closes it, and once there are rows the list shows them.
TEST_F(SelectorTest, WithoutRowsItOpensAnEmptyListBelowTheFace)
{
    fill(0);
    ASSERT_TRUE(openFresh());
    const QWidget* popup = selector->view()->window();
    EXPECT_NE(popup, &window);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().top(), selector->mapToGlobal(QPoint(0, selector->height())).y());
    EXPECT_GE(popup->width(), selector->width());
    EXPECT_EQ(list()->viewport()->height(), kRowHeight);
    EXPECT_FALSE(list()->indexAt(QPoint(4, 4)).isValid());

    QSignalSpy activated(selector, &QComboBox::activated);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    QTest::keyClick(selector->view(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(selector->currentIndex(), -1);

    fill(3);
    ASSERT_TRUE(open());
    EXPECT_EQ(list()->viewport()->height(), 3 * kRowHeight);
    EXPECT_TRUE(list()->indexAt(QPoint(4, 2 * kRowHeight + 4)).isValid());
}

TEST_F(SelectorTest, TheFaceDrawsTheChosenRowAsTheListDrawsIt)
{
    fill(2);
    rows->replace(1, rows->rows()[0]);  // the same text in a row that is not highlighted
    selector->setCurrentIndex(0);
    ASSERT_TRUE(open());

    QListView* view = list();
    const QRect row = view->visualRect(view->model()->index(1, 0));
    const QImage listed = view->viewport()->grab(row).toImage();
    selector->hidePopup();
    QStyleOptionComboBox option;
    option.initFrom(selector);
    const QRect field =
        selector->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector);
    const QImage face = selector->grab(field).toImage();

    const int width = std::min(face.width(), listed.width());
    ASSERT_GT(width, 40);
    ASSERT_GE(face.height(), kRowHeight);
    bool text = false;
    for (int y = 0; y < kRowHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(face.pixel(x, y), listed.pixel(x, y)) << x << "," << y;
            text = text || face.pixelColor(x, y) == QColor(0, 255, 255);
        }
    }
    EXPECT_TRUE(text) << "no row text on the face";
    for (int y = 0; y < kRowHeight; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(face.pixelColor(x, y), QColor(0, 128, 128)) << "the text starts 2 pixels in: " << x << "," << y;
}

// A list like the people dialog's: 193 x 154 pixels with rows of 15.
class FixedRowsTest : public ::testing::Test {
protected:
    FixedRowsTest()
    {
        list.setFont(QFont(QString::fromUtf8(kChineseFace), 9));
        list.setGeometry(4, 7, 193, 154);
        asking.setSourceModel(&rows);
        list.setModel(&asking);
        setFixedRows(&list, 15, Qt::AlignVCenter);
    }

    bool show()
    {
        PaintWatch watch(list.viewport());
        list.show();
        return QTest::qWaitFor([&] { return watch.paints > 0; });
    }

    GbkRows rows;
    RowsAsked asking;
    QListView list;
};

TEST_F(FixedRowsTest, AListOfAHundredThousandRowsReadsTheRowsItShowsAlone)
{
    std::vector<QByteArray> many = peopleRows(100000);
    many.back() = QByteArray(4000, 'x');  // a row far wider than the list, last of all
    rows.setRows(std::move(many));
    asking.clear();
    const QModelIndex chosen = asking.index(70000, 0);
    list.setCurrentIndex(chosen);
    list.scrollTo(chosen);
    ASSERT_TRUE(show());

    EXPECT_TRUE(list.uniformItemSizes());
    const int firstShown = list.indexAt(QPoint(0, 0)).row();
    const int lastShown = list.indexAt(QPoint(0, list.viewport()->height() - 1)).row();
    ASSERT_GE(firstShown, 0);
    EXPECT_LE(lastShown - firstShown + 1, 11);
    EXPECT_FALSE(asking.asked.empty());
    for (const int row : asking.asked)
        EXPECT_TRUE(row >= firstShown && row <= lastShown) << "row " << row;
    EXPECT_EQ(asking.readWhole, std::set<int>{});
    EXPECT_GE(list.visualRect(chosen).top(), 0);
    EXPECT_LE(list.visualRect(chosen).bottom(), list.viewport()->height() - 1);
}

TEST_F(FixedRowsTest, ARowWiderThanTheListIsCutAndTheListKeepsItsTenWholeRows)
{
    std::vector<QByteArray> some = peopleRows(30);
    some.back() = QByteArray(4000, 'x');
    rows.setRows(std::move(some));
    ASSERT_TRUE(show());

    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    EXPECT_EQ(list.viewport()->height(), list.height() - 2 * list.frameWidth());
    EXPECT_EQ(list.viewport()->height() / 15, 10);
    for (const int row : {0, 9})
        EXPECT_EQ(list.visualRect(asking.index(row, 0)), QRect(0, row * 15, list.viewport()->width(), 15));
}

}  // namespace
}  // namespace orvanta
