// Split charges: paying part of an unpaid charge as a new paid part, merging a part back into its
// master when it is unpaid, and the lists of a master's earlier parts and adjustments.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"

using namespace dues;

namespace {
[[noreturn]] void NotYet() { throw EDuesError(QStringLiteral("not yet available")); }
}  // namespace

void TCustDuesActivityDataForm::CreateSplitCharge(TMoney) { NotYet(); }
bool TCustDuesActivityDataForm::MergeSplitCharge(int, bool) { return false; }
void TCustDuesActivityDataForm::AdjustMasterItems(bool, int, int) { NotYet(); }
void TCustDuesActivityDataForm::OpenPastPartialCharges(int) { NotYet(); }
void TCustDuesActivityDataForm::OpenAdjustMasterCharges(int) { NotYet(); }
void TCustDuesActivityDataForm::DropUnpaidPartsOfThisPayment() { NotYet(); }
