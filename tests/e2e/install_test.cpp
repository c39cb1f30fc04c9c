// The installed program: started from a prefix the user cannot write, it
// keeps its settings in the user's data folder.
#include "program_under_x.h"

#include <QProcess>

namespace {

using namespace e2e;

TEST_F(ProgramWindow, TheInstalledProgramKeepsItsSettingsInTheUsersDataFolder)
{
    const QString prefix = folder_.filePath(QStringLiteral("prefix"));
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral(ORVANTA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(ORVANTA_BUILD_DIR), QStringLiteral("--prefix"), prefix}),
              0);
    ASSERT_TRUE(QFileInfo::exists(prefix + QStringLiteral("/share/orvanta/orvantaa.mid")));
    const QString home = folder_.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const auto everyone =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(folder_.path(), everyone & ~QFile::WriteOther);
    QFile::setPermissions(home, everyone);
    // The prefix is no user's to write; the superuser writes everywhere, so the
    // program runs as nobody then.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), prefix});
    if (geteuid() == 0)
        launcher_ = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    program_ = prefix + QStringLiteral("/bin/orvanta");
    const std::vector<std::string> user = {"HOME=" + home.toStdString(),
                                           "XDG_DATA_HOME=" + home.toStdString() + "/data"};
    const QString saved = home + QStringLiteral("/data/orvanta/orvanta.cfg");

    Window window = start(user);
    ASSERT_NE(window, 0u);
    closeWindow(window);
    ASSERT_EQ(waitForExit(), std::optional<int>(0));
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/orvanta.cfg")));
    ASSERT_EQ(QFileInfo(saved).size(), 56) << "no settings in the user's data folder";

    // What the next start restores is what it saves again on closing.
    const std::array<int32_t, 13> stored = {1990, 1, 1, 1985, 7, 21, 2000, 1, 1, 0, 0, 3652, 3652};
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settingsRecord(stored));
    file.close();
    window = start(user);
    ASSERT_NE(window, 0u);
    closeWindow(window);
    ASSERT_EQ(waitForExit(), std::optional<int>(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto fields = settingsFields(file.readAll());
    EXPECT_EQ((std::array{fields[0], fields[1], fields[2], fields[6]}), (std::array<int32_t, 4>{1990, 1, 1, 2000}));
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), prefix});
}

}  // namespace
