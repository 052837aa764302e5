/*
 * Adds the membership work to the data module: it sets the hidden audit's codes, records a missing
 * DB count itself, and forwards receipts, dues repairs, document links and worksite editing. The
 * receipt, repair and document helpers are made on first use with this module as their context.
 * They are then kept until it is destroyed.
 */
#include "shell/datamodule/ORVUData.h"

#include "components/dialogs/GetMeANumber.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/audit/OVAudit.h"
#include "shell/edition/DocumentLink.h"
#include "shell/edition/DuesRepairs.h"
#include "shell/edition/JobClassOrganizing.h"
#include "shell/edition/ReceiptServices.h"
#include "shell/edition/WorksiteEditing.h"

TORVUDataForm::TORVUDataForm(QWidget* parent) : TCustDataForm(parent) {}

// Defaulted here, where the helper types are complete, since unique_ptr needs the full type to
// delete its object.
TORVUDataForm::~TORVUDataForm() = default;

// CreateValidDBCountForMember takes an empty batch type to mean this has not run yet.
// ResetHiddenAudit does not come through here, so it leaves both codes as they are.
void TORVUDataForm::SetupHiddenAudit() {
    TCustDataForm::SetupHiddenAudit();
    FHiddenAuditBatchType = QStringLiteral("MEM");
    FHiddenAuditActivityCode = QStringLiteral("CN");
}

TReceiptServices& TORVUDataForm::Receipts() {
    if (!receipts_)
        receipts_ = std::make_unique<TReceiptServices>(*this);
    return *receipts_;
}

QString TORVUDataForm::GetReceiptJobType() { return Receipts().GetReceiptJobType(); }

void TORVUDataForm::RePrintReceipt(int TTID, void* MyChargeCalcForm) { Receipts().RePrintReceipt(TTID, MyChargeCalcForm); }

// Shares one repair object with FixPaidThruChargeThruForMember; whichever runs first makes it.
void TORVUDataForm::ClearPriorInitPaid(int MTID) {
    if (!repairs_)
        repairs_ = std::make_unique<TDuesRepairs>(*this);
    repairs_->ClearPriorInitPaid(MTID);
}

void TORVUDataForm::FixPaidThruChargeThruForMember(int MemberTableID) {
    if (!repairs_)
        repairs_ = std::make_unique<TDuesRepairs>(*this);
    repairs_->FixPaidThruChargeThruForMember(MemberTableID);
}

void TORVUDataForm::GetBalanceValues(int PTID, int TTID, TMoney PaymentCreditAmount, TMoney CurrentMemberCreditBalance,
                                     TMoney& PriorBalance, TMoney& NewBalance) {
    Receipts().GetBalanceValues(PTID, TTID, PaymentCreditAmount, CurrentMemberCreditBalance, PriorBalance, NewBalance);
}

void TORVUDataForm::GetPriorAndNewBalanceFromPaymentRecord(int PTID, TMoney PaymentCreditAmount, TMoney& PriorBalance,
                                                           TMoney& NewBalance) {
    Receipts().GetPriorAndNewBalanceFromPaymentRecord(PTID, PaymentCreditAmount, PriorBalance, NewBalance);
}

int TORVUDataForm::CreateValidDBCountForMember(int MTID) {
    int count = MainFormSettings().CurrentDBCount;
    if (!GetMeANumber(count, 0, 999999, false, false, true,
                      QStringLiteral("This member does not have a DB Count, please enter the correct value:"),
                      QStringLiteral("Set DB Count"), 0))
        return 0;
    // The count is stored in PAID_THRU_COUNT, a SMALLINT: a larger one is refused, never cut.
    constexpr int kLargestCount = 32767;
    // The dialog is given 999999 as its upper bound, so the column's limit is checked here: 32767
    // is accepted, 32768 is refused. This comes before the audit transaction, so a refusal has
    // written nothing.
    if (count > kLargestCount) {
        MessageDlg(QStringLiteral("A DB count of %1 cannot be stored: the largest is %2. Nothing was changed.")
                       .arg(count)
                       .arg(kLargestCount),
                   mtError, TMsgDlgButtons(mbOK));
        return 0;
    }
    // The codes must be set before ForceAuditTransaction is given them; a batch type already in
    // force is left alone.
    if (HiddenAuditBatchType().isEmpty())
        SetupHiddenAudit();
    // The audit transaction and the count it carries are one change.
    TTransactionScope scope(Database());
    const int transaction = AuditForm().ForceAuditTransaction(HiddenAuditActivityCode(), HiddenAuditBatchType(),
                                                              CurrentUserID(), MTID, HiddenAuditPeriod(), 0, nullptr);
    // The number returned by ForceAuditTransaction ties the stored count to its audit transaction.
    // An exception here skips Commit.
    OverrideDBCount(transaction, MTID, count);
    scope.Commit();
    return count;
}

bool TORVUDataForm::GetDocumentTransTableID(int MTID, int& TransTableID, bool OpenPeriodOnly) {
    if (!documents_)
        documents_ = std::make_unique<TDocumentLink>(*this);
    return documents_->GetDocumentTransTableID(MTID, TransTableID, OpenPeriodOnly);
}

QStringList TORVUDataForm::GetOrganizedItemsForJobClass(const QString& JobClass) {
    return ::GetOrganizedItemsForJobClass(Database(), JobClass);
}

void TORVUDataForm::SetOrgPanelControls(QWidget* OrgPanel, QComboBox* OrgCombo) { ::SetOrgPanelControls(OrgPanel, OrgCombo); }

bool TORVUDataForm::EditWorksiteDetails(const QString& InEmployerCode, const QString& InEmployerName, QString& Worksite,
                                        bool New) {
    return ::EditWorksiteDetails(*this, InEmployerCode, InEmployerName, Worksite, New);
}
