/*
 * Turns search criteria and a scope into one parameterised select, reads its rows, and decides
 * what they lead to. Search collects conditions in two lists, one for what was typed and one for
 * the batches the preferences allow, and merges them according to InCallersBatch. A search in the
 * caller's batch may therefore return rows of other batches too, and Decide sorts these out
 * afterwards. The column order of the select, the ordering clause and the reading loop depend on
 * each other and have to change together.
 */
#include "entry/search/TransactionSearch.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <tuple>

namespace {

// One condition with its named parameter values.
struct TCondition {
    // Holds the SQL with its ":P1" style names already in place; Values carries one entry for each
    // name in it.
    QString Text;
    QList<std::pair<QString, QVariant>> Values;
};

// Search reads these columns by position, from 0 to 16. The outer join keeps transactions without
// a payment, while one with two payments that differ in receipt, amount or check number comes back
// as two rows, because "distinct" merges only identical ones. The closing (1=1) lets each
// condition be appended with " and ", and the statement is valid with none.
const char* const kSelect =
    "select distinct T.TRANSACTION_TABLE_ID, T.TRANSACTION_BATCH_TABLE_ID, T.ACTIVITY_CODE, T.TRANSACTION_DATE, "
    "T.DISPLAY_CODE, T.TRANSACTION_NUMBER, M.MEMBER_TABLE_ID, M.MEMBER_ID, M.LAST_NAME, M.FIRST_NAME, M.MI, "
    "M.CARD_NUMBER, M.EMPLOYEE_ID, P.RECEIPT_NUMBER, P.PAYMENT_AMOUNT, B.BATCH_CODE, P.CHECK_NUMBER "
    "from MEMBER M "
    "inner join MEMBER_TRANSACTION T on (T.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID) "
    "inner join TRANSACTION_BATCH B on (T.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID) "
    "left outer join PAYMENT P on (P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID) "
    "where (1=1)";

// A typed "last four" form of a government number: the digits the stored number must end with.
QString LastDigitsPattern(const QString& upper) {
    // Expects upper-case text. "XXX-XX-1234" gives "1234".
    if (upper.startsWith(u"XXX-XX-"))
        return upper.mid(7, 4);
    // Has to be tested before the shorter "XXX XX", which also matches this form: "XXX XXX 789"
    // gives "789" here but would give "X 789" below.
    if (upper.startsWith(u"XXX XXX"))
        return upper.mid(8, 3);
    // The space is part of the result: "XXX XX6 789" gives "6 789", so it matches numbers stored
    // with spaces.
    if (upper.startsWith(u"XXX XX"))
        return upper.mid(6, 5);
    return QString();
}

}  // namespace

// QuickSearchType looks at the quick field first, so clearing it lets the number decide: "SMI"
// with a receipt number changes from qsName to qsReceiptNum.
void TTransSearchCriteria::DropNamesForNumbers() {
    if ((!ReceiptNumber.isEmpty() || !TransactionNumber.isEmpty() || !CheckNumber.isEmpty()) &&
        (!QuickEdit.isEmpty() || !FirstName.isEmpty())) {
        QuickEdit.clear();
        FirstName.clear();
    }
}

// Text of blanks alone counts as empty here, whereas Search tests the fields untrimmed, so values
// should reach Search already trimmed.
bool TTransSearchCriteria::Empty() const {
    for (const QString* s : {&QuickEdit, &LastName, &FirstName, &MemberID, &CardNumber, &EmployeeID, &TransactionNumber,
                             &ReceiptNumber, &CheckNumber})
        if (!s->trimmed().isEmpty())
            return false;
    return true;
}

TQuickSearchType TTransactionSearch::QuickSearchType(const TTransSearchCriteria& c) {
    const QString& q = c.QuickEdit;
    if (!q.isEmpty()) {
        // The length test comes first and keeps q[2] within the text. "AB123" is taken for a card,
        // while "AB12" (too short) and "SMITH" (no digit in third place) are names.
        if (!q.front().isDigit())
            return q.size() > 4 && q[2].isDigit() ? qsCard : qsName;
        // "123456789" and "123-45-6789" count as government numbers; "123 456 789" has no dash in
        // fourth place and is taken for a card.
        if (q.size() == 9 || (q.size() == 11 && q[3] == u'-'))
            return qsSSN;
        return qsCard;
    }
    // Without quick text the first filled field in this order decides. Last name, member ID, card
    // number and employee ID are not looked at, so they alone give qsNone.
    if (!c.TransactionNumber.isEmpty())
        return qsTransNum;
    if (!c.ReceiptNumber.isEmpty())
        return qsReceiptNum;
    if (!c.FirstName.isEmpty())
        return qsName;
    if (!c.CheckNumber.isEmpty())
        return qsCheckNo;
    return qsNone;
}

// Turns "50%_A" into "50\%\_A". This works only in a condition that also says escape '\', as the
// like conditions in Search do.
QString TTransactionSearch::LikeEscaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out;
}

QList<TFoundTransaction> TTransactionSearch::Search(const TTransSearchCriteria& c, const TTransSearchScope& scope) {
    QList<TCondition> where;
    // One counter serves both condition lists, so parameter names stay unique once the lists are
    // joined in one statement.
    int n = 0;
    // Each "?" of a condition becomes a parameter of its own, taking the values in order.
    QList<TCondition>* target = &where;
    // target is captured by reference, so pointing it at the other list redirects later calls.
    // Values go into parameters and never into the text, so a "?" typed by the user is not
    // mistaken for a marker.
    const auto add = [&target, &n](const QString& sqlWithMarkers, const QVariant& value, int markers = 1) {
        TCondition cond;
        for (QChar ch : sqlWithMarkers) {
            if (ch != u'?') {
                cond.Text += ch;
                continue;
            }
            // Each marker gets its own name even when the value repeats: the owner condition has
            // two markers and binds the same user twice.
            const QString name = QStringLiteral("P%1").arg(++n);
            cond.Text += u':' + name;
            cond.Values.append({name, value});
        }
        Q_ASSERT(cond.Values.size() == markers);
        target->append(cond);
    };
    const auto prefix = [](const QString& text) { return LikeEscaped(text) + u'%'; };
    if (!c.CardNumber.isEmpty())
        add(QStringLiteral("(M.CARD_NUMBER like ? escape '\\')"), prefix(c.CardNumber));
    if (!c.MemberID.isEmpty()) {
        const QString upper = c.MemberID.toUpper();
        const QString last = LastDigitsPattern(upper);
        // An enciphered number is compared whole, so it needs the full number typed. Text with an
        // X goes to the plain column even when an encoder is set: "XXX-XX-1234" becomes "%1234".
        // Anything else is looked for anywhere in the number; "containing" knows no wildcards and
        // needs no escaping.
        if (scope.EncodeMemberID && !upper.contains(u'X'))
            add(QStringLiteral("(M.E_MEMBER_ID = ?)"), scope.EncodeMemberID(c.MemberID));
        else if (!last.isEmpty())
            add(QStringLiteral("(M.MEMBER_ID like ? escape '\\')"), u'%' + LikeEscaped(last));
        else
            add(QStringLiteral("(M.MEMBER_ID containing ?)"), c.MemberID);
    }
    if (!c.LastName.isEmpty())
        add(QStringLiteral("(M.LAST_NAME like ? escape '\\')"), prefix(c.LastName));
    if (!c.FirstName.isEmpty())
        add(QStringLiteral("(M.FIRST_NAME like ? escape '\\')"), prefix(c.FirstName));
    if (!c.EmployeeID.isEmpty())
        add(QStringLiteral("(M.EMPLOYEE_ID = ?)"), c.EmployeeID);
    if (!c.TransactionNumber.isEmpty())
        add(QStringLiteral("(T.TRANSACTION_NUMBER = ?)"), c.TransactionNumber);
    // A condition on PAYMENT also drops transactions without a payment, since a null column never
    // equals the value; the check number below does the same.
    if (!c.ReceiptNumber.isEmpty())
        add(QStringLiteral("(P.RECEIPT_NUMBER = ?)"), c.ReceiptNumber);
    if (!c.CheckNumber.isEmpty())
        add(QStringLiteral("(P.CHECK_NUMBER = ?)"), c.CheckNumber);

    // The batches the preferences let the user see. A search in the caller's batch reads that batch
    // and these, and decides on the rows: a match only elsewhere is asked about.
    QList<TCondition> visible;
    target = &visible;
    const TPermissionRecord& p = scope.Preferences;
    switch (p.UserPeriodPreference) {
    case prWorking: add(QStringLiteral("(B.BATCH_PERIOD = ?)"), scope.WorkingPeriod); break;
    case prSelected: add(QStringLiteral("(B.BATCH_PERIOD = ?)"), p.PreferredPeriod); break;
    case prOpen:
        add(QStringLiteral("(B.BATCH_PERIOD >= ?)"), scope.FirstOpenPeriod);
        add(QStringLiteral("(B.BATCH_PERIOD <= ?)"), scope.LastOpenPeriod);
        break;
    default: break;
    }
    if (p.MyBatchesOnlyPreference)
        add(QStringLiteral("(B.BATCH_OWNER = ? or exists (select 1 from USER_TRANSACTION_BATCH U "
                           "where U.TRANSACTION_BATCH_TABLE_ID = B.TRANSACTION_BATCH_TABLE_ID and U.RDB$USER = ?))"),
            scope.User, 2);
    // Added directly because it has no marker and no value to bind.
    if (p.OpenBatchesOnlyPreference)
        visible.append({QStringLiteral("(B.RECONCILED = 'F')"), {}});
    if (p.BatchDateRestriction) {
        add(QStringLiteral("(B.BATCH_DATE >= ?)"), p.FromBatchDate);
        // Comparing with the day after keeps batches that carry a time on the last day: up to
        // March 31 means before April 1.
        add(QStringLiteral("(B.BATCH_DATE < ?)"), p.TobatchDate.addDays(1));
    }
    target = &where;
    if (scope.InCallersBatch && !visible.isEmpty()) {
        // The bracket opened here is closed below, after the alternatives. With last name P1,
        // working period P2 and batch P3, the condition reads (batch = :P3 or ((period = :P2))).
        // The names need not appear in numeric order, since values are bound by name.
        add(QStringLiteral("(B.TRANSACTION_BATCH_TABLE_ID = ?"), scope.OriginalBatchID);
        TCondition& either = where.last();
        QStringList texts;
        for (const TCondition& cond : visible) {
            texts << cond.Text;
            // The values move along with their text, because the visible list itself is not added
            // to the statement in this branch.
            either.Values.append(cond.Values);
        }
        either.Text += QStringLiteral(" or (") + texts.join(QStringLiteral(" and ")) + QStringLiteral("))");
    } else {
        where.append(visible);
    }

    QString sql = QString::fromLatin1(kSelect);
    for (const TCondition& cond : where)
        sql += QStringLiteral(" and ") + cond.Text;
    // By position: batch, then date, then transaction ID.
    sql += QStringLiteral(" order by 2, 4, 1");
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(sql);
    for (const TCondition& cond : where)
        for (const auto& [name, value] : cond.Values) {
            TParam& param = query.ParamByName(name);
            // The type of the variant picks the setter, and anything but a date or an int is bound
            // as text. A condition with another type of value needs a branch here.
            if (value.typeId() == QMetaType::QDate)
                param.SetAsDate(value.toDate());
            else if (value.typeId() == QMetaType::Int)
                param.SetAsInteger(value.toInt());
            else
                param.SetAsString(value.toString());
        }
    query.Open();
    QList<TFoundTransaction> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        TFoundTransaction r;
        r.TransactionID = f[0]->AsInteger();
        r.BatchID = f[1]->AsInteger();
        r.ActivityCode = f[2]->AsString();
        r.TransactionDate = f[3]->AsDate();
        r.DisplayCode = f[4]->AsString();
        r.TransactionNumber = f[5]->AsString();
        r.MemberTableID = f[6]->AsInteger();
        r.MemberID = f[7]->AsString();
        r.LastName = f[8]->AsString();
        r.FirstName = f[9]->AsString();
        r.MI = f[10]->AsString();
        r.CardNumber = f[11]->AsString();
        r.EmployeeID = f[12]->AsString();
        r.ReceiptNumber = f[13]->AsString();
        // Null comes from the outer join; an empty text keeps "no payment" apart from an amount of
        // zero.
        r.Amount = f[14]->IsNull() ? QString() : f[14]->AsCurrency().ToString(2);
        r.BatchCode = f[15]->AsString();
        r.CheckNumber = f[16]->AsString();
        rows << r;
    }
    query.Close();
    return rows;
}

// Expects the rows of Search. For caller's batch 7, rows in batches 7, 7, 9 are cut to two and
// listed; 7, 9, 9 leaves one, which is chosen; 9, 9 leads to a question with all rows kept. chosen
// stays -1 for every outcome but ChooseOne.
TTransSearchOutcome TTransactionSearch::Decide(QList<TFoundTransaction>& rows, bool allBatches, int callersBatchID,
                                               int& chosen) {
    chosen = -1;
    if (rows.isEmpty())
        return TTransSearchOutcome::NoneFound;
    if (rows.size() == 1) {
        if (allBatches || rows.first().BatchID == callersBatchID) {
            chosen = rows.first().TransactionID;
            return TTransSearchOutcome::ChooseOne;
        }
        return TTransSearchOutcome::AskOneElsewhere;
    }
    if (allBatches)
        return TTransSearchOutcome::ShowList;
    QList<TFoundTransaction> here;
    for (const TFoundTransaction& r : rows)
        if (r.BatchID == callersBatchID)
            here << r;
    if (here.isEmpty()) {
        // Asked; on Yes every batch's rows are listed by name and date.
        std::stable_sort(rows.begin(), rows.end(), [](const TFoundTransaction& a, const TFoundTransaction& b) {
            // The sort is stable, so rows equal in name and date keep the batch order Search gave
            // them.
            return std::tie(a.LastName, a.FirstName, a.TransactionDate) < std::tie(b.LastName, b.FirstName, b.TransactionDate);
        });
        return TTransSearchOutcome::AskManyElsewhere;
    }
    // The caller's list is overwritten, so matches in other batches are no longer available to it
    // from here on.
    rows = here;
    if (rows.size() == 1) {
        chosen = rows.first().TransactionID;
        return TTransSearchOutcome::ChooseOne;
    }
    return TTransSearchOutcome::ShowList;
}

// Goes with AskOneElsewhere. Decide has left chosen at -1 by then, so after a Yes the ID has to be
// taken from the single row.
QString TTransactionSearch::OneElsewhereQuestion() {
    return QStringLiteral("No transactions matched the search criteria for the chosen batch, but 1 matching transaction "
                          "was found in another batch.  Proceed anyway?");
}

QString TTransactionSearch::ManyElsewhereQuestion() {
    return QStringLiteral("No transactions matched the search criteria for the chosen batch, but matching transactions "
                          "were found in other batches.  Proceed anyway?");
}
