/*
 * Tells whether a member already holds a number and finds free mock numbers. Each built-in search
 * asks for the plain text and the enciphered form in one statement. SSNInUseMessage names the
 * holder, and IsUniqueSSN turns that into a yes or no with a dialog. The mock routines format one
 * candidate after another and put it to TMemberNumberLookup until one is free. They reserve
 * nothing in MEMBER, so a number counts as taken only once a row there holds it.
 */
#include "framework/genutil/GenUtilSSNLookup.h"

#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/crypto/SSNUtils.h"
#include "db/datasets/tvnClientDS.h"
#include "framework/genutil/GenUtilSSN.h"
#include "framework/options/OptionLookup.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

namespace {

// The stored form of the number, or NULL (which matches no row) while numbers are not enciphered.
QVariant EncipheredForm(const QString& number) {
    if (number.isEmpty() || !SSNHelper().Initialized())
        return QVariant();
    // The column is compared for equality, so the search counts on the helper giving the same
    // cipher text for the same number each time.
    return SSNHelper().CoderSetSSN(number);
}

QString FieldText(TLiteQuery& query, int index) {
    return query.Fields().Field(index)->AsString();
}

// A query that finds members by number, plain or enciphered, prepared once for a loop.
class TMemberNumberLookup {
public:
    // The columns become statement text, so pass only the program's own names. Taken reads none of
    // them; it looks just at whether a row came back.
    explicit TMemberNumberLookup(const QString& columns) {
        query_.SetDatabaseName(ProgramDatabaseName());
        query_.SetSQLText(QStringLiteral("Select ") + columns +
                          QStringLiteral(" from MEMBER where MEMBER_ID = :Test_SSN or E_MEMBER_ID = :E_Test_SSN"));
    }
    // The query is closed before new values are bound and again after the test, so the same one
    // can serve the next candidate.
    bool Taken(const QString& number) {
        query_.Close();
        query_.ParamByName(QStringLiteral("Test_SSN")).SetAsString(number);
        query_.ParamByName(QStringLiteral("E_Test_SSN")).SetValue(EncipheredForm(number));
        query_.Open();
        const bool taken = !query_.Eof();
        query_.Close();
        return taken;
    }

private:
    TLiteQuery query_;
};

bool MockGeneratorExists() { return GeneratorExists(ProgramDatabaseName(), QStringLiteral("MOCK_SSN")); }

}  // namespace

void SSNInUseMessage(const QString& number, const QString& databaseName, TLiteQuery* query, QString& message) {
    message.clear();
    TLiteQuery own;
    TLiteQuery* lookup = query;
    if (lookup) {
        // With a caller's query `databaseName` plays no part. The query is closed here so that it
        // can run with the new values, and it is still open when the routine returns.
        lookup->Close();
        lookup->Params()[0].SetAsString(number);
        if (lookup->Params().Count() > 1)
            lookup->Params()[1].SetValue(EncipheredForm(number));
    } else {
        lookup = &own;
        own.SetDatabaseName(databaseName.isEmpty() ? ProgramDatabaseName() : databaseName);
        own.SetSQLText(QStringLiteral("Select First_Name, MI, Last_Name from MEMBER "
                                      "where MEMBER_ID = :MEMBER_ID or E_MEMBER_ID = :E_MEMBER_ID"));
        own.ParamByName(QStringLiteral("MEMBER_ID")).SetAsString(number);
        own.ParamByName(QStringLiteral("E_MEMBER_ID")).SetValue(EncipheredForm(number));
    }
    lookup->Open();
    // Only the first matching row is named, even when several members match.
    if (!lookup->Eof()) {
        message = QStringLiteral("Ostrivo shows this SSN/SIN is already in use for: ") + FieldText(*lookup, 2) +
                  QStringLiteral(", ") + FieldText(*lookup, 0);
        const QString initial = FieldText(*lookup, 1);
        if (!initial.isEmpty())
            message += QStringLiteral(" ") + initial + QStringLiteral(".");
    }
    if (lookup == &own)
        own.Close();
}

// The lookup runs first, but its answer counts only once the length test has passed. That test
// wants the formatted text: 123-45-6789 has 11 characters and passes, while 123456789 is refused
// as too short.
bool TGenUtilsSSN::IsUniqueSSN(const QString& newSSN) {
    QString inUse;
    SSNInUseMessage(newSSN, ProgramDatabaseName(), nullptr, inUse);
    if (newSSN.isEmpty() || newSSN.size() <= 10) {
        MessageDlg(QStringLiteral("The SSN entered is either blank or does not contain enough characters.  "
                                  "Please enter a different value."),
                   mtError, mbOK);
        return false;
    }
    if (!inUse.isEmpty()) {
        MessageDlg(QStringLiteral("Duplicate SSN: ") + newSSN + QStringLiteral("\r") + inUse + QStringLiteral("\r") +
                       QStringLiteral("Please enter a different value."),
                   mtError, mbOK);
        return false;
    }
    return true;
}

QString CreateMockSSN(const QString& text, bool isSIN) {
    if (text.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AMEMBER");
    if (text.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NONE");
    const QString option = QStringLiteral("CreateMockSSNByGenerator");
    if (OptionExists(option) && GetBooleanOption(option, false))
        return MockSSNFromGenerator(isSIN);

    TMemberNumberLookup lookup(QStringLiteral("member_id"));
    // Makes up to 10,000 tries with one query each. The search starts from the bottom on each
    // call, so a number that has become free again is found again.
    for (int candidate = 999990000; candidate <= 999999999; ++candidate) {
        // Each candidate has nine digits, so padding can stay off: 999990000 becomes 999-99-0000,
        // or 999 990 000 for a SIN.
        const QString number = FormatSSNText(QString::number(candidate), isSIN, false, false, false, 7);
        if (!lookup.Taken(number))
            return number;
    }
    return QString::fromLatin1(kMockSSNError);
}

// Each pass draws a new value, which is how the search moves past a taken number. The last value
// that can be handed out is 999999998.
QString MockSSNFromGenerator(bool isSIN) {
    const QString generator = QStringLiteral("MOCK_SSN");
    TMemberNumberLookup lookup(QStringLiteral("*"));
    for (;;) {
        if (!MockGeneratorExists())
            return QString::fromLatin1(kMockSSNError);
        const int value = NextGeneratorValue(ProgramDatabaseName(), generator, true);
        // Past the last nine-digit number there is no mock number left (and no end to the search).
        if (value >= 999999999)
            return QString::fromLatin1(kMockSSNError);
        // With padding off, only a nine-digit value gets separators: 999990001 becomes
        // 999-99-0001, while 1234 would stay 1234.
        const QString number = FormatSSNText(QString::number(value), isSIN, false, false, false, 7);
        if (!lookup.Taken(number))
            return number;
    }
}
