/*
 * Builds the display texts of a member (name, ID, book, status, type and addresses) from the
 * current record of a data set. The Get methods return a text, and the Calc methods store one in a
 * target field, doing nothing when that field is absent. Member columns are read through
 * GetFieldText, where a missing field reads as empty, but the address helpers need their columns
 * to exist. GetStatus works out SuspendedCutoffDate when it is first needed and keeps it in the
 * object, so the methods that reach it are not const.
 */
#include "framework/genutil/GenUtilMembers.h"

#include "framework/periods/Periods.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

// Blanks and control characters go, as in every stored name.
QString TrimRight(const QString& text) {
    // Tabs and line ends go too, as their codes lie below the blank's; a no-break space stays, and
    // so do leading blanks.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.left(end);
}

const QString kSeparator = QStringLiteral(" / ");

// "(" or " (" + identifier, the separator when both are present, the book and ")"; empty when
// neither is present.
QString IdAndBookText(const QString& opening, const QString& id, const QString& separator, const QString& book) {
    // With opening "(" and separator " / ", ID "100" and book "7" give "(100 / 7)"; the ID alone
    // gives "(100)" and the book alone "(7)".
    if (id.isEmpty() && book.isEmpty())
        return QString();
    QString text = opening + TrimRight(id);
    if (!id.isEmpty() && !book.isEmpty())
        text += separator;
    return text + book + QStringLiteral(")");
}

// The field is used without a null test, so it must exist; GetFieldText is the tolerant way to
// read a column.
QString Column(const TDataSet& dataSet, const QString& name) {
    return dataSet.FieldByName(name)->AsString();
}

// City ", " State "  " Zip, then "-" Plus_4 when there is one.
QString CityLine(const TDataSet& dataSet, const QString& prefix) {
    // For example "Dallas, TX  75201-1234". The comma and blanks are fixed and stay even when the
    // columns are empty.
    QString text = Column(dataSet, prefix + QStringLiteral("City")) + QStringLiteral(", ") +
                   Column(dataSet, prefix + QStringLiteral("State")) + QStringLiteral("  ") +
                   Column(dataSet, prefix + QStringLiteral("Zip"));
    const QString plus4 = Column(dataSet, prefix + QStringLiteral("Plus_4"));
    if (!plus4.isEmpty())
        text += QStringLiteral("-") + plus4;
    return text;
}

// The prefix goes before every column name, so "Mailing_" reads Mailing_Address_1, Mailing_City
// and so on with the same code.
QString AddressText(const TDataSet& dataSet, const QString& prefix) {
    QString text = Column(dataSet, prefix + QStringLiteral("Address_1"));
    const QString second = Column(dataSet, prefix + QStringLiteral("Address_2"));
    if (!second.isEmpty())
        text += QStringLiteral(" ") + second;
    return text + QStringLiteral(", ") + CityLine(dataSet, prefix);
}

// The address lines that are not empty, each ended by `lineEnd`, then the city line.
QString AddressLines(const TDataSet& dataSet, const QString& lineEnd) {
    QString text;
    for (const char* name : {"Address_1", "Address_2"}) {
        const QString line = Column(dataSet, QString::fromLatin1(name));
        if (!line.isEmpty())
            text += line + lineEnd;
    }
    return text + CityLine(dataSet, QString());
}

void SetTarget(TDataSet& dataSet, const QString& fieldName, const QString& value) {
    if (TField* target = dataSet.FindField(fieldName))
        target->SetAsString(value);
}

}  // namespace

QString TGenUtilsMembers::GetFieldText(const TDataSet& dataSet, const QString& fieldName) const {
    const TField* field = dataSet.FindField(fieldName);
    return field ? field->AsString() : QString();
}

// "Smith", "Jr", "Ann" and "B" give "Smith Jr, Ann B"; without a last name and suffix there is no
// comma, just "Ann B". The trimming removes the joining blanks that empty parts leave behind. MI
// is read from the same column in both cases.
QString TGenUtilsMembers::GetFullName(const TDataSet& dataSet, bool mixedCase) const {
    const QString suffix = mixedCase ? QStringLiteral("_Mixed") : QString();
    QString name = TrimRight(GetFieldText(dataSet, QStringLiteral("Last_Name") + suffix) + QStringLiteral(" ") +
                             GetFieldText(dataSet, QStringLiteral("Name_Suffix") + suffix));
    if (!name.isEmpty())
        name += QStringLiteral(", ");
    return TrimRight(name + GetFieldText(dataSet, QStringLiteral("First_Name") + suffix) + QStringLiteral(" ") +
                     GetFieldText(dataSet, QStringLiteral("MI")));
}

QString TGenUtilsMembers::GetID(const TDataSet& dataSet) const {
    return GetFieldText(dataSet, QStringLiteral("MEMBER_ID"));
}

// The card number steps in both when the book number is empty and when the data set has no such
// field.
QString TGenUtilsMembers::GetBook(const TDataSet& dataSet) const {
    const QString book = GetFieldText(dataSet, QStringLiteral("Book_Number"));
    return book.isEmpty() ? GetFieldText(dataSet, QStringLiteral("Card_Number")) : book;
}

QString TGenUtilsMembers::GetFullNameandID(const TDataSet& dataSet) const {
    return TrimRight(GetFullName(dataSet, false) + QStringLiteral(" ") + GetID(dataSet));
}

QString TGenUtilsMembers::GetFullNameandBook(const TDataSet& dataSet) const {
    return TrimRight(GetFullName(dataSet, false) + QStringLiteral(" ") + GetBook(dataSet));
}

QString TGenUtilsMembers::GetIDAndBook(const TDataSet& dataSet) const {
    return IdAndBookText(QStringLiteral("("), GetID(dataSet), kSeparator, GetBook(dataSet));
}

QString TGenUtilsMembers::GetFullNameAndIDandBook(const TDataSet& dataSet) const {
    return TrimRight(GetFullName(dataSet, false) + QStringLiteral(" ") + GetIDAndBook(dataSet));
}

QString TGenUtilsMembers::GetStatus(const TDataSet& dataSet) {
    QString status = GetFieldText(dataSet, QStringLiteral("DESCRIPTION"));
    if (status.isEmpty())
        status = GetFieldText(dataSet, QStringLiteral("MEMBER_STATUS_CODE"));
    if (UseCustomSuspendedStatus) {
        // Worked out once, from today's date at that moment, then kept for the life of the object.
        // A valid date set beforehand by the caller is used as it is.
        if (!SuspendedCutoffDate.isValid())
            SuspendedCutoffDate = IncPeriod(ptMonthly, -4, true, QDate::currentDate());
        // The status may be the description or the bare code, so both spellings are tested, with
        // exact case. A paid-through date equal to the cutoff already counts as suspended: with a
        // cutoff of 31 March, 31 March is suspended and 1 April is not. A null date changes
        // nothing.
        if (status == QLatin1String("A") || status == QLatin1String("Active")) {
            const TField* paidThru = dataSet.FindField(QStringLiteral("PAID_THRU_DATE"));
            if (paidThru && !paidThru->IsNull() && paidThru->AsDate() <= SuspendedCutoffDate)
                status = QStringLiteral("Suspended");
        }
    }
    // Added after the replacement above, so a substatus also follows "Suspended", as in "Suspended
    // / X".
    const QString substatus = GetFieldText(dataSet, QStringLiteral("MEMBER_SUBSTATUS_CODE"));
    if (!substatus.isEmpty())
        status += kSeparator + substatus;
    return status;
}

QString TGenUtilsMembers::GetType(const TDataSet& dataSet) const {
    return GetFieldText(dataSet, QStringLiteral("MEMBER_TYPE_CODE"));
}

// The order of the parts is fixed by the tests below, not by the caller's set. An empty part at
// the start adds no separator, but a later one does: name "Smith", an empty ID and book "7" give
// "Smith /  / 7".
QString TGenUtilsMembers::GetHeaderValue(const TDataSet& dataSet, TtvnHeaderTypes headerTypes) {
    QString text;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += kSeparator;
        text += part;
    };
    if (headerTypes.Contains(htName))
        append(GetFullName(dataSet, false));
    if (headerTypes.Contains(htID))
        append(GetID(dataSet));
    if (headerTypes.Contains(htBook))
        append(GetBook(dataSet));
    if (headerTypes.Contains(htStatus))
        append(GetStatus(dataSet));
    if (headerTypes.Contains(htType))
        append(GetType(dataSet));
    return text;
}

QString TGenUtilsMembers::GetFullAddressStr(const TDataSet& dataSet) const {
    return AddressText(dataSet, QString());
}

QString TGenUtilsMembers::GetFullMailingAddressStr(const TDataSet& dataSet) const {
    return AddressText(dataSet, QStringLiteral("Mailing_"));
}

void TGenUtilsMembers::CalcFullMemberName(TDataSet& dataSet) const {
    if (dataSet.FindField(QStringLiteral("FullName")))
        SetTarget(dataSet, QStringLiteral("FullName"), GetFullName(dataSet, false));
}

void TGenUtilsMembers::CalcFullMemberNameandID(TDataSet& dataSet) const {
    if (!dataSet.FindField(QStringLiteral("FullNameAndID")))
        return;
    QString text = GetFullName(dataSet, false);
    const QString id = GetID(dataSet);
    if (!id.isEmpty())
        text += QStringLiteral(" (") + id + QStringLiteral(")");
    SetTarget(dataSet, QStringLiteral("FullNameAndID"), text);
}

void TGenUtilsMembers::CalcFullMemberNameandBook(TDataSet& dataSet) const {
    if (!dataSet.FindField(QStringLiteral("FullNameAndBook")))
        return;
    QString text = GetFullName(dataSet, false);
    // Only BOOK_NUMBER is read here, without the fall back to the card number that GetBook makes.
    const QString book = GetFieldText(dataSet, QStringLiteral("BOOK_NUMBER"));
    if (!book.isEmpty())
        text += QStringLiteral(" (") + book + QStringLiteral(")");
    SetTarget(dataSet, QStringLiteral("FullNameAndBook"), text);
}

void TGenUtilsMembers::CalcFullMemberNameandIDandBook(TDataSet& dataSet) const {
    if (!dataSet.FindField(QStringLiteral("FullNameAndIDandBook")))
        return;
    SetTarget(dataSet, QStringLiteral("FullNameAndIDandBook"),
              GetFullName(dataSet, false) +
                  IdAndBookText(QStringLiteral(" ("), GetID(dataSet), QStringLiteral("/"),
                                GetFieldText(dataSet, QStringLiteral("BOOK_NUMBER"))));
}

// The text begins with a blank, as in " (100/7)", though nothing stands before it, and has no
// blanks around the slash, unlike GetIDAndBook. With neither value the field is set to an empty
// text.
void TGenUtilsMembers::CalcMemberIDAndBook(TDataSet& dataSet) const {
    if (!dataSet.FindField(QStringLiteral("IDandBook")))
        return;
    SetTarget(dataSet, QStringLiteral("IDandBook"),
              IdAndBookText(QStringLiteral(" ("), GetID(dataSet), QStringLiteral("/"),
                            GetFieldText(dataSet, QStringLiteral("BOOK_NUMBER"))));
}

// Testing for the target first matters here: AddressLines needs the address columns, and a data
// set without FullAddress is never asked for them. A bare carriage return parts the lines.
void TGenUtilsMembers::CalcFullMemberAddress(TDataSet& dataSet) const {
    if (dataSet.FindField(QStringLiteral("FullAddress")))
        SetTarget(dataSet, QStringLiteral("FullAddress"), AddressLines(dataSet, QStringLiteral("\r")));
}

// Fills the same field as CalcFullMemberAddress but on one line, as in "1 Main St / Apt 2 /
// Dallas, TX  75201", so the later call of the two wins.
void TGenUtilsMembers::CalcFullMemberAddressField(TDataSet& dataSet) const {
    if (dataSet.FindField(QStringLiteral("FullAddress")))
        SetTarget(dataSet, QStringLiteral("FullAddress"), AddressLines(dataSet, kSeparator));
}

// The caller picks the target field, and null means no work is done. The data set must be in a
// state that lets its fields be written.
void TGenUtilsMembers::CalcHeaderField(TDataSet& dataSet, TtvnHeaderTypes headerTypes, TField* field) {
    if (field)
        field->SetAsString(GetHeaderValue(dataSet, headerTypes));
}
