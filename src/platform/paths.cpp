#include "platform/paths.h"

namespace orvanta {

QString ProgramFiles::replaceExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot > slash ? dot : path.size();
    return path.left(stemEnd) + extension;
}

QString ProgramFiles::settingsFile() const
{
    const QString path = replaceExtension(executable_, QStringLiteral(".cfg"));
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
    return replaceExtension(executable_, QStringLiteral(".nam"));
}

QString ProgramFiles::musicFile(char letter) const
{
    return replaceExtension(executable_, QLatin1Char(letter) + QStringLiteral(".mid"));
}

}  // namespace orvanta
