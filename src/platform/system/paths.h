#pragma once

#include <QString>
#include <optional>

namespace orvanta {

// The files that live beside the executable and are named after it: the
// executable's path with its extension replaced. Where the executable's
// folder cannot be written (an installed program), the files the program
// writes go to the user's folders instead, under the same names: the
// settings to the user's config folder, the people list to the user's data
// folder. The music pieces are looked for beside the executable first,
// then in the installed data folder.
class ProgramFiles {
public:
    // Where the files go when the program's folder cannot be written; an
    // empty path when the user has no home folder, and nothing can be
    // saved there.
    struct UserFolders {
        QString data;    // the people list
        QString config;  // the settings
    };

    // Without user folders the files always lie beside the executable.
    // Whether the program's folder can be written is asked once, here,
    // unless the caller knows.
    explicit ProgramFiles(QString executablePath, std::optional<UserFolders> userFolders = std::nullopt,
                          QString dataFolder = {}, std::optional<bool> programFolderWritable = std::nullopt);
    // The folders of a program as it runs on this desktop.
    static ProgramFiles forProgram(const QString& executablePath);
    // The user's folders for the program, by the desktop's base-directory
    // rules: $XDG_DATA_HOME, else ~/.local/share, and $XDG_CONFIG_HOME,
    // else ~/.config, each with "orvanta" appended; the home folder from
    // $HOME or, when that is unset, the password database.
    static UserFolders userFolders();

    const QString& executable() const { return executable_; }
    // The settings file the program saves; its file name (not its folders)
    // is lower-cased. Empty when there is nowhere to save.
    QString settingsFile() const;
    // The settings file to read: settingsFile(), or while that does not
    // exist yet the one earlier versions kept in the user's data folder,
    // so an upgraded installation keeps its dates.
    QString settingsFileToRead() const;
    // The people file the program stores; empty when there is nowhere to save.
    QString peopleFile() const;
    // The people file beside the program, read while peopleFile() does not
    // exist yet: a list an administrator placed beside an installed program.
    // Empty when peopleFile() is that file.
    QString peopleFileFallback() const;
    // Why nothing the program writes can be kept; empty when it can.
    QString cannotSaveReason() const;
    // letter 'a'..'d'
    QString musicFile(char letter) const;

    // The path with its extension (from the last dot of the file name) replaced.
    static QString replaceExtension(const QString& path, const QString& extension);

private:
    // The executable's path, moved into the folder the program can write
    // (folder: one of the user's folders); empty when there is none.
    QString writablePath(const QString& folder) const;
    // The settings file in the folder, as settingsFile() names it.
    QString settingsFileIn(const QString& folder) const;

    QString executable_;
    std::optional<UserFolders> userFolders_;
    QString dataFolder_;
    bool programFolderWritable_ = true;
};

}  // namespace orvanta
