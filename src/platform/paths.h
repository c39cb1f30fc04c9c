#pragma once

#include <QString>

namespace orvanta {

// The files that live beside the executable and are named after it: the
// executable's path with its extension replaced. Where the executable's
// folder cannot be written (an installed program), the files the program
// writes go to the user's data folder instead, under the same names; the
// music pieces are looked for beside the executable first, then in the
// installed data folder.
class ProgramFiles {
public:
    explicit ProgramFiles(QString executablePath, QString userFolder = {}, QString dataFolder = {});
    // The folders of a program as it runs on this desktop.
    static ProgramFiles forProgram(const QString& executablePath);

    const QString& executable() const { return executable_; }
    // The settings file; its file name (not its folders) is lower-cased.
    QString settingsFile() const;
    QString peopleFile() const;
    // letter 'a'..'d'
    QString musicFile(char letter) const;

    // The path with its extension (from the last dot of the file name) replaced.
    static QString replaceExtension(const QString& path, const QString& extension);

private:
    // The executable's path, moved into the folder the program can write.
    QString writablePath() const;

    QString executable_;
    QString userFolder_;
    QString dataFolder_;
};

}  // namespace orvanta
