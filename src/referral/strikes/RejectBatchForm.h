#pragma once
// TJRRejectBatchForm ("Issue Strike's"): the Add page strikes every eligible applicant of a book (by
// book number, up to a target applicant, by region) through TStrikeRules and offers the drop report;
// the Remove page takes back the strikes of a period. TRejectBatchForm, the screen the program opens,
// only calls its book "Book Name:". Opened from the main menu the Close buttons show instead of
// Cancel, the screen stays open after a removal and the book is cleared after each run.
#include "referral/ReferralExport.h"
#include "referral/strikes/StrikeRules.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TRegistrationServices;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TStrikeDialogHost : public IStrikeHost {
public:
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
};

class OSTRIVO_REFERRAL_EXPORT TJRRejectBatchForm : public QDialog {
    Q_OBJECT
public:
    // On the program's data module; a test may pass a context of its own.
    explicit TJRRejectBatchForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    ~TJRRejectBatchForm() override;

    // Chooses the book (as the board does) and its default target, the last applicant dispatched
    // from it today.
    void SetBook(const QString& bookName);
    void SelectClick();
    void AddOKClick();
    void RemoveOKClick();
    // Each time the Remove page is chosen: the newest strike's time (or today 00:00) to now.
    void PrepareRemovePage();
    // Opened from the main menu (the Close buttons show).
    bool FromMainMenu() const;

    TStrikeRules& Rules() { return *rules_; }
    // The last run's results.
    TStrikeRunResult LastRun;
    TStrikeRemovalResult LastRemoval;

    QTabWidget* PageControl;
    QLabel* HeadingLabel;
    QLabel* BookLabel;
    QComboBox* BookCombo;
    QRadioButton* AllNumbersRadio;
    QRadioButton* OnlyNumberRadio;
    QComboBox* NumberCombo;
    QRadioButton* AllApplicantsRadio;
    QRadioButton* HigherPriorityRadio;
    QPushButton* SelectButton;
    QLabel* TargetLabel;
    QRadioButton* AnyRegionRadio;
    QRadioButton* OnlyRegionRadio;
    QComboBox* RegionCombo;
    QLineEdit* CommentEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* CloseButton;
    QDateTimeEdit* StartEdit;
    QDateTimeEdit* EndEdit;
    QLineEdit* RemoveCommentEdit;
    QPushButton* RemoveOKButton;
    QPushButton* RemoveCancelButton;
    QPushButton* RemoveCloseButton;

private:
    void FillNumbers();
    void PrintDropReport();

    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TStrikeDialogHost host_;
    std::unique_ptr<TStrikeRules> rules_;
    bool targetSelected_ = false;
    int targetBookNumber_ = 0;
    double targetPriority_ = 0;
    QString lastDispatchDetails_;
};

class OSTRIVO_REFERRAL_EXPORT TRejectBatchForm : public TJRRejectBatchForm {
    Q_OBJECT
public:
    explicit TRejectBatchForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
};
