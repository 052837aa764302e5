// The payment applier's run: the members of the mode, the run's own transaction with its periodic
// commits and per-member save points, the payment and charge lists of the run, and the member's
// balances with their audit rows.
#include "dues/posting/CustomPaymentApplier.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "dues/posting/TransMakerForm.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

#include <QLocale>

namespace dues {

namespace {

// An invalid date travels as SQL null. In a condition such as B.BATCH_PERIOD = :PERIOD, null
// equals nothing, so a run without a period selects no rows rather than every row.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// " (column in (:P0, :P1, ...))" with one parameter per entry, added to `values`.
QString InList(const QString& column, const QString& prefix, const QStringList& entries, TPostingValues& values) {
    // Column X.MEMBER_STATUS_CODE, prefix S and two entries give "(X.MEMBER_STATUS_CODE in (:S0,
    // :S1))", with S0 and S1 added to the values. Lists that end up in the same statement need
    // different prefixes, or their parameter names would collide. An empty list would give "in
    // ()", which is why the callers test for entries first.
    QStringList names;
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = prefix + QString::number(i);
        names << QLatin1Char(':') + name;
        values.emplace_back(name, entries[i]);
    }
    return QStringLiteral("(%1 in (%2))").arg(column, names.join(QStringLiteral(", ")));
}

// Groups thousands the English way whatever the workstation's locale: 1200 becomes "1,200".
QString Count(int n) { return QLocale(QLocale::English).toString(n); }

// The balance as the audit row writes it: a plain decimal without trailing zeros.
QString BalanceText(TMoney value) { return QString::number(value.ToDouble(), 'g', 15); }

// Null reads as zero here, and ApplyPayments relies on that: its update compares coalesce(balance,
// 0) with the value read, so a null balance still matches.
TMoney MoneyOf(TField* f) { return f->IsNull() ? TMoney() : f->AsCurrency(); }

}  // namespace

TCustomPaymentApplier::TCustomPaymentApplier(TDatabase& updateDatabase) : statements_(updateDatabase) {}

// Defined here and not in the header, because destroying the unique_ptr member needs the complete
// TTransMakerForm, which the header only declares.
TCustomPaymentApplier::~TCustomPaymentApplier() = default;

void TCustomPaymentApplier::Log(const QString& text) const {
    if (DebugLog)
        DebugLog(text);
}

// The base class accepts every charge and leaves the reason untouched; a derived class overrides
// this to refuse some.
bool TCustomPaymentApplier::ChargeQualifies(int, QString&, TMoney, TMoney, TMoney, TMoney) { return true; }

// --- the run

bool TCustomPaymentApplier::Run() {
    Log(QStringLiteral("Payment Applier, process begins"));
    int batchID = 0;
    if (Mode == TApplyMode::OneBatch) {
        bool ok = false;
        // The flag is needed because toInt returns 0 for text it cannot read, so empty text and
        // "12a" could not be told from a typed "0".
        batchID = TargetBatchID.trimmed().toInt(&ok);
        if (!ok)
            throw EDuesError(QStringLiteral("Missing or illegal batch id"));
    }
    if (Mode == TApplyMode::OnePeriod && PeriodMode == pmPaymentPeriod)
        throw EDuesError(QStringLiteral("The payments carry no period of their own: choose the batch period for One Period"));
    if (Database().InTransaction())
        throw EDuesError(QStringLiteral("The payment applier commits its own work: save or cancel the pending changes first"));

    // Opened only after the mode and pending-work checks, so a refused run never starts a
    // transaction. From here on the scope carries the periodic commits, the final commit and the
    // rollback.
    TTransactionScope run(Database(), TTransactionScope::Mode::MustOwn);
    if (Host)
        Host->Progress(0, 10, QStringLiteral("Determining how many records will be affected"));
    // The keys are held in memory and the query is closed before any member is worked, so the
    // commits inside the loop have no open member cursor to disturb.
    const std::vector<int> members = ReadMembers(batchID);
    memberCount_ = static_cast<int>(members.size());
    Log(QStringLiteral("Payment Applier, Query opened"));
    Counters = {};
    bool finished = false;
    // Makes sure FinishRun is called at most once per run. The flag is set before the call, so if
    // FinishRun throws on the declined path, the catch block below does not call it a second time.
    auto finish = [&] {
        if (finished)
            return;
        finished = true;
        FinishRun();
    };
    try {
        // PrepareRun tells only three cases apart: 1 for a batch, 2 for a period, and 0 for both
        // One Member and All.
        const int modeValue = Mode == TApplyMode::OneBatch ? 1 : Mode == TApplyMode::OnePeriod ? 2 : 0;
        // Building the statements before the question means that selections which cannot be used
        // raise their error before the user is asked anything. No rows are written at this point.
        PrepareRun(modeValue, Mode == TApplyMode::OneBatch ? batchID : 0);
        // Without a host there is nobody to ask, and the run goes ahead as if confirmed.
        if (Host && !Host->ConfirmRun(QStringLiteral("Transactions from ") + Count(memberCount_) +
                                      QStringLiteral(" member(s) may be affected.  Continue?"))) {
            Log(QStringLiteral("Payment Applier, Finished paying"));
            run.Rollback();
            finish();
            return false;
        }
        // The batch key exists only now, after PrepareRun has already written :NEWBATCH into the
        // payment SQL. The value is added here and then reaches each member's query through
        // paymentValues_. Setting up the batch earlier would leave rows to undo when the answer is
        // No.
        if (Mode == TApplyMode::All && Rules.CreatePaymentBatch) {
            SetUpPaymentBatch(memberCount_);
            paymentValues_.emplace_back(QStringLiteral("NEWBATCH"), MyTransmakerForm->TransBatchTableID);
        }
        Log(QStringLiteral("Reconciling ") + Count(memberCount_) + QStringLiteral(" payments"));
        if (Host)
            Host->Progress(1, memberCount_, QStringLiteral("Applying Payments to Charges"));
        int position = 0;
        for (int member : members) {
            // An exception inside the save point undoes this member's rows alone and then leaves
            // the loop, so the members after it are not worked.
            statements_.InSavePoint([&] { ApplyMemberPayments(member); });
            ++position;
            if (Host)
                Host->Progress(position, memberCount_,
                               QStringLiteral("Applying Payments to Charges for %1 of %2 members.")
                                   .arg(Count(position), Count(memberCount_)));
            // With CommitEvery at 500 and 1,200 members, the work is committed after members 500
            // and 1,000, and the commit at the end covers the last 200. Zero or less turns the
            // periodic commits off; the test comes first so that the remainder is never taken by
            // zero.
            if (CommitEvery > 0 && position % CommitEvery == 0)
                run.Restart();
        }
        // Has to wait until all members are done, since it judges every payment of the new batch
        // by whether it paid something.
        if (Mode == TApplyMode::All && Rules.CreatePaymentBatch)
            DeleteUnusedZeroPayments();
    } catch (...) {
        // The member that failed went back to its save point; the members before it stay done.
        Log(QStringLiteral("Payment Applier, Finished paying"));
        // The commit has its own handler so that a failure in it is only logged. The bare throw
        // below then still passes on the error that stopped the run, not the one from the commit.
        try {
            run.Commit();
            Log(QStringLiteral("Payment Applier, Committed"));
        } catch (const std::exception& e) {
            Log(QStringLiteral("Payment Applier, commit failed: ") + QString::fromUtf8(e.what()));
        }
        finish();
        throw;
    }
    Log(QStringLiteral("Payment Applier, Finished paying"));
    run.Commit();
    Log(QStringLiteral("Payment Applier, Committed"));
    finish();
    return true;
}

// Builds one select per mode and returns the member keys from its first column. Only the mode All
// looks at the status list, the charge code filters and the credit balance; the other modes take
// their members from the target alone.
std::vector<int> TCustomPaymentApplier::ReadMembers(int batchID) {
    QString sql;
    TPostingValues values;
    switch (Mode) {
    case TApplyMode::OneBatch:
        // The outer join yields one row with a null member for a batch that has no transactions.
        // The reading loop below skips nulls, so such a batch gives an empty list.
        sql = QStringLiteral("select distinct M.MEMBER_TABLE_ID from TRANSACTION_BATCH B "
                             "left outer join MEMBER_TRANSACTION M on (M.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID) "
                             "where (B.TRANSACTION_BATCH_TABLE_ID = :BATCH)");
        values.emplace_back(QStringLiteral("BATCH"), batchID);
        break;
    case TApplyMode::OneMember:
        sql = QStringLiteral("select X.MEMBER_TABLE_ID from MEMBER X where X.MEMBER_TABLE_ID = :MEMBER");
        values.emplace_back(QStringLiteral("MEMBER"), TargetMemberID);
        break;
    case TApplyMode::OnePeriod:
        sql = QStringLiteral("select distinct M.MEMBER_TABLE_ID from TRANSACTION_BATCH B "
                             "left outer join MEMBER_TRANSACTION M on (M.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID) "
                             "where B.BATCH_PERIOD = :PERIOD");
        values.emplace_back(QStringLiteral("PERIOD"), DateOrNull(BatchPeriod));
        break;
    case TApplyMode::All: {
        QStringList conditions;
        // Unless negative charges are to be paid, a member without a positive credit balance is
        // left out from the start.
        if (!Rules.PayNegativeCharges)
            conditions << QStringLiteral("X.CREDIT_BALANCE > 0.00");
        if (!MemberStatusList.isEmpty())
            conditions << InList(QStringLiteral("X.MEMBER_STATUS_CODE"), QStringLiteral("S"), MemberStatusList, values);
        // Shared end of both "exists" conditions: it ties the charge to the member, asks for an
        // unpaid one and closes the bracket opened in front of it.
        const QString tail = QStringLiteral(" and (C.MEMBER_TABLE_ID = X.MEMBER_TABLE_ID) and (C.APPLIED = 'F'))");
        // A single charge code takes precedence over the list when members are selected.
        // PrepareRun, in contrast, applies both to the charges, so a code outside the list can
        // select members for whom no charge is then read.
        if (!OneChargeCode.isEmpty()) {
            conditions << QStringLiteral("exists (select * from CHARGE C where (C.CHARGE_CODE = :ONECODE)") + tail;
            values.emplace_back(QStringLiteral("ONECODE"), OneChargeCode);
        } else if (!PayableChargeList.isEmpty()) {
            conditions << QStringLiteral("exists (select * from CHARGE C where ") +
                              InList(QStringLiteral("C.CHARGE_CODE"), QStringLiteral("C"), PayableChargeList, values) + tail;
        }
        sql = QStringLiteral("select X.MEMBER_TABLE_ID from MEMBER X");
        if (!conditions.isEmpty())
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        sql += QStringLiteral(" order by X.MEMBER_TABLE_ID");
        break;
    }
    }
    std::vector<int> members;
    TLiteQuery& q = statements_.Open(sql, values);
    for (; !q.Eof(); q.Next())
        if (TField* f = q.Fields().Field(0); !f->IsNull())
            members.push_back(f->AsInteger());
    q.Close();
    return members;
}

// --- the run's statements

void TCustomPaymentApplier::PrepareRun(int ModeValue, int BatchID) {
    // Each statement grows as a list whose first entry is the select with its "where"; the later
    // entries are conditions joined with "and". The values must grow in step with the conditions.
    // :MEMBER is left out of them on purpose, since ReadMemberLists adds it per member. That
    // method also reads the columns by position, so a change to either select list has to be made
    // there too.
    paymentValues_.clear();
    chargeValues_.clear();
    QStringList payment{QStringLiteral(
        "select P.PAYMENT_TABLE_ID, P.TRANSACTION_TABLE_ID, P.PAYMENT_TYPE_CODE, P.PAYMENT_AMOUNT, P.CREDIT_AMOUNT, "
        "P.APPLIED, P.RESTRICTED, T.TRANSACTION_DATE, T.ACTIVITY_CODE, B.BATCH_PERIOD, T.TRANSACTION_BATCH_TABLE_ID "
        "from MEMBER_TRANSACTION T "
        "left outer join PAYMENT P on T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID "
        "left outer join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID "
        "where (T.MEMBER_TABLE_ID = :MEMBER) and (P.APPLIED <> 'T')")};
    QStringList charge{QStringLiteral(
        "select C.CHARGE_TABLE_ID, C.MEMBER_TABLE_ID, C.PAYMENT_TABLE_ID, C.CHARGE_CODE, C.CHARGE_QUANTITY, "
        "C.CHARGE_AMOUNT, C.CHARGE_DATE, C.PAID_THRU_DATE, C.APPLIED, C.CONTROL_FLAG, C.CHARGE_SUBCODE, "
        "C.MASTER_CHARGE_AMOUNT, C.MASTER_CHARGE_TABLE_ID, T.PRIORITY, T.FIELD_CODE_2, T.DATE_VARIABLE_TYPE "
        "from CHARGE C, CHARGE_TYPE T "
        "where (C.MEMBER_TABLE_ID = :MEMBER) and (C.APPLIED <> 'T') and (C.CHARGE_CODE = T.CHARGE_CODE)")};
    // These codes use the prefix K and PayableChargeList further down uses L, because both can
    // stand in the same charge statement. Together they narrow the list: a charge must be in both.
    const QStringList codes = ChargeCodesConsidered();
    if (!codes.isEmpty())
        charge << InList(QStringLiteral("C.CHARGE_CODE"), QStringLiteral("K"), codes, chargeValues_);

    if (ModeValue == 1 && BatchID != 0) {
        payment << QStringLiteral("T.TRANSACTION_BATCH_TABLE_ID = :BATCH");
        paymentValues_.emplace_back(QStringLiteral("BATCH"), BatchID);
    } else if (ModeValue == 2) {
        payment << QStringLiteral("B.BATCH_PERIOD = :PERIOD");
        paymentValues_.emplace_back(QStringLiteral("PERIOD"), DateOrNull(BatchPeriod));
        // With MatchPeriod the period's payments may pay only charges whose paid-through date
        // equals the batch period; without it the charges are not limited by date.
        if (Rules.MatchPeriod) {
            charge << QStringLiteral("C.PAID_THRU_DATE = :PERIOD");
            chargeValues_.emplace_back(QStringLiteral("PERIOD"), DateOrNull(BatchPeriod));
        }
    }
    if (PaymentRestriction == TRestrictionFilter::OnlyRestricted)
        payment << QStringLiteral("P.RESTRICTED = 'T'");
    else if (PaymentRestriction == TRestrictionFilter::AllExceptRestricted)
        payment << QStringLiteral("((P.RESTRICTED = 'F') or (P.RESTRICTED is null))");
    // The payments hold no charge code, employer or office of their own: such a filter cannot be met.
    if (!PayablePaymentChargeList.isEmpty() || !PaymentEmployerList.isEmpty() || !PaymentEmployerOfficeList.isEmpty())
        throw EDuesError(QStringLiteral("The payments carry no charge code, employer or office: "
                                        "their selection lists cannot be used"));
    // Leaves out payments with an amount of zero, and those with a null amount as well, since a
    // comparison with null is not true.
    if (Rules.DoNotUseCredit)
        payment << QStringLiteral("(P.PAYMENT_AMOUNT <> 0.00)");

    if (!OneChargeCode.isEmpty()) {
        charge << QStringLiteral("C.CHARGE_CODE = :ONECODE");
        chargeValues_.emplace_back(QStringLiteral("ONECODE"), OneChargeCode);
    }
    if (ChargeRestriction == TRestrictionFilter::OnlyRestricted)
        charge << QStringLiteral("C.CHARGE_SUBCODE = 'T'");
    else if (ChargeRestriction == TRestrictionFilter::AllExceptRestricted)
        charge << QStringLiteral("((C.CHARGE_SUBCODE = 'F') or (C.CHARGE_SUBCODE is null) or (C.CHARGE_SUBCODE = ''))");
    if (!PayableChargeList.isEmpty())
        charge << InList(QStringLiteral("C.CHARGE_CODE"), QStringLiteral("L"), PayableChargeList, chargeValues_);

    if (Mode == TApplyMode::All && Rules.CreatePaymentBatch) {
        // Only the new zero payments pay; the payment filters above do not apply to them. The batch
        // itself is made once the run is confirmed (SetUpPaymentBatch).
        payment.erase(payment.begin() + 1, payment.end());
        // The values have to go together with their conditions, otherwise parameters would be left
        // that the shortened statement no longer names. Run adds NEWBATCH later.
        paymentValues_.clear();
        payment << QStringLiteral("B.TRANSACTION_BATCH_TABLE_ID = :NEWBATCH");
    }
    // The sort order decides which payment is used up first and which charge is paid first. The
    // keys at the end of both orders settle ties, so that equal dates always come out in the same
    // sequence.
    paymentSQL_ = payment.join(QStringLiteral(" and ")) +
                  QStringLiteral(" order by T.TRANSACTION_DATE, T.TRANSACTION_TABLE_ID");
    chargeSQL_ = charge.join(QStringLiteral(" and ")) +
                 QStringLiteral(" order by T.PRIORITY, C.CHARGE_DATE, C.PAID_THRU_DATE, C.CHARGE_TABLE_ID");
    // Each hook runs after its SQL text is complete and before that text is handed over, so a
    // derived class can still change paymentSQL_ or chargeSQL_ and their values here.
    BeforePreparePaymentList();
    statements_.Statement(paymentSQL_);
    BeforePrepareChargeList();
    statements_.Statement(chargeSQL_);
}

void TCustomPaymentApplier::SetUpPaymentBatch(int memberCount) {
    // The engine is made on first use and kept for later runs, so everything it needs is assigned
    // again each time.
    if (!MyTransmakerForm)
        MyTransmakerForm = std::make_unique<TTransMakerForm>(Database());
    TTransMakerForm& engine = *MyTransmakerForm;
    engine.OptionValue = OptionValue;
    // An invalid QTime beside a valid date makes Qt use midnight.
    engine.TransPeriodDate = QDateTime(WorkingPeriod, QTime());
    engine.TransPeriodDateStr = TCustomTransMakerForm::DateText(WorkingPeriod);
    engine.TransDate = QDateTime(Today(), QTime());
    engine.TransDateStr = TCustomTransMakerForm::DateText(Today());
    engine.BatchOwner = StaffCode;
    engine.UserCode = StaffCode;
    engine.CreateTransactionBatch(QStringLiteral("AUTO-APPLY PAYMENTS"), BatchType);
    engine.AutoTimeStamp = true;
    engine.PaymentTypeCode = PaymentType;
    engine.PaymentSourceCode = PaymentSource;
    engine.ActivityCode = ActivityCode;
    engine.PaymentAmount = TMoney();
    // One number per selected member; the run never hands numbers back.
    engine.TransMaxCount = std::max(memberCount, 1);
    // Comes last, once TransMaxCount is known. That count is at least 1 even when no member was
    // selected.
    engine.InitializeTransactions();
}

// currentPayment_ points into paidList_, so it must not outlive the cleared list. The counters and
// the batch engine stay, which lets the caller read them after the run.
void TCustomPaymentApplier::FinishRun() {
    paidList_.clear();
    chargeList_.clear();
    currentPayment_ = nullptr;
}

void TCustomPaymentApplier::DeleteUnusedZeroPayments() {
    // The zero payments that paid nothing go, with their transactions and the transactions' details.
    const QString unused = QStringLiteral(
        "select MT.TRANSACTION_TABLE_ID from MEMBER_TRANSACTION MT where MT.TRANSACTION_BATCH_TABLE_ID = :BATCH "
        "and (select P.APPLIED from PAYMENT P where MT.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID) <> 'T' "
        "and (select coalesce(P.CREDIT_AMOUNT, 0) from PAYMENT P where MT.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID) = 0");
    // Both deletes below use the same subselect: a transaction of this batch whose payment is not
    // marked applied and has no credit. A transaction without a payment gives null in the first
    // comparison and is not selected.
    const TPostingValues batch{{QStringLiteral("BATCH"), MyTransmakerForm->TransBatchTableID}};
    // The details first: once its payment is gone a transaction no longer reads as unused.
    for (const char* table : {"ACTIVITY_DETAIL_VALUE", "PAYMENT"})
        statements_.Exec(QStringLiteral("delete from %1 where TRANSACTION_TABLE_ID in (%2)")
                             .arg(QString::fromLatin1(table), unused),
                         batch);
    // By now the unused payments are gone, so a transaction of the batch without a payment is one
    // to remove. Those whose payment did pay something still have it and stay.
    statements_.Exec(QStringLiteral("delete from MEMBER_TRANSACTION MT where MT.TRANSACTION_BATCH_TABLE_ID = :BATCH "
                                    "and not exists (select * from PAYMENT P where P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID)"),
                     batch);
}

// --- one member

void TCustomPaymentApplier::ApplyMemberPayments(int MemberTableID) {
    // The zero payment must be written before the lists are read: ReadMemberLists then finds it
    // through :NEWBATCH like any other payment, and it becomes the one that pays this member's
    // charges.
    if (Mode == TApplyMode::All && Rules.CreatePaymentBatch) {
        TTransMakerForm& engine = *MyTransmakerForm;
        engine.MemberTableID = MemberTableID;
        engine.MemberTableIDStr = QString::number(MemberTableID);
        engine.PaymentAmount = TMoney();
        engine.CreateTransaction();
        engine.CreatePayment();
    }
    ReadMemberLists(MemberTableID);
    const bool creditModes = Mode == TApplyMode::OnePeriod || Mode == TApplyMode::All;
    if (creditModes && !Rules.MatchChargeAndPayment && !Rules.CreatePaymentBatch && paidList_.empty()) {
        // The member's existing credit balance pays through a payment that is never written.
        TApplierPayment placeholder;
        // All three keys get the placeholder value, since there is no row behind them.
        // WriteCreditAudit recognises the placeholder and writes nothing for it.
        placeholder.PaymentTableID = placeholder.TransactionTableID = placeholder.TransactionBatchTableID =
            TApplierPayment::kPlaceholderKey;
        placeholder.Applied = placeholder.Restricted = QStringLiteral("F");
        placeholder.TransactionDate = Today();
        placeholder.BatchPeriod = BatchPeriod;
        paidList_.push_back(placeholder);
    }
    ApplyPayments(MemberTableID);
}

void TCustomPaymentApplier::ReadMemberLists(int memberTableID) {
    paidList_.clear();
    chargeList_.clear();
    // Works on a copy, so that the run's values stay as they are and the next member can add its
    // own :MEMBER.
    TPostingValues values = paymentValues_;
    values.emplace_back(QStringLiteral("MEMBER"), memberTableID);
    TLiteQuery& p = statements_.Open(paymentSQL_, values);
    for (; !p.Eof(); p.Next()) {
        const auto& f = p.Fields();
        TApplierPayment row;
        row.PaymentTableID = f.Field(0)->AsInteger();
        row.TransactionTableID = f.Field(1)->AsInteger();
        row.PaymentTypeCode = f.Field(2)->AsString();
        row.PaymentAmount = MoneyOf(f.Field(3));
        row.CreditAmount = MoneyOf(f.Field(4));
        row.Applied = f.Field(5)->AsString();
        row.Restricted = f.Field(6)->AsString();
        row.TransactionDate = f.Field(7)->IsNull() ? QDate() : f.Field(7)->AsDateTime().date();
        row.ActivityCode = f.Field(8)->AsString();
        row.BatchPeriod = f.Field(9)->IsNull() ? QDate() : f.Field(9)->AsDateTime().date();
        row.TransactionBatchTableID = f.Field(10)->AsInteger();
        paidList_.push_back(row);
    }
    p.Close();
    values = chargeValues_;
    values.emplace_back(QStringLiteral("MEMBER"), memberTableID);
    TLiteQuery& c = statements_.Open(chargeSQL_, values);
    for (; !c.Eof(); c.Next()) {
        const auto& f = c.Fields();
        TApplierCharge row;
        row.ChargeTableID = f.Field(0)->AsInteger();
        row.MemberTableID = f.Field(1)->AsInteger();
        // Zero stands for a charge that no payment is linked to.
        row.PaymentTableID = f.Field(2)->IsNull() ? 0 : f.Field(2)->AsInteger();
        row.ChargeCode = f.Field(3)->AsString();
        row.ChargeQuantity = f.Field(4)->AsInteger();
        row.ChargeAmount = MoneyOf(f.Field(5));
        row.ChargeDate = f.Field(6)->IsNull() ? QDate() : f.Field(6)->AsDateTime().date();
        row.PaidThruDate = f.Field(7)->IsNull() ? QDate() : f.Field(7)->AsDateTime().date();
        row.Applied = f.Field(8)->AsString();
        row.ControlFlag = f.Field(9)->AsInteger();
        row.ChargeSubcode = f.Field(10)->AsString();
        // MoneyOf turns null into zero, so this flag is what tells a missing master amount from
        // one of 0.00.
        row.HasMasterChargeAmount = !f.Field(11)->IsNull();
        row.MasterChargeAmount = MoneyOf(f.Field(11));
        row.MasterChargeTableID = f.Field(12)->AsInteger();
        row.Priority = f.Field(13)->AsInteger();
        row.FieldCode2 = f.Field(14)->AsString().trimmed();
        row.DateVariableType = f.Field(15)->AsString().trimmed();
        chargeList_.push_back(row);
    }
    c.Close();
    TLiteQuery& m = statements_.Open(
        QStringLiteral("select CREDIT_BALANCE, RESTRICTED_CREDIT_BALANCE from MEMBER where MEMBER_TABLE_ID = :MEMBER"),
        {{QStringLiteral("MEMBER"), memberTableID}});
    // A member row that is not found counts as zero balances. If a payment then changes them, the
    // update in ApplyPayments finds no row and raises its error.
    memberCredit_ = m.Eof() ? TMoney() : MoneyOf(m.Fields().Field(0));
    memberRestricted_ = m.Eof() ? TMoney() : MoneyOf(m.Fields().Field(1));
    m.Close();
}

// Carries running balances through the payments and writes the member row once at the end. With a
// credit of 100.00 and payments that pay 30.00 and 20.00, the running balance goes to 70.00 and
// then 50.00, and a single update takes the row from 100.00 to 50.00. The old value given to the
// audit is the balance as read, 100.00, for either payment.
void TCustomPaymentApplier::ApplyPayments(int memberTableID) {
    TMoney creditBalance = memberCredit_;
    TMoney restricted = memberRestricted_;
    for (TApplierPayment& payment : paidList_) {
        // Lets WriteCreditAudit know whose transaction the row belongs to. The pointer holds only
        // as long as paidList_ neither grows nor is cleared during the loop.
        currentPayment_ = &payment;
        // The balances are passed by value, so the subtraction has to happen here, from the
        // TotalChargesPaid that the call leaves behind.
        PayCharges(payment, creditBalance, restricted);
        creditBalance -= TotalChargesPaid;
        // A payment that paid nothing changed no balance, and leaves no audit row.
        if (TotalChargesPaid.IsZero())
            continue;
        if (TotalChargesPaid != payment.CreditAmount)
            WriteCreditAudit(QStringLiteral("MEMBER"), QStringLiteral("CREDIT_BALANCE"), BalanceText(creditBalance),
                             BalanceText(memberCredit_));
        if (payment.IsRestricted()) {
            restricted -= TotalChargesPaid;
            WriteCreditAudit(QStringLiteral("MEMBER"), QStringLiteral("RESTRICTED_CREDIT_BALANCE"), BalanceText(restricted),
                             BalanceText(memberRestricted_));
        }
    }
    currentPayment_ = nullptr;
    // With both balances unchanged there is nothing to write, and the member is not counted in
    // CreditsDone.
    if (creditBalance == memberCredit_ && restricted == memberRestricted_)
        return;
    // Written over the balances as read: a balance another workstation changed meanwhile stops here.
    const int rows = statements_.Exec(
        QStringLiteral("update MEMBER set CREDIT_BALANCE = :CREDIT, RESTRICTED_CREDIT_BALANCE = :RESTRICTED "
                       "where MEMBER_TABLE_ID = :MEMBER and coalesce(CREDIT_BALANCE, 0) = :OLDCREDIT "
                       "and coalesce(RESTRICTED_CREDIT_BALANCE, 0) = :OLDRESTRICTED"),
        {{QStringLiteral("CREDIT"), QVariant::fromValue(creditBalance)},
         {QStringLiteral("RESTRICTED"), QVariant::fromValue(restricted)},
         {QStringLiteral("MEMBER"), memberTableID},
         {QStringLiteral("OLDCREDIT"), QVariant::fromValue(memberCredit_)},
         {QStringLiteral("OLDRESTRICTED"), QVariant::fromValue(memberRestricted_)}});
    // The exception leaves through the member's save point in Run, so the charges and payments
    // already written for this member are undone together with the balance.
    if (rows == 0)
        throw EDuesError(QStringLiteral("The credit balance of member %1 was changed at another workstation: "
                                        "run the payment applier again")
                             .arg(memberTableID));
    // The new balances become the values "as read", matching what the row now holds.
    memberCredit_ = creditBalance;
    memberRestricted_ = restricted;
    ++Counters.CreditsDone;
}

void TCustomPaymentApplier::WriteCreditAudit(const QString& TableName, const QString& FieldName, const QString& NewValue,
                                             const QString& OldValue) {
    if (!currentPayment_ || currentPayment_->IsPlaceholder())
        return;
    const TPostingValues keys{{QStringLiteral("TTID"), currentPayment_->TransactionTableID},
                              {QStringLiteral("T"), TableName},
                              {QStringLiteral("F"), FieldName},
                              {QStringLiteral("NEW"), NewValue}};
    // Update first, insert only if no row was hit: one row per transaction, table and field. If a
    // transaction is audited twice, say 100.00 to 70.00 and later to 50.00, the row keeps the old
    // value 100.00 and ends with the new value 50.00.
    if (statements_.Exec(QStringLiteral("update AUTO_AUDIT set NEW_VALUE = :NEW where TRANSACTION_TABLE_ID = :TTID "
                                        "and TABLE_NAME = :T and FIELD_NAME = :F"),
                         keys) > 0)
        return;
    // The old value is added only for the insert, because the update statement has no :OLD
    // parameter.
    TPostingValues values = keys;
    values.emplace_back(QStringLiteral("OLD"), OldValue);
    statements_.Exec(QStringLiteral("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, "
                                    "NEW_VALUE) values (:TTID, :T, :F, :OLD, :NEW)"),
                     values);
}

}  // namespace dues
