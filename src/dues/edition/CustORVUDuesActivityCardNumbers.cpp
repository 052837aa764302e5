// Card numbers, social-security numbers and new members of the union edition: card numbers issued from
// the member type's generator, typed card numbers and SSNs checked against other members, and the
// activity a new person entered on the payment side starts with.
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "db/access/OneStatement.h"
#include "db/crypto/SSNUtils.h"
#include "dues/activity/DuesFields.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>

using namespace dues;

namespace {

constexpr int kCardDraws = 5;

bool IsPlaceholderCard(const QString& card) {
    const QString upper = card.trimmed().toUpper();
    return upper.isEmpty() || upper == QLatin1String("TEMP") || upper == QLatin1String("IOCORR");
}

int MemberKey(TDataSet& member) {
    TField* key = member.Active() ? member.FindField(QStringLiteral("MEMBER_TABLE_ID")) : nullptr;
    return key && !key->IsNull() ? key->AsInteger() : -1;
}

}  // namespace

bool TCustORVUDuesActivityDataForm::HasPermanentCardNumber(const QString& cardNumber) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = cardNumber.trimmed();
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // So long a run of digits is no number the generators give, but it is above the limit all the same.
    return !ok || value > 5999999ULL;
}

bool TCustORVUDuesActivityDataForm::DoesThisCardNumberExist(int memberTabId, const QString& cardNumber) {
    if (IsPlaceholderCard(cardNumber))
        return false;
    // Any other holder counts, whichever row the server returns first.
    return SelectOne(UpdateConnection(),
                     QStringLiteral("Select first 1 Member_Table_ID from MEMBER Where CARD_NUMBER = :CardNumber "
                                    "and Member_Table_ID is distinct from :MTID"),
                     {{QStringLiteral("CardNumber"), cardNumber.trimmed().toUpper()},
                      {QStringLiteral("MTID"), memberTabId}})
        .isValid();
}

bool TCustORVUDuesActivityDataForm::DoesThisSSNExist(int memberTableId, const QString& ssn) {
    const bool encrypted = SSNsEncrypted ? SSNsEncrypted() : MainWindowEncryptedSSN();
    if (encrypted) {
        // The helper enciphers deterministically, so the stored form is found by equality.
        const QString stored = EncipherSSN ? EncipherSSN(ssn) : SSNHelper().CoderSetSSN(ssn);
        return SelectOne(UpdateConnection(),
                         QStringLiteral("select first 1 MEMBER_TABLE_ID from MEMBER where E_Member_ID = :EMemberID "
                                        "and MEMBER_TABLE_ID <> :MTID"),
                         {{QStringLiteral("EMemberID"), stored}, {QStringLiteral("MTID"), memberTableId}})
            .isValid();
    }
    return SelectOne(UpdateConnection(),
                     QStringLiteral("select first 1 MEMBER_TABLE_ID from MEMBER where Member_ID = :MemberID "
                                    "and MEMBER_TABLE_ID <> :MTID"),
                     {{QStringLiteral("MemberID"), ssn}, {QStringLiteral("MTID"), memberTableId}})
        .isValid();
}

bool TCustORVUDuesActivityDataForm::SetNewCardNumber(const QString& oldType, const QString& newType) {
    if (!oldType.isEmpty() && HasPermanentCardNumber(GetMemberCardNumber()))
        return false;
    const int member = MemberKey(MemberBDS);
    QString number;
    bool free = false;
    for (int draw = 0; draw < kCardDraws && !free; ++draw) {
        Log(QStringLiteral("Getting new book number"));
        GetNewBookNumber(true, newType, number);
        Log(QStringLiteral("finished Getting new book number"));
        free = !DoesThisCardNumberExist(member, number);
    }
    if (!free) {
        Log(QStringLiteral("failed to get card after 5 trys"));
        VerifyEdit(MemberBDS);
        F(MemberBDS, "CARD_NUMBER")->Clear();
        throw EDuesError(QStringLiteral(
            "Problem with card number settings.\rFailure to get a unique card number from the generator after 5 "
            "tries.\rPlease verify card number generator ranges.\rWe strongly recommend you cancel this activity "
            "and fix the card number ranges instead of manually adding card numbers."));
    }
    if (ActivityDetailsPDS.Active()) {
        VerifyEdit(ActivityDetailsPDS);
        if (ActivityDetailsPDS.State() == dsInsert)
            F(ActivityDetailsPDS, "TRANSACTION_TABLE_ID")->SetValue(F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
        if (TField* issued = ActivityDetailsPDS.FindField(QStringLiteral("New_Card_Number")))
            issued->SetAsString(number);
        if (TField* flag = ActivityDetailsPDS.FindField(QStringLiteral("Issued_NEW_Card_Number")))
            flag->SetAsBoolean(true);
    }
    VerifyEdit(MemberBDS);
    F(MemberBDS, "CARD_NUMBER")->SetAsString(number);
    return true;
}

QString TCustORVUDuesActivityDataForm::GetMemberCardNumber() {
    TField* card = MemberBDS.Active() ? MemberBDS.FindField(QStringLiteral("CARD_NUMBER")) : nullptr;
    return card ? card->AsString() : QString();
}

void TCustORVUDuesActivityDataForm::AfterNewMemberDialog() {
    TCustDuesActivityDataForm::AfterNewMemberDialog();
    FNewActivityForNewMember = NewRequestedActivity;
}

int TCustORVUDuesActivityDataForm::CreateANewMemberWithMemberEnterForm(bool createTransaction, bool noSSNRequired) {
    FNewActivityForNewMember = QStringLiteral("XX");
    // The caller's choice of whether an SSN is required reaches the dialog.
    const int key = TCustDuesActivityDataForm::CreateANewMemberWithMemberEnterForm(createTransaction, noSSNRequired);
    if (key <= 0 || FNewActivityForNewMember == QLatin1String("XX") || !createTransaction)
        return key;
    if (!PaymentScreen || !PaymentScreen->IsVisible()) {
        if (OpenPaymentScreen)
            OpenPaymentScreen();
        // Without a screen the base started no transaction for the new member.
        if (MemberKey(TransactionBDS) != key)
            CreateATransaction(key);
    }
    SetupActivity(FNewActivityForNewMember, false);
    ShowPaymentScreenPage(FNewActivityForNewMember == QLatin1String("X") ? QStringLiteral("PaymentSheet")
                                                                         : QStringLiteral("ActivitySheet"));
    return key;
}

void TCustORVUDuesActivityDataForm::BeforeMemberApplied() {
    TField* card = MemberBDS.Active() ? MemberBDS.FindField(QStringLiteral("CARD_NUMBER")) : nullptr;
    if (!card || MemberBDS.ChangeCount() == 0)
        return;
    const QString number = card->AsString().trimmed().toUpper();
    const QVariant old = card->OldValue();
    const bool changed = !old.isValid() || old.isNull() || old.toString().trimmed().toUpper() != number;
    if (!changed || IsPlaceholderCard(number))
        return;
    const int member = MemberKey(MemberBDS);
    try {
        ExecOne(UpdateConnection(),
                QStringLiteral("update or insert into MEMBER_CARD_CLAIM (CARD_NUMBER, MEMBER_TABLE_ID) "
                               "values (:CardNumber, :MTID) matching (CARD_NUMBER)"),
                {{QStringLiteral("CardNumber"), number}, {QStringLiteral("MTID"), member}});
    } catch (const std::exception& e) {
        Log(QStringLiteral("Card number claim refused: ") + ExceptionMessage(e));
        throw EDuesError(QStringLiteral("Card number %1 is being given to another member at another workstation. "
                                        "Nothing was saved; choose another card number.")
                             .arg(number));
    }
    if (DoesThisCardNumberExist(member, number))
        throw EDuesError(QStringLiteral("Card number %1 already belongs to another member. Nothing was saved; choose "
                                        "another card number.")
                             .arg(number));
}
