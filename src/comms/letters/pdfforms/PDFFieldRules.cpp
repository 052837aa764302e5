/*
 * Works out what a form field receives from its column and hands that back as a list of actions,
 * without touching the form. PdfColumnName and PdfFieldDigit take a qualified name apart into what
 * the Column and Digit of the input describe. PdfFieldActions applies the generic rules first,
 * then passes the same input to ScreenRule, which chooses one action by form, column name or,
 * failing those, date type. Nothing is kept between calls except two constant lists.
 */
#include "comms/letters/pdfforms/PDFFieldRules.h"

#include <QRegularExpression>

namespace {

// An invalid value (a null, or a column the data set lacks) reads as blank text, so the rules need
// to test only for empty.
QString TextOf(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }

// "T" counts in either case and with blanks around it; null, blank or any other text means no
// previous member.
bool IsPreviousMember(const TPdfFieldInput& in) {
    return TextOf(in.ColumnValue(QStringLiteral("PREV_MEMBER"))).trimmed().toUpper() == QStringLiteral("T");
}

// A date by the field's digit: month, day, year, or the three with blanks.
QString DateByDigit(const QDate& date, int digit) {
    // For 7 March 2024 the digits 0, 1 and 2 give "03", "07" and "2024"; any other digit,
    // including the -1 of a name without one, gives "03 07 2024".
    switch (digit) {
    case 0: return date.toString(QStringLiteral("MM"));
    case 1: return date.toString(QStringLiteral("dd"));
    case 2: return date.toString(QStringLiteral("yyyy"));
    default: return date.toString(QStringLiteral("MM dd yyyy"));
    }
}

// Three groups by the field's digit, or all three as `pattern`.
QString GroupByDigit(const QString& a, const QString& b, const QString& c, int digit, const QString& pattern) {
    switch (digit) {
    case 0: return a;
    case 1: return b;
    case 2: return c;
    // The three-value arg fills all places in one pass, so a "%1" inside a value is not replaced
    // again.
    default: return QString(pattern).arg(a, b, c);
    }
}

// The index is the button's position in its group, as SetRadio takes it; the -1 for no match
// clears the selection.
int OptionWithExport(const QStringList& options, const QString& text) {
    for (int i = 0; i < options.size(); ++i)
        if (options[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Only the first point goes: "Jr." becomes "JR", but "J.R." becomes "JR.".
QString WithoutFirstPoint(const QString& value) {
    QString text = value;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.remove(point, 1);
    return text.trimmed().toUpper();
}

// The first rule that fits wins, so the order matters: the form-wide rule precedes the column
// names, and these precede the date type, which would otherwise claim a column such as
// DOCUMENT_DATE.
TPdfFieldAction ScreenRule(const TPdfFieldInput& in) {
    const QString column = in.Column.toUpper();
    const QString value = TextOf(in.Value);
    const QString trimmed = value.trimmed();
    if (in.FormFile == QStringLiteral("ORVU NEXT OF KIN.PDF") && in.FieldNumber >= 8 && in.FieldNumber <= 249)
        return TPdfFieldAction::SetText(QString());
    // The text is today's date; the value stored in the column is not used.
    if (column == QStringLiteral("DOCUMENT_DATE"))
        return TPdfFieldAction::SetText(DateByDigit(in.Today, in.Digit));
    if (column == QStringLiteral("SSN")) {
        // The groups are cut by position, so the value must have exactly 11 characters, separators
        // included; otherwise the field stays as it is.
        if (value.size() != 11)
            return TPdfFieldAction::Leaving();
        // "123-45-6789" gives "123", "45" or "6789" for digits 0 to 2 and "123 45 6789" for a
        // field without a digit.
        return TPdfFieldAction::SetText(GroupByDigit(value.mid(0, 3), value.mid(4, 2), value.mid(7, 4), in.Digit,
                                                     QStringLiteral("%1 %2 %3")));
    }
    if (column == QStringLiteral("SAFE_MEMBER_ID"))
        return value.size() == 11 ? TPdfFieldAction::SetText(value.right(4)) : TPdfFieldAction::Leaving();
    if (column == QStringLiteral("TELEPHONE")) {
        // Punctuation and blanks are dropped before counting: "(555) 123-4567" has ten digits and
        // splits into 555, 123 and 4567. Without a field digit the text starts with a blank, " 555
        // 123 4567".
        QString digits = value;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits.size() == 10)
            return TPdfFieldAction::SetText(
                GroupByDigit(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 4), in.Digit, QStringLiteral(" %1 %2 %3")));
        // Seven digits lack an area code, so the default one takes the first group and "123-4567"
        // fills the other two.
        if (digits.size() == 7)
            return TPdfFieldAction::SetText(
                GroupByDigit(in.DefaultAreaCode, digits.mid(0, 3), digits.mid(3, 4), in.Digit, QStringLiteral(" %1 %2 %3")));
        return TPdfFieldAction::Leaving();
    }
    if (column == QStringLiteral("ACTIVITY_CODE"))
        return in.FormFile == QStringLiteral("ORVU PARTICIPATING WITHDRAWAL.PDF") ? TPdfFieldAction::SetText(QStringLiteral("W"))
                                                                                  : TPdfFieldAction::Leaving();
    if (column == QStringLiteral("AGE")) {
        // Reads the birth date instead of the column's own value; a missing or unreadable date
        // gives "99".
        const QDate born = in.ColumnValue(QStringLiteral("Birth_Date")).toDate();
        return TPdfFieldAction::SetText(born.isValid() ? QString::number(WholeYearsBetween(born, in.Today))
                                                       : QStringLiteral("99"));
    }
    // The code is compared as stored apart from outer blanks, so a lower-case "m" clears the group
    // just as a blank does.
    if (column == QStringLiteral("GENDER"))
        return TPdfFieldAction::SetRadio(trimmed == QStringLiteral("M") ? 0 : trimmed == QStringLiteral("F") ? 1 : -1);
    if (column == QStringLiteral("VETERAN") || column == QStringLiteral("VOTER"))
        return TPdfFieldAction::SetRadio(trimmed == QStringLiteral("T") ? 0 : trimmed == QStringLiteral("F") ? 1 : -1);
    if (column == QStringLiteral("PREFIX") || column == QStringLiteral("MEM_PREFIX")) {
        QString prefix = trimmed;
        // A blank prefix is derived from the gender; with neither known the group is cleared. A
        // stored prefix has priority and must match an export text, case ignored.
        if (prefix.isEmpty()) {
            const QString gender = TextOf(in.ColumnValue(QStringLiteral("GENDER"))).trimmed();
            prefix = gender == QStringLiteral("F") ? QStringLiteral("MS") : gender == QStringLiteral("M") ? QStringLiteral("MR") : QString();
        }
        return TPdfFieldAction::SetRadio(prefix.isEmpty() ? -1 : OptionWithExport(in.Options, prefix));
    }
    if (column == QStringLiteral("MEMBER_TYPE") || column == QStringLiteral("MEMBERSHIP_TYPE") ||
        (column == QStringLiteral("MEMBERSHIP") && in.FormFile == QStringLiteral("ORVU NAME CHANGE.PDF"))) {
        // A blank value leaves the group alone, while a value that matches no export text clears
        // it.
        if (trimmed.isEmpty())
            return TPdfFieldAction::Leaving();
        return TPdfFieldAction::SetRadio(OptionWithExport(in.Options, trimmed));
    }
    if (column == QStringLiteral("INDUSTRY")) {
        if (trimmed.isEmpty())
            return TPdfFieldAction::Leaving();
        const QChar first = trimmed.at(0).toUpper();
        // The options are button positions, not in letter order. "B120" gives 2 and "B200" gives
        // 3; a first letter outside A to G keeps 8.
        int option = 8;
        if (first == u'A')
            option = 6;
        else if (first == u'B')
            option = (trimmed.toUpper() == QStringLiteral("B100") || trimmed.toUpper() == QStringLiteral("B120") ||
                      trimmed.toUpper() == QStringLiteral("B130"))
                         ? 2
                         : 3;
        else if (first == u'C')
            option = 1;
        else if (first == u'D')
            option = 7;
        else if (first == u'E')
            option = 0;
        else if (first == u'F')
            option = 5;
        else if (first == u'G')
            option = 4;
        return TPdfFieldAction::SetRadio(option);
    }
    if (column == QStringLiteral("PAID_THROUGH") && in.FormFile != QStringLiteral("ORVU TRAVEL CARD.PDF")) {
        // Month and year come from today's date, not from the column: in March 2024 digit 0 gives
        // "03", digit 1 "2024" and any other "03 2024".
        const QString month = in.Today.toString(QStringLiteral("MM")), year = in.Today.toString(QStringLiteral("yyyy"));
        return TPdfFieldAction::SetText(in.Digit == 0 ? month : in.Digit == 1 ? year : month + u' ' + year);
    }
    if (column == QStringLiteral("SUFFIX")) {
        // The position in the list is the radio option, so new entries must not shift the others.
        // "Jr." matches "JR" and selects 0; an unknown suffix leaves the group alone.
        static const QStringList suffixes{QStringLiteral("JR"), QStringLiteral("SR"), QStringLiteral("II"),
                                          QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V")};
        const int option = int(suffixes.indexOf(WithoutFirstPoint(value)));
        return option >= 0 ? TPdfFieldAction::SetRadio(option) : TPdfFieldAction::Leaving();
    }
    if (column == QStringLiteral("BECAME_MEMBER_HOW"))
        return TPdfFieldAction::SetRadio(trimmed == QStringLiteral("T") ? 0 : -1);
    if (column == QStringLiteral("RACE")) {
        // Each inner list holds the names that share one button, and its position is the radio
        // option: "Hispanic" is found in the sixth list and selects 5. The whole text must match,
        // and no match clears the group.
        static const QList<QStringList> races{
            {QStringLiteral("WHITE"), QStringLiteral("CAUCASIAN")},
            {QStringLiteral("NATIVE AMERICAN"), QStringLiteral("NATIVE AM")},
            {QStringLiteral("BLACK"), QStringLiteral("AFRICAN AMERICAN")},
            {QStringLiteral("ASIAN"), QStringLiteral("FILIPINO")},
            {QStringLiteral("NATIVE HAW"), QStringLiteral("PACIFIC ISLANDER")},
            {QStringLiteral("LATINO"), QStringLiteral("HISPANIC")},
            {QStringLiteral("TWO")}};
        const QString race = WithoutFirstPoint(value);
        for (int i = 0; i < races.size(); ++i)
            if (races[i].contains(race))
                return TPdfFieldAction::SetRadio(i);
        return TPdfFieldAction::SetRadio(-1);
    }
    if (IsDateTimeType(in.Type)) {
        // Only a real date (after the platform's date zero and its next day).
        const QDate date = in.Value.toDate();
        if (!date.isValid() || date <= QDate(1899, 12, 31))
            return TPdfFieldAction::Leaving();
        return TPdfFieldAction::SetText(DateByDigit(date, in.Digit));
    }
    // Unlike Leave, this answer tells the caller that no rule applied here.
    return {TPdfFieldAction::Unhandled, QString(), false, -1};
}

}  // namespace

// The conversion to int drops the fraction: 7300 days are 19.98 average years and give 19.
int WholeYearsBetween(const QDate& from, const QDate& to) { return int(double(from.daysTo(to)) / 365.25); }

QString PdfColumnName(const QString& qualifiedName, const QString& prefix, const QString& suffix) {
    // The cut at the point comes last, so a prefix that itself contains a point can be removed
    // first. With prefix "form1." and suffix "_x", "form1.SSN_x@@.0" becomes "SSN_x@@.0",
    // "SSN@@.0", "SSN.0" and finally "SSN". Both parts are removed wherever they first occur, not
    // just at the ends.
    QString name = qualifiedName;
    for (const QString& part : {prefix, suffix})
        if (!part.isEmpty()) {
            const qsizetype at = name.indexOf(part, 0, Qt::CaseInsensitive);
            if (at >= 0)
                name.remove(at, part.size());
        }
    const qsizetype marks = name.indexOf(QStringLiteral("@@"));
    if (marks >= 0)
        name.remove(marks, 2);
    const qsizetype point = name.indexOf(u'.');
    return point >= 0 ? name.left(point) : name;
}

int PdfFieldDigit(const QString& qualifiedName) {
    // Just one character is read, so "SSN.12" gives 1; a name that ends in the point, or has a
    // letter after it, gives -1.
    const qsizetype point = qualifiedName.indexOf(u'.');
    if (point < 0 || point + 1 >= qualifiedName.size() || !qualifiedName.at(point + 1).isDigit())
        return -1;
    return qualifiedName.at(point + 1).digitValue();
}

// The list may be empty or hold several actions, generic ones before the form's. The input's
// ColumnValue must be set, because several rules call it without a test.
std::vector<TPdfFieldAction> PdfFieldActions(const TPdfFieldInput& in) {
    std::vector<TPdfFieldAction> actions;
    const QString column = in.Column.toUpper();
    // Generic rules: previous membership and check boxes.
    if (column == QStringLiteral("PREVIOUS_MEMBERSHIP")) {
        // Either a previous local or the "T" mark is enough for option 0; the field's own value
        // plays no part.
        const bool previous = !TextOf(in.ColumnValue(QStringLiteral("PREVIOUS_LU"))).trimmed().isEmpty() || IsPreviousMember(in);
        actions.push_back(TPdfFieldAction::SetRadio(previous ? 0 : 1));
    } else if (column == QStringLiteral("PREVIOUS_LU")) {
        // For someone who is no previous member this rule adds nothing, but the form's rules below
        // still run.
        if (IsPreviousMember(in))
            actions.push_back(TPdfFieldAction::SetText(TextOf(in.ColumnValue(QStringLiteral("LOCAL_UNION")))));
    } else if (column == QStringLiteral("PREVIOUS_STATE")) {
        if (IsPreviousMember(in))
            actions.push_back(TPdfFieldAction::SetText(TextOf(in.ColumnValue(QStringLiteral("CURRENT_STATE")))));
    }
    // Only the word "True", in any case, sets the box; a "T", a null or other text unchecks it.
    if (in.Kind == TPdfFieldKind::CheckBox)
        actions.push_back(TPdfFieldAction::SetCheck(TextOf(in.Value).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0));
    // The forms' rules run where the data set has the column.
    if (in.Type != TFieldType::ftUnknown)
        actions.push_back(ScreenRule(in));
    return actions;
}
