#pragma once
// The audit of members' changes. Every audited change is an audit transaction: one MEMBER_TRANSACTION
// row (TRANSACTION_NUMBER -999) in the user's hidden audit batch (a TRANSACTION_BATCH row made on
// first need for the user, batch type and period), with one AUTO_AUDIT row per changed field that
// AUDIT_FIELDS lists, optional ACTIVITY_DETAIL_VALUE rows and, for payment dates,
// AUTO_AUDIT_DETAIL_2 rows. The same user's further saves of the same member on the same day reuse
// the transaction.
//
// A save runs OVSetupHiddenAudit (once), OVPrepareAuditTransaction, OVAuditMeThis for each changed
// field, then OVFinishAuditTransaction; ForceAuditTransaction writes (or reuses) a transaction at
// once, without field rows. Nothing here starts a database transaction: every statement runs in the
// caller's transaction when one is open (never committed or rolled back here), else each data set's
// apply and each writer statement in one of its own. Errors reach the caller.
//
// The object is never shown: a holder of data sets and a writer, bound to the program's connection. Descendants
// override the four hooks to take keys from generators and to copy member columns into the
// transaction row.
#include "framework/FrameworkExport.h"
#include "db/access/NoBDE.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnSQLWriter.h"

#include <QDateTime>
#include <QString>

class TDataSet;

class OSTRIVO_FRAMEWORK_EXPORT TCustOstrivoAuditForm {
public:
    TCustOstrivoAuditForm();
    virtual ~TCustOstrivoAuditForm();
    TCustOstrivoAuditForm(const TCustOstrivoAuditForm&) = delete;
    TCustOstrivoAuditForm& operator=(const TCustOstrivoAuditForm&) = delete;

    // Key of the hidden audit batch; 0 until first fetched. Fetched once in the object's life.
    int HiddenAuditBatchID = 0;

    // --- hooks
    // A random MEMBER_TRANSACTION key that no row uses.
    virtual int NewMemberTransactionID();
    // A random TRANSACTION_BATCH key that no row uses.
    virtual int NewTransactionBatchID();
    // Called while a new audit transaction is prepared, after its columns are set.
    virtual void InitializeAudit() {}
    // Called by ForceAuditTransaction just before the insert, with the caller's member data set (may
    // be null).
    virtual void PrepareAuditDataset(TDataSet* sourceMemberDataset) { (void)sourceMemberDataset; }

    // Writes the prepared transaction and its field rows; a transaction left with no field rows is
    // dropped (a new one) or deleted (a reused one).
    virtual void OVFinishAuditTransaction();
    // Prepares the transaction of a member's save: the member's latest transaction when it is this
    // user's audit of today in this batch, activity and period, else a new one.
    virtual void OVPrepareAuditTransaction(const QString& hiddenAuditActivityCode,
                                           const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                           int targetMemberTableID, const QDateTime& batchPeriod);
    // Opens the list of audited fields (and the activity detail holder), once.
    virtual void OVSetupHiddenAudit(bool openActivityDetail);

    // Writes (or reuses) an audit transaction at once and returns its key. A non-zero forceBatchID is
    // the batch of a new transaction.
    int ForceAuditTransaction(const QString& hiddenAuditActivityCode, const QString& hiddenAuditBatchTypeCode,
                              const QString& ovUserID, int targetMemberTableID, const QDateTime& batchPeriod,
                              int forceBatchID, TDataSet* sourceMemberDataset);
    // Records the change of field `fn` of table `tn` from `ov` to `nv` in the prepared transaction: only
    // fields AUDIT_FIELDS lists, unless `force`; E_MEMBER_ID always. A field back at its first value
    // loses its row.
    void OVAuditMeThis(const QString& tn, const QString& fn, const QString& ov, const QString& nv, bool force);
    // Records the change of payment-date field `fn` of charge code `kfv` (dates as short date text).
    void OVAuditMeThisPaymentDate(const QString& kfv, const QString& fn, const QDateTime& ov, const QDateTime& nv);
    // The value field `targetCode` had before audit transaction `targetID`; empty when it did not change.
    QString OVGetAuditHistory(const QString& targetCode, int targetID);
    // The hidden audit batch of the type, user and period (with searchByBatchCode also of the code),
    // made when missing.
    int OVGetHiddenAuditBatchID(const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                const QDateTime& batchPeriod, const QString& batchCode, bool searchByBatchCode);
    // Discards the field rows and detail rows not yet written.
    void OVResetHiddenAudit();

    // Whether the prepared transaction is new (or a reused row).
    bool IsNewTransaction() const { return NewTrans; }

    // --- the data sets
    TtvnBatchSQLDataset AutoAuditBDS;
    TtvnBatchSQLDataset AuditFieldsBDS;
    TtvnSQLWriterDataset swMember_Transaction;
    TQuery AuditTransactionQuery;
    TtvnBatchSQLDataset AuditQuery;
    TQuery BatchQuery;
    TtvnBatchSQLDataset AutoActivityDetailBDS;
    TtvnBatchSQLDataset AutoAuditDetailBDS;

protected:
    bool NewTrans = false;

private:
    int FindReusableTransaction(int memberTableID, const QString& ovUserID, int batchID,
                                const QString& activityCode, const QDateTime& batchPeriod);
    void AssignTransactionID(TtvnBatchSQLDataset& dataSet, int key);
    TField* WriterField(const char* name);
    int WriterTransactionID();
    // Makes sure the hidden audit batch key is known.
    void FetchHiddenAuditBatch(const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                               const QDateTime& batchPeriod);
    void SetNewTransactionColumns(const QString& activityCode, int batchID, const QString& ovUserID,
                                  int memberTableID, const QDateTime& batchPeriod);

    bool prepared = false;
};
