// The union edition's smaller rules around the open transaction and its member row: snapshots of the
// member's identity, address-change bookkeeping, the job-class date, the payment types of cash-only
// members, payment notes that carry over and the death-benefit count display.
#include "dues/activity/DuesFields.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "framework/periods/Periods.h"

using namespace dues;

namespace {

// Transaction snapshot field <- member field, in the order they are copied.
constexpr std::pair<const char*, const char*> kSnapshotPairs[] = {
    {"SNAP_MEMBER_ID", "MEMBER_ID"},     {"SNAP_LAST_NAME", "LAST_NAME_MIXED"},
    {"SNAP_FIRST_NAME", "FIRST_NAME_MIXED"}, {"SNAP_CARD_NUMBER", "CARD_NUMBER"},
    {"SNAP_MEMBER_TYPE", "MEMBER_TYPE_CODE"}, {"SNAP_MI", "MI"},
    {"SNAP_NAME_SUFFIX", "NAME_SUFFIX_MIXED"}};

// A change in one of these dates the address change. The second address line, country and ZIP
// extension are watched here but may be blank, so they are absent from the required list below.
constexpr const char* kAddressFields[] = {"ADDRESS_1_MIXED", "ADDRESS_2_MIXED", "STATE", "CITY_MIXED",
                                          "COUNTRY",         "ZIP",             "PLUS_4"};
constexpr const char* kRequiredAddressFields[] = {"ADDRESS_1_MIXED", "STATE", "CITY_MIXED", "ZIP"};

bool IsNone(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Old and new value of a cached field differ (NULL and an empty text are alike).
bool FieldChanged(TField& field) {
    const QVariant now = field.Value(), old = field.OldValue();
    // QVariant comparison would tell NULL from an empty text, so when either side is missing the
    // texts are compared: NULL to "" is unchanged, NULL to "5" is changed.
    if (IsNone(now) || IsNone(old))
        return field.AsString() != (IsNone(old) ? QString() : old.toString());
    return now != old;
}

// A date field's old and new values differ; missing values count as the same "no date".
bool DateChanged(TField& field) {
    const QVariant now = field.Value(), old = field.OldValue();
    // Missing values become invalid dates, which compare equal, so NULL to NULL is unchanged and
    // NULL to a real date is changed.
    const QDate a = IsNone(now) ? QDate() : now.toDate(), b = IsNone(old) ? QDate() : old.toDate();
    return a != b;
}

bool IsFlagTrue(TField* field) {
    // Accepts a null field pointer, so callers can pass the result of FindField directly. Any text
    // starting with T in either case counts, such as "T" or " true".
    return field && !field->IsNull() && field->AsString().trimmed().toUpper().startsWith(QLatin1Char('T'));
}

}  // namespace

void TCustORVUDuesActivityDataForm::FillSnapshotFields() {
    TCustDuesActivityDataForm::FillSnapshotFields();
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty() || !MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    // The row is left in edit state; posting is up to the caller.
    VerifyEdit(TransactionBDS);
    for (const auto& [target, source] : kSnapshotPairs) {
        // Fields are looked up by name and a pair with either side absent is skipped, so a data
        // set without one of the columns does not fail.
        TField* from = MemberBDS.FindField(QString::fromLatin1(source));
        TField* to = TransactionBDS.FindField(QString::fromLatin1(target));
        if (from && to)
            CopySnapshotValue(*from, *to);
    }
}

bool TCustORVUDuesActivityDataForm::AddressValuesChanged(bool markBadAddress) {
    if (!MemberBDS.Active() || MemberBDS.IsEmpty())
        return false;
    // The pending edit is posted first so that the change count and the old and new values below
    // include what was just typed.
    if (MemberBDS.IsEditing())
        MemberBDS.Post();
    if (MemberBDS.ChangeCount() == 0)
        return false;
    bool changed = false;
    for (const char* name : kAddressFields)
        if (TField* f = MemberBDS.FindField(QString::fromLatin1(name)))
            changed = FieldChanged(*f) || changed;
    if (!changed)
        return false;
    bool partMissing = false;
    // A required field absent from the data set is not counted as missing; one that is present but
    // blank or only spaces is.
    for (const char* name : kRequiredAddressFields)
        if (TField* f = MemberBDS.FindField(QString::fromLatin1(name)))
            partMissing = partMissing || f->AsString().trimmed().isEmpty();
    if (markBadAddress && MemberOtherBDS.Active()) {
        // Without a member-other row there is no flag to read, so the member counts as unmarked.
        TField* bad = MemberOtherBDS.IsEmpty() ? nullptr : MemberOtherBDS.FindField(QStringLiteral("BAD_ADDRESS"));
        const bool marked = IsFlagTrue(bad);
        auto setMark = [this](const QString& value) {
            VerifyEdit(MemberOtherBDS);
            // A member without a member-other row gets one.
            if (MemberOtherBDS.State() == dsInsert)
                F(MemberOtherBDS, "MEMBER_TABLE_ID")->SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
            F(MemberOtherBDS, "BAD_ADDRESS")->SetAsString(value);
            MemberOtherBDS.Post();
        };
        // Setting the mark happens without asking, clearing it only after a yes. Emptying the ZIP
        // of an unmarked member sets "T"; filling it in again asks the question. A marked member
        // whose address still lacks a part, and an unmarked one with a whole address, are left
        // alone.
        if (marked && !partMissing) {
            if (Ask(TDuesQuestion::UncheckBadAddress, QStringLiteral("Uncheck Bad Address?")))
                setMark(QStringLiteral("F"));
        } else if (!marked && partMissing) {
            setMark(QStringLiteral("T"));
        }
    }
    // Dated last, after the comparisons; the date field is not among the watched fields, so
    // writing it does not itself count as an address change.
    VerifyEdit(MemberBDS);
    F(MemberBDS, "ADDRESS_CHANGE_DATE")->SetAsDate(Today ? Today() : QDate::currentDate());
    MemberBDS.Post();
    return true;
}

// Posts the member and union rows before comparing, since the job class is in one and its start
// date in the other, and both may still be in edit.
void TCustORVUDuesActivityDataForm::ValidateJobDate() {
    if (!DoValidateJobDate() || !MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    if (MemberBDS.IsEditing())
        MemberBDS.Post();
    if (MemberBDS.ChangeCount() == 0 || !FieldChanged(*F(MemberBDS, "JOB_CLASS_CODE")))
        return;
    if (MemberUnionBDS.IsEditing())
        MemberUnionBDS.Post();
    TField* start = MemberUnionBDS.Active() && !MemberUnionBDS.IsEmpty()
                        ? MemberUnionBDS.FindField(QStringLiteral("JOB_CLASS_START_DATE"))
                        : nullptr;
    // A missing union row raises just like an unchanged date. Moving the job class from one code
    // to another while the start date stays the same is refused until a different date is entered.
    if (!start || !DateChanged(*start))
        throw EDuesError(QStringLiteral("Please enter a new Job Class Date"));
}

void TCustORVUDuesActivityDataForm::SetCashOnlyFilter(bool cashOnly) {
    // Cash and money order only.
    const QString filter = cashOnly ? QStringLiteral("Payment_type_code in ('C','MO')")
                                    : QStringLiteral("(ALLOWED_FOR_MANUAL  = 'T')") + GetDescendantPaymentTypeFilter();
    // An unchanged filter is left alone, which spares the list a needless refilter.
    if (PaymentTypeClone2.Filter() == filter)
        return;
    const bool wasFiltered = PaymentTypeClone2.Filtered();
    // Filtering is off while the text is replaced, then comes back on if it was on before or the
    // data set is open.
    PaymentTypeClone2.SetFiltered(false);
    PaymentTypeClone2.SetFilter(filter);
    PaymentTypeClone2.SetFiltered(wasFiltered || PaymentTypeClone2.Active());
}

int TCustORVUDuesActivityDataForm::GetSystemCountForCharge(const QString& chargeCode) {
    if (chargeCode.trimmed().compare(QLatin1String("DB"), Qt::CaseInsensitive) != 0)
        return 0;
    // An unset, empty or non-numeric option gives 0, the same answer as for charges other than
    // "DB".
    return OptionValue ? OptionValue(QStringLiteral("DeathBenefitCount")).trimmed().toInt() : 0;
}

QDate TCustORVUDuesActivityDataForm::GetTargetQuarterlyChargeThruDate() {
    // The period type is fixed to quarterly here, whatever period type the member's dues use.
    return NormalizePeriodDate(TtvnPeriodType::ptQuarterly, SystemBatchPeriod);
}

void TCustORVUDuesActivityDataForm::OpenTransactionDetails() {
    // The clone goes before the paid-through rows it reads are made anew.
    PaidThruCloneDBDisplay.reset();
    TCustDuesActivityDataForm::OpenTransactionDetails();
    // Set at each opening, because whether the display clone is built below depends on it. When
    // the option is off the clone stays null and DBDisplay returns an empty text.
    DBEnabled = OptionIsOn(QStringLiteral("DeathBenefitEnabled"));
    if (DBEnabled && PaidThruBDS && PaidThruBDS->Active())
        MakeDisplayClone(PaidThruCloneDBDisplay, QStringLiteral("PaidThruCloneDBDisplay"), QStringLiteral("DB"));
    if (IsNewTransaction() && TransactionBDS.Active() && !TransactionBDS.IsEmpty()) {
        TField* voided = TransactionBDS.FindField(QStringLiteral("VOIDED"));
        // A new row's NULL flag also reads as different from "F", so it gets an explicit "F".
        if (voided && voided->AsString() != QLatin1String("F")) {
            const bool wasEditing = TransactionBDS.IsEditing();
            VerifyEdit(TransactionBDS);
            voided->SetAsString(QStringLiteral("F"));
            // Posts only an edit begun here; a row that was already being edited stays open for
            // whoever started it.
            if (!wasEditing)
                TransactionBDS.Post();
        }
    }
}

QString TCustORVUDuesActivityDataForm::DBDisplay() {
    if (!PaidThruCloneDBDisplay || !PaidThruCloneDBDisplay->Active() || PaidThruCloneDBDisplay->IsEmpty())
        return {};
    PaidThruCloneDBDisplay->First();
    const QString limit = OptionValue ? OptionValue(QStringLiteral("DeathBenefitCount")).trimmed() : QString();
    // The count comes from the paid-through row and the limit from the option. Without the
    // option's value the text ends at the slash, as in "12/".
    return F(*PaidThruCloneDBDisplay, "PAID_THRU_COUNT")->AsString() + QLatin1Char('/') + limit;
}

void TCustORVUDuesActivityDataForm::SetDatasetsReadOnly(bool readOnly) {
    TCustDuesActivityDataForm::SetDatasetsReadOnly(readOnly);
    NoteBDS.SetReadOnly(readOnly);
}

void TCustORVUDuesActivityDataForm::BeforePaymentApplied() {
    TCustDuesActivityDataForm::BeforePaymentApplied();
    // An unchanged payment leaves the remembered note as it was, so saving something else does not
    // replace it.
    if (!OptionIsOn(QStringLiteral("PaymentCommentsPersist")) || !PaymentBDS.Active() || PaymentBDS.IsEmpty() ||
        PaymentBDS.ChangeCount() == 0)
        return;
    // The notes of voids, reversals and their replacements are the program's own.
    const qint64 status = TransactionBDS.Active() ? FlagValue(F(TransactionBDS, "STATUS")) : 0;
    // The void is tested both by status bit and by the VOIDED field below; either one keeps the
    // note from being remembered.
    if (IsFlagSet(status, TransStatus::Voided) || IsFlagSet(status, TransStatus::Reversed) ||
        IsFlagSet(status, TransStatus::Replacement))
        return;
    if (TField* voided = TransactionBDS.FindField(QStringLiteral("VOIDED")); IsFlagTrue(voided))
        return;
    // An empty note is remembered too, so clearing the note on one payment ends the carrying over
    // to the next.
    LastPaymentNote = F(PaymentBDS, "PAYMENT_NOTE")->AsString();
}

void TCustORVUDuesActivityDataForm::AfterNewPaymentRow() {
    TCustDuesActivityDataForm::AfterNewPaymentRow();
    // Runs after the base has prepared the row, so the remembered note replaces any the base put
    // there.
    if (OptionIsOn(QStringLiteral("PaymentCommentsPersist")) && !LastPaymentNote.isEmpty())
        F(PaymentBDS, "PAYMENT_NOTE")->SetAsString(LastPaymentNote);
}

bool TCustORVUDuesActivityDataForm::PublicChangesMAdeSomewhere() {
    const QString activity = TransactionBDS.Active() && !TransactionBDS.IsEmpty()
                                 ? F(TransactionBDS, "ACTIVITY_CODE")->AsString().trimmed()
                                 : QString();
    // With no transaction open the activity is empty, which also answers true; only the three
    // named codes are really checked for changes.
    if (activity != QLatin1String("CN") && activity != QLatin1String("X") && activity != QLatin1String("F"))
        return true;
    return ChangesMadeSomeWhere(false);
}

void TCustORVUDuesActivityDataForm::AfterActivitySetUp() {
    TCustDuesActivityDataForm::AfterActivitySetUp();
    if (!PaymentScreen)
        return;
    QString activity = TransactionBDS.Active() && !TransactionBDS.IsEmpty()
                           ? F(TransactionBDS, "ACTIVITY_CODE")->AsString().trimmed()
                           : QString();
    // A transaction whose activity is not set yet is judged by the default activity, so the page
    // fits what it is about to become.
    if (activity.isEmpty())
        activity = DefaultActivityCode();
    // Activity 'A' gets the activity page even when the payment page is allowed; other activities
    // get it only when the screen denies the payment page.
    const bool activityPage = activity == QLatin1String("A") || PaymentScreen->DeniesPaymentTab();
    ShowPaymentScreenPage(activityPage ? QStringLiteral("ActivitySheet") : QStringLiteral("PaymentSheet"));
}

