// The dispatch board's record commands: Find, the double clicks that open the member and request
// screens, "Add Temp Phone#", the sign date's display, the marks other screens set, and the checks
// made when the board is shown.
#include "referral/dispatch/JRRegistOffer.h"

#include "components/dialogs/CustomizeFieldDlg.h"
#include "components/prompts/EditLookupDlg.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/RadioGroup.h"
#include "framework/genutil/GenUtilSQL.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/TempPhone.h"
#include "referral/offer/ReferralOptions.h"
#include "referral/requests/JRRequest.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/options/ShellOptions.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// RegGrid's columns are addressed by position, so a change in the grid's column order has to be
// followed in these two numbers. The title click, the alignment and the phone cells all depend on
// them.
constexpr int kSignDateColumn = 2;
constexpr int kTempPhoneColumn = 19;

// Blanks at either end and letter case do not count, so "Inside " and "INSIDE" are one book. Two
// blank names also compare equal.
bool SameBook(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

// RegPopup has to exist before this runs, because the phone item is added to it here;
// BuildRegPopup makes it.
void TJRRegListOfferForm::ConnectRecordActions() {
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(RegGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { RegistrantDoubleClick(); });
    connect(RequestGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { RequestDoubleClick(); });
    // On the registrant list's one pop-up menu, beside the availability items.
    QAction* tempPhone = RegPopup->addAction(QStringLiteral("Add Temp Phone#"));
    tempPhone->setObjectName(QStringLiteral("AddTempPhone1"));
    connect(tempPhone, &QAction::triggered, this, [this] { AddTempPhoneClick(); });
    // The header reports the logical section, so the test still finds the sign date if the columns
    // are shown in another order.
    connect(RegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == kSignDateColumn)
            SignDateTitleClick();
    });
}

// Nothing is read here; the call only raises AppRefreshNeeded and never clears it. The comparison
// is with the current row's book and number, not with the filter, so on an empty list only force
// raises the flag.
void TJRRegListOfferForm::MarkRegistrantsChanged(const QString& book, int bookNumber, bool force) {
    const TRegistrantRow* current = CurrentRegistrant();
    if (force || (current && SameBook(book, current->BookName) && bookNumber == current->BookNumber))
        AppRefreshNeeded = true;
}

// There is no force here: with no current request the flag stays as it was.
void TJRRegListOfferForm::MarkRequestsChanged(const QString& book) {
    const TRequestRow* current = CurrentRequest();
    if (current && SameBook(book, current->BookName))
        ReqRefreshNeeded = true;
}

// --- Find

void TJRRegListOfferForm::FindClick() {
    TtvnDBLookupDlg search;
    search.SearchFormClassName = QStringLiteral("TtvnBookSearchForm");
    search.DataBaseName = context_->Database().DatabaseName;
    search.Caption = QStringLiteral("Applicant Search");
    search.SearchAction = saDoNothing;
    search.AddExactSearch(QStringLiteral("REGISTRATION_NUMBER"));
    search.SetMatchType(QStringLiteral("LAST_NAME"), fmtBeginning);
    search.SetMatchType(QStringLiteral("FIRST_NAME"), fmtBeginning);
    // The defaults stand for "nothing found": key 0 stops the command further down, and a row
    // without an AVAILABLE column counts as not available.
    struct TFound {
        int key = 0;
        QString book;
        int number = 0;
        bool available = false;
    } found;
    // The chosen row's values are copied out while the search still holds its data set. Capturing
    // found by reference works because Execute runs inside this method. Each column is tested
    // first, so one that is absent from the result keeps its default.
    search.OnAfterRecordSelection = [&found](QObject*, TDataSet& row) {
        const auto field = [&row](const char* name) { return row.FindField(QString::fromLatin1(name)); };
        if (TField* key = field("REGISTRATION_TABLE_ID"))
            found.key = key->AsInteger();
        if (TField* book = field("BOOK_NAME"))
            found.book = book->AsString().trimmed();
        if (TField* number = field("BOOK_PRIORITY_NUMBER"))
            found.number = number->AsInteger();
        if (TField* available = field("AVAILABLE"))
            found.available = available->AsString().trimmed() == u"T";
    };
    // The key is tested as well as the result, since an accepted search that delivered no
    // registration leaves it at 0.
    if (!search.Execute() || found.key <= 0)
        return;
    FindFound(found.key, found.book, found.number, found.available);
}

void TJRRegListOfferForm::FindFound(int registrationTableID, const QString& book, int bookNumber, bool available) {
    const bool bookDiffers = !SameBook(book, Filter.CurrentApplicantBook);
    // CurrentBookNumber 0 means the board is not held to one number, so the number then makes no
    // difference. With number 2 on the board and a registration found under number 3 of the same
    // book, changed is true; with 0 on the board it is false.
    const bool changed = bookDiffers || (CurrentBookNumber != 0 && bookNumber != CurrentBookNumber);
    // The board is left alone when its filters already fit. An unavailable registrant on the same
    // book and number still gets in here when a narrower status is set: changed is then false, but
    // the status has to be widened before the row can appear.
    if (changed || (!available && Filter.RegistrationStatusFilter != rsAll)) {
        // A registrant who is not available is shown under every status.
        if (!available)
            Filter.RegistrationStatusFilter = rsAll;
        Filter.CurrentApplicantBook = book;
        if (CurrentBookNumber != 0)
            CurrentBookNumber = bookNumber;
        // The filter fields are set before this call so that the update works with the new
        // choices. A refresh is forced only for another book or number, not for a wider status
        // alone.
        UpdateChoiceForm(changed);
    }
    // This comes last, because the row can only be found once the list holds the registration's
    // book.
    LocateRegistration(registrationTableID);
}

// --- the records behind the rows

void TJRRegListOfferForm::RegistrantDoubleClick() {
    const TRegistrantRow* registrant = CurrentRegistrant();
    if (!registrant)
        return;
    // The key is taken out of the row before the other screen opens, so nothing afterwards depends
    // on the row pointer still being valid.
    const int member = registrant->MemberTableID;
    if (auto* screen = ScreenInterface<IMemberScreen>(TFormUtility::ShowForm(QStringLiteral("TMemberForm"))))
        screen->GetMemberRecord(QString::number(member));
}

void TJRRegListOfferForm::RequestDoubleClick() {
    const TRequestRow* request = CurrentRequest();
    if (!request)
        return;
    const int key = request->JobRequestTableID;
    // If the form shown is not a TJRRequestForm the cast gives null and no record is asked for.
    if (auto* screen = dynamic_cast<TJRRequestForm*>(TFormUtility::ShowForm(QStringLiteral("TRequestForm"))))
        screen->GetReqRecord(QString::number(key));
}

// --- the temporary phone number

void TJRRegListOfferForm::AddTempPhoneClick() {
    const TRegistrantRow* registrant = CurrentRegistrant();
    if (!registrant)
        return;
    const int member = registrant->MemberTableID;
    // The prompt starts with the present number and edits this copy, so cancelling leaves the row
    // untouched.
    QString phone = registrant->TempPhone;
    if (!InputQuery(QStringLiteral("Temp Phone#"), QStringLiteral("Enter temp phone#: "), phone))
        return;
    // The database is written before the rows. When SetTempPhone throws, the method returns here
    // and the lists and grid keep the old number.
    try {
        SetTempPhone(context_->Database(), member, phone);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // Every row of the member (one per book number) shows the new number.
    for (std::vector<TRegistrantRow>* rows : {&registrants_, &shownRegistrants_})
        for (TRegistrantRow& row : *rows)
            if (row.MemberTableID == member)
                row.TempPhone = phone.trimmed();
    // Grid row r shows shownRegistrants_[r], so the index serves both. Only the phone cells are
    // rewritten, which leaves the current row and the scroll position alone.
    for (int r = 0; r < int(shownRegistrants_.size()); ++r)
        if (shownRegistrants_[size_t(r)].MemberTableID == member)
            if (QTableWidgetItem* cell = RegGrid->item(r, kTempPhoneColumn))
                cell->setText(phone.trimmed());
}

// --- the sign date's display

void TJRRegListOfferForm::SignDateTitleClick() {
    TCustomFieldDlg dialog(this);
    const bool seconds = SignDateFormat.endsWith(QLatin1String(":ss"));
    const bool time = SignDateFormat.contains(QLatin1String("hh"));
    // The present format is turned back into a choice: "MM/dd/yyyy hh:mm" does not end in ":ss"
    // but contains "hh", which gives 1. Seconds are tested first because that format contains "hh"
    // too.
    dialog.DateTimeGroup->SetItemIndex(seconds ? 2 : time ? 1 : 0);
    const QTableWidgetItem* first = RegGrid->rowCount() > 0 ? RegGrid->item(0, kSignDateColumn) : nullptr;
    // The alignment is read back from the first row's cell, which stands for the whole column; an
    // empty grid counts as left aligned.
    const int align = first ? first->textAlignment() : int(Qt::AlignLeft);
    dialog.AlignmentGroup->SetItemIndex((align & Qt::AlignHCenter) ? 1 : (align & Qt::AlignRight) ? 2 : 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The order has to match the indexes 0, 1 and 2 set on the group above, as the chosen index
    // picks the format.
    static const char* const formats[] = {"MM/dd/yyyy", "MM/dd/yyyy hh:mm", "MM/dd/yyyy hh:mm:ss"};
    // The clamp keeps the index inside the table: -1, for no choice, becomes 0 and gives the date
    // alone.
    SignDateFormat = QString::fromLatin1(formats[std::clamp(dialog.DateTimeGroup->ItemIndex(), 0, 2)]);
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment chosen = alignments[std::clamp(dialog.AlignmentGroup->ItemIndex(), 0, 2)] | Qt::AlignVCenter;
    const int chosenFlags = int(chosen);
    // The rows are shown with the new format first and aligned afterwards, so the alignment goes
    // onto the cells that stay in the grid.
    ShowRegistrants();
    for (int r = 0; r < RegGrid->rowCount(); ++r)
        if (QTableWidgetItem* cell = RegGrid->item(r, kSignDateColumn))
            cell->setTextAlignment(chosenFlags);
}

// --- the checks when shown

void TJRRegListOfferForm::ShowChecks() {
    // Both checks share one try block, so a failure in the holiday check shows its message and
    // skips the re-sign check.
    TDatabase& db = context_->Database();
    try {
        if (rules_->Settings.EnableWebJobBidding) {
            // BETWEEN takes in both ends, so a holiday dated today is counted, and so is one 365
            // days ahead.
            const int holidays =
                SelectOne(db, QStringLiteral("SELECT count (*) from Default_HOLIDAY where HOLIDAY_DATE BETWEEN 'TODAY' AND "
                                             "CAST('today' AS TIMESTAMP) + 365"))
                    .toInt();
            // The count is tested first, so the question comes up only when it is low: 2 holidays
            // ask, 3 pass without a word.
            if (holidays < 3 &&
                MessageDlg(QStringLiteral("Warning: you have ") + QString::number(holidays) +
                               QStringLiteral(" future holidays identified in the system.  ") +
                               QStringLiteral("Accurate holiday information is required to correctly configure web bids and "
                                              "availability. ") +
                               u'\r' +
                               QStringLiteral("Holiday information can be recorded using: Main Menu | Referral| Lookup Tables "
                                              "|Holiday Dates.") +
                               u'\r' + QStringLiteral("Do you want to edit these now?"),
                           mtWarning, mbYesNo) == mrYes) {
                auto holidaysSet = BuildSelectStatement(db.DatabaseName, QStringLiteral("DEFAULT_HOLIDAY"),
                                                        QStringLiteral(" HOLIDAY_DATE, DESCRIPTION, ACTUAL_DATE "),
                                                        QStringLiteral("HOLIDAY_DATE"), QString());
                EditLookupValues(nullptr, holidaysSet.get());
            }
        }
        if (ReferralOptionInt(context_->Options(), QStringLiteral("ReregMethod")) == 1) {
            // Only periods that open after this moment count; one that opened earlier today is
            // left out.
            const int periods =
                SelectOne(db, QStringLiteral("select count(*) from re_sign_period_info where open_date > CURRENT_TIMESTAMP")).toInt();
            if (periods < 3 &&
                MessageDlg(QStringLiteral("You have 2 or less re-sign periods entered into your system.  Would you like to enter "
                                          "more now?"),
                           mtConfirmation, mbYesNo) == mrYes) {
                auto periodsSet = BuildSelectStatement(db.DatabaseName, QStringLiteral("RE_SIGN_PERIOD_INFO"), QStringLiteral("*"),
                                                       QStringLiteral("OPEN_DATE"), QString());
                EditLookupValues(nullptr, periodsSet.get());
            }
        }
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
