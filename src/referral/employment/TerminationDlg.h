#pragma once
// TJRTerminationDlg ("Enter Termination Information"): the dates, reason, comment, days and hours
// worked, short call, re-hire and the two drop boxes of one employment's end, bound to
// TTerminationRules (which holds the transaction from the set-up to OK or Cancel). TTerminationDlg is
// the dialog the program creates.
#include "referral/ReferralExport.h"
#include "referral/employment/TerminationRules.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TRegistrationServices;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TTerminationDialogHost : public ITerminationHost {
public:
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
};

class OSTRIVO_REFERRAL_EXPORT TJRTerminationDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJRTerminationDlg(QWidget* parent = nullptr, TShellContext* context = nullptr);
    ~TJRTerminationDlg() override;

    // The keys as the member screen passes them; the dialog's fields come from the employment.
    void SetupTermination(int memberTableID, int lastHistoryID, const QString& memberName);
    bool BailMeOut() const { return rules_->BailMeOut; }
    TTerminationRules& Rules() { return *rules_; }
    void OKClick();
    void CancelClick();

    QLabel* NameLabel;
    QLabel* EmployedAtLabel;
    QLabel* StartingLabel;
    QDateEdit* NoticeDateEdit;
    QCheckBox* TermDateSet;
    QDateEdit* TermDateEdit;
    QComboBox* ReasonCombo;
    QPlainTextEdit* CommentsMemo;
    QLineEdit* DaysWorkedEdit;
    QLineEdit* HoursWorkedEdit;
    QCheckBox* DropDispatchCB;
    QCheckBox* DropAllCB;
    QCheckBox* ShortCallCB;
    QCheckBox* NoRehireCB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The reason list's pop-up: "Edit Lookup Values" edits TERMINATION_REASON, then the list is read
    // again keeping the chosen reason.
    QMenu* ReasonPopup;
    QAction* EditLookupValuesItem;
    void EditReasonsClick();

protected:
    void reject() override;

private:
    void Recalculate();
    void FillReasons();
    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TTerminationDialogHost host_;
    std::unique_ptr<TTerminationRules> rules_;
};

class OSTRIVO_REFERRAL_EXPORT TTerminationDlg : public TJRTerminationDlg {
    Q_OBJECT
public:
    explicit TTerminationDlg(QWidget* parent = nullptr, TShellContext* context = nullptr);
    // Sets up, shows and ends one termination; true when the employment was ended.
    static bool Run(int memberTableID, int employmentHistoryID, const QString& fullName, TShellContext* context = nullptr);
};
