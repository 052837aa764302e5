#pragma once
// "Enter / Edit SSN/SIN": enters or changes a member's SSN (or Canadian SIN) with a format check and a
// uniqueness check against MEMBER (by E_MEMBER_ID when SSNs are kept enciphered). The number looked up
// travels as a parameter.
#include "records/RecordsExport.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TPictureMaskEdit;

class OSTRIVO_RECORDS_EXPORT TGetMeAnSSNDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGetMeAnSSNDlg(QWidget* parent = nullptr);

    bool Canada = false;
    bool fEncryptedSSN = false;
    bool AllowDupMemberID = false;
    QString OriginalMemberID;
    // The connection the check uses (its database name).
    QString DatabaseName;

    QLabel* Messagelabel = nullptr;
    // Takes the caller's picture; without one an SSN (or SIN) shape is the test.
    TPictureMaskEdit* SSNEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The entered text passes the edit's picture.
    bool PassedThePictureTest() const;
    void OKButtonClick();
};

// True when the person entered a new value, then in `SSN` as typed. An unchanged value raises
// "No change was made.".
OSTRIVO_RECORDS_EXPORT bool GetMeAnSSN(QString& SSN, bool AllowDuplicates, bool EncryptedSSN, bool Last3SIN,
                                       const QString& Mask, bool Canadian, const QString& DatabaseName);
