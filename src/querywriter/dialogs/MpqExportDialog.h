#pragma once
// "Export": the target file and format of a query or report export, and "Options": the field-names
// line of the delimited formats or the password of a report archive.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"
#include "querywriter/vocabulary/mpqTypes.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class TmpqPowerQuery;

// The pattern of a format item: from its "*" up to the next ")" ("*.csv" of "Comma Delimited (*.csv)");
// empty when either is missing.
OSTRIVO_QUERYWRITER_EXPORT QString ExportPatternOf(const QString& item);
// The export type of a pattern's extension (compared in lower case; "dbf" is Clipper when the
// description names it); mpqExportUnknown for an extension of no format.
OSTRIVO_QUERYWRITER_EXPORT TmpqExportType ExportTypeOfItem(const QString& item);
// The formats written into a table of a file database, which this system has no engine for.
OSTRIVO_QUERYWRITER_EXPORT bool IsTableExportType(TmpqExportType type);

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqOptions : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqOptions(QWidget* parent = nullptr);
    void Setup(bool names, const QString& password, bool showNames, bool showPassword);
    bool Names() const;
    QString Password() const;
    void accept() override;

private:
    QWidget* namesPanel_ = nullptr;
    QWidget* passwordPanel_ = nullptr;
    QCheckBox* names_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirm_ = nullptr;
};

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqExport : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqExport(QWidget* parent = nullptr);

    TmpqPowerQuery* PowerQuery = nullptr;
    TmpqExportType FileType = mpqExportUnknown;
    bool optNames = true;
    QString optPassword;
    // Where a name without a folder goes (the import and export folder; the program folder is
    // read-only here).
    QString DefaultFolder;

    // The format items, each description + " (" + pattern + ")"; the first is chosen.
    void SetFormats(const QStringList& items);
    QString FileName() const;
    void SetFileName(const QString& name);

    void cmbTypeChange();
    void cmdOptionsClick();
    void cmdFileClick();
    void accept() override;
    // Help topic 52 of the document's data model ("&Help" and F1).
    void ShowHelp();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* txtFileName_ = nullptr;
    QComboBox* cmbType_ = nullptr;
    QPushButton* cmdOptions_ = nullptr;
};

// One export by type: comma and tab through the document's record export with the field-names line,
// the archive through its report export with the password; the table formats say by name that they
// are not available here, the others get the record export's own refusal.
OSTRIVO_QUERYWRITER_EXPORT bool ExportByType(TmpqPowerQuery& document, TmpqExportType type, const QString& fileName,
                                             bool names, const QString& password);
// The export of a document through the dialog: comma and tab through the document's record export,
// an archive through its report export; the table formats are refused by name. False when cancelled
// or the export failed.
OSTRIVO_QUERYWRITER_EXPORT bool RunExportDialog(TmpqPowerQuery& document);
