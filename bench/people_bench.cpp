// A huge people file: loading its rows into the list the two selectors share,
// opening a selector, and opening the people dialog on it.
#include "mainwindow/controls.h"
#include "model/calendar.h"
#include "platform/dialogs.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/row_list.h"
#include "records/people_dialog.h"
#include "records/people_file.h"

#include "bench_common.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <random>

namespace {

using namespace orvanta;

constexpr int kRows = 200000;
constexpr int kChosenRow = kRows / 2;

// The bytes of a damaged people file: rows of 1 to 255 bytes of anything but
// a line end or NUL (on average 128 bytes, as in 20 MB of junk), every other
// one a row as the dialog writes it.
QByteArray junkFile()
{
    std::minstd_rand random(20240506);
    QByteArray bytes;
    bytes.reserve(qsizetype(kRows) * 80);
    for (int row = 0; row < kRows; ++row) {
        if (row % 2 == 0) {
            bytes += people::formatRow(QByteArrayLiteral("\xd5\xc5\xc8\xfd") + QByteArray::number(row),
                                       1900 + row % 100, 1 + row % 12, 1 + row % 28);
        } else {
            const int length = 1 + int(random() % 255);
            for (int i = 0; i < length; ++i) {
                char c = char(1 + random() % 255);
                bytes += c == '\r' || c == '\n' ? ' ' : c;
            }
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Runs the event loop until the widget has been painted once.
bool waitForPaint(QWidget* widget)
{
    struct Watcher final : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watcher;
    widget->installEventFilter(&watcher);
    QElapsedTimer clock;
    clock.start();
    while (!watcher.painted && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    widget->removeEventFilter(&watcher);
    return watcher.painted;
}

// The main window's left panel with its two selectors over one list of rows.
struct SelectorPanel {
    SelectorPanel() : rows(new GbkRows(&panel))
    {
        panel.setFont(QFont(QStringLiteral("宋体"), 9));
        panel.setGeometry(100, 100, 101, 300);
        a = makePersonSelector(&panel, rows);
        a->setGeometry(20, 75, 79, 22);
        b = makePersonSelector(&panel, rows);
        b->setGeometry(20, 179, 79, 22);
        panel.show();
        waitForPaint(&panel);
    }

    // As the main window loads the people file.
    void load(const QByteArray& file)
    {
        rows->setRows(people::splitRows(file));
        a->setCurrentIndex(-1);
        b->setCurrentIndex(-1);
        QCoreApplication::sendPostedEvents();
    }

    QWidget panel;
    GbkRows* rows;
    Selector* a = nullptr;
    Selector* b = nullptr;
};

void BM_PeopleLoadRows(benchmark::State& state)
{
    const QByteArray file = junkFile();
    SelectorPanel panel;
    for (auto _ : state)
        panel.load(file);
    state.counters["rows"] = double(panel.rows->rowCount());
}

// Opening a selector until its list has been painted once; after a fresh load
// (the first open) or again with nothing changed.
void BM_SelectorOpen(benchmark::State& state)
{
    const bool afterLoad = state.range(0) != 0;
    const QByteArray file = junkFile();
    SelectorPanel panel;
    panel.load(file);
    for (auto _ : state) {
        if (afterLoad) {
            state.PauseTiming();
            panel.load(file);
            panel.a->setCurrentIndex(kChosenRow);
            state.ResumeTiming();
        }
        panel.a->showPopup();
        if (!waitForPaint(panel.a->view()->viewport())) {
            state.SkipWithError("the open list was never painted");
            break;
        }
        state.PauseTiming();
        panel.a->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The people dialog opened on the file: reading it, showing the dialog, until
// the list has been painted once.
void BM_PeopleDialogOpen(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orvanta.nam"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(junkFile()) < 0) {
            state.SkipWithError("cannot write the people file");
            return;
        }
    }
    const Calendar calendar;
    QtMessageBoxes messages;
    const PeopleDialogInputs inputs{{path, {}}, {1985, 7, 21}, calendar, messages};
    for (auto _ : state) {
        auto dialog = std::make_unique<PeopleDialog>(inputs);
        dialog->show();
        // The dialog's one list, whatever the dialog calls it.
        const auto* list = dialog->findChild<QListView*>();
        if (!list) {
            state.SkipWithError("the dialog has no list");
            break;
        }
        if (!waitForPaint(list->viewport())) {
            state.SkipWithError("the list was never painted");
            break;
        }
        state.PauseTiming();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The dialog's list alone, as the dialog sets it up, shown until painted once.
void BM_PeopleListShow(benchmark::State& state)
{
    GbkRows rows;
    rows.setRows(people::splitRows(junkFile()));
    for (auto _ : state) {
        auto list = std::make_unique<QListView>();
        list->setModel(&rows);
        setFixedRows(list.get(), 15, Qt::AlignVCenter);
        list->setGeometry(100, 100, 193, 154);
        list->show();
        if (!waitForPaint(list->viewport())) {
            state.SkipWithError("the list was never painted");
            break;
        }
        state.PauseTiming();
        list.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void oneOpen(benchmark::internal::Benchmark* b)
{
    medianOfFive(b);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PeopleLoadRows)->Apply(oneOpen);
BENCHMARK(BM_SelectorOpen)->ArgName("afterLoad")->Arg(1)->Arg(0)->Apply(oneOpen);
BENCHMARK(BM_PeopleDialogOpen)->Apply(oneOpen);
BENCHMARK(BM_PeopleListShow)->Apply(oneOpen);

}  // namespace
