#include "entry/billing/BillingStatementEdit.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/login/ServiceAccount.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/billing/BillingLetters.h"
#include "entry/receipts/ReceiptMailer.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/options/ShellOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

const QString TBillingStatementEditForm::kLabelsFirst = QStringLiteral("You must Print Letters first");

namespace {
constexpr int kCodeSize = 35;
constexpr int kLetterTitleSize = 125;  // LETTER_TITLE
const char* const kPresets[] = {"M", "R", "O"};

}  // namespace

TBillingStatementEditForm::TBillingStatementEditForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("BillingStatementEditForm"));
    setWindowTitle(QStringLiteral("Prepare Billing statements "));
    TDataForm& data = RunScreenData();
    run_ = std::make_unique<TBillingRun>(data.Database());
    isAdministrator_ = IsDatabaseAdminUser(data.CurrentUserID());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* codes = new QHBoxLayout;
    CodeCombo = new QComboBox(this);
    CodeCombo->setObjectName(QStringLiteral("CodeCombo"));
    NewButton = new QPushButton(QStringLiteral("New..."), this);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    codes->addWidget(CodeCombo, 1);
    codes->addWidget(NewButton);
    form->addRow(QStringLiteral("Billing Template:"), codes);
    auto* preset = new QHBoxLayout;
    PresetCombo = new QComboBox(this);
    PresetCombo->setObjectName(QStringLiteral("PresetCombo"));
    PresetCombo->addItems({QStringLiteral("All Active Members"), QStringLiteral("Active Members in Arrears for exactly"),
                           QStringLiteral("Active Members in Arrears (months) or more")});
    PresetMonthsSpin = new QSpinBox(this);
    PresetMonthsSpin->setObjectName(QStringLiteral("PresetMonthsSpin"));
    PresetMonthsSpin->setRange(0, 999);
    preset->addWidget(PresetCombo, 1);
    preset->addWidget(PresetMonthsSpin);
    form->addRow(QStringLiteral("Members to be Billed:"), preset);
    SqlMethodCheck = new QCheckBox(QStringLiteral("Write SQL Query"), this);
    SqlMethodCheck->setObjectName(QStringLiteral("SqlMethodCheck"));
    SqlMemo = new QPlainTextEdit(this);
    SqlMemo->setObjectName(QStringLiteral("SqlMemo"));
    SqlMemo->setMaximumHeight(90);
    form->addRow(SqlMethodCheck);
    form->addRow(SqlMemo);
    auto periodRow = [&](QCheckBox*& box, TtvnDBPeriodSpin*& spin, const char* name, const char* text) {
        auto* row = new QHBoxLayout;
        box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Check"));
        spin = new TtvnDBPeriodSpin(this);
        spin->setObjectName(QString::fromLatin1(name) + QStringLiteral("Spin"));
        spin->SetPeriodType(ptMonthly);
        row->addWidget(box);
        row->addWidget(spin, 1);
        form->addRow(row);
    };
    periodRow(BasicDuesCheck, BasicDuesSpin, "BasicDues", "Basic Dues Thru: ");
    periodRow(ReinstatementCheck, ReinstatementSpin, "Reinstatement", "Reinstatement Fees - based on period of: ");
    periodRow(WorkingDuesCheck, WorkingDuesSpin, "WorkingDues", "Working Dues Thru: ");
    UnpaidCheck = new QCheckBox(QStringLiteral("Include unpaid charges"), this);
    UnpaidCheck->setObjectName(QStringLiteral("UnpaidCheck"));
    CreateAllCheck = new QCheckBox(QStringLiteral("Create statements even if no charges are owed"), this);
    CreateAllCheck->setObjectName(QStringLiteral("CreateAllCheck"));
    form->addRow(UnpaidCheck);
    form->addRow(CreateAllCheck);
    LetterTitleEdit = new QLineEdit(this);
    LetterTitleEdit->setObjectName(QStringLiteral("LetterTitleEdit"));
    LetterTitleEdit->setMaxLength(kLetterTitleSize);
    form->addRow(QStringLiteral("Billing Statement Title: "), LetterTitleEdit);
    LetterTextMemo = new QPlainTextEdit(this);
    LetterTextMemo->setObjectName(QStringLiteral("LetterTextMemo"));
    LetterTextMemo->setMaximumHeight(90);
    form->addRow(QStringLiteral("Billing Statement Text: "), LetterTextMemo);
    SortCombo = new QComboBox(this);
    SortCombo->setObjectName(QStringLiteral("SortCombo"));
    SortCombo->addItems({QStringLiteral("Name"), QStringLiteral("SSN"), QStringLiteral("Card Number"),
                         QStringLiteral("Zip Code")});
    form->addRow(QStringLiteral("Sort: "), SortCombo);
    PreviewCheck = new QCheckBox(QStringLiteral("Preview first"), this);
    PreviewCheck->setObjectName(QStringLiteral("PreviewCheck"));
    PreviewCheck->setChecked(true);
    form->addRow(PreviewCheck);
    // Hidden and unticked in the standard layout: a layout that mails its letters shows it.
    EmailCheck = new QCheckBox(QStringLiteral("E-mail Letters (if able)"), this);
    EmailCheck->setObjectName(QStringLiteral("EmailCB"));
    EmailCheck->setChecked(false);
    EmailCheck->setVisible(false);
    form->addRow(EmailCheck);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    LettersButton = new QPushButton(QStringLiteral("Print Letters"), this);
    LettersButton->setObjectName(QStringLiteral("LettersButton"));
    LabelsButton = new QPushButton(QStringLiteral("Print Labels"), this);
    LabelsButton->setObjectName(QStringLiteral("LabelsButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(LettersButton);
    buttons->addWidget(LabelsButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    // Only the database administrator writes SQL; a stored text still runs for anyone, read-only.
    SqlMethodCheck->setVisible(isAdministrator_);
    SqlMemo->setVisible(isAdministrator_);
    const QDate working = data.Options().DateValue(QStringLiteral("WorkingPeriod"));
    for (TtvnDBPeriodSpin* spin : {BasicDuesSpin, ReinstatementSpin, WorkingDuesSpin})
        spin->SetPeriodDate(working.isValid() ? working : QDate::currentDate());

    connect(NewButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { NewDefinition(); }); });
    connect(CodeCombo, &QComboBox::activated, this,
            [this] { ShowingRunErrors([this] { LoadDefinition(CodeCombo->currentText()); }); });
    connect(LettersButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { PrintLetters(); }); });
    connect(LabelsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { PrintLabels(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    FillCodes();
    if (CodeCombo->count() > 0)
        LoadDefinition(CodeCombo->itemText(0));
    else
        ShowDefinition();
}

TBillingStatementEditForm::~TBillingStatementEditForm() = default;

void TBillingStatementEditForm::FillCodes() {
    CodeCombo->clear();
    TQuery q;
    q.SetDatabaseName(RunScreenData().Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select AUTO_BILLING_CODE from AUTO_BILLING_STATEMENT order by AUTO_BILLING_CODE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        CodeCombo->addItem(q.FieldByName(QStringLiteral("AUTO_BILLING_CODE"))->AsString());
}

void TBillingStatementEditForm::NewDefinition() {
    QString code;
    if (!InputQuery(QStringLiteral("New Billing Statement Code"), QStringLiteral("Enter code for new Billing Statement:"),
                    code) ||
        code.trimmed().isEmpty())
        return;
    code = code.trimmed();
    if (code.size() > kCodeSize) {
        MessageDlg(QStringLiteral("The code is longer than %1 characters.").arg(kCodeSize), mtError, mbOK);
        return;
    }
    TBillingDefinition existing;
    if (LoadBillingDefinition(RunScreenData().Database(), code, existing)) {
        if (MessageDlg(QStringLiteral("A query named ") + code +
                               QStringLiteral(" already exists.  Do you want to overwrite the existing information?"),
                       mtWarning, mbYesNo) != mrYes)
            return;
        LoadDefinition(code);
        return;
    }
    definition_ = TBillingDefinition();
    definition_.Code = code;
    SaveBillingDefinition(RunScreenData().Database(), definition_);
    FillCodes();
    CodeCombo->setCurrentText(code);
    ShowDefinition();
}

void TBillingStatementEditForm::LoadDefinition(const QString& code) {
    if (LoadBillingDefinition(RunScreenData().Database(), code, definition_)) {
        CodeCombo->setCurrentText(code);
        ShowDefinition();
    }
}

void TBillingStatementEditForm::ShowDefinition() {
    for (int i = 0; i < 3; ++i)
        if (definition_.PresetMethod == QString::fromLatin1(kPresets[i]))
            PresetCombo->setCurrentIndex(i);
    PresetMonthsSpin->setValue(definition_.PresetMonths);
    SqlMethodCheck->setChecked(definition_.QueryMethod == QStringLiteral("S"));
    SqlMemo->setPlainText(definition_.SelectQuery);
    BasicDuesCheck->setChecked(definition_.IncludeBasicDues);
    ReinstatementCheck->setChecked(definition_.IncludeReinstatement);
    WorkingDuesCheck->setChecked(definition_.IncludeWorkingDues);
    UnpaidCheck->setChecked(definition_.UseUnpaidCharges);
    CreateAllCheck->setChecked(definition_.CreateAllStatements);
    LetterTitleEdit->setText(definition_.LetterTitle);
    LetterTextMemo->setPlainText(definition_.LetterText);
}

void TBillingStatementEditForm::ReadDefinition() {
    definition_.PresetMethod = QString::fromLatin1(kPresets[qBound(0, PresetCombo->currentIndex(), 2)]);
    definition_.PresetMonths = PresetMonthsSpin->value();
    if (isAdministrator_) {
        definition_.QueryMethod = SqlMethodCheck->isChecked() ? QStringLiteral("S") : QStringLiteral("P");
        definition_.SelectQuery = SqlMemo->toPlainText();
    }
    definition_.IncludeBasicDues = BasicDuesCheck->isChecked();
    definition_.IncludeReinstatement = ReinstatementCheck->isChecked();
    definition_.IncludeWorkingDues = WorkingDuesCheck->isChecked();
    definition_.UseUnpaidCharges = UnpaidCheck->isChecked();
    definition_.CreateAllStatements = CreateAllCheck->isChecked();
    definition_.LetterTitle = LetterTitleEdit->text();
    definition_.LetterText = LetterTextMemo->toPlainText();
}

void TBillingStatementEditForm::PrintLetters() {
    if (definition_.Code.isEmpty())
        throw EBillingSelection(QStringLiteral("Billing Code Missing"));
    ReadDefinition();
    TDataForm& data = RunScreenData();
    SaveBillingDefinition(data.Database(), definition_);
    TBillingRunSettings settings;
    settings.BasicDuesPeriod = BasicDuesSpin->PeriodDate();
    settings.ReinstatementPeriod = ReinstatementSpin->PeriodDate();
    settings.WorkingDuesPeriod = WorkingDuesSpin->PeriodDate();
    settings.WorkingPeriod = data.Options().DateValue(QStringLiteral("WorkingPeriod"));
    settings.DoSystemCouncil = data.MainFormSettings().DoSystemCouncil;
    settings.PayRateSourceLetter = data.MainFormSettings().PayRateSourceLetter();
    settings.CurrentDBCount = data.MainFormSettings().CurrentDBCount;
    settings.Sort = SortCombo->currentText();
    settings.EmailLetters = EmailCheck->isChecked();
    run_->ConfirmMembers = [](int members) {
        return MessageDlg(QStringLiteral("You are about to print for up to ") + QLocale(QLocale::English).toString(members) +
                                  QStringLiteral(" members. Continue?"),
                          mtConfirmation, mbOKCancel) == mrOk;
    };
    last_ = run_->Build(definition_, settings);
    if (last_.ReportID < 0)
        return;
    if (!last_.Exceptions.empty()) {
        const int answer = MessageDlg(QStringLiteral("There are %1 exceptions. View Exception Report?")
                                              .arg(last_.Exceptions.size()),
                                      mtWarning, mbYesNoCancel);
        if (answer == mrCancel)
            return;
        if (answer == mrYes) {
            QStringList lines;
            for (const TBillingException& e : last_.Exceptions)
                lines << e.Name + QStringLiteral("  ") + e.CardNumber + QStringLiteral("  ") + e.Problem;
            MessageDlg(QStringLiteral("Exception Report\n") + lines.join(u'\n'), mtInformation, mbOK);
        }
    }
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("Billing.mrw");
    request.Filters << QStringLiteral("Report_ID = %1").arg(last_.ReportID);
    // The printed letters are those of the members without an address; the others are e-mailed.
    if (EmailCheck->isChecked())
        request.Filters << QStringLiteral("Email_Address = BLANK");
    request.Labels = LetterLabels();
    request.Preview = PreviewCheck->isChecked();
    ShowArrearsReport(request);
    if (EmailCheck->isChecked())
        EmailLetters();
}

QMap<QString, QString> TBillingStatementEditForm::LetterLabels() {
    TShellOptions& options = RunScreenData().Options();
    TLocalAddress local;
    local.LocalNumber = options.Value(QStringLiteral("LocalNumber"));
    if (local.LocalNumber.isEmpty())
        local.LocalNumber = QStringLiteral("0000");
    local.Address1 = options.Value(QStringLiteral("Address1"));
    local.Address2 = options.Value(QStringLiteral("Address2"));
    local.City = options.Value(QStringLiteral("City"));
    local.State = options.Value(QStringLiteral("State"));
    local.Zip = options.Value(QStringLiteral("Zip"));
    return {{QStringLiteral("LocalAddressLabel"), BillingLocalAddressText(local)},
            {QStringLiteral("BillingDateLabel"),
             QStringLiteral("Billing Date: ") + QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"))},
            {QStringLiteral("Memo1"), definition_.LetterText},
            {QStringLiteral("OptionalTitleLabel"), definition_.LetterTitle}};
}

void TBillingStatementEditForm::EmailLetters() {
    IReceiptMailer* mailer = ReceiptMailer();
    if (!mailer)
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("Sending e-mail")));
    TBillingLetterMailer letters(RunScreenData().Database(), *mailer);
    QStringList problems;
    letters.Problem = [&problems](const QString& problem) { problems << problem; };
    TBillingMailing mailing;
    mailing.ReportID = last_.ReportID;
    mailing.Title = definition_.LetterTitle;
    mailing.Text = definition_.LetterText;
    mailing.From = RunScreenData().Options().Value(QStringLiteral("EMailFrom"));
    mailing.Labels = LetterLabels();
    const int sent = letters.Send(mailing);
    if (!problems.isEmpty())
        MessageDlg(problems.join(u'\n'), mtError, mbOK);
    MessageDlg(TBillingLetterMailer::SentText(sent), mtInformation, mbOK);
}

void TBillingStatementEditForm::PrintLabels() {
    if (last_.Statements == 0) {
        MessageDlg(kLabelsFirst, mtError, mbOK);
        return;
    }
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("BillLabels.mrw");
    request.Filters << QStringLiteral("Report_ID = %1").arg(last_.ReportID);
    request.Preview = PreviewCheck->isChecked();
    ShowArrearsReport(request);
}

void TBillingStatementEditForm::closeEvent(QCloseEvent* event) {
    ShowingRunErrors([this] { run_->DeleteWorkRows(); });
    TScaledForm::closeEvent(event);
}
