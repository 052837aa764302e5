/*
 * Collects the termination of one employment and hands it to the termination rules, which hold a
 * transaction open while the user edits. SetupTermination loads the rules' Data into the widgets,
 * a change of the termination date recounts the days worked, and OKClick copies the widgets back
 * into Data and calls Finish. The Cancel button and Escape both go through the rules' Cancel, and
 * the destructor does the same for a transaction that is still open.
 */
#include "referral/employment/TerminationDlg.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "components/prompts/EditLookupDlg.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSQL.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/referral/RegistrationServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A confirmation is asked with OK and Cancel, any other type with Yes and No, so both positive
// answers have to be accepted. Every other result counts as a refusal.
bool TTerminationDialogHost::Ask(const QString& text, TMsgDlgType type) {
    const TMsgDlgButtons buttons = type == mtConfirmation ? TMsgDlgButtons(mbOK) | mbCancel : mbYesNo;
    const int answer = MessageDlg(text, type, buttons);
    return answer == mrYes || answer == mrOk;
}
void TTerminationDialogHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

namespace {
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}  // namespace

TJRTerminationDlg::TJRTerminationDlg(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("JRTerminationDlg"));
    setWindowTitle(QStringLiteral("Enter Termination Information"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    // rules_ is built from *services_, so services_ has to exist first.
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TTerminationRules>(*context_, *services_, host_);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NameLabel = Named(new QLabel(this), "NameLabel");
    EmployedAtLabel = Named(new QLabel(this), "EmployedAtLabel");
    StartingLabel = Named(new QLabel(this), "StartingLabel");
    form->addRow(QStringLiteral("Name:"), NameLabel);
    form->addRow(QStringLiteral("Employed at:"), EmployedAtLabel);
    form->addRow(QStringLiteral("Starting:"), StartingLabel);
    NoticeDateEdit = Named(new QDateEdit(this), "NoticeDateEdit");
    NoticeDateEdit->setCalendarPopup(true);
    form->addRow(QStringLiteral("Notice Date"), NoticeDateEdit);
    auto* termRow = new QHBoxLayout;
    // A QDateEdit cannot be empty, so the check box tells whether there is a termination date at
    // all. The edit starts at today, which is the date offered when the box is ticked for a record
    // that has none.
    TermDateSet = Named(new QCheckBox(this), "TermDateSet");
    TermDateEdit = Named(new QDateEdit(QDate::currentDate(), this), "TermDateEdit");
    TermDateEdit->setCalendarPopup(true);
    termRow->addWidget(TermDateSet);
    termRow->addWidget(TermDateEdit, 1);
    form->addRow(QStringLiteral("Termination Date"), termRow);
    ReasonCombo = Named(new QComboBox(this), "ReasonCombo");
    form->addRow(QStringLiteral("Termination Reason"), ReasonCombo);
    CommentsMemo = Named(new QPlainTextEdit(this), "CommentsMemo");
    CommentsMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CommentsMemo->setFixedHeight(60);
    form->addRow(QStringLiteral("Comments"), CommentsMemo);
    DaysWorkedEdit = Named(new QLineEdit(this), "DaysWorkedEdit");
    DaysWorkedEdit->setValidator(new QIntValidator(0, 32000, DaysWorkedEdit));
    HoursWorkedEdit = Named(new QLineEdit(this), "HoursWorkedEdit");
    HoursWorkedEdit->setValidator(new QDoubleValidator(0, 9999999, 2, HoursWorkedEdit));
    form->addRow(QStringLiteral("Days Worked"), DaysWorkedEdit);
    form->addRow(QStringLiteral("Hours Worked"), HoursWorkedEdit);
    layout->addLayout(form);
    DropDispatchCB = Named(new QCheckBox(QStringLiteral("Drop Registration from Book Dispatched From"), this), "DropDispatchCB");
    DropAllCB = Named(new QCheckBox(QStringLiteral("Drop All Current Active Registrations"), this), "DropAllCB");
    ShortCallCB = Named(new QCheckBox(QStringLiteral("This job was a \"SHORT-CALL\""), this), "ShortCallCB");
    NoRehireCB = Named(new QCheckBox(QStringLiteral("Not Eligible for Re-hire"), this), "NoRehireCB");
    for (QCheckBox* box : {DropDispatchCB, DropAllCB, ShortCallCB, NoRehireCB})
        layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    OKBtn = Named(new QPushButton(QStringLiteral("&OK"), this), "OKBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("&Cancel"), this), "CancelBtn");
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(447, sizeHint().height());

    FillReasons();
    ReasonPopup = new QMenu(ReasonCombo);
    ReasonPopup->setObjectName(QStringLiteral("ReasonPopup"));
    EditLookupValuesItem = ReasonPopup->addAction(QStringLiteral("Edit Lookup Values"));
    EditLookupValuesItem->setObjectName(QStringLiteral("EditLookupValues1"));
    ReasonCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the combo, while popup expects screen coordinates.
    connect(ReasonCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ReasonPopup->popup(ReasonCombo->mapToGlobal(at)); });
    connect(EditLookupValuesItem, &QAction::triggered, this, [this] { EditReasonsClick(); });
    // Ticking, clearing or changing the date recounts the days. The handlers may fire at any time,
    // as Recalculate does nothing until the rules have a transaction.
    connect(TermDateSet, &QCheckBox::toggled, this, [this](bool on) {
        TermDateEdit->setEnabled(on);
        Recalculate();
    });
    connect(TermDateEdit, &QDateEdit::dateChanged, this, [this] { Recalculate(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TJRTerminationDlg::FillReasons() {
    // The selected code is kept across the reload. If it is gone from the table, or the read
    // failed before reaching it, the blank entry is selected, which carries no data and so reads
    // as an empty reason code.
    const QString kept = ReasonCombo->currentData().toString();
    ReasonCombo->clear();
    try {
        ReasonCombo->addItem(QString());
        TQuery q;
        q.SetDatabaseName(context_->Database().DatabaseName);
        q.SetSQLText(QStringLiteral("Select TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION from Termination_Reason order by "
                                    "TERMINATION_REASON_CODE"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ReasonCombo->addItem(q.Fields()[0]->AsString().trimmed() + QStringLiteral("  ") + q.Fields()[1]->AsString().trimmed(),
                                 q.Fields()[0]->AsString().trimmed());
        q.Close();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    const int index = ReasonCombo->findData(kept);
    ReasonCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void TJRTerminationDlg::EditReasonsClick() {
    try {
        // The data set is owned here and lent to the editor; it is freed at the end of the try
        // block, before the list is read again.
        std::unique_ptr<TtvnSQLDataSet> reasons =
            BuildSelectStatement(context_->Database().DatabaseName, QStringLiteral("TERMINATION_REASON"),
                                 QStringLiteral("TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION"),
                                 QStringLiteral("TERMINATION_REASON_CODE"), QString());
        EditLookupValues(nullptr, reasons.get());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // This runs after an error too, since some values may have been changed before it.
    FillReasons();
}

TJRTerminationDlg::~TJRTerminationDlg() {
    // Covers a dialog destroyed without OK or Cancel, such as when Run returns before exec, so
    // that no transaction is left open behind it.
    if (rules_ && rules_->InTransaction())
        rules_->Cancel();
}

void TJRTerminationDlg::SetupTermination(int memberTableID, int lastHistoryID, const QString& memberName) {
    try {
        rules_->SetupTermination(memberTableID, lastHistoryID, memberName);
    } catch (const std::exception& e) {
        // Cancel comes before the message, so a half-finished setup is not held while the user
        // reads it.
        rules_->Cancel();
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // In both cases the widgets stay unfilled, so a caller has to check for them before showing
    // the dialog, as Run does.
    if (rules_->BailMeOut || !rules_->Found)
        return;
    const TTermination& d = rules_->Data;
    NameLabel->setText(memberName);
    EmployedAtLabel->setText(d.EmployedAt.isEmpty() ? d.EmployerName : d.EmployedAt);
    StartingLabel->setText(d.StartDate.isValid() ? d.StartDate.toString(QStringLiteral("M/d/yyyy")) : QString());
    NoticeDateEdit->setDate(d.NoticeDate);
    {
        // Loading must not act like an edit: toggled and dateChanged would each start a recount of
        // the days just loaded. With toggled blocked, its handler does not enable or disable the
        // date field, so that is done by hand here.
        const QSignalBlocker a(TermDateSet), b(TermDateEdit);
        TermDateSet->setChecked(d.TerminationDate.isValid());
        TermDateEdit->setEnabled(d.TerminationDate.isValid());
        if (d.TerminationDate.isValid())
            TermDateEdit->setDate(d.TerminationDate);
    }
    const int reason = ReasonCombo->findData(d.ReasonCode);
    ReasonCombo->setCurrentIndex(reason < 0 ? 0 : reason);
    CommentsMemo->setPlainText(d.Comment);
    // A blank field means that no number is recorded, which is not the same as 0; the Set flags
    // carry that difference in both directions.
    DaysWorkedEdit->setText(d.DaysWorkedSet ? QString::number(d.DaysWorked) : QString());
    HoursWorkedEdit->setText(d.HoursWorkedSet ? QString::number(d.HoursWorked, 'f', 2) : QString());
    ShortCallCB->setChecked(d.ShortCall);
    NoRehireCB->setChecked(d.NoRehire);
    DropDispatchCB->setChecked(d.DropDispatch);
    DropDispatchCB->setEnabled(d.DropDispatchEnabled);
    DropAllCB->setChecked(d.DropAll);
    DropAllCB->setEnabled(d.DropAllEnabled);
    TermDateEdit->setFocus();
}

void TJRTerminationDlg::Recalculate() {
    if (!rules_->InTransaction())
        return;
    try {
        // An unticked date is passed as an invalid QDate. The result replaces whatever stands in
        // the days field, a number typed by hand included.
        const int days = rules_->RecalculateDaysWorked(TermDateSet->isChecked() ? TermDateEdit->date() : QDate());
        DaysWorkedEdit->setText(QString::number(days));
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TJRTerminationDlg::OKClick() {
    // d refers to the rules' own Data, so Finish works on the values assigned here.
    TTermination& d = rules_->Data;
    d.NoticeDate = NoticeDateEdit->date();
    d.TerminationDate = TermDateSet->isChecked() ? TermDateEdit->date() : QDate();
    d.ReasonCode = ReasonCombo->currentData().toString();
    d.Comment = CommentsMemo->toPlainText();
    // A blank field gives 0 days with the flag false, while a typed 0 gives 0 days with the flag
    // true. Hours follow the same pattern.
    d.DaysWorkedSet = !DaysWorkedEdit->text().trimmed().isEmpty();
    d.DaysWorked = DaysWorkedEdit->text().trimmed().toInt();
    d.HoursWorkedSet = !HoursWorkedEdit->text().trimmed().isEmpty();
    d.HoursWorked = HoursWorkedEdit->text().trimmed().toDouble();
    d.ShortCall = ShortCallCB->isChecked();
    d.NoRehire = NoRehireCB->isChecked();
    // A disabled box counts as unticked, so a tick the user could not remove does not ask for a
    // drop.
    d.DropDispatch = DropDispatchCB->isEnabled() && DropDispatchCB->isChecked();
    d.DropAll = DropAllCB->isEnabled() && DropAllCB->isChecked();
    bool done = false;
    try {
        done = rules_->Finish();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // There are three outcomes. True closes the dialog as accepted. False with Failed set closes
    // it as rejected, through QDialog::reject because the overridden reject() would call Cancel on
    // rules that have already rolled back. False without Failed keeps the dialog open with its
    // entries, so the user can correct them and press OK again.
    if (done)
        accept();
    else if (rules_->Failed)
        QDialog::reject();  // rolled back and told; the caller refreshes
}

void TJRTerminationDlg::CancelClick() {
    rules_->Cancel();
    // The base class has to be named: a plain reject() is the override below, which calls
    // CancelClick, and the two would call each other without end.
    QDialog::reject();
}

// QDialog calls reject() for the Escape key, so that way out cancels the rules as the button does.
void TJRTerminationDlg::reject() { CancelClick(); }

TTerminationDlg::TTerminationDlg(QWidget* parent, TShellContext* context) : TJRTerminationDlg(parent, context) {
    setObjectName(QStringLiteral("TerminationDlg"));
}

// Setup comes first and decides whether the dialog is shown. A bail-out returns false with no
// message from here, while a missing record is reported. The result is true only when Finish
// succeeded, as that is the one path to accept().
bool TTerminationDlg::Run(int memberTableID, int employmentHistoryID, const QString& fullName, TShellContext* context) {
    TTerminationDlg dialog(nullptr, context);
    dialog.SetupTermination(memberTableID, employmentHistoryID, fullName);
    if (dialog.BailMeOut())
        return false;
    if (!dialog.Rules().Found) {
        MessageDlg(QStringLiteral("Problem finding employment record"), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    return dialog.exec() == QDialog::Accepted;
}
