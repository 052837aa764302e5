#pragma once
// The output-name popups of a report run: "Edit Archive File Name", "Edit Text File Name" and "Edit
// PDF File Name", each a name field with a "..." button for a save dialog; the text and PDF popups add
// the "Display" box and check the name on OK (its extension, its folder, an existing file).
#include "reports/ReportsExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum class TOutputNameKind { Archive, Text, PDF };

class OSTRIVO_REPORTS_EXPORT TReportOutputNameDlg : public QDialog {
    Q_OBJECT
public:
    TReportOutputNameDlg(TOutputNameKind kind, const QString& startFolder, QWidget* parent = nullptr);

    QLineEdit* NameEdit;
    QPushButton* BrowseButton;
    QCheckBox* DisplayCheck;  // null for the archive popup
    QPushButton* OkButton;
    QPushButton* CancelButton;

    TOutputNameKind Kind() const { return kind_; }
    // The accepted name (after OK's check).
    QString Name() const;

private:
    void OkClick();
    void BrowseClick();

    TOutputNameKind kind_;
    QString startFolder_;
};
