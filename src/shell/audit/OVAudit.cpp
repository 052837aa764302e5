/*
 * Extends the audit transaction with a snapshot of the member's identifying columns and fixes its
 * key early. The constructor adds the fields, InitializeAudit draws the key and writes it, and
 * PrepareAuditDataset copies the member's values. NewMemberTransactionID later hands out that same
 * key, so the row and its caller agree on it.
 */
#include "shell/audit/OVAudit.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

namespace {

// Snapshot column of the transaction, member column it is copied from.
const char* const kSnapshot[][2] = {
    {"SNAP_MEMBER_ID", "MEMBER_ID"},
    {"SNAP_LAST_NAME", "Last_Name_mixed"},
    {"SNAP_FIRST_NAME", "First_Name_mixed"},
    {"SNAP_CARD_NUMBER", "Card_number"},
    {"SNAP_MEMBER_TYPE", "MEMBER_TYPE_CODE"},
    {"SNAP_MI", "MI"},
    {"SNAP_NAME_SUFFIX", "NAME_SUFFIX_MIXED"},
};

// Matched to kSnapshot by index, so a row added or moved there needs the same change here:
// SNAP_MI, the sixth, has size 2.
const int kSnapshotSizes[] = {11, 50, 35, 35, 35, 2, 10};

}  // namespace

TOstrivoAuditForm::TOstrivoAuditForm(TShellContext& context) : TORVUOstrivoAuditForm(context) {
    for (size_t i = 0; i < std::size(kSnapshot); ++i)
        swMember_Transaction.AddField<TStringField>(QString::fromLatin1(kSnapshot[i][0]))->SetSize(kSnapshotSizes[i]);
    // "F" marks an audit transaction the international office hears of (a member's name or SSN changed).
    swMember_Transaction.AddField<TStringField>(QStringLiteral("DISPLAY_CODE"))->SetSize(35);
}

int TOstrivoAuditForm::NewMemberTransactionID() {
    // The prepared key is handed out once; zero means none is waiting, and the next call draws a
    // new one.
    if (preparedKey_ != 0) {
        const int key = preparedKey_;
        preparedKey_ = 0;
        return key;
    }
    return TORVUOstrivoAuditForm::NewMemberTransactionID();
}

void TOstrivoAuditForm::InitializeAudit() {
    TORVUOstrivoAuditForm::InitializeAudit();
    // The qualified call skips the override above, which would return a key left from an earlier
    // audit instead of a new one.
    preparedKey_ = TORVUOstrivoAuditForm::NewMemberTransactionID();
    swMember_Transaction.SQLWriter().SetField(swMember_Transaction.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID")),
                                              preparedKey_);
}

void TOstrivoAuditForm::PrepareAuditDataset(TDataSet* sourceMemberDataset) {
    TORVUOstrivoAuditForm::PrepareAuditDataset(sourceMemberDataset);
    if (!sourceMemberDataset)
        return;
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    for (const auto& pair : kSnapshot) {
        // A member dataset may lack some of these columns; their snapshot fields are then not
        // written.
        TField* source = sourceMemberDataset->FindField(QString::fromLatin1(pair[1]));
        if (!source)
            continue;
        writer.SetField(swMember_Transaction.FieldByName(QString::fromLatin1(pair[0])),
                        source->AsString());
    }
}
