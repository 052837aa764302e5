/*
 * Runs the outstanding modification records of one database in a batch and reports the outcome to
 * the user. A run takes the engine's status rows, narrows them by filter, hands each to the engine
 * by its identifier, then recounts the table for the summary. The engine object carries the shared
 * state: its message text and exception count are reset at the start of a run and read at the end.
 * A run that gets as far as its summary finishes by refreshing the user rights in a transaction of
 * their own.
 */
#include "shell/maintenance/MaintenanceRun.h"

#include "db/access/NoBDE.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

double RequiredDatabaseVersion() { return 3.61; }

// Optional records are left out of both general filters, so they appear only under
// mfSecureSSNOnly, and there only when their group is SECURE_SSN. That filter ignores completion,
// so finished rows can be run again.
bool PassesModificationFilter(const TModificationStatus& row, TModificationFilter filter) {
    switch (filter) {
    case mfShowAll:
        return !row.record.optional;
    case mfShowIncomplete:
        return !row.completed && !row.record.optional;
    case mfSecureSSNOnly:
        return row.record.optional && row.record.group == QStringLiteral("SECURE_SSN");
    }
    return false;
}

TMaintenanceRun::TMaintenanceRun(TDatabaseMaintenance& engine) : engine_(engine) {}

TMaintenanceCounts TMaintenanceRun::UpdateCaptions(TModificationFilter filter) {
    // The counts describe the non-optional records only, so this filter leaves them and
    // AllProceduresCompleted as the last recount set them.
    if (filter == mfSecureSSNOnly)
        return counts_;
    counts_ = {};
    for (const TModificationStatus& row : engine_.StatusRows()) {
        // Both tests use fixed filters, whatever was passed in. With ten non-optional rows, three
        // of them incomplete, and two optional ones, total is 10 and incomplete 3.
        if (PassesModificationFilter(row, mfShowAll))
            ++counts_.total;
        if (PassesModificationFilter(row, mfShowIncomplete))
            ++counts_.incomplete;
    }
    AllProceduresCompleted = counts_.incomplete == 0;
    return counts_;
}

QString TMaintenanceRun::ExecuteAll(TModificationFilter filter, bool fromButton) {
    engine_.OneLongHairyMessage.clear();
    engine_.LocalExceptionCount = 0;
    if (filter == mfShowAll) {
        ShowMessage(QStringLiteral("You really dont want to do this: process all statements regargdless of completion "
                                   "status.  Please change the filter from \"Show all\" ."));
        return {};
    }
    // The selection is fixed before the first record runs, so status rows rewritten during the run
    // don't change what is visited.
    QList<TModificationStatus> rows;
    for (const TModificationStatus& row : engine_.StatusRows())
        if (PassesModificationFilter(row, filter))
            rows << row;
    if (rows.isEmpty()) {
        if (fromButton)
            ShowMessage(QStringLiteral("No upgrade procedures to process."));
        return {};
    }
    int failures = 0;
    // Without the button, a failed record doesn't stop the run or raise a question.
    bool askDone = true, askFailed = fromButton;
    if (OnProgress)
        OnProgress(1, int(rows.size()) + 1);
    int position = 1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TModificationStatus& row = rows[i];
        // Only mfSecureSSNOnly can bring completed rows here. Yes covers this row alone, and the
        // next completed one asks again; Yes to all ends the asking.
        if (row.completed && askDone) {
            const TModalResult answer =
                MessageDlg(QStringLiteral("One or more statements have been previously completed. Continue anyway?"),
                           mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbYesToAll);
            if (answer == mrNo)
                break;
            if (answer == mrYesToAll)
                askDone = false;
        }
        const bool succeeded = engine_.ProcessCurrentModification(row.record.id, false);
        if (!succeeded) {
            ++failures;
            // After the last row there is nothing to continue with, so no question is put.
            if (askFailed && i + 1 < rows.size()) {
                const TModalResult answer =
                    MessageDlg(QStringLiteral("One database update has failed.  Continue with next statement anyway?"),
                               mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbYesToAll);
                if (answer == mrNo)
                    break;
                if (answer == mrYesToAll)
                    askFailed = false;
            }
        }
        ++position;
        if (OnProgress)
            OnProgress(position, int(rows.size()) + 1);
        // Lets the window repaint and handle input between records, since the loop holds the GUI
        // thread.
        QCoreApplication::processEvents();
    }
    // Must come before the summary, which reads the fresh counts in the general case.
    UpdateCaptions(filter);
    QString summary;
    const QString cr = QStringLiteral("\r");
    // The recount skips this filter, so the result rests on the failures counted in the loop.
    if (filter == mfSecureSSNOnly) {
        summary = (failures == 0 ? QStringLiteral("All procedures were completed!") : QStringLiteral("All procedures did not complete:  ")) +
                  cr + QString::number(rows.size()) + QStringLiteral(" procedures attempted.") + cr +
                  QString::number(failures) + QStringLiteral(" procedures failed.");
    } else {
        summary = (AllProceduresCompleted ? QStringLiteral("Update Completed!") : QStringLiteral("All procedures did not complete:  ")) +
                  cr + QString::number(rows.size()) + QStringLiteral(" procedures attempted.") + cr +
                  QString::number(counts_.incomplete) + QStringLiteral(" procedures failed.");
    }
    if (engine_.LocalExceptionCount > 0)
        summary += cr + cr + QString::number(engine_.LocalExceptionCount) +
                   QStringLiteral(" procedures were skipped because of Local Exceptions.  Please be sure to review these "
                                  "procedures.");
    ShowMessage(summary);
    if (!engine_.OneLongHairyMessage.isEmpty())
        MessageDlg(QStringLiteral("The following messages should be reviewed.  \r\r") + engine_.OneLongHairyMessage,
                   mtInformation, mbOK);
    UpdateRights(false);
    return summary;
}

void TMaintenanceRun::UpdateRights(bool fromButton) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return after an error.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;
    TDatabase& db = engine_.Target();
    try {
        TTransactionScope scope(db);
        ExecOne(db, QStringLiteral("EXECUTE PROCEDURE CLONE_RIGHTS"));
        scope.Commit();
    } catch (const std::exception& e) {
        // The scope rolled back; the administrator must know the rights were not refreshed.
        MessageDlg(QStringLiteral("Problem updating user rights: ") + ExceptionMessage(e), mtError, mbOK);
        return;
    }
    if (fromButton)
        ShowMessage(QStringLiteral("Rights updated"));
    // Reached only after a successful commit; a failure leaves the flag as it was.
    engine_.RightsUpdateNeeded = false;
}
