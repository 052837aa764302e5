#pragma once
// TRecordOfferForm ("Record Offer"): how the registrant answered an offer. The outcome drop-down
// (description and "Strike Eligible", returning the outcome code) presets "Apply Strike"; the start
// date and rate show only for an accepted offer. The dialog writes nothing: the offer rules fill it
// and read it back.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferHost.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class OSTRIVO_REFERRAL_EXPORT TRecordOfferForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecordOfferForm(QWidget* parent = nullptr);

    // Fills the controls from the rules' data (the preset outcome chosen as if by the person).
    void Fill(const TOfferDialogData& data);
    // Reads the answers back into the data.
    void Read(TOfferDialogData& data) const;
    // The outcome chosen (close-up of the drop-down).
    void OfferLookupComboCloseUp();
    // The chosen outcome's code; empty when none.
    QString OutcomeCode() const;

    QComboBox* OfferLookupCombo;
    QCheckBox* ApplyStrikeCB;
    QLabel* ApplicantLabel;
    QLabel* RequestLabel;
    QLabel* LocationLabel;
    QWidget* DetailPanel;
    QDateEdit* StartDateEdit;
    QLineEdit* RateEdit;
    QLineEdit* Comment1Edit;
    QLineEdit* Comment2Edit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    TOfferDialogData data_;
};
