/*
 * Lists the history definitions and runs the selected one with a person at the screen. The Create
 * button leads to RunAutoHistoryWithScreens, which hands the run a host; the run calls back
 * through that host for the period, confirmations, messages and progress. The two switches travel
 * from the list form into the run and back again, even when the run ends in an exception.
 * Cancelling the period question raises an abort that unwinds the whole run and is swallowed in
 * the button's handler, after which the list is read again.
 */
#include "activities/history/AutoHistoryChoice.h"

#include "activities/definitions/DefinitionList.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "components/progress/tvnProgressForm.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TAutoHistoryPeriodForm::TAutoHistoryPeriodForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AutoHistoryPeriodForm"));
    setWindowTitle(QStringLiteral("Create History Records"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QuestionLabel = new QLabel(QStringLiteral("Period to process:"), this);
    PeriodEdit = new QLineEdit(this);
    PeriodEdit->setObjectName(QStringLiteral("PeriodEdit"));
    row->addWidget(QuestionLabel);
    row->addWidget(PeriodEdit);
    layout->addLayout(row);
    KeepExistingCheck = new QCheckBox(QStringLiteral("Keep existing history values for this period"), this);
    KeepExistingCheck->setObjectName(QStringLiteral("KeepExistingCheck"));
    SkipInteractiveCheck = new QCheckBox(QStringLiteral("Skip history fields that are kept interactively"), this);
    SkipInteractiveCheck->setObjectName(QStringLiteral("SkipInteractiveCheck"));
    layout->addWidget(KeepExistingCheck);
    layout->addWidget(SkipInteractiveCheck);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // The probe is thrown away; it only tests the text. The dialog closes with OK only when
        // the period can be read, so a bad entry leaves it open for correction.
        activities::TAutoHistoryQuestion probe;
        if (Read(probe))
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Call this before Read: it sets the period type by which the text is parsed. Without it the type
// stays monthly.
void TAutoHistoryPeriodForm::Load(const activities::TAutoHistoryQuestion& q) {
    type_ = q.PeriodType;
    PeriodEdit->setText(PeriodToString(q.PeriodType, q.Period));
    PeriodEdit->setToolTip(PeriodFormatHint(q.PeriodType));
    KeepExistingCheck->setChecked(q.KeepExisting);
    SkipInteractiveCheck->setChecked(q.SkipInteractive);
}

// On failure the question is left untouched, since its fields are written only after the period
// has proved valid. The period type is never written back.
bool TAutoHistoryPeriodForm::Read(activities::TAutoHistoryQuestion& q) const {
    QDate period;
    try {
        // A parse that throws and one that returns an invalid date end alike: the period stays
        // invalid and the single message below covers both.
        period = StringToPeriod(PeriodEdit->text().trimmed(), type_);
    } catch (const std::exception&) {
    }
    if (!period.isValid()) {
        MessageDlg(QStringLiteral("\"") + PeriodEdit->text() + QStringLiteral("\" is not a period. ") +
                       PeriodFormatHint(type_),
                   mtError, mbOK);
        return false;
    }
    q.Period = period;
    q.KeepExisting = KeepExistingCheck->isChecked();
    q.SkipInteractive = SkipInteractiveCheck->isChecked();
    return true;
}

namespace activities {

TQueryPromptAnswers TAutoHistoryScreenHost::MemberQuery(const QString& selectQuery, const QString& queryFile) {
    return PersonsMemberQuery(selectQuery, queryFile);
}

// Cancelling does not return false; Abort leaves by exception, so nothing after the question runs.
// After OK the same text is read a second time, now into the caller's question.
bool TAutoHistoryScreenHost::AskPeriod(TAutoHistoryQuestion& question) {
    TAutoHistoryPeriodForm form(owner_ ? owner_->window() : nullptr);
    form.Load(question);
    if (form.ShowModal() != QDialog::Accepted)
        Abort();
    return form.Read(question);
}

bool TAutoHistoryScreenHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbOKCancel) == mrOk; }
void TAutoHistoryScreenHost::ShowError(const QString& text) { MessageDlg(text, mtError, mbOK); }
void TAutoHistoryScreenHost::ShowInformation(const QString& text) {
    // Dropping the progress form also lets a later Progress call build a new one with its own
    // maximum.
    progress_.reset();
    MessageDlg(text, mtInformation, mbOK);
}

TAutoHistoryScreenHost::TAutoHistoryScreenHost(QWidget* owner) : owner_(owner) {}
// Defined here, where TfrmProgress is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TAutoHistoryScreenHost::~TAutoHistoryScreenHost() = default;

// The form is made on the first call, and only that call's maximum counts; later calls change just
// the caption and position.
void TAutoHistoryScreenHost::Progress(const QString& caption, int position, int maximum) {
    if (!progress_) {
        progress_ = std::make_unique<TfrmProgress>(owner_ ? owner_->window() : nullptr);
        progress_->SetMax(maximum);
        progress_->show();
    }
    progress_->setWindowTitle(caption);
    progress_->SetPosition(position);
    // Lets the progress form repaint during the run while clicks and keys are held back, so the
    // person cannot start a second run from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool AutoHistoryExists(const QString& code) {
    return SelectOne(RunScreenData().Database(),
                     QStringLiteral("select count(*) from AUTO_MEMBER_HISTORY where AUTO_HISTORY_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

// The kept object only carries the two switches in and out; its own Run is not called here. With
// null, the new run keeps its own initial switch values and nothing is handed back.
void RunAutoHistoryWithScreens(const QString& code, QWidget* owner, TAutoHistoryRun* keptAnswers) {
    TAutoHistoryScreenHost host(owner);
    TAutoHistoryRun run(RunScreenData().Database(), host);
    if (keptAnswers) {
        run.KeepExisting = keptAnswers->KeepExisting;
        run.SkipInteractive = keptAnswers->SkipInteractive;
    }
    // Qt stacks override cursors, so this call needs exactly one restore on each way out, normal
    // or by exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        run.Run(code);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // A cancelled question also leaves this way, so the switches are handed back before the
        // exception goes on.
        if (keptAnswers) {
            keptAnswers->KeepExisting = run.KeepExisting;
            keptAnswers->SkipInteractive = run.SkipInteractive;
        }
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (keptAnswers) {
        keptAnswers->KeepExisting = run.KeepExisting;
        keptAnswers->SkipInteractive = run.SkipInteractive;
    }
}

}  // namespace activities

// Two record sets serve the list: one reads a single definition by its code for editing, the other
// reads all of them in code order for display. The form owns both, and the list only holds plain
// pointers to them.
TCustomAutoHistoryChoiceForm::TCustomAutoHistoryChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoHistoryChoiceForm"));
    setWindowTitle(QStringLiteral("History Processing"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_MEMBER_HISTORY WHERE AUTO_HISTORY_CODE=:AUTO_HISTORY_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_MEMBER_HISTORY ORDER BY AUTO_HISTORY_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic History Process");
    list->IndexField = QStringLiteral("AUTO_HISTORY_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("CHARGE_CODE"), QStringLiteral("NEXT_CHARGE_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoHistoryEditForm"));
    createTB_ = AddDefinitionListButton(*this, "CreateTB", QStringLiteral("Create"), QStringLiteral("Create a batch of field history records"));
    connect(createTB_, &QToolButton::clicked, this, [this] { CreateTBClick(); });
    // Connected once the button exists, because UpdateButtons uses it without a null test.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

// The destructor body runs before the members are destroyed, so the detail form goes while both
// record sets still exist. Deleting a null detail form does nothing.
TCustomAutoHistoryChoiceForm::~TCustomAutoHistoryChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoHistoryChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdateButtons();
}

void TCustomAutoHistoryChoiceForm::UpdateButtons() { createTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

void TCustomAutoHistoryChoiceForm::CreateTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    // The button is disabled without a selection, but this method is public and can be called
    // directly.
    if (!item)
        return;
    // Column 0 supplies the definition's code. It is copied as text, so the run does not depend on
    // the list item staying alive.
    const QString code = item->text(0);
    // The abort of a cancelled question is caught inside this block and ends quietly; other
    // exceptions pass on to ShowingRunErrors.
    ShowingRunErrors([&] {
        try {
            // This host only satisfies the constructor of the carrier object; the real run makes
            // its own host with this form as owner.
            activities::TAutoHistoryScreenHost unused;
            activities::TAutoHistoryRun kept(RunScreenData().Database(), unused);
            kept.KeepExisting = keepExisting_;
            kept.SkipInteractive = skipInteractive_;
            try {
                activities::RunAutoHistoryWithScreens(code, this, &kept);
            } catch (...) {
                // Saved on the failure path as well: if the person clears a switch and the run
                // then fails, the next question opens with what the run last held.
                keepExisting_ = kept.KeepExisting;
                skipInteractive_ = kept.SkipInteractive;
                throw;
            }
            keepExisting_ = kept.KeepExisting;
            skipInteractive_ = kept.SkipInteractive;
        } catch (const EAbort&) {
        }
    });
    // A separate call after the first, so a cancelled run still reaches the reload. Closing and
    // reopening runs the query again, and the button is set last because the refresh may change
    // the selection.
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdateButtons();
    });
}
