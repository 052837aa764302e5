/*
 * Converts address rows to the records of a mailing dBase table and back. MailingSourceColumns
 * names the columns that fill a TMailingAddress, and MakeMailingRecord packs that row into address
 * lines and a joined ZIP text. ReadMailingCorrection takes a record apart again, splitting the
 * city line through ParseMailingCityLine and cutting the ZIP text by position. A change to the
 * line order, the city punctuation or the ZIP layout must therefore be made on both sides.
 */
#include "activities/mailing/MailingRecords.h"

#include "components/importexport/Windows1252.h"

namespace activities {

namespace {

// Only character fields take a width: dBase fixes a date at 8 characters and a memo reference at
// 10.
TDbaseField C(const char* name, int width) { return {QString::fromLatin1(name), 'C', width}; }
TDbaseField D(const char* name) { return {QString::fromLatin1(name), 'D', 8}; }
TDbaseField M(const char* name) { return {QString::fromLatin1(name), 'M', 10}; }

QString Decoded(const QByteArray& bytes) {
    QString text;
    FromWindows1252(bytes.constData(), bytes.size(), text);
    return text;
}

}  // namespace

// The order here is the column order of the table. dBase allows at most ten characters in a field
// name, which a new entry must respect. The list is built on the first call and lives until the
// program ends, so callers may keep the reference.
const std::vector<TDbaseField>& StandardMailingFields() {
    static const std::vector<TDbaseField> fields{
        C("SEARCHNAME", 21), C("ADDRESS1", 46), C("ADDRESS2", 46), C("ADDRESS3", 46), C("ADDRESS4", 46),
        C("ADDRESS5", 46),   C("ADDRESS6", 46), C("ADDRESS7", 46), C("ZIPCODE", 13),  C("PHONEWK", 10),
        C("PHONEEXTWK", 4),  C("PHONEHM", 10),  C("PHONEEXTHM", 4), C("FAX", 10),     C("GROUP", 5),
        D("DATEEM"),         C("EMCOMMENT", 46), C("ZIPVALID", 1), C("CARRIER", 4),   C("SPARE1", 1),
        C("SPARE2", 1),      C("SPARE3", 1),    C("SPARE4", 1),    C("SPARE5", 1),    M("EM2MEMO")};
    return fields;
}

const std::vector<TDbaseField>& ExtendedMailingFields() {
    static const std::vector<TDbaseField> fields = [] {
        // Starting from a copy of the standard list means that a field added there also appears
        // here, ahead of the extra ones.
        std::vector<TDbaseField> all = StandardMailingFields();
        const std::vector<TDbaseField> more{
            C("NCOASTAT", 1),   D("NCOADATE"),      D("ZIPVDATE"),      C("DELPT3", 3),     C("STATE", 2),
            C("ZONE", 1),       C("COUNTYNO", 3),   C("COUNTRY", 3),    C("CDISTRICT", 2),  C("LACSCODE", 1),
            C("URBAN", 6),      C("PLANET", 14),    C("GROUPEXT", 40),  C("PHONE4", 10),    C("PHONE5", 10),
            C("PHN1TYPE", 3),   C("PHN2TYPE", 3),   C("PHN3TYPE", 3),   C("PHN4TYPE", 3),   C("PHN5TYPE", 3),
            C("PHN1PFX", 10),   C("PHN2PFX", 10),   C("PHN3PFX", 10),   C("PHN4PFX", 10),   C("PHN5PFX", 10),
            C("PHN1EXT", 10),   C("PHN2EXT", 10),   C("PHN3EXT", 10),   C("PHN4EXT", 10),   C("PHN5EXT", 10),
            C("RECTYPE", 1),    C("LOT", 4),        C("LOTASCEND", 1),  C("LOTDP", 2),      C("LOTTYPE", 1),
            C("EMAIL", 50),     C("URL", 50),       D("BIRTHDAY"),      C("DOCUID", 8),     C("TICKLER", 10),
            C("LONGITUDE", 10), C("LATITUDE", 9),   C("LONGITUDE2", 10), C("LATITUDE2", 9), C("CENSUSTRCT", 6),
            C("CENSUSBLK", 4),  C("CMSA", 4),       C("PMSA", 4),       C("NUMCOPIES", 4),  C("SUBSCRIBER", 1),
            D("ORIGENTER"),     C("SALUTATION", 35), C("FIRSTNAME", 35), C("MIDDLE", 35),   C("LASTNAME", 35),
            C("TITLE", 35),     C("AMSRECTYPE", 1), C("FOOTNOTES", 10), C("ENDORSEMNT", 35), C("TRAYNO", 6),
            C("PIECENO", 6),    C("PACKAGEID", 3),  C("RESERVED1", 10), C("RESERVED2", 10), C("RESERVED3", 10),
            C("RESERVED4", 10), C("RESERVED5", 10), C("LOCAL", 6),      C("SHORTNBR", 10),  C("LEG", 4),
            C("CONG", 4),       C("ADDSTAT", 4),    C("IDNUM", 15),     C("AG", 30),        C("DEAR", 30),
            C("DIVISION", 30),  C("OFFICE", 30),    C("AGGROUP", 10)};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return fields;
}

// Every known type returns 14 entries, matched to TMailingAddress by position: key at 0, name
// parts at 1 to 4, address at 5 to 12, comment at 13. A part that is lacking needs its empty
// entry, or all later columns would land in the wrong member.
QStringList MailingSourceColumns(const QString& sourceType) {
    const QStringList residence{QStringLiteral("Address_1"), QStringLiteral("Address_2"), QStringLiteral("CITY"),
                                QStringLiteral("STATE"),     QStringLiteral("ZIP"),       QStringLiteral("PLUS_4"),
                                QStringLiteral("CARRIER_ROUTE"), QStringLiteral("DELIVERY_POINT")};
    const QStringList mailing{QStringLiteral("Mailing_Address_1"), QStringLiteral("Mailing_Address_2"),
                              QStringLiteral("Mailing_CITY"),      QStringLiteral("Mailing_STATE"),
                              QStringLiteral("Mailing_ZIP"),       QStringLiteral("Mailing_PLUS_4"),
                              QStringLiteral("Mailing_CARRIER_ROUTE"), QStringLiteral("Mailing_DELIVERY_POINT")};
    const QStringList memberName{QStringLiteral("FIRST_NAME"), QStringLiteral("MI"), QStringLiteral("LAST_NAME"),
                                 QStringLiteral("NAME_SUFFIX")};
    if (sourceType == QLatin1String("M"))
        return QStringList{QStringLiteral("MEMBER_TABLE_ID")} + memberName + residence + QStringList{QStringLiteral("BOOK_NUMBER")};
    if (sourceType == QLatin1String("A"))
        return QStringList{QStringLiteral("MEMBER_TABLE_ID")} + memberName + mailing + QStringList{QStringLiteral("BOOK_NUMBER")};
    if (sourceType == QLatin1String("D"))
        return QStringList{QString(), QStringLiteral("FIRST_NAME"), QStringLiteral("MI"), QStringLiteral("LAST_NAME"), QString()} +
               residence + QStringList{QString()};
    // The contact person is a single undivided text, so it takes the last name's place and the
    // other name parts stay empty.
    if (sourceType == QLatin1String("E"))
        return QStringList{QStringLiteral("EMPLOYER_CODE"), QString(), QString(), QStringLiteral("CONTACT_PERSON"), QString()} +
               residence + QStringList{QString()};
    return {};
}

// "Ann", no initial, "Lee", "Jr" gives "Ann Lee Jr". With all parts empty the result is empty, and
// MakeMailingRecord then leaves the line out.
QString MailingNameLine(const TMailingAddress& a) {
    QString line = a.FirstName;
    for (const QString* part : {&a.MiddleInitial, &a.LastName, &a.Suffix})
        if (!part->isEmpty())
            line += u' ' + *part;
    return line;
}

// "Albany", "NY", "12207", "1234" gives "Albany, NY 12207-1234". The comma is what
// ParseMailingCityLine looks for first when the line is read back.
QString MailingCityLine(const TMailingAddress& a) {
    QString line = a.City;
    if (!a.State.isEmpty())
        line += QStringLiteral(", ") + a.State;
    if (!a.Zip.isEmpty())
        line += u' ' + a.Zip;
    if (!a.Plus4.isEmpty())
        line += u'-' + a.Plus4;
    return line;
}

TMailingRecord MakeMailingRecord(const TMailingAddress& a) {
    TMailingRecord r;
    r.SearchName = a.Key;
    const QString name = MailingNameLine(a);
    const QString city = MailingCityLine(a);
    QStringList lines;
    if (!name.isEmpty())
        lines << name;
    // The first street line is added even when empty, so the city never moves up into its place. A
    // named row without a second street line fills three lines and leaves the fourth empty, which
    // is how ReadMailingCorrection tells the two layouts apart.
    lines << a.Address1;
    if (!a.Address2.isEmpty())
        lines << a.Address2;
    lines << city;
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        r.Address[i] = lines[i];
    // Joined without separators: "12207", "1234" and "56" become "12207123456", which
    // ReadMailingCorrection cuts at positions 0, 5 and 9.
    r.ZipCode = a.Zip + a.Plus4 + a.DeliveryPoint;
    r.Comment = a.Comment;
    r.Carrier = a.CarrierRoute;
    return r;
}

// "Albany, NY 12207" splits at the comma, and the state ends at the last blank. "Albany NY 12207"
// has no comma, so the blank at 6, second from the end, ends the city and the one at 9 ends the
// state. "Albany NY" has a single blank, which ends the city; the state then runs to the end. A
// line without blank or comma is all city.
void ParseMailingCityLine(const QString& line, QString& city, QString& state) {
    qsizetype end = line.indexOf(u',');
    qsizetype from = end + 1;
    if (end < 0) {
        const qsizetype last = line.lastIndexOf(u' ');
        // A blank at position 0 has nothing before it, and a start of -1 would make lastIndexOf
        // search from the end of the line again.
        end = last > 0 ? line.lastIndexOf(u' ', last - 1) : -1;
        if (end < 0)
            end = last < 0 ? line.size() : last;
        from = end;
    }
    city = line.left(end).trimmed();
    const qsizetype lastBlank = line.lastIndexOf(u' ');
    const qsizetype stateEnd = lastBlank > from ? lastBlank : line.size();
    state = from < line.size() ? line.mid(from, stateEnd - from).trimmed() : QString();
}

// The match is exact and case-sensitive: "A" gives "31", while "a" or an empty mark gives an empty
// status.
QString AddressStatusOfZipValid(const QString& zipValid) {
    static const std::pair<const char*, const char*> kStatuses[] = {{"A", "31"}, {"B", "32"}, {"C", "22"}, {"E", "E"},
                                                                    {"F", "10"}, {"I", "I"},  {"N", "ND"}};
    for (const auto& [mark, status] : kStatuses)
        if (zipValid == QLatin1String(mark))
            return QString::fromLatin1(status);
    return {};
}

// Nothing is validated here: a record without a SEARCHNAME gives an empty MemberKey, and choosing
// the records to read is left to the caller.
TMailingCorrection ReadMailingCorrection(const TDbaseReader& table, int record) {
    auto text = [&](const char* name) { return Decoded(table.Text(record, QString::fromLatin1(name))); };
    TMailingCorrection c;
    c.MemberKey = text("SEARCHNAME").trimmed();
    const QString line4 = text("ADDRESS4");
    c.Address1 = text("ADDRESS2");
    // A filled fourth line means that the third is the second street line; otherwise the third is
    // the city line and Address2 stays empty.
    if (!line4.isEmpty()) {
        c.Address2 = text("ADDRESS3");
        ParseMailingCityLine(line4, c.City, c.State);
    } else {
        ParseMailingCityLine(text("ADDRESS3"), c.City, c.State);
    }
    const QString zip = text("ZIPCODE");
    // mid() past the end gives an empty text, so a bare "12207" leaves Plus4 and DeliveryPoint
    // empty.
    c.Zip = zip.mid(0, 5).trimmed();
    c.Plus4 = zip.mid(5, 4).trimmed();
    c.DeliveryPoint = zip.mid(9, 2).trimmed();
    c.CarrierRoute = text("CARRIER");
    c.Status = AddressStatusOfZipValid(text("ZIPVALID"));
    return c;
}

}  // namespace activities
