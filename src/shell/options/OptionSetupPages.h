#pragma once
// The option form's set-up pages in system-defaults mode: the next receipt, transaction and
// grievance numbers and the card-number ranges (page "Receipts and Card Numbers"), the referral books
// with their flags and the scheduled re-sign periods (page "Referral Books"), and the grievance
// procedures (page "Grievance"). The pages keep their changes until the option form writes them
// (ApplyChanges); the grievance set-up writes its own when its page is left and on OK.
#include "shell/ShellExport.h"
#include "shell/options/CardRangeSetup.h"
#include "shell/options/GrievanceSetup.h"
#include "shell/options/NextNumberSetup.h"
#include "shell/options/ReferralBookSetup.h"

#include <QObject>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TDataSource;
class TDatabase;
class TOptionPageBuilder;
class TtvnDBGrid;

class OSTRIVO_SHELL_EXPORT TOptionSetupPages : public QObject {
    Q_OBJECT
public:
    TOptionSetupPages(TDatabase& database, TOptionPageBuilder& pages, QWidget* form);
    ~TOptionSetupPages() override;

    TNextNumberSetup& NextNumbers() { return nextNumbers_; }
    TCardRangeSetup& CardRanges() { return cardRanges_; }
    TReferralBookSetup& Books() { return books_; }
    TGrievanceSetup& Grievance() { return grievance_; }

    // --- the controls
    std::array<QLabel*, 3> NextNumberLabels{};
    std::array<QPushButton*, 3> NextNumberButtons{};
    TtvnDBGrid* CardRangeGrid;
    QLineEdit* NextCardNumberEdit;
    QToolButton* NextCardNumberButton;
    TtvnDBGrid* RecycledGrid;
    TtvnDBGrid* BookNameGrid;
    QPushButton* BookFlagsButton;
    TtvnDBGrid* BookGrid;
    QPushButton* ResignPeriodsButton;
    QTabWidget* GrievancePages;
    QWidget* ContractPanel;
    QComboBox* ContractCombo;
    TtvnDBGrid* StepGrid;
    TtvnDBGrid* EventGrid;
    TtvnDBGrid* DetailGrid;
    TtvnDBGrid* ArticleGrid;
    TtvnDBGrid* SectionGrid;

    // System-defaults mode begins: next numbers read, card ranges and books opened.
    void OpenSystemDefaults(bool userIsSysdba);
    // The referral set-up: the books only.
    void OpenBooks(bool userIsSysdba);
    // The card and book lists close (hiding the form, switching modes).
    void CloseLists();

    // "Modify..." of a next number; cancelling changes nothing.
    void ModifyNextNumber(TNextNumberKind kind);
    // The button of the next card number.
    void ModifyNextCardNumber();
    void EditBookFlags();
    void ConfigureResignPeriods();
    // "Configure Re-Sign Periods" is for the scheduled re-sign method only.
    void ResignMethodChanged(bool scheduled);

    // The grievance set-up for a mode: the contract panels in mode 1, "*" in mode 0.
    void RebuildGrievance(int mode);
    void GrievanceContractChosen(int index);
    void ApplyGrievance();

    // Writes what the card, book and next-number pages changed, in one transaction: every changed
    // number is checked first, then the rows are written, then the generators moved. A refusal or an
    // error changes nothing in the database.
    void ApplyChanges();

private:
    void ShowNextNumbers();
    void ShowNextCardNumber();
    void ReloadApplied();

    TDatabase& database_;
    TOptionPageBuilder& pages_;
    TNextNumberSetup nextNumbers_;
    TCardRangeSetup cardRanges_;
    TReferralBookSetup books_;
    TGrievanceSetup grievance_;
    std::vector<std::unique_ptr<TDataSource>> sources_;
    bool userIsSysdba_ = false;
};
