#pragma once
// TORVUExpReRegProcessingForm ("Process Applicants with Delinquent Re-Registrations") over
// TReRegProcessingRules: the set-up page (comparison date, book, book number, Retrieve) and the list
// page (the delinquent applicants; Process One, Process All, Process Selected, Report, Print, Modify;
// the grid's "Re-sign This Member Now"). TReRegProcessingForm, which the main window's "Re-sign
// Maintenance" opens, hides "Report" and calls its book choices book names.
#include "referral/ReferralExport.h"
#include "referral/processing/ReRegProcessingRules.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class TRegistrationServices;
class TShellContext;

class OSTRIVO_REFERRAL_EXPORT TProcessingDialogHost : public IProcessingHost {
public:
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
};

class OSTRIVO_REFERRAL_EXPORT TORVUExpReRegProcessingForm : public QDialog {
    Q_OBJECT
public:
    // On the program's data module; a test may pass a context of its own.
    explicit TORVUExpReRegProcessingForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
    ~TORVUExpReRegProcessingForm() override;

    void RetrieveClick();
    void ModifyClick();
    void ProcessOneClick();
    void ProcessAllClick();
    void ProcessSelectedClick();
    void ReportClick();
    void PrintClick();
    void ResignNowClick();
    // The closing question of a batch run; Yes runs the report.
    virtual void AskToPrintReport(bool yes);
    void done(int result) override;

    TReRegProcessingRules& Rules() { return *rules_; }

    QStackedWidget* Pages;
    QWidget* SetupPage;
    QWidget* ListPage;
    QDateEdit* ComparisonDateEdit;
    QGroupBox* BookGroup;
    QRadioButton* AllBooksRadio;
    QRadioButton* OneBookRadio;
    QComboBox* BookCombo;
    QGroupBox* NumberGroup;
    QRadioButton* AllNumbersRadio;
    QRadioButton* OneNumberRadio;
    QComboBox* NumberCombo;
    QPushButton* RetrieveButton;
    QLabel* HeaderLabel;
    QTableWidget* Grid;
    QPushButton* FirstButton;
    QPushButton* PriorButton;
    QPushButton* NextButton;
    QPushButton* LastButton;
    QPushButton* ModifyButton;
    QPushButton* RemoveOneButton;
    QPushButton* RemoveAllButton;
    QPushButton* RemoveSelectedButton;
    QPushButton* ReportButton;
    QPushButton* PrintButton;
    QPushButton* CloseButton;
    QAction* ResignNowAction;

protected:
    void FillGrid();
    void FillNumbers();
    void EnableProcessing(bool on);
    TShellContext* context_;
    std::unique_ptr<TRegistrationServices> services_;
    TProcessingDialogHost host_;
    std::unique_ptr<TReRegProcessingRules> rules_;
};

class OSTRIVO_REFERRAL_EXPORT TReRegProcessingForm : public TORVUExpReRegProcessingForm {
    Q_OBJECT
public:
    explicit TReRegProcessingForm(QWidget* parent = nullptr, TShellContext* context = nullptr);
};
