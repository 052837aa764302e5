#pragma once
// TPhoneDialerDlg ("Phone Dialer"): the registrant's phone numbers, one a row, and Dial. Telephony
// does not exist on this system: dialling says so plainly ("Dialling is not available on this
// system.") and hands back the chosen number, so an offer made through Call goes on.
#include "referral/ReferralExport.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

enum TPhoneType { ptHome, ptMobile, ptTemp, ptWork, ptNone };

class OSTRIVO_REFERRAL_EXPORT TPhoneDialerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPhoneDialerDlg(QWidget* parent = nullptr);

    TPhoneType PreferredType = ptNone;
    bool AutoDial = false;
    bool UseCanonicalFormat = true;

    // One row per number that is not empty: "Home Phone", "Mobile Phone", "Temp Phone", "Work Phone".
    void SetNumbers(const QString& home, const QString& mobile, const QString& temp, const QString& work);
    // The current row's number as dialled; empty without a row.
    QString CurrentNumber() const;
    // Dials the current row (the button closes with OK, a double click stays open).
    void DialCurrent();
    // The numbers dialled so far, as handed to the telephone.
    QStringList Dialled;

    QTableWidget* Grid;
    QPushButton* DialBtn;
    QPushButton* CancelBtn;

    static QString TypeDescription(TPhoneType type);

protected:
    void showEvent(QShowEvent* event) override;
};

// The number as dialled: with the canonical format seven digits give "+1 NNN-NNNN", ten give
// "+1 (NNN) NNN-NNNN", anything else stays as it was.
OSTRIVO_REFERRAL_EXPORT QString FormatPhoneNumber(const QString& number, bool useCanonicalFormat);

// Shows the dialer modally; the chosen row's number after Dial, else empty. Debug has no effect.
OSTRIVO_REFERRAL_EXPORT QString ShowPhoneDialer(const QString& homePhone, const QString& mobilePhone, const QString& tempPhone,
                                                bool debug, bool autoDial, TPhoneType preferredType, bool useCanonicalFormat,
                                                const QString& workPhone);
