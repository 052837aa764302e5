#pragma once
// The bulk-message wizard's two small dialogs: choosing a saved query file, and editing the list of
// files to attach.
#include "comms/CommsExport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;
class QTableWidget;

class OSTRIVO_COMMS_EXPORT TSelectQueryFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectQueryFileDlg(QWidget* parent = nullptr);
    // Lists the folder's "*.mpq" files.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    // The chosen file's name (empty when none is selected).
    QString FileName() const;
    QListWidget* FileList() const { return files_; }

private:
    QString folder_;
    QListWidget* files_;
};

class OSTRIVO_COMMS_EXPORT TGetMeOneOrMOreFilesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFileRows = 9;
    explicit TGetMeOneOrMOreFilesDlg(QWidget* parent = nullptr);

    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ChangeButton() const { return change_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The file dialog: a chosen existing file, or empty (tests put their own choice here).
    std::function<QString()> ChooseFile;

    void SetFiles(const QStringList& files);
    // Each trimmed, non-empty cell that names an existing file, in row order.
    QStringList Files() const;

private:
    void AddFile();
    void ChangeFile();
    void RemoveFile();

    QTableWidget* grid_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* change_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Lets the user edit `files` (only existing files are kept); true, with the list replaced, on OK;
// false, with the list unchanged, otherwise.
OSTRIVO_COMMS_EXPORT bool GetMeOneOrMoreFiles(QStringList& files, const QString& caption);
