#pragma once
// TIOFieldChangeDlg, "Change Membership Information": the hand correction of the member fields that
// payments and membership activities normally maintain and the international office keeps on its
// side. The member screen fills the dialog's row from the member, shows it and, after OK, writes what
// changed; the dialog itself writes nothing. Its own rule is the check of a new card number: a number
// another member holds, or one that would differ from the card number of the member's official
// transactions still waiting for the month-end, is refused and the old number comes back.
#include "records/RecordsExport.h"
#include "records/iofields/IOFieldChangePlan.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TIOFieldChangeDlg : public QDialog {
    Q_OBJECT
public:
    // `memberTableID` is the member shown on the owning member screen; `localNumber` the office's local.
    TIOFieldChangeDlg(TDatabase& database, int memberTableID, const QString& localNumber, QWidget* owner = nullptr);

    // Fills the row and the controls, and remembers the values as given.
    void SetSpecialFields(const TSpecialFieldRow& row);
    // The row as the person left it.
    TSpecialFieldRow SpecialFieldCDS() const;
    // The comment of every override.
    QString Comment() const;

    // The card number check: true when `cardNumber` may be given to the member; else the error has
    // been shown.
    bool CardNumberCheck(const QString& cardNumber);
    // OK: the card number check, then the dialog closes with OK; a refused number goes back.
    void BitBtn1Click();
    // Any non-empty local number padded on the left with "0" to four characters.
    static QString PaddedLocalCode(const QString& text);

    QLineEdit* CardNumberEdit = nullptr;
    QLineEdit* LocalEdit = nullptr;
    QComboBox* TypeComboBox = nullptr;
    QComboBox* MemberStatusLookupCombo = nullptr;
    QLineEdit* InitiationDateEdit = nullptr;
    QLineEdit* DuesPdThruEdit = nullptr;
    QLineEdit* WorkPaidThruEdit = nullptr;
    QSpinBox* DBCountEdit = nullptr;
    QLineEdit* InitFeeEdit = nullptr;
    QLineEdit* DiffFeeEdit = nullptr;
    QLineEdit* PriorInitPaidEdit = nullptr;
    QLineEdit* CommentEdit = nullptr;
    // The inactive reasons the member screen asks from; never shown here.
    QComboBox* InvisibleInactiveCombo = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    QString OriginalMemberCardNumber;

private:
    QVariant DateOf(QLineEdit* edit, const char* field, bool monthOnly) const;
    QVariant MoneyOf(QLineEdit* edit, const char* field) const;

    TDatabase& database_;
    int memberTableID_;
    TSpecialFieldRow given_;
};
