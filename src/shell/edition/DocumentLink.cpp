/*
 * Finds a member's latest linkable activity and returns its transaction id once the user confirms
 * it. The query text is set once in the constructor. Each call then fills in the member and the
 * earliest batch period.
 */
#include "shell/edition/DocumentLink.h"

#include "db/connection/tvnDatabase.h"
#include "framework/periods/Periods.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"

TDocumentLink::TDocumentLink(TShellContext& context) : context_(context) {
    UnreportedActivityQuery.SetName(QStringLiteral("UnreportedActivityQuery"));
    UnreportedActivityQuery.SetDatabaseName(context.Database().DatabaseName);
    // COALESCE turns a null display code into an empty one, so both are left out, as is R. The
    // left join keeps activities without a document, and their DOC_TTID is null. FIRST 1 with the
    // descending date leaves only the newest.
    UnreportedActivityQuery.SetSQLText(QStringLiteral(
        "Select FIRST 1 MT.TRANSACTION_TABLE_ID, MT.DISPLAY_CODE, MT.EFFECTIVE_DATE, A.DESCRIPTION, "
        "D.TRANSACTION_TABLE_ID DOC_TTID from MEMBER_TRANSACTION MT join TRANSACTION_BATCH TB on "
        "TB.TRANSACTION_BATCH_TABLE_ID = MT.TRANSACTION_BATCH_TABLE_ID join ACTIVITY_TYPE A on A.ACTIVITY_CODE = "
        "MT.ACTIVITY_CODE left join DOCUMENT D on D.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID where "
        "MT.MEMBER_TABLE_ID = :MTID and COALESCE(MT.DISPLAY_CODE,'') <> '' and COALESCE(MT.DISPLAY_CODE,'') <> 'R' "
        "and TB.BATCH_PERIOD >= :ThisPeriod order by MT.TRANSACTION_DATE desc"));
}

bool TDocumentLink::GetDocumentTransTableID(int MTID, int& TransTableID, bool OpenPeriodOnly) {
    // Stays -1 on every path that returns false.
    TransTableID = -1;
    QDate earliest = context_.Options().DateValue(QStringLiteral("FirstOpenPeriod"));
    // The wider search starts three monthly periods earlier: with May as the first open period,
    // batches from February on count.
    if (!OpenPeriodOnly)
        earliest = IncPeriod(ptMonthly, -3, true, earliest);
    TQuery& query = UnreportedActivityQuery;
    query.Close();
    query.ParamByName(QStringLiteral("MTID")).SetAsInteger(MTID);
    query.ParamByName(QStringLiteral("ThisPeriod")).SetAsDateTime(QDateTime(earliest, QTime(0, 0), Qt::UTC));
    query.Open();
    // Closes the query on every way out, exceptions included. It stays open through the dialogs
    // because the transaction id is read after the answer.
    struct TClose {
        TQuery& q;
        ~TClose() { q.Close(); }
    } close{query};
    // Finding nothing is reported only in the wider search; with OpenPeriodOnly the method returns
    // quietly.
    if (query.IsEmpty()) {
        if (!OpenPeriodOnly)
            ShowMessage(QStringLiteral("No recent activity found"));
        return false;
    }
    // Only the newest activity is looked at, so an older unlinked one is not offered instead.
    if (!query.FieldByName(QStringLiteral("DOC_TTID"))->IsNull()) {
        ShowMessage(QStringLiteral(
            "A pending membership activity has already been linked to a different document.  If you would like to "
            "link this document to the most recent membership activity, you must unlink the other document first.  "
            "You can unlink documents using a right-click option on the documents tab in the member form."));
        return false;
    }
    const QString description = query.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
    const QString displayCode = query.FieldByName(QStringLiteral("DISPLAY_CODE"))->AsString();
    const QString effective =
        query.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->AsDateTime().date().toString(QStringLiteral("MM/yyyy"));
    const QString question =
        OpenPeriodOnly
            ? QStringLiteral("Is this document related to the ORVU membership activity: ") + description +
                  QStringLiteral(" (") + displayCode + QStringLiteral("), effective ") + effective +
                  QStringLiteral(" ?\r(Answering yes will automate the transfer of this form to the International Office)")
            : QStringLiteral("Last membership activity: ") + description + QStringLiteral(" (") + displayCode +
                  QStringLiteral("), effective ") + effective + QStringLiteral("\rProceed with link?");
    if (MessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
        return false;
    TransTableID = query.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    return true;
}
