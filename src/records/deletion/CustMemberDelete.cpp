/*
 * Shows what a member still has in the database and turns the answer into one of three choices for
 * the caller. Showing the form resets the choice and runs ShowCounts, which asks TMemberDeletion
 * for one count after another, writes a sentence for each and enables the buttons to match. The
 * button handlers then record the choice in UserChoice and close the dialog. The caller has to set
 * the member's key, its inactive flag and any connection or caption of its own before showing the
 * form, because they are read at that moment.
 */
#include "records/deletion/CustMemberDelete.h"

#include "components/dialogs/GetMeANumber.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The English locale is fixed so that the grouping does not follow the machine's settings: 12345
// is shown as 12,345.
QString Number(int value) { return QLocale(QLocale::English).toString(value); }

QLabel* StatusLabel(QWidget* parent, QVBoxLayout* layout, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}
}  // namespace

TCustomMemberDeleteForm::TCustomMemberDeleteForm(QWidget* parent) : TScaledForm(parent) {
    setWindowTitle(QStringLiteral("Delete Member"));
    resize(520, 360);
    auto* outer = new QVBoxLayout(this);
    TransactionsLabel = StatusLabel(this, outer, QStringLiteral("TransactionsLabel"));
    NotesLabel = StatusLabel(this, outer, QStringLiteral("NotesLabel"));
    GrievancesLabel = StatusLabel(this, outer, QStringLiteral("GrievancesLabel"));
    RegistrationsLabel = StatusLabel(this, outer, QStringLiteral("RegistrationsLabel"));
    InactiveStatusLabel = StatusLabel(this, outer, QStringLiteral("InactiveStatusLabel"));
    auto* choices = new QGridLayout();
    DeleteBtn = new QPushButton(QStringLiteral("Delete Record"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    DeleteExplanationLabel = new QLabel(this);
    DeleteExplanationLabel->setObjectName(QStringLiteral("DeleteExplanationLabel"));
    DeleteExplanationLabel->setWordWrap(true);
    InactiveBtn = new QPushButton(QStringLiteral("Make Record Inactive"), this);
    InactiveBtn->setObjectName(QStringLiteral("InactiveBtn"));
    InactiveExplanationLabel = new QLabel(this);
    InactiveExplanationLabel->setObjectName(QStringLiteral("InactiveExplanationLabel"));
    InactiveExplanationLabel->setWordWrap(true);
    CloseBtn = new QPushButton(QStringLiteral("Do Nothing"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    choices->addWidget(DeleteBtn, 0, 0);
    choices->addWidget(DeleteExplanationLabel, 0, 1);
    choices->addWidget(InactiveBtn, 1, 0);
    choices->addWidget(InactiveExplanationLabel, 1, 1);
    choices->addWidget(CloseBtn, 2, 0);
    choices->setColumnStretch(1, 1);
    outer->addLayout(choices);
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(InactiveBtn, &QPushButton::clicked, this, [this] { InactiveBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
}

// The choice is reset on each showing, so a form shown a second time cannot return the earlier
// answer. Failed counts come back as results and do not raise; what is caught here is chiefly the
// missing connection, and Delete is then disabled because nothing is known about the member.
void TCustomMemberDeleteForm::FormShow() {
    TScaledForm::FormShow();
    UserChoice = doNothing;
    try {
        ShowCounts();
    } catch (const std::exception& e) {
        DeleteBtn->setEnabled(false);
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TCustomMemberDeleteForm::ShowCounts() {
    // The check comes before any label is filled, since the deletion object below needs a real
    // database to refer to.
    TDatabase* database = Database ? Database : FindApplicationDatabase();
    if (!database)
        throw EDatabaseError(QStringLiteral("The member deletion needs the application connection."));
    TMemberDeletion deletion(*database);
    // Passed to every count for uniformity, but only the two transaction statements change with
    // it.
    const bool leaf = UseLeafStatements();
    const QString grievances = FGrievanceCaption;

    TransactionsLabel->setText(QStringLiteral("Transactions: "));
    const TMemberCountResult transactions = deletion.Count(TMemberCount::Transactions, MTID, leaf);
    QString text;
    if (transactions.Failed()) {
        text = QStringLiteral("The transactions could not be counted (") + transactions.Error +
               QStringLiteral("). This member record cannot be deleted. ");
    } else if (transactions.Count() > 0) {
        text = Number(transactions.Count()) + QStringLiteral(" non-deletable history transactions exist for this "
                                                              "member. This member record cannot be deleted. ");
        // Asked only when there are transactions, and only to advise the user: it does not affect
        // whether Delete is enabled. With 12 transactions, 3 of them in closed batches, the text
        // gives 12 and then adds that 3 of these are in closed batches; with none closed it
        // suggests deleting them and trying again.
        const TMemberCountResult closed = deletion.Count(TMemberCount::ClosedBatchTransactions, MTID, leaf);
        if (closed.Failed())
            text += QStringLiteral("The transactions in closed batches could not be counted (") + closed.Error +
                    QStringLiteral("). ");
        else if (closed.Count() > 0)
            text += Number(closed.Count()) + QStringLiteral(" of these transactions are in closed batches. ");
        else
            text += QStringLiteral("All transactions are in open batches. If appropriate, you can delete these "
                                   "transactions and try again. ");
    } else {
        text = QStringLiteral("No non-deletable transactions have been entered for this member. This member record "
                              "can be deleted. ");
    }
    TransactionsLabel->setText(QStringLiteral("Transactions: ") + text);

    NotesLabel->setText(QStringLiteral("Notes: "));
    // Notes are shown for information and never block the deletion, not even when their count
    // fails, because DeleteMember removes them along with the member.
    const TMemberCountResult notes = deletion.Count(TMemberCount::Notes, MTID, leaf);
    if (notes.Failed())
        NotesLabel->setText(QStringLiteral("Notes: The notes could not be counted (") + notes.Error + QStringLiteral("). "));
    else if (notes.Count() > 0)
        NotesLabel->setText(QStringLiteral("Notes: ") + Number(notes.Count()) +
                            QStringLiteral(" notes exist for this member. "));
    else
        NotesLabel->setText(QStringLiteral("Notes: No notes exist for this member. "));

    GrievancesLabel->setText(grievances + QStringLiteral(": "));
    // The caption replaces the word for grievances throughout, in lower case where it falls inside
    // a sentence. Unlike notes, a count above zero or a failed count here rules out the deletion.
    const TMemberCountResult grievanceCount = deletion.Count(TMemberCount::Grievances, MTID, leaf);
    if (grievanceCount.Failed())
        GrievancesLabel->setText(grievances + QStringLiteral(": The ") + grievances.toLower() +
                                 QStringLiteral(" could not be counted (") + grievanceCount.Error + QStringLiteral("). "));
    else if (grievanceCount.Count() > 0)
        GrievancesLabel->setText(grievances + QStringLiteral(": ") + Number(grievanceCount.Count()) + u' ' + u' ' +
                                 grievances + QStringLiteral(" exist for this member. "));
    else
        GrievancesLabel->setText(grievances + QStringLiteral(": No ") + grievances +
                                 QStringLiteral(" exist for this member. "));

    RegistrationsLabel->setText(QStringLiteral("Registrations: "));
    // Only registrations marked active are counted, so a member whose registrations have all ended
    // is not held back by them.
    const TMemberCountResult registrations = deletion.Count(TMemberCount::ActiveRegistrations, MTID, leaf);
    if (registrations.Failed())
        RegistrationsLabel->setText(QStringLiteral("Registrations: The active registrations could not be counted (") +
                                    registrations.Error + QStringLiteral("). "));
    else if (registrations.Count() > 0)
        RegistrationsLabel->setText(QStringLiteral("Registrations: ") + Number(registrations.Count()) +
                                    QStringLiteral(" active registration record(s) exists for this member. "));
    else
        RegistrationsLabel->setText(QStringLiteral("Registrations: No active registration record exists for this "
                                                   "member. "));

    // This flag comes from the caller and is not read from the database here. It affects only the
    // Inactive button, so an inactive member can still be deleted if the counts allow it.
    InactiveStatusLabel->setText(Inactive ? QStringLiteral("Member record is Inactive. It can already be excluded "
                                                           "from searches and reports. ")
                                          : QStringLiteral("Member record is Active. "));
    InactiveBtn->setEnabled(!Inactive);
    InactiveExplanationLabel->setText(Inactive ? QStringLiteral("(Member record is already inactive.) ")
                                               : QStringLiteral("Make the record inactive to keep the data with the "
                                                                "capability to exclude it from searches and reports. "));

    // A failed count must not pass for zero, so the three blocking counts all have to succeed
    // before their numbers are compared. Testing counted first also keeps Count() from being asked
    // of a failed result. For example, 0 transactions, 0 registrations and 0 grievances allow the
    // deletion, while 0, 0 and a failed count do not.
    const bool counted = !transactions.Failed() && !grievanceCount.Failed() && !registrations.Failed();
    const bool deletable =
        counted && transactions.Count() == 0 && registrations.Count() == 0 && grievanceCount.Count() == 0;
    DeleteBtn->setEnabled(deletable);
    // A failed count takes precedence over a known obstacle: with 5 transactions and an uncounted
    // grievance table, the text speaks of the failed count, while the transactions label still
    // shows the 5.
    if (deletable)
        DeleteExplanationLabel->setText(QStringLiteral("Delete member record and all notes and detail information."));
    else if (!counted)
        DeleteExplanationLabel->setText(QStringLiteral("(Not every record of this member could be counted, so it "
                                                       "cannot be deleted.) "));
    else
        DeleteExplanationLabel->setText(QStringLiteral("(Member record has existing transactions or ") +
                                        grievances.toLower() + QStringLiteral(" and cannot be deleted.) "));
}

void TCustomMemberDeleteForm::DeleteBtnClick() {
    QString typed;
    if (!ScaledInputQuery(QStringLiteral("Delete Confirmation"), QStringLiteral("Type YES to confirm deletion of this record:"),
                          typed, false)) {
        ShowMessage(QStringLiteral("Delete was canceled."));
        return;
    }
    // The comparison is exact, so "yes" or "YES" with a trailing space is turned down. Here, as
    // after a cancel, the dialog stays open and UserChoice is unchanged, so the user can try again
    // or pick another button.
    if (typed != QLatin1String("YES")) {
        ShowMessage(QStringLiteral("To confirm deletion, try again and type YES (all caps) or Cancel."));
        return;
    }
    // Set before accept(), which ends the dialog and hands control back to the caller that reads
    // the choice. The deletion itself is left to that caller.
    UserChoice = doDelete;
    accept();
}

// No confirmation is asked, unlike for Delete, since this choice keeps the member's data.
void TCustomMemberDeleteForm::InactiveBtnClick() {
    UserChoice = doInactive;
    accept();
}

void TCustomMemberDeleteForm::CloseBtnClick() {
    UserChoice = doNothing;
    reject();
}
