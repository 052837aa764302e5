/*
 * Keeps the installed corrector factory, reads and writes row values by column name, and
 * translates a target letter into the column names of its table. The two lookups meet in the empty
 * name: VerifyColumnsOf leaves a part the target lacks empty, and TVerifyRecord treats an empty
 * name as an absent column, so such a part reads as empty text and writes to it do nothing.
 */
#include "activities/verify/BatchAddressCorrector.h"

namespace activities {

namespace {
// The function-local static is built on first use, so a factory can be installed during another
// unit's static initialisation.
TBatchCorrectorFactory& Factory() {
    static TBatchCorrectorFactory factory;
    return factory;
}
}  // namespace

IBatchAddressCorrector::~IBatchAddressCorrector() = default;

void SetBatchAddressCorrectorFactory(TBatchCorrectorFactory factory) { Factory() = std::move(factory); }
// The test is needed because calling an empty std::function throws std::bad_function_call. Each
// call runs the factory again.
std::unique_ptr<IBatchAddressCorrector> CreateBatchAddressCorrector() { return Factory() ? Factory()() : nullptr; }

int TVerifyRecord::IndexOf(const QString& column) const {
    // An unset TVerifyColumns field must never match, not even a query column without a name.
    if (column.isEmpty())
        return -1;
    // With duplicate column names the first one wins, for reading and for writing.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TVerifyRecord::Value(const QString& column) const {
    const int i = IndexOf(column);
    return i < 0 ? QString() : values_[i];
}

void TVerifyRecord::SetValue(const QString& column, const QString& value) {
    const int i = IndexOf(column);
    if (i >= 0)
        values_[i] = value;
}

// The letter is compared with regard to case, so "m" is refused. The reset comes first: after a
// false return the caller holds empty columns, not those of an earlier target.
bool VerifyColumnsOf(const QString& t, bool fips, TVerifyColumns& c) {
    c = TVerifyColumns();
    auto residence = [&c] {
        c.Address1 = QStringLiteral("ADDRESS_1");
        c.Address2 = QStringLiteral("ADDRESS_2");
        c.City = QStringLiteral("CITY");
        c.State = QStringLiteral("STATE");
    };
    auto fromZip = [&c] {
        c.Zip = QStringLiteral("ZIP");
        c.Plus4 = QStringLiteral("PLUS_4");
        c.CarrierRoute = QStringLiteral("CARRIER_ROUTE");
        c.DeliveryPoint = QStringLiteral("DELIVERY_POINT");
        c.Fips = QStringLiteral("FIPS");
        c.Status = QStringLiteral("ADDRESS_STATUS_CODE");
    };
    auto person = [&c] {
        c.FirstName = QStringLiteral("FIRST_NAME");
        c.MiddleInitial = QStringLiteral("MI");
        c.LastName = QStringLiteral("LAST_NAME");
    };
    if (t == QLatin1String("M")) {
        person();
        residence();
        fromZip();
        // fromZip() has already set Fips, so it is cleared here. With `fips` false, target M has
        // neither County nor Fips; with true it has "COUNTY" and "FIPS".
        if (fips)
            c.County = QStringLiteral("COUNTY");
        else
            c.Fips.clear();
        c.Key = QStringLiteral("MEMBER_TABLE_ID");
        c.UpdateTable = QStringLiteral("MEMBER");
    } else if (t == QLatin1String("A")) {
        person();
        c.Address1 = QStringLiteral("MAILING_ADDRESS_1");
        c.Address2 = QStringLiteral("MAILING_ADDRESS_2");
        c.City = QStringLiteral("MAILING_CITY");
        c.State = QStringLiteral("MAILING_STATE");
        c.Zip = QStringLiteral("MAILING_ZIP");
        // Both spellings of the mailing plus-4 name the one column.
        c.Plus4 = QStringLiteral("MAILING_PLUS_4");
        c.CarrierRoute = QStringLiteral("MAILING_CARRIER_ROUTE");
        c.DeliveryPoint = QStringLiteral("MAILING_DELIVERY_POINT");
        c.Fips = QStringLiteral("MAILING_FIPS");
        c.Status = QStringLiteral("MAILING_ADDRESS_STATUS_CODE");
        c.Key = QStringLiteral("MEMBER_TABLE_ID");
        c.UpdateTable = QStringLiteral("MEMBER");
    } else if (t == QLatin1String("E")) {
        // The whole contact name goes in LastName; FirstName and MiddleInitial stay empty.
        c.LastName = QStringLiteral("CONTACT_PERSON");
        c.Organization = QStringLiteral("DESCRIPTION");
        residence();
        fromZip();
        c.Key = QStringLiteral("EMPLOYER_CODE");
        c.UpdateTable = QStringLiteral("EMPLOYER");
    } else if (t == QLatin1String("D")) {
        person();
        c.Organization = QStringLiteral("ORGANIZATION");
        residence();
        fromZip();
        c.Key = QStringLiteral("DIRECTORY_TABLE_ID");
        c.UpdateTable = QStringLiteral("DIRECTORY");
    } else if (t == QLatin1String("C")) {
        c.Address1 = QStringLiteral("ADDR1");
        c.Address2 = QStringLiteral("ADDR2");
        c.City = QStringLiteral("CITY");
        c.State = QStringLiteral("STATE");
        fromZip();
        c.Key = QStringLiteral("IMPORTRECNO");
        c.UpdateTable = QStringLiteral("IMPORT_MEMBER_UPDATE");
    } else if (t == QLatin1String("O") || t == QLatin1String("U")) {
        residence();
        // Must follow residence(), which sets "STATE".
        c.State = QStringLiteral("STATE_PROVINCE");
        fromZip();
        c.Key = QStringLiteral("MEMBER_TABLE_ID");
        c.UpdateTable = t == QLatin1String("O") ? QStringLiteral("MEMBER_COMPANY_ADDRESS") : QStringLiteral("MEMBER_UNION_ADDRESS");
    } else {
        return false;
    }
    return true;
}

}  // namespace activities
