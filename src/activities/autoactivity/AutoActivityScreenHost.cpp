/*
 * Takes one automatic activity from choosing a batch through its review to the creation of its
 * transactions. RunAutoActivityWithScreens drives the sequence and owns the row set that
 * preparation, review and creation work on in turn. Two small host classes let the preparation and
 * creation engines ask questions and show messages without knowing the screens; both use one
 * shared set of question controls. Sort column and finish button tag are kept in the registry by
 * activity code, and failures there are swallowed so that they do not stop the run.
 */
#include "activities/autoactivity/AutoActivityScreenHost.h"

#include "activities/autoactivity/ORVUAutoActivityCreation.h"
#include "activities/autoactivity/ORVUAutoActivityPreparation.h"
#include "activities/autoactivity/AutoActivityErrorReport.h"
#include "activities/autoactivity/AutoActivityQuestions.h"
#include "activities/autoactivity/AutoActivityPrepare.h"
#include "activities/autoactivity/AutoActivityPreparation.h"
#include "activities/autoactivity/SelectAutoActivity.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/Field.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <stdexcept>

namespace activities {

namespace {

// Turns an absent data module into an exception, so callers can use the reference without a test
// of their own.
TDataForm& Data() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return *data;
}

// A missing option reads as an empty string, which toInt() turns into 0.
QString OptionText(const char* name) {
    TtvnOptionItem* option = FindOption(QString::fromLatin1(name));
    return option ? option->AsString() : QString();
}

// Passes the preparation's questions on to the dialogs. It holds a reference to the controls, so
// they must outlive it.
class TPrepareScreenHost : public IAutoActivityPrepareHost {
public:
    explicit TPrepareScreenHost(TAutoActivityQuestionControls& controls) : controls_(controls) {}
    TQueryPromptAnswers MemberQuery(const QString& activityQuery, const QString& queryFile,
                                    const TGivenPromptAnswers& given) override {
        return PersonsMemberQuery(activityQuery, queryFile, given);
    }
    QString AskOpenInUse(const QString& prompt) override {
        QString typed;
        // Cancelling gives an empty string, so the caller cannot tell it from OK with nothing
        // typed.
        if (!InputQuery(QStringLiteral("Batch in use"), prompt, typed))
            return QString();
        return typed;
    }
    bool AskPrepareQuestions(TAutoActivityPrepareQuestions& questions,
                             const std::function<QString(const TAutoActivityPrepareQuestions&)>& check) override {
        return controls_.AskPrepare(questions, check);
    }
    bool Confirm(const QString& text) override { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }

private:
    TAutoActivityQuestionControls& controls_;
};

// The creation's counterpart of TPrepareScreenHost, borrowing the same controls.
class TCreateScreenHost : public IAutoActivityHost {
public:
    explicit TCreateScreenHost(TAutoActivityQuestionControls& controls) : controls_(controls) {}
    // Creation runs on the interface thread, so pending events are handled after a group to let
    // windows repaint. This delivers waiting input as well, so other handlers can run in the
    // middle of a creation.
    void GroupWritten(int) override { QApplication::processEvents(); }
    void ShowInformation(const QString& text) override { MessageDlg(text, mtInformation, mbOK); }
    bool AskViewErrorReport(const QString& text) override { return MessageDlg(text, mtWarning, mbYesNo) == mrYes; }
    void ShowErrorReport(const QString& autoActivityCode) override { ShowAutoActivityErrorReport(autoActivityCode); }
    bool AskCreateQuestions(TAutoActivityAnswers& answers,
                            const std::function<QString(const TAutoActivityAnswers&)>& check) override {
        return controls_.AskCreate(answers, check);
    }

private:
    TAutoActivityQuestionControls& controls_;
};

// The last sort column used for a definition, kept on this workstation.
QString SortKey(const QString& code) {
    return QStringLiteral("Software\\TVN\\Ostrivo\\Auto_Activity_") + code;
}

QString LastSortColumn(const QString& code) {
    try {
        TRegistry registry;
        // The value is tested before it is read; a missing key or value gives an empty string,
        // which RestoreSort takes as no sort.
        if (registry.OpenKeyReadOnly(SortKey(code)) && registry.ValueExists(QStringLiteral("SortColumn")))
            return registry.ReadString(QStringLiteral("SortColumn"));
    } catch (const std::exception&) {
    }
    return QString();
}

// The review's sort column and its finish button's tag, kept beside each other.
void KeepReviewSettings(const QString& code, const QString& sort, int finishTag) {
    // This runs before the clerk's choice is carried out, so a registry failure must not keep the
    // batch from being saved, deleted or finished.
    try {
        TRegistry registry;
        if (registry.OpenKey(SortKey(code), true)) {
            registry.WriteString(QStringLiteral("SortColumn"), sort);
            registry.WriteInteger(QStringLiteral("FinishTag"), finishTag);
        }
    } catch (const std::exception&) {
    }
}

// "Member Search" for a row inserted in the review: the member chosen, or false when cancelled.
bool ChooseReviewMember(int& memberTableID) {
    // The search is told to do nothing itself with the chosen record; the callback takes the key
    // from it. memberTableID is written only on a real pick, so a cancel leaves it unchanged.
    TtvnDBLookupDlg search;
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.DataBaseName = ProgramDatabaseName();
    search.Caption = QStringLiteral("Member Search");
    search.SearchAction = saDoNothing;
    bool picked = false;
    search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        // A record without a usable key does not count as a pick, and the review then cancels the
        // insert.
        if (TField* key = row.FindField(QStringLiteral("MEMBER_TABLE_ID")); key && !key->IsNull()) {
            memberTableID = key->AsInteger();
            picked = true;
        }
    };
    search.Execute();
    return picked;
}

// Applies a kept sort when the rows have every column of it.
void RestoreSort(TClientDataSet& rows, const QString& sort) {
    if (sort.trimmed().isEmpty())
        return;
    // All or nothing: with "A;B" kept and no column B in these rows, the sort is dropped whole
    // rather than applied by A alone. A kept sort can name such a column because it comes from an
    // earlier batch.
    for (const QString& column : sort.split(u';', Qt::SkipEmptyParts))
        if (!rows.FindField(column.trimmed()))
            return;
    rows.SetIndexFieldNames(sort);
    rows.First();
}

}  // namespace

bool AutoActivityExists(const QString& code) {
    return SelectOne(Data().Database(), QStringLiteral("select count(*) from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

// Runs on the caller's thread until the batch is deleted, left or created. Declaration order
// matters: the engines refer to the hosts, the hosts to the controls, and the review to the rows,
// so each must be declared after what it uses and is destroyed before it.
void RunAutoActivityWithScreens(const QString& code, QWidget* owner) {
    TDataForm& data = Data();
    TDatabase& database = data.Database();
    QWidget* window = owner ? owner->window() : nullptr;
    TAutoActivityQuestionControls controls(database, window);
    TPrepareScreenHost prepareHost(controls);
    TORVUAutoActivityPreparation preparation(database, prepareHost);
    preparation.UserID = data.CurrentUserID();
    preparation.Storage = OptionText("AutoActivityDataStorage").toInt();
    preparation.SaveDirectory = OptionText("AddedReportDirectory");
    preparation.WorkingPeriod = data.Database().WorkingPeriod;
    // Checked before any question is asked, so the clerk does not answer the dialogs for a batch
    // that has nowhere to be kept. An empty or non-numeric storage option reads as 0 and does not
    // need the folder.
    if (preparation.Storage == 1 && preparation.SaveDirectory.trimmed().isEmpty())
        throw std::runtime_error("The prepared rows are kept in files, but no folder is set in the option AddedReportDirectory.");

    // A prepared batch to continue, or a new one.
    TSelectAutoActivityBatchDlg chooser(database, code, window);
    TPreparedBatch batch;
    batch.Code = code;
    TClientDataSet rows;
    // With no prepared batches the chooser is skipped. SaveDate then stays invalid, which is what
    // marks a new batch below; accepting the chooser without a valid date leads there too.
    if (chooser.HasBatches()) {
        if (chooser.ShowModal() != QDialog::Accepted)
            Abort();
        batch.SaveDate = chooser.ChosenSaveDate();
    }
    const bool reopened = batch.SaveDate.isValid();
    if (reopened) {
        if (!preparation.Open(batch, rows))
            Abort();
    } else {
        if (!preparation.PrepareNewBatch(code, batch, rows))
            Abort();
        // A new batch is stored before the review opens, so it is already among the prepared ones
        // if the review is interrupted. Saving comes first and marking second, the same order as
        // in OnSave.
        preparation.Save(batch, rows);
        preparation.MarkOpen(batch);
    }
    const QString description =
        SelectOne(database, QStringLiteral("select DESCRIPTION from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"),
                  {{QStringLiteral("C"), code}})
            .toString();
    // A new batch takes the sort the clerk last used for the definition.
    if (!reopened)
        RestoreSort(rows, LastSortColumn(code));
    TAutoActivityPrepareForm review(rows, preparation.PrepareCaption(description, batch), window);
    review.MemberDatabase = &database;
    review.ChooseMember = ChooseReviewMember;
    review.Aggregates = TAutoActivityPreparation::PrepareAggregates(rows);
    // "Save" keeps the work and the screen; the batch stays marked as open here, so that no other
    // workstation takes it up while this one still edits it.
    review.OnSave = [&] {
        preparation.Save(batch, rows);
        preparation.MarkOpen(batch);
    };
    review.ShowModal();
    // Read after the review, because sorting there changes the index of the shared rows, and
    // before the switch, because two of its branches return. A button without the Tag property
    // gives 0.
    KeepReviewSettings(code, rows.IndexFieldNames(), review.FinishButton->property("Tag").toInt());
    switch (review.Choice()) {
    case TAutoActivityPrepareForm::chDelete:
        preparation.Delete(batch);
        return;
    // Also reached when the window is closed without a choice, since chLeave is the form's
    // starting value. There is no MarkOpen after this save, unlike in OnSave, because this
    // workstation has stopped editing the batch.
    case TAutoActivityPrepareForm::chLeave:
        preparation.Save(batch, rows);
        return;
    case TAutoActivityPrepareForm::chFinish:
        break;
    }
    // The sort order stays with the batch should the creation stop.
    preparation.Save(batch, rows);
    TCreateScreenHost createHost(controls);
    TORVUAutoActivityCreation creation(database, createHost);
    creation.UserCode = data.CurrentUserID();
    creation.WorkingPeriod = data.Database().WorkingPeriod;
    // Without a main window the run goes on, with StaffCode and DebugLog left at their defaults.
    if (TCustomMainForm* main = TCustomMainForm::Instance()) {
        creation.StaffCode = main->StaffCode;
        creation.DebugLog = [main](const QString& line) { main->LogDebugMessage(line); };
    }
    TAutoActivityAnswers answers;
    // Cancelling here creates nothing, and the batch was saved just above, so it can be continued
    // later.
    if (!creation.AskQuestions(code, batch.BatchName, batch.ChargeQuantity, answers))
        Abort();
    // The creation dialog does not ask for the check number, so it is carried over from the
    // prepared batch; it must be set before Create reads the answers.
    answers.CheckNumber = batch.CheckNumber;
    creation.Create(code, rows, answers, batch.SaveDate);
}

}  // namespace activities
