/*
 * Builds a dialog that gathers an employer and a period and hands them to TReinstatementWaiver.
 * The employer comes from the search dialog, whose selection handler passes the chosen code to
 * SetEmployer; that stores it and shows code and name. GenerateWaiver then uses the stored code
 * and the period in the spin. Searching, generating and reading the default period run inside
 * ShowingRunErrors.
 */
#include "entry/setup/jobclasses/EmployerReinstatementWaiver.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/access/OneStatement.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/jobclasses/ReinstatementWaiver.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "shell/options/ShellOptions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TEmployerReinstateWaiverDlg::TEmployerReinstateWaiverDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("EmployerReinstateWaiverDlg"));
    setWindowTitle(QStringLiteral("Create Reinstatement Waiver for Employer"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("This feature allows you to waive reinstatement fees for a group of members all working for "
                                            "the same employer. "),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto* employerRow = new QHBoxLayout;
    EmployerLookupEdit = new QLineEdit(this);
    EmployerLookupEdit->setObjectName(QStringLiteral("EmployerLookupEdit"));
    // Typing is barred so that the text shown cannot drift from employerCode_, which the waiver is
    // generated for; SetEmployer sets both together.
    EmployerLookupEdit->setReadOnly(true);
    EmployerLookupButton = new QToolButton(this);
    EmployerLookupButton->setObjectName(QStringLiteral("EmployerLookupButton"));
    EmployerLookupButton->setText(QStringLiteral("..."));
    employerRow->addWidget(EmployerLookupEdit, 1);
    employerRow->addWidget(EmployerLookupButton);
    form->addRow(QStringLiteral("Employer Code:"), employerRow);
    EmployerNameLabel = new QLabel(this);
    EmployerNameLabel->setObjectName(QStringLiteral("EmployerNameLabel"));
    form->addRow(QString(), EmployerNameLabel);
    ReportPeriodSpin = new TtvnDBPeriodSpin(this);
    ReportPeriodSpin->setObjectName(QStringLiteral("ReportPeriodSpin"));
    form->addRow(QStringLiteral("Report Period:"), ReportPeriodSpin);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    bbWaiver = new QPushButton(QStringLiteral("Generate Waiver"), this);
    bbWaiver->setObjectName(QStringLiteral("bbWaiver"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addStretch();
    buttons->addWidget(bbWaiver);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    EmployerSearch = new TtvnDBLookupDlg(this);
    EmployerSearch->Caption = QStringLiteral("Employer Search");
    EmployerSearch->SearchFormClassName = QStringLiteral("TtvnEmployerSearchForm");
    EmployerSearch->DataBaseName = ProgramDatabaseName();
    EmployerSearch->SearchAction = saDoNothing;
    // The code is read by column name, so the data set of the search must carry EMPLOYER_CODE.
    EmployerSearch->OnAfterRecordSelection = [this](QObject*, TDataSet& chosen) {
        SetEmployer(chosen.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString());
    };
    connect(EmployerLookupButton, &QToolButton::clicked, this, [this] { ShowingRunErrors([this] { EmployerSearch->Execute(); }); });
    connect(bbWaiver, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { GenerateWaiver(); }); });
    // Generating a waiver does not close the dialog, so several employers can be handled in one
    // visit; Close ends it as rejected.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // The default period comes from the shell options, and an invalid date leaves the spin at its
    // own starting value.
    ShowingRunErrors([this] {
        const QDate period = TShellOptions(setup_screens::Database()).DateValue(QStringLiteral("DefaultPeriod"));
        if (period.isValid())
            ReportPeriodSpin->SetPeriodDate(period);
    });
}

void TEmployerReinstateWaiverDlg::SetEmployer(const QString& code) {
    employerCode_ = code;
    EmployerLookupEdit->setText(code);
    // The code is bound as :E, so a quote in it stays part of the value instead of ending the SQL
    // text.
    EmployerNameLabel->setText(
            SelectOne(setup_screens::Database(), QStringLiteral("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = :E"), {{"E", code}})
                    .toString());
}

void TEmployerReinstateWaiverDlg::GenerateWaiver() {
    // employerCode_ is empty until the search has delivered a choice, which is the case caught
    // here; no rule object is built and nothing is generated.
    if (employerCode_.isEmpty()) {
        EmployerLookupEdit->setFocus();
        MessageDlg(TReinstatementWaiver::kEmployerRequired, mtError, mbOK);
        return;
    }
    TReinstatementWaiver waiver(setup_screens::Database());
    // Generate returns the text to show on success and throws EWaiverRefused when it declines. The
    // refusal is shown here and the entries stay for another try; other exceptions pass on to the
    // caller.
    try {
        ShowMessage(waiver.Generate(employerCode_, ReportPeriodSpin->PeriodDate()));
    } catch (const EWaiverRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}
