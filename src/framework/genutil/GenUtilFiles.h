#pragma once
// The file and folder helpers of the general routines: the temporary and special folders, path
// endings, relative paths, file versions, environment references, the computer's name, the refusal
// to run from the administration folder and the database administrator's password. Starting
// programs, opening and printing documents and copying files are in GenUtilShell.h.
//
// Paths here use "/" as their folder separator; the "backslash" routines keep their names and mean
// that separator.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QObject;

class OSTRIVO_FRAMEWORK_EXPORT EFileVersionError : public std::runtime_error {
public:
    explicit EFileVersionError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The temporary folder, ending in the separator.
OSTRIVO_FRAMEWORK_EXPORT QString GetTempDirectory();
// True when the text is not empty and ends in the folder separator.
OSTRIVO_FRAMEWORK_EXPORT bool EndsWithBackslash(const QString& text);
// The path ending in the folder separator (an empty path stays empty).
OSTRIVO_FRAMEWORK_EXPORT QString EnsureTrailingBackslash(const QString& path);
// When `base` is not empty and `path` begins with it (compared in upper case), the rest of the path
// without a leading separator; otherwise the path unchanged.
OSTRIVO_FRAMEWORK_EXPORT QString MakeRelativePath(const QString& base, const QString& path);

// The file's version as "major.minor.release.build". Files on this system carry no version
// resource: a missing file gives an empty text (the numbers left unchanged), an existing one raises
// EFileVersionError "File version information is not available on this system - " + file name.
OSTRIVO_FRAMEWORK_EXPORT QString ReadFileVersion(const QString& fileName, quint16& major, quint16& minor, quint16& release,
                        quint16& build);

// The text with its %NAME% references expanded from the environment (never fails here). The Windows names with a plain
// equivalent here (USERPROFILE, HOMEPATH, APPDATA, LOCALAPPDATA, TEMP, TMP, USERNAME, COMPUTERNAME)
// take that equivalent when the environment has no variable of that name; a reference to a name
// that is not known is left as it stands.
OSTRIVO_FRAMEWORK_EXPORT QString ExpandEnvironmentText(const QString& text);

// The computer's host name (at most 256 characters); empty when the system cannot give it.
OSTRIVO_FRAMEWORK_EXPORT QString GetComputerNameText();

// True when the program file lies directly in a folder named ADMIN (compared in upper case).
OSTRIVO_FRAMEWORK_EXPORT bool IsRunFromAdminFolder(const QString& programFilePath);
// When the program runs from the administration folder: shows "This program cannot be executed from
// the admin directory." and ends the application (once its event loop runs). Returns false then.
OSTRIVO_FRAMEWORK_EXPORT bool CheckNotRunFromAdminFolder();

// The routine of the application shell that gives the database administrator's password for a
// local number; `useStoredValue` lets it first take a value stored in the utilities settings.
using TDatabaseAdminPasswordRoutine = std::function<QString(int number, bool useStoredValue)>;
// Installed by the application shell at start-up; empty restores "not installed".
OSTRIVO_FRAMEWORK_EXPORT void SetDatabaseAdminPasswordRoutine(TDatabaseAdminPasswordRoutine routine);
// The password for the number, from the shell's routine with its stored-value switch on. Raises
// std::runtime_error when no routine is installed. The value is never logged or shown here.
OSTRIVO_FRAMEWORK_EXPORT QString GetDatabaseAdminPassword(int number);

// Special folder numbers that have an equivalent here.
enum TSpecialFolder : int {
    sfoDesktop = 0x0000,
    sfoPersonal = 0x0005,  // the documents folder
    sfoMyMusic = 0x000d,
    sfoMyVideo = 0x000e,
    sfoDesktopDirectory = 0x0010,
    sfoFonts = 0x0014,
    sfoAppData = 0x001a,
    sfoLocalAppData = 0x001c,
    sfoInternetCache = 0x0020,
    sfoMyPictures = 0x0027,
    sfoProfile = 0x0028,
};

// The file and folder members of the general routines object: special folders, the temporary
// folder, file versions, handing a document to its program and asking for a text file name.
class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsFiles {
public:
    TGenUtilsFiles();
    virtual ~TGenUtilsFiles();
    TGenUtilsFiles(const TGenUtilsFiles&) = delete;
    TGenUtilsFiles& operator=(const TGenUtilsFiles&) = delete;

    // The folder of a special folder number, ending in the separator; empty for a number with no
    // equivalent on this system.
    QString GetWindowsSpecialFolders(int folderType) const;
    // The user's application data folder.
    QString GetUserApplicationFolder() const;
    // The user's documents folder.
    QString GetUserMydocumentsFolder() const;
    // The temporary folder.
    QString GrabTempPath() const;
    // ReadFileVersion.
    QString GetFileVersion(const QString& fileName, quint16& major, quint16& minor, quint16& release,
                           quint16& build) const;
    // Hands the file to its program: "OPEN" or an empty action opens it, "PRINT" prints it on the
    // printer `printerInfo` names (the default printer when empty). Failures are shown as "Error
    // executing " + file + ...; an exception on the way propagates with "Error:  " before its message.
    void OpenOrPrintFile(const QString& reportPathAndName, const QString& action, const QString& printerInfo);

    // Asks for a text file name on the "Edit Text File Name" pop-up, proposing `defaultFileName`;
    // returns the name and sets `display` from the "Display" box. Cancel ends with the silent abort.
    QString GetTextFileName(const QString& defaultFileName, bool& display);
    // The browse button of that question: a save dialog on the edit's text; the file chosen goes into
    // the edit.
    void TextFileEditButtonClick(QObject* sender);

    // The question's controls: made at the first question, then kept with their state.
    QLineEdit* TextFileEdit() const { return textFileEdit_; }
    QCheckBox* DisplayCB() const { return displayCB_; }
    QFileDialog* TextSaveDialog() const { return textSaveDialog_; }

private:
    QLineEdit* textFileEdit_ = nullptr;
    QCheckBox* displayCB_ = nullptr;
    QFileDialog* textSaveDialog_ = nullptr;
};
