#pragma once
// TORVUEXPNewDispatchForm ("Dispatch"): an employment recorded by hand, bound to TNewDispatchRules:
// the employer (chosen through the employer search unless locked), contract, worksite, class with its
// rate, the dates, a termination and notes. OK writes the row when the required fields are there;
// Cancel writes nothing. TNewDispatchForm is the class the program creates.
#include "referral/ReferralExport.h"
#include "referral/employment/NewDispatchRules.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TORVUEXPNewDispatchForm : public QDialog {
    Q_OBJECT
public:
    explicit TORVUEXPNewDispatchForm(QWidget* parent = nullptr, TShellContext* context = nullptr);

    // Fills the row (see TNewDispatchRules::Prepare) and the fields; `lockEmployer` keeps a given
    // employer.
    void Prepare(int memberTableID, int copiedHistoryID, const QDate& startDate, bool lockEmployer);
    void EmployerClick();
    void OKClick();
    TNewDispatchRules& Rules() { return rules_; }
    int WrittenKey = 0;

    QLineEdit* EmployerEdit;
    QPushButton* EmployerBtn;
    QComboBox* ContractCombo;
    QComboBox* WorksiteCombo;
    QComboBox* ClassCombo;
    QLineEdit* RateEdit;
    QDateEdit* StartDateEdit;
    QDateEdit* DispatchDateEdit;
    QComboBox* ReasonCombo;
    QPlainTextEdit* NotesMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void ShowRow();
    TShellContext* context_;
    TNewDispatchRules rules_;
};

class OSTRIVO_REFERRAL_EXPORT TNewDispatchForm : public TORVUEXPNewDispatchForm {
    Q_OBJECT
public:
    explicit TNewDispatchForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    // Shows the screen for the member's job; true when a row was written.
    static bool Run(int memberTableID, int copiedHistoryID, const QDate& startDate, TShellContext* context = nullptr);
};
