#pragma once

#include <QString>

namespace orvanta {

// The files that live beside the executable and are named after it.
class ProgramFiles {
public:
    explicit ProgramFiles(QString executablePath) : executable_(std::move(executablePath)) {}

    const QString& executable() const { return executable_; }
    // The settings file; its file name (not its folders) is lower-cased.
    QString settingsFile() const;
    QString peopleFile() const;
    // letter 'a'..'d'
    QString musicFile(char letter) const;

    // The path with its extension (from the last dot of the file name) replaced.
    static QString replaceExtension(const QString& path, const QString& extension);

private:
    QString executable_;
};

}  // namespace orvanta
