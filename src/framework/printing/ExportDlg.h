#pragma once
// TExportDialog: the options of a grid export (caption "Options"): the file name with a browse
// button, the format (six entries), "Display after save" and "Print after save", Create and Cancel.
// The folder last browsed to is offered again at the next browse.
#include "framework/FrameworkExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class OSTRIVO_FRAMEWORK_EXPORT TExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit TExportDialog(QWidget* parent = nullptr);

    QLabel* FileNameLabel;
    QLineEdit* FileNameEdit;
    QPushButton* BrowseButton;
    TRadioGroup* FormatGroup;
    QCheckBox* DisplayAfterSave;
    QCheckBox* PrintAfterSave;
    QPushButton* CreateButton;
    QPushButton* CancelButton;

    // The folder a browse starts in (the expanded initial folder, then the last one chosen).
    QString InitialDir;
    // The save dialog's filter.
    static QString SaveFilter();
    // Browses for the file; the chosen folder becomes the next initial folder.
    void BrowseClick();
};
