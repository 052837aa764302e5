/*
 * Collects a cutoff period and the kinds of history to remove, then hands them to
 * TOldHistoryDeletion, which does the deleting. FormShow prepares the period type, the status list
 * and the enabled boxes from the program options and the database. DeleteBtnClick copies the
 * choices into the deletion and runs it with the dialog as host, so its questions and messages
 * come back through Confirm and Report. Errors raised on the way end in the Delete button's
 * handler.
 */
#include "entry/maintenance/DelOldHistory.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/maintenance/OldHistoryDeletion.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// OptionExists is asked first, so GetOption is called only for a known name; an unknown option
// gives an empty string, which FormShow turns into its default.
QString OptionText(const char* name) {
    const QString key = QString::fromLatin1(name);
    TtvnOptionItem* item = OptionExists(key) ? GetOption(key, true) : nullptr;
    return item ? item->AsString() : QString();
}

// Works like OptionText, but a missing option gives a null QDate, so the caller must expect an
// invalid date.
QDate OptionDate(const char* name) {
    const QString key = QString::fromLatin1(name);
    TtvnOptionItem* item = OptionExists(key) ? GetOption(key, true) : nullptr;
    return item ? item->AsDate() : QDate();
}

}  // namespace

TDelOldHistoryForm::TDelOldHistoryForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("DelOldHistoryForm"));
    setWindowTitle(QStringLiteral("Delete Old History "));
    auto* periodLabel = new QLabel(QStringLiteral("Delete Records Prior To: "), this);
    DeletePeriodSpinEdit = new TtvnDBPeriodSpin(this);
    DeletePeriodSpinEdit->setObjectName(QStringLiteral("DeletePeriodSpinEdit"));
    DeletePeriodSpinEdit->setToolTip(QStringLiteral("Delete Old Records Prior to this Period"));
    periodLabel->setBuddy(DeletePeriodSpinEdit);

    RecordTypeGroup = new QGroupBox(QStringLiteral("Record Type(s) to Delete:"), this);
    RecordTypeGroup->setObjectName(QStringLiteral("RecordTypeGroup"));
    RecordTypeGroup->setToolTip(QStringLiteral("Select Record Type(s) to Delete Prior to the Selected Period"));
    const auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), RecordTypeGroup);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    MemberCB = box("MemberCB", "Member");
    MemberHistoryCB = box("MemberHistoryCB", "Member History");
    TransactionsCB = box("TransactionsCB", "Transactions");
    TransactionDetailsCB = box("TransactionDetailsCB", "Transaction Details");
    GrievancesCB = box("GrievancesCB", "Grievances");
    MemberStatusLookup = new QComboBox(RecordTypeGroup);
    MemberStatusLookup->setObjectName(QStringLiteral("MemberStatusLookup"));
    MemberStatusLookup->setEnabled(false);
    auto* grid = new QGridLayout(RecordTypeGroup);
    grid->addWidget(MemberCB, 0, 0);
    grid->addWidget(MemberStatusLookup, 0, 1);
    grid->addWidget(MemberHistoryCB, 1, 0);
    grid->addWidget(TransactionsCB, 2, 0);
    grid->addWidget(TransactionDetailsCB, 3, 0);
    grid->addWidget(GrievancesCB, 4, 0);

    DeleteBtn = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(DeletePeriodSpinEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(DeleteBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RecordTypeGroup);
    layout->addLayout(buttons);

    connect(DeletePeriodSpinEdit, &QLineEdit::textChanged, this, [this] { PeriodChanged(); });
    // Follows toggled, which also fires when code changes the box, so the list's enabled state
    // keeps up with every change of the tick.
    connect(MemberCB, &QCheckBox::toggled, MemberStatusLookup, &QWidget::setEnabled);
    // Uses clicked, which fires only on a user's action, so setting the box from code does not pop
    // the list open.
    connect(MemberCB, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            MemberStatusLookup->showPopup();
    });
    // Exceptions are stopped here because they must not pass through Qt's signal delivery. EAbort
    // is caught first and ends the command without a message; other standard exceptions show their
    // text.
    connect(DeleteBtn, &QPushButton::clicked, this, [this] {
        try {
            DeleteBtnClick();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDelOldHistoryForm::FormShow() {
    TScaledForm::FormShow();
    const QString type = OptionText("PeriodTypeStr");
    // An empty or missing option counts as "M".
    DeletePeriodSpinEdit->SetPeriodType(PeriodTypeFromString(type.isEmpty() ? QStringLiteral("M") : type));
    // Emptied first, so that showing the dialog again does not list the codes twice; without a
    // connected database the list stays empty.
    MemberStatusLookup->clear();
    if (TDatabase* database = Session().FindDatabase(ProgramDatabaseName()); database && database->Connected()) {
        TLiteQuery q;
        q.SetDatabaseName(ProgramDatabaseName());
        q.SetSQL({QStringLiteral("SELECT MEMBER_STATUS_CODE, DESCRIPTION"), QStringLiteral("FROM MEMBER_STATUS_CODE"),
                  QStringLiteral("ORDER BY MEMBER_STATUS_CODE")});
        q.Open();
        // Each entry joins code and description: a code A described as Active reads "A - Active".
        for (; !q.Eof(); q.Next())
            MemberStatusLookup->addItem(q.Fields().Field(0)->AsString() + QStringLiteral(" - ") + q.Fields().Field(1)->AsString());
        q.Close();
    }
    // Read after SetPeriodType, since a change of the edit's text there runs PeriodChanged, which
    // enables all five boxes. The settings below must come last to decide the state the dialog
    // opens with.
    const bool period = !DeletePeriodSpinEdit->text().trimmed().isEmpty();
    MemberCB->setEnabled(false);
    TransactionsCB->setEnabled(false);
    GrievancesCB->setEnabled(false);
    MemberHistoryCB->setEnabled(period);
    TransactionDetailsCB->setEnabled(period);
}

void TDelOldHistoryForm::PeriodChanged() {
    for (QCheckBox* b : {MemberCB, MemberHistoryCB, TransactionsCB, TransactionDetailsCB, GrievancesCB})
        b->setEnabled(true);
}

// Looks the database up anew on each click, so a connection closed while the dialog was open is
// noticed; the exception then reaches the user through the click handler.
void TDelOldHistoryForm::DeleteBtnClick() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    dues::TOldHistoryDeletion deletion(*database);
    // With a blank period Cutoff is not touched and keeps the value TOldHistoryDeletion gave it.
    if (!DeletePeriodSpinEdit->text().trimmed().isEmpty())
        deletion.Cutoff = DeletePeriodSpinEdit->PeriodDate();
    deletion.FirstOpenPeriod = OptionDate("FirstOpenPeriod");
    // A tick counts only while its box is enabled, so one left in a disabled box deletes nothing.
    deletion.MemberHistory = MemberHistoryCB->isEnabled() && MemberHistoryCB->isChecked();
    deletion.TransactionDetails = TransactionDetailsCB->isEnabled() && TransactionDetailsCB->isChecked();
    deletion.Run(this);
}

// Only OK answers true; Cancel or any other result counts as a refusal.
bool TDelOldHistoryForm::Confirm(const QString& text) {
    return MessageDlg(text, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) == mrOk;
}

void TDelOldHistoryForm::Report(const QString& text) { ShowMessage(text); }
