/*
 * Derives the program's file paths from the executable's path and decides where files may be
 * written. The constructor settles once whether the program's folder is writable, and writablePath
 * turns that into the executable's path, one in the user's folder, or an empty string when there
 * is no place to save. The settings and people paths pass that empty string on, and
 * cannotSaveReason puts it into words. Music and the people fallback start from the executable's
 * own path instead.
 */
#include "platform/system/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace orvanta {

ProgramFiles::ProgramFiles(QString executablePath, std::optional<UserFolder> userFolder, QString dataFolder,
                           std::optional<bool> programFolderWritable)
    : executable_(std::move(executablePath)), userFolder_(std::move(userFolder)), dataFolder_(std::move(dataFolder))
{
    // Without a user folder there is no choice to make, so the disk is not asked. The answer is
    // kept, so later calls agree with each other even if the folder's permissions change.
    if (userFolder_)
        programFolderWritable_ =
            programFolderWritable.value_or(QFileInfo(QFileInfo(executable_).absolutePath()).isWritable());
}

ProgramFiles ProgramFiles::forProgram(const QString& executablePath)
{
    // For "/usr/bin/app" this becomes "/usr/share/orvanta" once cleanPath has resolved the "..".
    const QString data = QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/orvanta");
    return ProgramFiles(executablePath, userDataFolder(), QDir::cleanPath(data));
}

ProgramFiles::UserFolder ProgramFiles::userDataFolder()
{
    // Relative values are invalid by the base-directory rules and ignored.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome))
        return {QDir::cleanPath(dataHome) + QStringLiteral("/orvanta")};
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        // The user database stands in when HOME is unset or relative; it may have no entry for
        // this user, which leaves the path empty.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
    }
    // The empty path returned here means that no home was found, which differs from having no
    // UserFolder at all: that case keeps files beside the executable.
    if (!QDir::isAbsolutePath(home))
        return {};
    return {QDir::cleanPath(home) + QStringLiteral("/.local/share/orvanta")};
}

QString ProgramFiles::replaceExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot > slash ? dot : path.size();
    return path.left(stemEnd) + extension;
}

QString ProgramFiles::writablePath() const
{
    const QFileInfo program(executable_);
    if (!userFolder_ || programFolderWritable_)
        return executable_;
    if (userFolder_->path.isEmpty())
        return {};
    // The folder is made before a path inside it is handed out, so merely asking for a file name,
    // or for cannotSaveReason, can create it.
    QDir().mkpath(userFolder_->path);
    return userFolder_->path + QLatin1Char('/') + program.fileName();
}

QString ProgramFiles::cannotSaveReason() const
{
    if (!writablePath().isEmpty())
        return {};
    return QCoreApplication::translate("Files", "程序所在的文件夹“%1”不能写入，又找不到用户的主文件夹，"
                                                "所以本次运行的日期和人员信息都无法保存。")
        .arg(QFileInfo(executable_).absolutePath());
}

QString ProgramFiles::settingsFile() const
{
    // The empty case must be caught before the extension is replaced, or the result would be a
    // bare ".cfg" in the current folder.
    const QString writable = writablePath();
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
    const QString writable = writablePath();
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
