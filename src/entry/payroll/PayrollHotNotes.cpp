/*
 * Joins a note memo to a query on member_Note that the panel owns. SetShown turns the memo on or
 * off, and RefreshFor does nothing until it is on. RefreshFor then reruns the query only when
 * needed, but refreshes the memo each time.
 */
#include "entry/payroll/PayrollHotNotes.h"

#include "components/edits/tvnNoticeMemo.h"
#include "db/access/NoBDEDataSets.h"

#include <QVBoxLayout>

TPayrollHotNotesPanel::TPayrollHotNotesPanel(const QString& databaseName, QWidget* parent)
    : QFrame(parent), notes_(std::make_unique<TQuery>()) {
    setObjectName(QStringLiteral("HotNoticePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    HotNoticeMemo = new TtvnNoticeMemo(this);
    HotNoticeMemo->setObjectName(QStringLiteral("HotNoticeMemo"));
    HotNoticeMemo->DatabaseName = databaseName;
    HotNoticeMemo->UseNotices = false;
    HotNoticeMemo->UseNoticeSecurity = false;
    HotNoticeMemo->UseNoteSecurity = false;
    HotNoticeMemo->PreventAllNoticePopups = true;
    HotNoticeMemo->PreventAllNotePopups = true;
    HotNoticeMemo->setMaximumHeight(60);
    QFont bold = HotNoticeMemo->font();
    bold.setBold(true);
    HotNoticeMemo->setFont(bold);
    QPalette red = HotNoticeMemo->palette();
    red.setColor(QPalette::Text, Qt::red);
    HotNoticeMemo->setPalette(red);
    layout->addWidget(HotNoticeMemo);

    notes_->SetDatabaseName(databaseName);
    notes_->SetSQL({QStringLiteral("Select * from member_Note"),
                    QStringLiteral("where Member_Table_ID=:Member_Table_ID")});
    HotNoticeMemo->SetNotesDataset(notes_.get());
    hide();
}

TPayrollHotNotesPanel::~TPayrollHotNotesPanel() {
    // The memo is a child widget, deleted by the base class after the query member is gone, so it
    // is switched off and told about the query while both still exist.
    HotNoticeMemo->SetActive(false);
    HotNoticeMemo->Notification(notes_.get());
}

void TPayrollHotNotesPanel::SetShown(bool shown) {
    shown_ = shown;
    setVisible(shown);
    if (!shown) {
        HotNoticeMemo->SetActive(false);
        notes_->Close();
        // Matches no member key, not even the 0 of a row without a member, so the next showing
        // reads afresh.
        memberShown_ = -1;
        HotNoticeMemo->clear();
        return;
    }
    HotNoticeMemo->SetActive(true);
}

void TPayrollHotNotesPanel::RefreshFor(int memberTableID, bool busy) {
    if (busy || !HotNoticeMemo->Active())
        return;
    // A closed query is opened again even for the same member.
    if (memberTableID != memberShown_ || !notes_->Active()) {
        notes_->Close();
        notes_->ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberTableID);
        notes_->Open();
        memberShown_ = memberTableID;
        // The memo binds the note columns of the data set as now opened.
        HotNoticeMemo->SetNotesDataset(notes_.get());
    }
    HotNoticeMemo->Refresh();
}
