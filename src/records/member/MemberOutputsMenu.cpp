/*
 * Puts a Reports button on the form's Panel1 and turns each menu item into one output for the
 * member on the screen. A triggered item goes through Run, which checks that there is a member and
 * shows errors, and then to its handler. Report handlers build a request with MemberOutputs and
 * pass it to the report viewer; the tax, letter and PDF handlers open other screens instead. The
 * letter path shares state with the form: FWeMadeForm records whether this screen made the merge
 * form, and FreeMergeFormWeMade relies on it.
 */
#include "records/member/MemberOutputsMenu.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "db/datasets/tvnSQLDataset.h"
#include "records/entry/RecordScreenHost.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"
#include "shell/mainwindow/CustMAIN.h"
#include "records/outputs/MemberOutputs.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "framework/registry/FormClassRegistry.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A function-local static, so one prompt serves every menu in the process. While it is empty,
// AskDateRange shows its own dialog; giving SetRangePrompt an empty function brings that dialog
// back.
TMemberOutputsMenu::TRangePrompt& RangePrompt() {
    static TMemberOutputsMenu::TRangePrompt prompt;
    return prompt;
}

// "Enter a range of dates (blanks are OK)": two dates as "mm/dd/yyyy" text, either left blank.
bool AskDateRange(QDate& start, QDate& end) {
    if (RangePrompt())
        return RangePrompt()(start, end);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Date Range"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Enter a range of dates (blanks are OK)"), &dialog));
    auto* rows = new QFormLayout();
    auto* from = new QLineEdit(start.isValid() ? start.toString(QStringLiteral("MM/dd/yyyy")) : QString(), &dialog);
    auto* to = new QLineEdit(end.isValid() ? end.toString(QStringLiteral("MM/dd/yyyy")) : QString(), &dialog);
    from->setInputMask(QStringLiteral("99/99/9999;_"));
    to->setInputMask(QStringLiteral("99/99/9999;_"));
    rows->addRow(QStringLiteral("From"), from);
    rows->addRow(QStringLiteral("Thru"), to);
    layout->addLayout(rows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // With the mask, an untouched edit reads as "//", which does not parse and so gives an invalid
    // date, the sign for a blank. After Cancel this point is not reached, and the caller's dates
    // keep their values.
    start = QDate::fromString(from->text(), QStringLiteral("MM/dd/yyyy"));
    end = QDate::fromString(to->text(), QStringLiteral("MM/dd/yyyy"));
    return true;
}

// Empty when the set is closed or has no row, or when the field is unknown. The value is not
// trimmed; callers that need that do it themselves.
QString Text(TDataSet& ds, const char* name) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

}  // namespace

void TMemberOutputsMenu::SetRangePrompt(TRangePrompt prompt) { RangePrompt() = std::move(prompt); }

TMemberOutputsMenu::TMemberOutputsMenu(TORVUExpMemberForm& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MemberOutputsMenu"));
    ReportsButton = new QToolButton(form.Panel1);
    ReportsButton->setObjectName(QStringLiteral("ReportsButton"));
    ReportsButton->setText(QStringLiteral("Reports"));
    ReportsButton->setPopupMode(QToolButton::InstantPopup);
    ReportsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ReportsButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ReportsMenu = new QMenu(ReportsButton);
    ReportsMenu->setObjectName(QStringLiteral("ReportsMenu"));
    ReportsButton->setMenu(ReportsMenu);
    if (auto* buttons = qobject_cast<QVBoxLayout*>(form.Panel1->layout()))
        buttons->addWidget(ReportsButton);
    // Routes the handler through Run; one connected directly would have neither the member check
    // nor the error message. The handler pointer is captured by value because this lambda's
    // arguments are gone when the item is triggered.
    auto item = [this](const char* name, const QString& caption, void (TMemberOutputsMenu::*handler)()) {
        QAction* action = ReportsMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
        return action;
    };
    ReportButton = item("ReportButton", QStringLiteral("Member Information"), &TMemberOutputsMenu::IMHReportButtonClick);
    bbNotesReport = item("bbNotesReport", QStringLiteral("Member Notes"), &TMemberOutputsMenu::IMHMemberNotesReportClick);
    bbHistReport = item("bbHistReport", QStringLiteral("Work History"), &TMemberOutputsMenu::IMHbbHistReportClick);
    // The caption names the year before the current one: a menu built in 2025 reads "2024 Annual
    // Statement".
    PrintAnnualHistory = item("PrintAnnualHistory",
                              QString::number(QDate::currentDate().year() - 1) + QStringLiteral(" Annual Statement"),
                              &TMemberOutputsMenu::IMHPrintAnnualHistoryClick);
    PrintBtn = item("PrintBtn", QStringLiteral("History Report"), &TMemberOutputsMenu::IMHPrintBtnClick);
    PreviewBtn = item("PreviewBtn", QStringLiteral("Payment Summary"), &TMemberOutputsMenu::IMHPreviewBtnClick);
    bbTax = item("bbTax", QStringLiteral("Tax Summary"), &TMemberOutputsMenu::IMHbbTaxClick);
    ReportsMenu->addSeparator();
    LetterBtn = item("LetterBtn", QStringLiteral("Letter"), &TMemberOutputsMenu::IMHLetterBtnClick);
    PDFFormFill = item("PDFFormFill", QStringLiteral("Forms"), &TMemberOutputsMenu::IMHPDFFormFill);
    EmailBitBtn = item("EmailBitBtn", QStringLiteral("E-mail"), &TMemberOutputsMenu::IMHEmailBitBtnClick);
}

int TMemberOutputsMenu::Member() const { return form_.CurrentMemberTableID(); }

void TMemberOutputsMenu::Run(const std::function<void()>& action) {
    // No exception reaches the event loop: an error is shown, a silent abort ends quietly.
    try {
        // A key of zero or less counts as no member, and the item then does nothing, without a
        // message.
        if (Member() > 0)
            action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TMemberOutputsMenu::IMHReportButtonClick() { MemberReportViewer().Run(MemberOutputs::MemberInformation(Member())); }

void TMemberOutputsMenu::IMHMemberNotesReportClick() { MemberReportViewer().Run(MemberOutputs::MemberNotes(Member())); }

void TMemberOutputsMenu::IMHbbHistReportClick() {
    MemberReportViewer().Run(MemberOutputs::WorkHistory(Member(), RecordScreenHost().LocalNumber()));
}

void TMemberOutputsMenu::IMHbbWrkHrsRptClick() { MemberReportViewer().Run(MemberOutputs::WorkHours()); }

// The helper derives both ends of the statement's period from today's date, read once so that the
// two calls agree even around midnight.
void TMemberOutputsMenu::IMHPrintAnnualHistoryClick() {
    const QDate today = QDate::currentDate();
    TORVUMemberHelperForm& helper = *form_.Helper;
    MemberReportViewer().Run(MemberOutputs::AnnualStatement(
        Member(), helper.AnnualStatementStartDate(today.year(), today.month(), today.day()),
        helper.AnnualStatementEndDate(today.year(), today.month(), today.day())));
}

// The user's stored range is where the prompt starts. The new range is saved only after OK and
// before the report runs, so it is kept even when the report fails; Cancel saves nothing and runs
// nothing.
void TMemberOutputsMenu::IMHPrintBtnClick() {
    const QString user = RecordScreenHost().StaffCode();
    QDate start, end;
    MemberOutputs::ReadPaymentHistoryRange(user, start, end);
    if (!AskDateRange(start, end))
        return;
    MemberOutputs::SavePaymentHistoryRange(user, start, end);
    MemberReportViewer().Run(MemberOutputs::PaymentHistory(Member(), start, end));
}

void TMemberOutputsMenu::IMHPreviewBtnClick() { MemberReportViewer().Run(MemberOutputs::PaymentSummary(Member())); }

void TMemberOutputsMenu::IMHbbTaxClick() {
    // The tax statement's dialog belongs to the payment side: it is made by its class name.
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        return;
    const int member = Member();
    // The dialog arrives in the callback as a plain QWidget, so the member's key travels as a
    // property, whose name must match the one the dialog reads.
    main->ShowModalScreen(QStringLiteral("TTaxSummaryDlg"), QStringLiteral("Tax Summary"),
                          [member](QWidget* dialog) { dialog->setProperty("fMemberTableID", member); });
}

void TMemberOutputsMenu::IMHLetterBtnClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        return;
    // The letters' merge form, made for this screen when none exists (and freed when it closes).
    if (!main->MergeForm()) {
        main->InitializeMergeForm(false);
        // True only when this call made the form, because FreeMergeFormWeMade frees by this flag.
        // A merge form that was already there is left to its maker.
        form_.FWeMadeForm = main->MergeForm() != nullptr;
    }
    // Saved before the merge, which is given only a condition on the key, such as
    // "Member_Table_ID=42", and none of the values on the screen.
    form_.SaveButtonClick(nullptr);
    IMergeProcess* merge = ScreenInterface<IMergeProcess>(main->MergeForm());
    if (!merge)
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The merge of letters")));
    merge->ChooseAndMergeLetter(QStringLiteral("M"), QStringLiteral("Member_Table_ID=%1").arg(Member()));
}

// Works only with a merge form that already exists; unlike IMHLetterBtnClick it does not make one.
void TMemberOutputsMenu::IMHPrintLetter() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    IMergeProcess* merge = main ? ScreenInterface<IMergeProcess>(main->MergeForm()) : nullptr;
    // The letter chosen last on the merge form, previewed for this member.
    if (!merge || merge->CurrentLetterCode().isEmpty())
        return;
    merge->MergeLetter(merge->CurrentLetterCode(), QStringLiteral("Member.Member_Table_ID=%1").arg(Member()), 1);
}

void TMemberOutputsMenu::FreeMergeFormWeMade() {
    if (!form_.FWeMadeForm)
        return;
    // Cleared before the form is freed, so a second call does nothing. The merge form is looked up
    // again because it may already be gone.
    form_.FWeMadeForm = false;
    if (TCustomMainForm* main = TCustomMainForm::Instance(); main && main->MergeForm())
        main->FreeMergeForm();
}

void TMemberOutputsMenu::IMHPDFFormFill() {
    // Made on first use and kept; each use gives it this member and shows it without waiting.
    if (!pdfForm_) {
        RequireScreenClass(QStringLiteral("TPDFFormFillerForm"), QStringLiteral("Create a PDF Form"));
        pdfForm_ = CreateRegisteredForm(QStringLiteral("TPDFFormFillerForm"));
        if (!pdfForm_)
            return;
        // As a child the form is deleted with the screen, and Qt::Dialog keeps it a window of its
        // own instead of a part of the screen. If it is destroyed earlier, the QPointer turns null
        // and the next use makes another.
        pdfForm_->setParent(&form_, Qt::Dialog);
    }
    // Set on each use, since a kept form would otherwise still hold the previous member.
    // setProperty matches names letter by letter, case included; another spelling would quietly
    // create a new dynamic property.
    pdfForm_->setProperty("MemberTAbleID", Member());
    pdfForm_->setProperty("MemberSSN", Text(*form_.MemberSDS, "MEMBER_ID").trimmed());
    pdfForm_->show();
    pdfForm_->raise();
}

void TMemberOutputsMenu::IMHEmailBitBtnClick() {
    const QString email = Text(*form_.MemberSDS, "HOME_E_MAIL").trimmed();
    if (!email.isEmpty())
        QDesktopServices::openUrl(MemberOutputs::MailTo(email));
}

// Hands over the plain and the _MIXED columns side by side with the uppercase option and leaves
// the choice to LabelLines. State and zip have one column each.
void TMemberOutputsMenu::IMHLabelButtonClick() {
    TDataSet& m = *form_.MemberSDS;
    TLabelAddress a;
    a.FirstName = Text(m, "FIRST_NAME");
    a.MI = Text(m, "MI");
    a.LastName = Text(m, "LAST_NAME");
    a.Suffix = Text(m, "NAME_SUFFIX");
    a.Address1 = Text(m, "ADDRESS_1");
    a.Address2 = Text(m, "ADDRESS_2");
    a.City = Text(m, "CITY");
    a.FirstNameMixed = Text(m, "FIRST_NAME_MIXED");
    a.LastNameMixed = Text(m, "LAST_NAME_MIXED");
    a.SuffixMixed = Text(m, "NAME_SUFFIX_MIXED");
    a.Address1Mixed = Text(m, "ADDRESS_1_MIXED");
    a.Address2Mixed = Text(m, "ADDRESS_2_MIXED");
    a.CityMixed = Text(m, "CITY_MIXED");
    a.State = Text(m, "STATE");
    a.Zip = Text(m, "ZIP");
    RecordScreenHost().PrintAddressLabel(
        MemberOutputs::LabelLines(a, RecordsOptionIsOn(QStringLiteral("ForceUppercaseLabels"))),
        QStringLiteral("Individual Labels"), QStringLiteral("Times"), 12);
}
