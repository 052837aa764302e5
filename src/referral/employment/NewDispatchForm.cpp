/*
 * Runs a modal dialog that records one employment by hand. The Row of the rules object holds the
 * state: Prepare fills it, ShowRow paints it into the widgets, and picking an employer, contract
 * or class changes Row through the rules and paints it again. OKClick copies the widgets back into
 * Row, validates, saves and then accepts. Prepare has to run before the dialog is shown, since the
 * constructor builds the widgets and loads the termination reasons but sets no member.
 */
#include "referral/employment/NewDispatchForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "records/referral/ReferralHost.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
// Rebuilds the list behind a blank first entry and selects the current code again. With items A
// and B, a current B gives index 2; a code no longer offered gives -1 from findText and falls back
// to the blank at 0, which reads as an empty code.
void SetItems(QComboBox* combo, const QStringList& items, const QString& current) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QString());
    combo->addItems(items);
    const int index = combo->findText(current);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}
}  // namespace

// context_ must be set before rules_, which is built from *context_; with no context given,
// DataForm() has to supply one.
TORVUEXPNewDispatchForm::TORVUEXPNewDispatchForm(QWidget* parent, TShellContext* context)
    : QDialog(parent),
      context_(context ? context : static_cast<TShellContext*>(DataForm())),
      rules_(*context_) {
    setObjectName(QStringLiteral("ORVUEXPNewDispatchForm"));
    setWindowTitle(QStringLiteral("Dispatch"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* employerRow = new QHBoxLayout;
    EmployerEdit = Named(new QLineEdit(this), "EmployerEdit");
    EmployerEdit->setReadOnly(true);
    EmployerBtn = Named(new QPushButton(QStringLiteral("..."), this), "EmployerBtn");
    employerRow->addWidget(EmployerEdit, 1);
    employerRow->addWidget(EmployerBtn);
    form->addRow(QStringLiteral("Employer"), employerRow);
    ContractCombo = Named(new QComboBox(this), "ContractCombo");
    WorksiteCombo = Named(new QComboBox(this), "WorksiteCombo");
    ClassCombo = Named(new QComboBox(this), "ClassCombo");
    RateEdit = Named(new QLineEdit(this), "RateEdit");
    StartDateEdit = Named(new QDateEdit(this), "StartDateEdit");
    DispatchDateEdit = Named(new QDateEdit(this), "DispatchDateEdit");
    for (QDateEdit* edit : {StartDateEdit, DispatchDateEdit}) {
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        edit->setCalendarPopup(true);
    }
    ReasonCombo = Named(new QComboBox(this), "ReasonCombo");
    NotesMemo = Named(new QPlainTextEdit(this), "NotesMemo");
    NotesMemo->setFixedHeight(60);
    form->addRow(QStringLiteral("Contract"), ContractCombo);
    form->addRow(QStringLiteral("Worksite "), WorksiteCombo);
    form->addRow(QStringLiteral("Job Classification"), ClassCombo);
    form->addRow(QStringLiteral("Starting Rate"), RateEdit);
    form->addRow(QStringLiteral("Start Date"), StartDateEdit);
    form->addRow(QStringLiteral("Date Entered"), DispatchDateEdit);
    form->addRow(QStringLiteral("Termination Reason"), ReasonCombo);
    form->addRow(QStringLiteral("Notes"), NotesMemo);
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("EmploymentDetails"));
    group->setLayout(form);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    try {
        // The blank entry carries no data, so leaving it selected gives an empty reason code. A
        // failed read is reported and the dialog still opens.
        ReasonCombo->addItem(QString());
        TQuery q;
        q.SetDatabaseName(context_->Database().DatabaseName);
        q.SetSQLText(QStringLiteral("Select TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION from Termination_Reason order by "
                                    "TERMINATION_REASON_CODE"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ReasonCombo->addItem(q.Fields()[1]->AsString().trimmed() + QStringLiteral("  ") + q.Fields()[0]->AsString().trimmed(),
                                 q.Fields()[0]->AsString().trimmed());
        q.Close();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    connect(EmployerBtn, &QPushButton::clicked, this, [this] { EmployerClick(); });
    // The activated signal comes from the user's own choice, not from ShowRow selecting an entry.
    // A new contract brings its own classes, so class and rate may change too and the whole row is
    // painted again. Errors are caught here because Qt does not support exceptions leaving a slot.
    connect(ContractCombo, &QComboBox::activated, this, [this] {
        rules_.Row.ContractCode = ContractCombo->currentText();
        try {
            rules_.RefreshClassChoices(true);
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        }
        ShowRow();
    });
    connect(ClassCombo, &QComboBox::activated, this, [this] {
        const QString chosen = ClassCombo->currentData().toString();
        // Choosing the class already held does nothing, so a rate typed by hand stays; a different
        // class brings its own rate.
        if (chosen != rules_.Row.ClassCode) {
            rules_.Row.ClassCode = chosen;
            rules_.CopyClassRate();
            ShowRow();
        }
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TORVUEXPNewDispatchForm::ShowRow() {
    const TNewDispatch& r = rules_.Row;
    EmployerEdit->setText(r.EmployerName);
    SetItems(ContractCombo, rules_.Contracts, r.ContractCode);
    SetItems(WorksiteCombo, rules_.Worksites, r.WorksiteCode);
    {
        // The code is kept as item data, since the visible text joins description and code; the
        // selection is therefore found with findData.
        const QSignalBlocker block(ClassCombo);
        ClassCombo->clear();
        ClassCombo->addItem(QString(), QString());
        for (const TClassChoice& c : rules_.Classes)
            ClassCombo->addItem(c.Description + QStringLiteral("  ") + c.Code, c.Code);
        const int index = ClassCombo->findData(r.ClassCode);
        ClassCombo->setCurrentIndex(index < 0 ? 0 : index);
    }
    // A null rate shows as blank, while a real 0 shows as 0.00 and 23.5 as 23.50.
    RateEdit->setText(r.StartingRate.isValid() && !r.StartingRate.isNull() ? QString::number(r.StartingRate.toDouble(), 'f', 2) : QString());
    StartDateEdit->setDate(r.StartDate);
    DispatchDateEdit->setDate(r.DispatchDate);
    NotesMemo->setPlainText(r.StartingComment);
}

void TORVUEXPNewDispatchForm::Prepare(int memberTableID, int copiedHistoryID, const QDate& startDate, bool lockEmployer) {
    rules_.Prepare(memberTableID, copiedHistoryID, startDate);
    // Locking needs an employer to lock: with copiedHistoryID 0 the row has none, so the button
    // stays enabled even when lockEmployer is true, and it gets the focus below.
    EmployerBtn->setEnabled(!(lockEmployer && !rules_.Row.EmployerCode.isEmpty()));
    ShowRow();
    if (!rules_.Row.EmployerCode.isEmpty())
        StartDateEdit->setFocus();
    else
        EmployerBtn->setFocus();
}

void TORVUEXPNewDispatchForm::EmployerClick() {
    // The search works on copies, so a search that returns false leaves the row as it was. After
    // an error ShowRow still runs, to show whatever the row holds by then.
    QString code = rules_.Row.EmployerCode, name = rules_.Row.EmployerName;
    try {
        if (!TDialogReferralHost().ChooseEmployer(code, name))
            return;
        rules_.SetEmployer(code, name);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    ShowRow();
}

void TORVUEXPNewDispatchForm::OKClick() {
    TNewDispatch& r = rules_.Row;
    r.ContractCode = ContractCombo->currentText();
    r.WorksiteCode = WorksiteCombo->currentText();
    r.ClassCode = ClassCombo->currentData().toString();
    // Text that does not parse, blank included, stores a null rate and not 0; 12.50 stores 12.5.
    bool ok = false;
    const double rate = RateEdit->text().trimmed().toDouble(&ok);
    r.StartingRate = ok ? QVariant(rate) : QVariant();
    r.StartDate = StartDateEdit->date();
    r.DispatchDate = DispatchDateEdit->date();
    r.TerminationReasonCode = ReasonCombo->currentData().toString();
    r.StartingComment = NotesMemo->toPlainText();
    const QString problem = rules_.Validate();
    if (!problem.isEmpty()) {
        MessageDlg(problem, mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // A failed save keeps the dialog open with the entries intact. accept() is reached only after
    // Save has returned, so an accepted dialog has its WrittenKey set.
    try {
        WrittenKey = rules_.Save();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    accept();
}

TNewDispatchForm::TNewDispatchForm(QWidget* parent, TShellContext* context) : TORVUEXPNewDispatchForm(parent, context) {
    setObjectName(QStringLiteral("NewDispatchForm"));
}

// The dialog lives only for this call and is prepared before exec. The employer is locked when the
// copied job supplies one.
bool TNewDispatchForm::Run(int memberTableID, int copiedHistoryID, const QDate& startDate, TShellContext* context) {
    TNewDispatchForm form(nullptr, context);
    form.Prepare(memberTableID, copiedHistoryID, startDate, true);
    return form.exec() == QDialog::Accepted;
}
