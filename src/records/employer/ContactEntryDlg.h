#pragma once
// TContactEntryDlg ("Enter Contact Info:"): names an office contact of an employer, typed by hand or
// chosen from the membership with the member search. Nothing is written until the caller takes the
// result after OK.
#include "records/RecordsExport.h"

#include <QDialog>
#include <QString>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TtvnDBLookupDlg;

class OSTRIVO_RECORDS_EXPORT TContactEntryDlg : public QDialog {
    Q_OBJECT
public:
    explicit TContactEntryDlg(QWidget* parent = nullptr);

    // The row's member (or an invalid value) and its CONTACT_PERSON.
    void Setup(const QVariant& memberTableID, const QString& contactPerson);
    bool MemberChosen() const;
    QString NameText() const;

    QString DatabaseName;
    int MemberLookupID = 0;
    QString MemberLookupName;
    QString UserEnteredName;

    QLineEdit* NameEdit;
    QPushButton* SearchButton;
    QCheckBox* MemberCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    TtvnDBLookupDlg* MemberSearch;

    void MemberCheckClick();
    void SearchButtonClick();
    void OKButtonClick();
};
