// The installed program: started from a prefix the user cannot write, it
// keeps its settings in the user's config folder and its people list in the
// user's data folder; an upgraded installation keeps the dates an earlier
// version saved in the data folder.
#include "program_under_x.h"

#include <QProcess>

namespace {

using namespace e2e;

class InstalledProgram : public ProgramWindow {
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        if (HasFatalFailure())
            return;
        prefix_ = folder_.filePath(QStringLiteral("prefix"));
        ASSERT_EQ(QProcess::execute(QStringLiteral(ORVANTA_CMAKE),
                                    {QStringLiteral("--install"), QStringLiteral(ORVANTA_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefix_}),
                  0);
        ASSERT_TRUE(QFileInfo::exists(prefix_ + QStringLiteral("/share/orvanta/orvantaa.mid")));
        home_ = folder_.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home_));
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                              QFile::WriteOther | QFile::ExeOther;
        QFile::setPermissions(folder_.path(), everyone & ~QFile::WriteOther);
        QFile::setPermissions(home_, everyone);
        // The prefix is no user's to write; the superuser writes everywhere, so the
        // program runs as nobody then.
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), prefix_});
        if (geteuid() == 0)
            launcher_ = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        program_ = prefix_ + QStringLiteral("/bin/orvanta");
    }

    void TearDown() override
    {
        if (!prefix_.isEmpty())
            QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), prefix_});
        ProgramWindow::TearDown();
    }

    // The user's environment: the data folder named, the config folder left
    // to its default under the home folder (an empty value counts as unset).
    std::vector<std::string> user() const
    {
        return {"HOME=" + home_.toStdString(), "XDG_DATA_HOME=" + home_.toStdString() + "/data", "XDG_CONFIG_HOME="};
    }
    QString configFile() const { return home_ + QStringLiteral("/.config/orvanta/orvanta.cfg"); }
    QString dataFile() const { return home_ + QStringLiteral("/data/orvanta/orvanta.cfg"); }

    // Starts the program, lets the check see its window, and closes it.
    void run(const std::function<void(Window)>& whileShown = {})
    {
        const Window window = start(user());
        ASSERT_NE(window, 0u);
        if (whileShown)
            whileShown(window);
        closeWindow(window);
        ASSERT_EQ(waitForExit(), std::optional<int>(0));
    }

    QString prefix_;
    QString home_;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST_F(InstalledProgram, KeepsItsSettingsInTheUsersConfigFolder)
{
    run();
    EXPECT_FALSE(QFileInfo::exists(prefix_ + QStringLiteral("/bin/orvanta.cfg")));
    EXPECT_FALSE(QFileInfo::exists(dataFile())) << "settings in the user's data folder";
    ASSERT_EQ(QFileInfo(configFile()).size(), 56) << "no settings in the user's config folder";

    // What the next start restores is what it saves again on closing.
    const std::array<int32_t, 13> stored = {1990, 1, 1, 1985, 7, 21, 2000, 1, 1, 0, 0, 3652, 3652};
    writeFile(configFile(), settingsRecord(stored));
    run();
    const auto fields = settingsFields(bytesOf(configFile()));
    EXPECT_EQ((std::array{fields[0], fields[1], fields[2], fields[6]}), (std::array<int32_t, 4>{1990, 1, 1, 2000}));
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}

// Only the data folder holds settings, as an earlier version saved them:
// their dates are shown at start and saved into the config folder at close;
// the old file is left as it was, and read no more.
TEST_F(InstalledProgram, AnUpgradeShowsTheDatesSavedInTheDataFolderAndSavesThemInTheConfigFolder)
{
    const QueryDayUnlikeToday query = queryDayUnlikeToday();
    const std::array<int32_t, 13> stored = {1990, 1, 1, 1985, 7, 21, 2000, 1, query.day, 12000, 14000, 3652, 3652};
    const QByteArray old = settingsRecord(stored);
    writeFile(dataFile(), old);
    ASSERT_FALSE(QFileInfo::exists(configFile()));

    run([&](Window window) {
        EXPECT_TRUE(waitFor([&] { return showsWeekdayIn(display_, window, query.weekdayColour); }))
            << "the dates of the old settings were not shown";
    });
    ASSERT_EQ(QFileInfo(configFile()).size(), 56) << "no settings in the user's config folder";
    std::array<int32_t, 13> expected = stored;
    expected[9] = int32_t(QDate(1990, 1, 1).daysTo(QDate::currentDate()));  // the birth bars show today's ages
    expected[10] = int32_t(QDate(1985, 7, 21).daysTo(QDate::currentDate()));
    EXPECT_EQ(settingsFields(bytesOf(configFile())), expected);
    EXPECT_EQ(bytesOf(dataFile()), old);

    // The new file is the one read from now on.
    const std::array<int32_t, 13> later = {1991, 2, 3, 1985, 7, 21, 2010, 5, 6, 0, 0, 3652, 3652};
    writeFile(configFile(), settingsRecord(later));
    run();
    const auto fields = settingsFields(bytesOf(configFile()));
    EXPECT_EQ((std::array{fields[0], fields[1], fields[2], fields[6]}), (std::array<int32_t, 4>{1991, 2, 3, 2010}));
    EXPECT_EQ(bytesOf(dataFile()), old);
}

}  // namespace
