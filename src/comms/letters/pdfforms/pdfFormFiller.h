#pragma once
// "Create a PDF Form": one of the union's fillable forms filled with one member's data, saved in the
// document storage folder and opened. The member screen gives the member's key and SSN and shows
// the screen without waiting. SSN fields are filled only for a user allowed to see full SSNs.
#include "comms/CommsExport.h"
#include "comms/letters/pdfforms/PdfFormFill.h"

#include <QDialog>
#include <QString>

class QPushButton;
class TRadioGroup;

// Where the forms are and what the office's own values are (read from the options when shown).
struct OSTRIVO_COMMS_EXPORT TPdfFormSettings {
    QString TemplateFolder;  // "ReportDataTemplateDirectory"
    QString StorageFolder;   // "DocumentStorageDirectory"
    QString City, State;     // the office's city and state: the active military card's
    QString DefaultAreaCode;
    QString LocalNumber;
    bool FullSSNAuthorized = false;
};

// One row of the forms table.
struct OSTRIVO_COMMS_EXPORT TPdfFormKind {
    const char* Item;
    const char* SourceFile;
    const char* OutputPrefix;
    const char* DataSet;
    const char* FieldSuffix;
    bool Comb;
    bool SsnParts;  // the SSN's three groups; otherwise the whole SSN (data sets that take one)
};
OSTRIVO_COMMS_EXPORT const std::vector<TPdfFormKind>& PdfFormKinds();
// The SQL of one of the screen's data sets by name ("PDFMemberBDS", ...).
OSTRIVO_COMMS_EXPORT QString PdfDataSetSQL(const QString& dataSet);

class OSTRIVO_COMMS_EXPORT TPDFFormFillerForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int MemberTAbleID READ MemberTAbleID WRITE SetMemberTAbleID)
    Q_PROPERTY(QString MemberSSN READ MemberSSN WRITE SetMemberSSN)
public:
    Q_INVOKABLE explicit TPDFFormFillerForm(QWidget* parent = nullptr);

    int MemberTAbleID() const { return memberTableId_; }
    void SetMemberTAbleID(int key) { memberTableId_ = key; }
    QString MemberSSN() const { return memberSsn_; }
    void SetMemberSSN(const QString& ssn) { memberSsn_ = ssn; }

    TRadioGroup* rgPDFFormType;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QString DatabaseName = QStringLiteral("Ostrivo32Q");
    TPdfFormSettings Settings;
    TPdfFormFill Filler;

    // The options and the user's SSN right.
    void ReadSettings();
    // Fills the form of the item; the output file's name. Failures raise EPdfFormError or the
    // database's error.
    QString FillAPDFReport(const QString& item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKClick();
    int memberTableId_ = 0;
    QString memberSsn_;
};
