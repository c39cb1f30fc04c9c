#include "platform/system/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace orvanta {

namespace {

// $HOME, else the password database's entry; empty when neither names a folder.
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home);
    const passwd* entry = ::getpwuid(::getuid());
    const QString listed = entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
    return QDir::isAbsolutePath(listed) ? QDir::cleanPath(listed) : QString();
}

// The program's folder under a base directory: the variable's value, or the
// home folder with the default beneath it. Relative values are invalid by
// the base-directory rules and ignored.
QString baseFolder(const char* variable, const QString& home, const QString& underHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value) + QStringLiteral("/orvanta");
    return home.isEmpty() ? QString() : home + underHome + QStringLiteral("/orvanta");
}

bool nameIsTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

ProgramFiles::ProgramFiles(QString executablePath, std::optional<UserFolders> userFolders, QString dataFolder,
                           std::optional<bool> programFolderWritable)
    : executable_(std::move(executablePath)), userFolders_(std::move(userFolders)), dataFolder_(std::move(dataFolder))
{
    if (userFolders_)
        programFolderWritable_ =
            programFolderWritable.value_or(QFileInfo(QFileInfo(executable_).absolutePath()).isWritable());
}

ProgramFiles ProgramFiles::forProgram(const QString& executablePath)
{
    const QString data = QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/orvanta");
    return ProgramFiles(executablePath, userFolders(), QDir::cleanPath(data));
}

ProgramFiles::UserFolders ProgramFiles::userFolders()
{
    const QString home = homeFolder();
    return {baseFolder("XDG_DATA_HOME", home, QStringLiteral("/.local/share")),
            baseFolder("XDG_CONFIG_HOME", home, QStringLiteral("/.config"))};
}

QString ProgramFiles::replaceExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot > slash ? dot : path.size();
    return path.left(stemEnd) + extension;
}

QString ProgramFiles::writablePath(const QString& folder) const
{
    if (!userFolders_ || programFolderWritable_)
        return executable_;
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QFileInfo(executable_).fileName();
}

QString ProgramFiles::cannotSaveReason() const
{
    if (!peopleFile().isEmpty() || !settingsFile().isEmpty())
        return {};
    return QCoreApplication::translate("Files", "程序所在的文件夹“%1”不能写入，又找不到用户的主文件夹，"
                                                "所以本次运行的日期和人员信息都无法保存。")
        .arg(QFileInfo(executable_).absolutePath());
}

QString ProgramFiles::settingsFile() const
{
    return settingsFileIn(userFolders_ ? userFolders_->config : QString());
}

QString ProgramFiles::settingsFileToRead() const
{
    const QString settings = settingsFile();
    if (!userFolders_ || nameIsTaken(settings))
        return settings;
    const QString previous = settingsFileIn(userFolders_->data);
    return nameIsTaken(previous) ? previous : settings;
}

QString ProgramFiles::settingsFileIn(const QString& folder) const
{
    const QString writable = writablePath(folder);
    if (writable.isEmpty())
        return {};
    const QString path = replaceExtension(writable, QStringLiteral(".cfg"));
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = path.mid(nameStart);
    // Only ASCII capitals are lowered, as the file has always been named.
    for (QChar& c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return path.left(nameStart) + name;
}

QString ProgramFiles::peopleFile() const
{
    const QString writable = writablePath(userFolders_ ? userFolders_->data : QString());
    return writable.isEmpty() ? QString() : replaceExtension(writable, QStringLiteral(".nam"));
}

QString ProgramFiles::peopleFileFallback() const
{
    const QString beside = replaceExtension(executable_, QStringLiteral(".nam"));
    // Empty when the people file already lies beside the executable, so the same file is not
    // offered twice. If nothing can be saved, peopleFile is empty and differs, so the file beside
    // the executable is still named.
    return beside == peopleFile() ? QString() : beside;
}

QString ProgramFiles::musicFile(char letter) const
{
    // The letter joins the stem: "/opt/app" with 'a' gives "/opt/appa.mid".
    const QString suffix = QLatin1Char(letter) + QStringLiteral(".mid");
    const QString beside = replaceExtension(executable_, suffix);
    if (dataFolder_.isEmpty() || QFileInfo::exists(beside))
        return beside;
    const QString installed =
        dataFolder_ + QLatin1Char('/') + replaceExtension(QFileInfo(executable_).fileName(), suffix);
    return QFileInfo::exists(installed) ? installed : beside;
}

}  // namespace orvanta
