#pragma once
// TCustShortCallProcessingForm ("Process Short-Call Applicants") over TShortCallProcessingRules: the
// set-up page (the maximum short call, the grace period, the target books, Retrieve) and the list
// page (the short-call workers over the limit, sorted by name or start date; Drop One, Drop All, Drop
// Selected, Report, Print, Modify). TShortCallProcessingForm, which the main window's "Short-call
// Maintenance" opens, calls its book choices book names.
#include "referral/ReferralExport.h"
#include "referral/processing/ReRegProcessingForm.h"
#include "referral/processing/ShortCallProcessingRules.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class TRegistrationServices;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TCustShortCallProcessingForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustShortCallProcessingForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    ~TCustShortCallProcessingForm() override;

    void RetrieveClick();
    void ModifyClick();
    void DropOneClick();
    void DropAllClick();
    void DropSelectedClick();
    void ReportClick();
    void PrintClick();
    virtual void AskToPrintReport(bool yes);
    void done(int result) override;

    TShortCallProcessingRules& Rules() { return *rules_; }

    QStackedWidget* Pages;
    QWidget* SetupPage;
    QWidget* ListPage;
    QLabel* MaximumLabel;
    QSpinBox* GraceSpin;
    QRadioButton* AllBooksRadio;
    QRadioButton* OneBookRadio;
    QComboBox* BookCombo;
    QRadioButton* OneNumberRadio;
    QComboBox* NumberCombo;
    QPushButton* RetrieveButton;
    QLabel* HeaderLabel;
    QLabel* TargetLabel;
    QTableWidget* Grid;
    QRadioButton* SortByNameRadio;
    QRadioButton* SortByStartRadio;
    QPushButton* FirstButton;
    QPushButton* PriorButton;
    QPushButton* NextButton;
    QPushButton* LastButton;
    QPushButton* ReportButton;
    QPushButton* PrintButton;
    QPushButton* DropOneButton;
    QPushButton* DropAllButton;
    QPushButton* DropSelectedButton;
    QPushButton* ModifyButton;
    QPushButton* CloseButton;

protected:
    void FillGrid();
    void EnableProcessing(bool on);
    void Refresh();
    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TProcessingDialogHost host_;
    std::unique_ptr<TShortCallProcessingRules> rules_;
    std::vector<std::pair<QString, int>> books_;
};

class OSTRIVO_REFERRAL_EXPORT TShortCallProcessingForm : public TCustShortCallProcessingForm {
    Q_OBJECT
public:
    explicit TShortCallProcessingForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
};
