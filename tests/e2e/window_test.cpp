// Starts the real program under Xvfb and checks its window, its files and its end.
#include "program_under_x.h"

#include <QDateTime>
#include <sys/stat.h>

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

using namespace e2e;

TEST_F(ProgramWindow, OpensAtItsDesignedSizeAndClosesCleanly)
{
    const Window window = start();
    ASSERT_NE(window, 0u) << "no window titled \"Orvanta \" appeared";

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display_, window, &attributes));
    EXPECT_EQ(attributes.width, 632);
    EXPECT_EQ(attributes.height, 437);

    const Rgb black{0, 0, 0};
    const Rgb silver{192, 192, 192};
    EXPECT_TRUE(waitFor([&] { return pixelAt(display_, window, 104, 64) == black; })) << "chart area is not black";
    EXPECT_TRUE(waitFor([&] { return pixelAt(display_, window, 10, 165) == silver; })) << "left panel is not silver";

    closeWindow(window);
    EXPECT_EQ(waitForExit(), std::optional<int>(0));
}

TEST_F(ProgramWindow, ClosingSavesTheDatesAndTheNextStartRestoresThem)
{
    const QString settings = folder_.filePath(QStringLiteral("orvanta.cfg"));
    ASSERT_NE(start(), 0u);
    const QDate today = QDate::currentDate();
    closeWindow(findWindow(display_, DefaultRootWindow(display_), "Orvanta "));
    ASSERT_EQ(waitForExit(), std::optional<int>(0));

    QFile saved(settings);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    saved.close();
    ASSERT_EQ(first.size(), 56);
    const auto fields = settingsFields(first);
    for (int person = 0; person < 3; ++person) {
        EXPECT_EQ(fields[3 * person], today.year());
        EXPECT_EQ(fields[3 * person + 1], today.month());
        EXPECT_EQ(fields[3 * person + 2], today.day());
    }

    const QueryDayUnlikeToday query = queryDayUnlikeToday();
    const std::array<int32_t, 13> stored = {1990, 1, 1, 1985, 7, 21, 2000, 1, query.day, 12000, 14000, 3652, 3652};
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(settingsRecord(stored));
    saved.close();

    const Window window = start();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(waitFor([&] { return showsWeekdayIn(display_, window, query.weekdayColour); }))
        << "the restored query day was not shown";
    closeWindow(window);
    ASSERT_EQ(waitForExit(), std::optional<int>(0));
    // Saved back as restored, but for the birth bars, which now show the ages of today.
    std::array<int32_t, 13> expected = stored;
    expected[9] = int32_t(QDate(1990, 1, 1).daysTo(QDate::currentDate()));
    expected[10] = int32_t(QDate(1985, 7, 21).daysTo(QDate::currentDate()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(settingsFields(saved.readAll()), expected);
}

TEST_F(ProgramWindow, ATerminationSignalSavesTheSettingsAndEndsCleanly)
{
    const QString settings = folder_.filePath(QStringLiteral("orvanta.cfg"));
    const std::array<int32_t, 13> stored = {1990, 1, 1, 1985, 7, 21, 2000, 1, 1, 0, 0, 3652, 3652};
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settingsRecord(stored));
    file.close();
    ASSERT_TRUE(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_NE(start(), 0u);
        const ino_t before = inodeOf(settings);
        kill(pid_, signal);
        EXPECT_EQ(waitForExit(), std::optional<int>(0)) << "signal " << signal;
        // A save puts a new file in the old one's place.
        EXPECT_NE(inodeOf(settings), before) << "signal " << signal << " did not save";
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(settingsFields(file.readAll())[0], 1990) << "signal " << signal;
        file.close();
    }
}

}  // namespace
