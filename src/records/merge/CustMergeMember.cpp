/*
 * Lets a person pick two member records and merges one into the other. Both search buttons run the
 * same search, whose selection handler stores the chosen key, member ID and description for one
 * side. A key of 0 means nothing is chosen, and the merge button opens only for two different
 * non-zero keys. Merging asks for confirmation, takes its settings from a virtual method, reports
 * progress table by table and clears both choices once it succeeds.
 */
#include "records/merge/CustMergeMember.h"

#include "components/progress/tvnProgressForm.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/mainwindow/CommandScopes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kNotSelected = QStringLiteral("Not Selected");

// A field the data set lacks reads as empty text, so a search result without, say, NAME_SUFFIX can
// still be described.
QString Text(TDataSet& dataSet, const char* field) {
    TField* found = dataSet.FindField(QString::fromLatin1(field));
    return found ? found->AsString() : QString();
}

QPlainTextEdit* ChoiceBox(QWidget* parent, const QString& name) {
    auto* box = new QPlainTextEdit(kNotSelected, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Four lines high, although the description built here takes two; a long name has room to
    // wrap.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4);
    return box;
}

}  // namespace

TCustomMergeMemberForm::TCustomMergeMemberForm(QWidget* parent)
    : TScaledForm(parent, Qt::Dialog), ownSearch_(new TtvnDBLookupDlg(this)) {
    setObjectName(QStringLiteral("MergeMemberForm"));
    setWindowTitle(QStringLiteral("Merge Member Records"));
    ownSearch_->setObjectName(QStringLiteral("MemberSearchDlg"));
    ownSearch_->SearchFormType = sfMember;
    // This dialog is the fallback for when the host offers no member search; it is set up once
    // here, while the selection handler is attached anew by each search.
    ownSearch_->SearchAction = saDoNothing;
    ownSearch_->DataBaseName = ProgramDatabaseName();

    auto* layout = new QGridLayout(this);
    SourceLabel = new QLabel(QStringLiteral("Source Record (Incorrect):"), this);
    SourceSearchButton = new QPushButton(QStringLiteral("Search..."), this);
    SourceSearchButton->setObjectName(QStringLiteral("SourceSearchButton"));
    SourceEdit = ChoiceBox(this, QStringLiteral("SourceEdit"));
    DestinationLabel = new QLabel(QStringLiteral("Destination Record (Correct):"), this);
    DestinationSearchButton = new QPushButton(QStringLiteral("Search..."), this);
    DestinationSearchButton->setObjectName(QStringLiteral("DestinationSearchButton"));
    DestinationEdit = ChoiceBox(this, QStringLiteral("DestinationEdit"));
    layout->addWidget(SourceLabel, 0, 0);
    layout->addWidget(SourceSearchButton, 0, 1);
    layout->addWidget(SourceEdit, 1, 0, 1, 2);
    layout->addWidget(DestinationLabel, 2, 0);
    layout->addWidget(DestinationSearchButton, 2, 1);
    layout->addWidget(DestinationEdit, 3, 0, 1, 2);
    ExplanationLabel = new QLabel(this);
    ExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
    ExplanationLabel->setWordWrap(true);
    ExplanationLabel->setText(QStringLiteral("All transactions, notes, documents, registrations, history and other details of "
                                             "the incorrect record will be moved to the correct record. The correct "
                                             "record's own name, address and other values stay as they are.\n"
                                             "The incorrect record will be made inactive and marked with a \nnote."));
    layout->addWidget(ExplanationLabel, 4, 0, 1, 2);
    OptionBox = new QGroupBox(QStringLiteral("Options"), this);
    OptionBox->setObjectName(QStringLiteral("OptionBox"));
    auto* options = new QVBoxLayout(OptionBox);
    DeleteSourceCheck = new QCheckBox(QStringLiteral("Delete Source"), OptionBox);
    DeleteSourceCheck->setObjectName(QStringLiteral("DeleteSourceCheck"));
    DeleteSourceCheck->setToolTip(QStringLiteral("Delete the source (old or duplicate) record"));
    options->addWidget(DeleteSourceCheck);
    // While the box stays hidden the check box inside keeps its unchecked state, so MergeSettings
    // yields DeleteSource false unless a derived layer shows the box or sets the check.
    OptionBox->hide();
    layout->addWidget(OptionBox, 5, 0, 1, 2);
    MergeButton = new QPushButton(QStringLiteral("Merge"), this);
    MergeButton->setObjectName(QStringLiteral("MergeButton"));
    MergeButton->setEnabled(false);
    layout->addWidget(MergeButton, 6, 1);
    layout->setColumnStretch(0, 1);
    resize(460, 340);

    // Wraps a click method in ShowingErrors, since the handlers can throw, as MergeClick does when
    // no database is open.
    const auto guarded = [this](void (TCustomMergeMemberForm::*click)()) {
        return ShowingErrors([this, click] { (this->*click)(); });
    };
    connect(SourceSearchButton, &QPushButton::clicked, this, guarded(&TCustomMergeMemberForm::SourceSearchClick));
    connect(DestinationSearchButton, &QPushButton::clicked, this, guarded(&TCustomMergeMemberForm::DestinationSearchClick));
    connect(MergeButton, &QPushButton::clicked, this, guarded(&TCustomMergeMemberForm::MergeClick));
}

TCustomMergeMemberForm::~TCustomMergeMemberForm() = default;

// Two lines: the member ID, then the name. ID 1042, Smith, Jr, Ann, B gives "1042" above "Smith
// Jr, Ann B". Trimming the last name with its suffix removes the gap before the comma when there
// is no suffix: "Smith, Ann B".
QString TCustomMergeMemberForm::GetMemberDescription(TDataSet& dataSet) {
    return Text(dataSet, "MEMBER_ID") + QStringLiteral("\r\n") +
           (Text(dataSet, "LAST_NAME") + u' ' + Text(dataSet, "NAME_SUFFIX")).trimmed() + QStringLiteral(", ") +
           Text(dataSet, "FIRST_NAME") + u' ' + Text(dataSet, "MI");
}

// Built afresh for each merge, so the check box and staff code are those of the moment of the
// click. An override can start from these values and switch on the three steps left false here.
TMemberMergeSettings TCustomMergeMemberForm::MergeSettings() {
    TMemberMergeSettings settings;
    settings.DeleteSource = DeleteSourceCheck->isChecked();
    settings.NoteOnSource = DoNoteOnSource;
    settings.NoteOnDestination = DoNoteOnDestination;
    settings.EditionTables = false;
    settings.TransactionSnapshots = false;
    settings.RecalcCreditBalance = false;
    settings.StaffCode = RecordScreenHost().StaffCode();
    return settings;
}

void TCustomMergeMemberForm::SourceSearchClick() { Search(true); }
void TCustomMergeMemberForm::DestinationSearchClick() { Search(false); }

void TCustomMergeMemberForm::Search(bool source) {
    // The main window's member search when it has one, its own handler given back afterwards.
    TtvnDBLookupDlg* dialog = RecordScreenHost().MemberSearchDlg();
    if (!dialog)
        dialog = ownSearch_;
    const TSearchAction action = dialog->SearchAction;
    const TAfterSearchEvent kept = dialog->OnAfterRecordSelection;
    // Restoring in a destructor covers an exception from Execute as well. The dialog may belong to
    // the main window, and the temporary handler captures this form, so it must not stay attached
    // after the search.
    struct Restore {
        TtvnDBLookupDlg* dialog;
        TSearchAction action;
        TAfterSearchEvent kept;
        ~Restore() {
            dialog->SearchAction = action;
            dialog->OnAfterRecordSelection = kept;
        }
    } restore{dialog, action, kept};
    dialog->SearchAction = saDoNothing;
    dialog->OnAfterRecordSelection = [this, source](QObject*, TDataSet& chosen) { MemberChosen(source, chosen); };
    dialog->Execute();
    // Runs whether or not a record was picked; a cancelled search leaves the keys, and so the
    // button state, as they were.
    UpdateMergeButton();
}

// All three values are read before any is stored, so an exception while reading leaves that side's
// previous choice whole.
void TCustomMergeMemberForm::MemberChosen(bool source, TDataSet& chosen) {
    const QString description = GetMemberDescription(chosen);
    const int key = chosen.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    const QString memberId = Text(chosen, "MEMBER_ID");
    (source ? SourceEdit : DestinationEdit)->setPlainText(description);
    (source ? SourceMemberTableID : DestinationMemberTableID) = key;
    (source ? SourceMemberID : DestinationMemberID) = memberId;
    // The duplicate choice is kept and shown after the message; it is UpdateMergeButton that bars
    // the merge until one side changes.
    if (SourceMemberTableID != 0 && SourceMemberTableID == DestinationMemberTableID)
        ShowMessage(QStringLiteral("Source and Destination cannot be the same record"));
}

void TCustomMergeMemberForm::UpdateMergeButton() {
    // Keys 17 and 0 keep the button off, as do 17 and 17; 17 and 23 enable it.
    MergeButton->setEnabled(SourceMemberTableID != 0 && DestinationMemberTableID != 0 &&
                            SourceMemberTableID != DestinationMemberTableID);
}

void TCustomMergeMemberForm::ResetSelection() {
    SourceEdit->setPlainText(kNotSelected);
    DestinationEdit->setPlainText(kNotSelected);
    SourceMemberTableID = DestinationMemberTableID = 0;
    SourceMemberID.clear();
    DestinationMemberID.clear();
    UpdateMergeButton();
}

// Relies on the button state for two different non-zero keys and does not test them again, so a
// direct caller must ensure that first.
void TCustomMergeMemberForm::MergeClick() {
    if (MessageDlg(QStringLiteral("You are about to merge two member records. This cannot be undone. Continue?"),
                   mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    TMemberMerge merge(*database, MergeSettings());
    // One step for each table to be handled plus three more: 12 and 5 tables make 20.
    const int steps = int(merge.ExistingOneStatementTables().size() + merge.ExistingRowByRowTables().size()) + 3;
    THourglass hourglass;
    // Owned by the pointer although it has a parent, so an exception from the merge also closes
    // the progress window.
    auto progress = std::make_unique<TfrmProgress>(this);
    progress->setWindowTitle(QStringLiteral("Merging records"));
    progress->SetMax(steps);
    progress->SetPosition(0);
    progress->show();
    // Holds the pointer by reference, so the merge may report only while the window exists. Each
    // report advances the bar by one step.
    merge.OnProgress = [&progress](const QString& caption) {
        progress->SetComment(caption);
        progress->SetPosition(progress->Position() + 1);
        // Lets the window repaint during the merge but holds back clicks and keys, so nobody can
        // start another search or merge halfway.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    merge.Merge(SourceMemberTableID, DestinationMemberTableID);
    // Closed before the message, which would otherwise appear with the progress window still open.
    progress.reset();
    ShowMessage(QStringLiteral("Merge is complete"));
    // Reached only on success; after an exception both choices remain and the merge can be tried
    // again.
    ResetSelection();
}
