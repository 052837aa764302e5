#pragma once
// The file dialogs of the main window's commands (choose a report, a text file to import, where to
// save an export). A test answers them through TFileChoiceTestHook instead of a person; every request
// it sees is recorded.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

struct OSTRIVO_SHELL_EXPORT TFileChoiceRequest {
    bool Save = false;
    QString Title;
    QString Folder;
    QString FileName;  // proposed (save dialogs)
    QString Filter;    // Qt's form: "Quick Reports (*.mrw)", several parted by ";;"
    bool ChoosesFolder = false;  // a folder is chosen, not a file
};

// The chosen file (or folder); empty when the person cancelled.
OSTRIVO_SHELL_EXPORT QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
OSTRIVO_SHELL_EXPORT QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& fileName,
                       const QString& filter);
OSTRIVO_SHELL_EXPORT QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder);

class OSTRIVO_SHELL_EXPORT TFileChoiceTestHook {
public:
    // The answer to each request (an empty text cancels); no handler lets the real dialog run.
    using THandler = std::function<QString(const TFileChoiceRequest& request)>;
    static void SetHandler(THandler handler);
    static const std::vector<TFileChoiceRequest>& Requests();
    static void Reset();
};
