/*
 * Two modal dialogs for one applicant: one re-registers (resigns) them, the other changes their
 * referral status. Each must first be given an applicant through GetApplicant, which fills the
 * labels and lists; the static Run does this and opens the dialog only when the load succeeded.
 * The button handlers then gather the inputs and hand them to a rules object, and a dialog closes
 * as accepted only when that object returns true. Targets given as text are resolved by
 * ApplicantTarget, which both classes share.
 */
#include "referral/status/StatusDialogs.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "referral/offer/ReferralOptions.h"
#include "referral/registration/RegisterForm.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/referral/RegistrationServices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Sets the object name and hands back the same pointer with its concrete type, so a widget can be
// created, named and stored in one expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
// Runs the query and returns the trimmed first column of each row, in query order. Database errors
// are not caught here, so a caller needs its own try block. The SQL takes no parameters, so pass
// fixed text only.
QStringList Column(TShellContext& context, const QString& sql) {
    QStringList values;
    TQuery q;
    q.SetDatabaseName(context.Database().DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        values << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return values;
}
}  // namespace

void TStatusDialogHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

// A null context falls back to DataForm(). The body dereferences the result at once, so one of the
// two must exist before the dialog is built.
TReregDialogueForm::TReregDialogueForm(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("ReregDialogueForm"));
    setWindowTitle(QStringLiteral("Re-Register Applicants"));
    // The services object has to exist before the rules, which are constructed on a reference to
    // it.
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TResignRules>(*context_, *services_, host_);
    auto* layout = new QVBoxLayout(this);
    Pages = Named(new QStackedWidget(this), "Pages");
    layout->addWidget(Pages);
    BlankPage = Named(new QWidget(Pages), "BlankPage");
    InfoPage = Named(new QWidget(Pages), "InfoPage");
    Pages->addWidget(BlankPage);
    Pages->addWidget(InfoPage);
    auto* info = new QVBoxLayout(InfoPage);
    ReregStatusLabel = Named(new QLabel(InfoPage), "ReregStatusLabel");
    LastReregDateLabel = Named(new QLabel(InfoPage), "LastReregDateLabel");
    ReregMethodLabel = Named(new QLabel(InfoPage), "ReregMethodLabel");
    WarningLabel = Named(new QLabel(InfoPage), "WarningLabel");
    for (QLabel* label : {ReregStatusLabel, LastReregDateLabel, ReregMethodLabel, WarningLabel}) {
        label->setWordWrap(true);
        info->addWidget(label);
    }
    auto* form = new QFormLayout;
    ResignDatePicker = Named(new QDateEdit(QDate::currentDate(), InfoPage), "ResignDatePicker");
    ResignDatePicker->setCalendarPopup(true);
    form->addRow(QStringLiteral("Resign as of:"), ResignDatePicker);
    MethodPanel = Named(new QWidget(InfoPage), "MethodPanel");
    auto* methodLayout = new QHBoxLayout(MethodPanel);
    methodLayout->setContentsMargins(0, 0, 0, 0);
    methodLayout->addWidget(new QLabel(QStringLiteral("Resign Method: "), MethodPanel));
    RegMethodCombo = Named(new QComboBox(MethodPanel), "RegMethodCombo");
    methodLayout->addWidget(RegMethodCombo, 1);
    form->addRow(MethodPanel);
    ResignCommentEdit = Named(new QLineEdit(InfoPage), "ResignCommentEdit");
    ResignCommentEdit->setMaxLength(100);
    form->addRow(QStringLiteral("Comment:"), ResignCommentEdit);
    info->addLayout(form);
    auto* buttons = new QHBoxLayout;
    ResignBtn = Named(new QPushButton(QStringLiteral("Resign!"), this), "ResignBtn");
    ResignBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("Help"), this), "HelpBtn");
    buttons->addStretch();
    buttons->addWidget(ResignBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    // The buttons were created with the dialog as parent, but joining InfoPage's layout moves them
    // onto that page. The blank page therefore shows no buttons at all.
    info->addLayout(buttons);
    Pages->setCurrentWidget(BlankPage);
    // For local number "0048" the method row is hidden. The combo still exists and stays on its
    // empty first entry, so ResignClick then passes an empty method.
    MethodPanel->setVisible(ReferralOption(context_->Options(), QStringLiteral("LocalNumber")).trimmed() != QLatin1String("0048"));
    RegMethodCombo->addItem(QString());
    // When the method table cannot be read, six fixed methods are offered instead. Column throws
    // before anything is added, so the two lists never mix. A table that is merely empty raises
    // nothing and leaves just the blank entry.
    try {
        RegMethodCombo->addItems(Column(*context_, QStringLiteral("select REREGISTRATION_METHOD from REREGISTRATION_METHOD order by 1")));
    } catch (const std::exception&) {
        RegMethodCombo->addItems({QStringLiteral("In Person"), QStringLiteral("Fax"), QStringLiteral("Mail"), QStringLiteral("Email"),
                                  QStringLiteral("Phone"), QStringLiteral("On Line")});
    }
    connect(ResignBtn, &QPushButton::clicked, this, [this] { ResignClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Help shows the method text loaded for the current applicant, read at the moment of the
    // click.
    connect(HelpBtn, &QPushButton::clicked, this,
            [this] { MessageDlg(ReregMethodLabel->text(), mtInformation, TMsgDlgButtons(mbOK)); });
}

TReregDialogueForm::~TReregDialogueForm() = default;

// Turns a target text into a member key, with 0 meaning nobody. "NONE" gives 0, "SEARCH" opens the
// member search, and other text must be a positive whole number: " 1234 " gives 1234, while "-5",
// "12a" and an empty text give 0. The two words are matched case-sensitively.
int ApplicantTarget(const QString& targetID) {
    const QString target = targetID.trimmed();
    if (target == QLatin1String("NONE"))
        return 0;
    if (target == QLatin1String("SEARCH")) {
        int chosen = 0;
        // A cancelled search counts as nobody, whatever was left in chosen.
        return TDialogRegistrationHost().ChooseMember(chosen) ? chosen : 0;
    }
    bool ok = false;
    const int id = target.toInt(&ok);
    return ok && id > 0 ? id : 0;
}

bool TReregDialogueForm::GetApplicant(const QString& targetID) {
    const int member = ApplicantTarget(targetID);
    if (member <= 0) {
        Pages->setCurrentWidget(BlankPage);
        return false;
    }
    return GetApplicant(member);
}

bool TJRStatusChangeDlg::GetApplicant(const QString& targetID) {
    const int member = ApplicantTarget(targetID);
    // The key is tested first, so a target that yields nobody runs no query and leaves the
    // dialog's contents as they were.
    return member > 0 && GetApplicant(member);
}

// Loads the applicant through the rules object, whose text fields are read only after it reports
// success. An exception is shown to the user and then treated like an applicant not found, which
// puts the blank page back.
bool TReregDialogueForm::GetApplicant(int memberTableID) {
    bool found = false;
    try {
        found = rules_->GetApplicant(memberTableID);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    if (!found) {
        Pages->setCurrentWidget(BlankPage);
        return false;
    }
    ReregStatusLabel->setText(QStringLiteral("Re-registration for ") + rules_->FullName);
    LastReregDateLabel->setText(rules_->LastReregText);
    ReregMethodLabel->setText(rules_->ReregMethodText);
    WarningLabel->setText(rules_->WarningText);
    // An applicant who may not resign still counts as loaded: the page opens with the warning
    // readable and only the button disabled.
    ResignBtn->setEnabled(rules_->CanResign);
    Pages->setCurrentWidget(InfoPage);
    return true;
}

void TReregDialogueForm::ResignClick() {
    // When the rules return false the dialog stays open with the inputs intact, so they can be
    // corrected or cancelled.
    if (rules_->Resign(ResignDatePicker->date(), RegMethodCombo->currentText(), ResignCommentEdit->text().trimmed())) {
        Pages->setCurrentWidget(BlankPage);
        accept();
    }
}

// False covers both an applicant that could not be loaded, where no dialog appears, and one the
// user cancelled. True means the resignation went through.
bool TReregDialogueForm::Run(int memberTableID, TShellContext* context) {
    TReregDialogueForm dialog(nullptr, context);
    if (!dialog.GetApplicant(memberTableID))
        return false;
    return dialog.exec() == QDialog::Accepted;
}

TJRStatusChangeDlg::TJRStatusChangeDlg(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("JRStatusChangeDlg"));
    setWindowTitle(QStringLiteral("Change Status"));
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TStatusChangeRules>(*context_, *services_, host_);
    // Read once per dialog. It decides here whether the advanced panel is visible and again in
    // OKClick whether its choices count.
    AllowAdvancedFeatures = ReferralOptionOn(context_->Options(), QStringLiteral("AllowAdvancedReferralStatusChangeFeatures"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NameLabel = Named(new QLabel(this), "NameLabel");
    CurrentStatusLabel = Named(new QLabel(this), "CurrentStatusLabel");
    NewStatusCombo = Named(new QComboBox(this), "NewStatusCombo");
    CommentEdit = Named(new QLineEdit(this), "CommentEdit");
    CommentEdit->setMaxLength(100);
    form->addRow(QStringLiteral("Applicant:"), NameLabel);
    form->addRow(QStringLiteral("Current Status:"), CurrentStatusLabel);
    form->addRow(QStringLiteral("New Status:"), NewStatusCombo);
    form->addRow(QStringLiteral("Optional Comment:"), CommentEdit);
    layout->addLayout(form);
    AdvancedPanel = Named(new QWidget(this), "AdvancedPanel");
    auto* advanced = new QFormLayout(AdvancedPanel);
    ImmediatelyRadio = Named(new QRadioButton(QStringLiteral("Immediately"), AdvancedPanel), "ImmediatelyRadio");
    BeginningRadio = Named(new QRadioButton(QStringLiteral("Beginning on:"), AdvancedPanel), "BeginningRadio");
    BeginDTP = Named(new QDateEdit(QDate::currentDate().addDays(1), AdvancedPanel), "BeginDTP");
    // The earliest begin date is tomorrow, since today is covered by "Immediately", and the
    // earliest end date is a day later. Opened on 10 May, the pickers start at 11 and 12 May.
    BeginDTP->setMinimumDate(QDate::currentDate().addDays(1));
    FurtherNoticeRadio = Named(new QRadioButton(QStringLiteral("Until Further Notice"), AdvancedPanel), "FurtherNoticeRadio");
    UntilRadio = Named(new QRadioButton(QStringLiteral("Until This Date:"), AdvancedPanel), "UntilRadio");
    EndDTP = Named(new QDateEdit(QDate::currentDate().addDays(2), AdvancedPanel), "EndDTP");
    EndDTP->setMinimumDate(QDate::currentDate().addDays(2));
    // All four radio buttons share one parent, so without separate groups Qt would allow only one
    // of them to be checked. Two groups keep the start and the duration as independent choices.
    auto* begin = new QButtonGroup(AdvancedPanel);
    begin->addButton(ImmediatelyRadio);
    begin->addButton(BeginningRadio);
    auto* until = new QButtonGroup(AdvancedPanel);
    until->addButton(FurtherNoticeRadio);
    until->addButton(UntilRadio);
    advanced->addRow(new QLabel(QStringLiteral("Make Status Change Effective:"), AdvancedPanel));
    advanced->addRow(ImmediatelyRadio);
    advanced->addRow(BeginningRadio, BeginDTP);
    advanced->addRow(new QLabel(QStringLiteral("Status Change Should Remain in Effect:"), AdvancedPanel));
    advanced->addRow(FurtherNoticeRadio);
    advanced->addRow(UntilRadio, EndDTP);
    advanced->addRow(new QLabel(QStringLiteral("(Status will revert to \"Unemployed\" on this date)"), AdvancedPanel));
    ImmediatelyRadio->setChecked(true);
    FurtherNoticeRadio->setChecked(true);
    layout->addWidget(AdvancedPanel);
    AdvancedPanel->setVisible(AllowAdvancedFeatures);
    auto* buttons = new QHBoxLayout;
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // Changing a date selects its radio button, so an entered date is not ignored. The signal
    // fires only on a change, so to use the preset date the user must click the radio button.
    connect(BeginDTP, &QDateEdit::dateChanged, this, [this] { BeginningRadio->setChecked(true); });
    connect(EndDTP, &QDateEdit::dateChanged, this, [this] { UntilRadio->setChecked(true); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TJRStatusChangeDlg::~TJRStatusChangeDlg() = default;

// Loads the name and current status and rebuilds the status list. The left join keeps a member who
// has no JOB_APPLICANT row, so such a member is found too, with no current status.
bool TJRStatusChangeDlg::GetApplicant(int memberTableID) {
    try {
        TQuery q;
        q.SetDatabaseName(context_->Database().DatabaseName);
        q.SetSQLText(QStringLiteral("select JA.REFERRAL_STATUS_CODE, M.FIRST_NAME, M.LAST_NAME from MEMBER M left join JOB_APPLICANT JA "
                                    "on JA.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID where M.MEMBER_TABLE_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(memberTableID);
        q.Open();
        if (q.Eof()) {
            q.Close();
            return false;
        }
        current_ = q.Fields()[0]->AsString().trimmed();
        // The outer trim removes the joining space when one name is missing: an empty first name
        // with "Smith" gives "Smith", not " Smith".
        NameLabel->setText((q.Fields()[1]->AsString().trimmed() + u' ' + q.Fields()[2]->AsString().trimmed()).trimmed());
        q.Close();
        member_ = memberTableID;
        CurrentStatusLabel->setText(current_);
        // Clearing first keeps a second load from doubling the entries. The blank first entry
        // means that no new status is preselected.
        NewStatusCombo->clear();
        NewStatusCombo->addItem(QString());
        // The current status is never offered.
        for (const QString& status :
             Column(*context_, QStringLiteral("select REFERRAL_STATUS_CODE from REFERRAL_STATUS_CODE order by REFERRAL_STATUS_CODE")))
            if (status != current_)
                NewStatusCombo->addItem(status);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        // A failure while reading the status codes ends here as well, so Run does not open a
        // dialog with a partial list.
        return false;
    }
    return true;
}

void TJRStatusChangeDlg::OKClick() {
    TStatusChange c;
    c.MemberTableID = member_;
    c.CurrentStatus = current_;
    c.NewStatus = NewStatusCombo->currentText();
    c.Comment = CommentEdit->text().trimmed();
    // With advanced features off, both flags are forced to false. The two dates are copied
    // regardless, so the flags alone tell whether the user chose them.
    c.Beginning = AllowAdvancedFeatures && BeginningRadio->isChecked();
    c.BeginDate = BeginDTP->date();
    c.Until = AllowAdvancedFeatures && UntilRadio->isChecked();
    c.UntilDate = EndDTP->date();
    // A change that is not applied leaves the dialog open with its entries.
    if (rules_->Apply(c))
        accept();
}

// Returns true only after a change was applied; an unknown member, a load error and a cancel all
// give false.
bool TJRStatusChangeDlg::Run(int memberTableID, TShellContext* context) {
    TJRStatusChangeDlg dialog(nullptr, context);
    if (!dialog.GetApplicant(memberTableID))
        return false;
    return dialog.exec() == QDialog::Accepted;
}
