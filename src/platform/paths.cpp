/*
 * Builds paths by swapping the executable's extension for another ending, and looks at the disk
 * only to choose between folders. forProgram supplies the user's folder and the installed data
 * folder; if either is empty, that alternative drops out and its paths stay beside the executable.
 * Files the program writes go through writablePath, while music is looked up from the executable's
 * own path. Nothing is cached, so the folder checks run again on each call.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvanta {

ProgramFiles::ProgramFiles(QString executablePath, QString userFolder, QString dataFolder)
    : executable_(std::move(executablePath)), userFolder_(std::move(userFolder)), dataFolder_(std::move(dataFolder))
{
}

ProgramFiles ProgramFiles::forProgram(const QString& executablePath)
{
    const QString user =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/orvanta");
    const QString data = QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/orvanta");
    return ProgramFiles(executablePath, user, QDir::cleanPath(data));
}

QString ProgramFiles::replaceExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "/opt/v1.2/app" has its dot at 7 and its last slash
    // at 9, so ".cfg" is added to the whole path.
    const qsizetype stemEnd = dot > slash ? dot : path.size();
    return path.left(stemEnd) + extension;
}

QString ProgramFiles::writablePath() const
{
    const QFileInfo program(executable_);
    // The empty folder is tested first, so without one the disk is not looked at.
    if (userFolder_.isEmpty() || QFileInfo(program.absolutePath()).isWritable())
        return executable_;
    QDir().mkpath(userFolder_);
    return userFolder_ + QLatin1Char('/') + program.fileName();
}

QString ProgramFiles::settingsFile() const
{
    const QString path = replaceExtension(writablePath(), QStringLiteral(".cfg"));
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
    return replaceExtension(writablePath(), QStringLiteral(".nam"));
}

QString ProgramFiles::musicFile(char letter) const
{
    const QString suffix = QLatin1Char(letter) + QStringLiteral(".mid");
    const QString beside = replaceExtension(executable_, suffix);
    // When neither file exists, the path beside the executable still comes back, so the caller may
    // get a name that cannot be opened.
    if (dataFolder_.isEmpty() || QFileInfo::exists(beside))
        return beside;
    const QString installed =
        dataFolder_ + QLatin1Char('/') + replaceExtension(QFileInfo(executable_).fileName(), suffix);
    return QFileInfo::exists(installed) ? installed : beside;
}

}  // namespace orvanta
