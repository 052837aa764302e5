// What one value tag yields: fields with their formats, the functions, variables and values of the
// calling program.
#include "comms/letters/rtf/RTFReport2.h"

#include "comms/letters/rtf/RTFEditMask.h"
#include "comms/letters/rtf/RTFPicture.h"
#include "components/importexport/Windows1252.h"
#include "components/lookup/FormatNameCase.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3; from 1e15
// upwards the result takes exponent form.
QString GeneralNumber(double value) { return QString::number(value, 'g', 15); }

// The data-set letter of next(X), first(X), ...: the text in the first parentheses, one letter A to Z.
int FunctionDataSet(const QString& content) {
    // "next( b )" gives 1: the letter is trimmed and upper-cased before it becomes an index from 0
    // to 25. The checks count on FormatError not returning, since letter[0] is read afterwards.
    const qsizetype open = content.indexOf(QLatin1Char('('));
    const qsizetype close = content.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0 || content.count(QLatin1Char('(')) != content.count(QLatin1Char(')')))
        TRTFReport2::FormatError(0, content);
    const QString letter = content.mid(open + 1, close - open - 1).trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z'))
        TRTFReport2::FormatError(2, content);
    return letter[0].unicode() - 'A';
}

// The text between the first "(" and the last ")".
QString Argument(const QString& content) {
    // Taking the last ")" keeps inner parentheses whole: "picture(f(x))" gives "f(x)". The counts
    // must match, and parentheses inside quotes are counted too.
    const qsizetype open = content.indexOf(QLatin1Char('('));
    const qsizetype close = content.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open || content.count(QLatin1Char('(')) != content.count(QLatin1Char(')')))
        TRTFReport2::FormatError(0, content);
    return content.mid(open + 1, close - open - 1);
}

// The letter must be a capital here. A tag such as "a.name" is therefore looked up as a variable,
// not as a field.
bool IsFieldReference(const QString& text) {
    return text.size() >= 2 && text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z') && text[1] == QLatin1Char('.');
}

// A control character as the RTF escape of its byte.
QString ControlEscape(char16_t code) { return QStringLiteral("\\'%1").arg(uint(code), 2, 16, QLatin1Char('0')); }

}  // namespace

// Resolves the \'xx escapes and leaves every other piece of RTF as it stands. The bytes are
// gathered first and then mapped through Windows-1252, so \'e9 becomes one character, é.
QString DecodeRTFEscapes(const QByteArray& content) {
    QByteArray bytes;
    bytes.reserve(content.size());
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == '\'') {
            const int hi = i + 2 < content.size() ? HexDigit(content[i + 2]) : -1;
            const int lo = i + 3 < content.size() ? HexDigit(content[i + 3]) : -1;
            // A zero byte or bad hex digits add nothing, yet the four characters of the escape are
            // still consumed.
            if (hi >= 0 && lo >= 0 && hi * 16 + lo != 0)
                bytes.append(char(hi * 16 + lo));
            // Together with the loop's own ++i this steps over all four characters of \'xx.
            i += 3;
            continue;
        }
        bytes.append(content[i]);
    }
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(Windows1252Char(static_cast<unsigned char>(c))));
    return out;
}

// Works on plain text, and must run just once per value, because a second pass would escape the
// backslashes the first one added. Characters above 127 stay as they are; EncodeRTFValue codes
// them later.
QString EscapeRTFText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out.append(QLatin1Char('\\'));
            out.append(c);
        } else if (u == u'\r' || u == u'\n') {
            // CR LF, a lone CR and a lone LF each end a line of the value.
            if (u == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out.append(QLatin1String("\\par "));
        } else if (u == u'\t') {
            out.append(QLatin1String("\\tab "));
        } else if (u < 32) {
            out.append(ControlEscape(u));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Makes foreign RTF fit inside a group of the letter: surplus closing braces are dropped and
// groups left open are closed at the end. "}a{b" becomes "a{b}".
QString BalancedRTFFragment(const QString& text) {
    QString out;
    out.reserve(text.size());
    int open = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= size)
                break;  // a lone backslash at the end would take the letter's next character
            // A control symbol is copied as a pair, so that "\{" and "\}" don't count as group
            // braces. For \'e9 the two hex digits follow as ordinary characters.
            if (!text[i + 1].isLetter() || text[i + 1].unicode() > 127) {
                out.append(c);
                out.append(text[i + 1]);
                ++i;
                continue;
            }
            // Finds the end of the control word with its optional sign and number, as in \fs24 or
            // \li-120. The blank after it is not included and is copied by the next pass of the
            // loop.
            qsizetype end = i + 1;
            while (end < size && text[end].unicode() < 128 && text[end].isLetter())
                ++end;
            const QStringView word = QStringView(text).mid(i + 1, end - i - 1);
            if (end < size && (text[end] == QLatin1Char('-') || text[end].isDigit())) {
                ++end;
                while (end < size && text[end].isDigit())
                    ++end;
            }
            if (word == u"bin") {
                // Its count of raw bytes would make the reader skip the letter's own text.
                i = end < size && text[end] == QLatin1Char(' ') ? end : end - 1;
                continue;
            }
            out.append(QStringView(text).mid(i, end - i));
            // The loop's ++i then lands on the first character after the word.
            i = end - 1;
            continue;
        }
        if (c == QLatin1Char('{')) {
            ++open;
        } else if (c == QLatin1Char('}')) {
            if (open == 0)
                continue;  // it would close a group of the letter
            // CR and LF are let through unchanged because RTF gives raw line breaks no meaning as
            // text; a tab and the other control characters need an RTF form.
            --open;
        } else if (u < 32 && u != u'\r' && u != u'\n') {
            out.append(u == u'\t' ? QStringLiteral("\\tab ") : ControlEscape(u));
            continue;
        }
        out.append(c);
    }
    // One brace for each group still open. Dropping a lone backslash at the end matters here too,
    // as it would turn the first of these braces into text.
    out.append(QString(open, QLatin1Char('}')));
    return out;
}

// Turns the finished value into pure ASCII bytes. Backslashes and braces pass unchanged, so plain
// text has to go through EscapeRTFText before it gets here.
QByteArray EncodeRTFValue(const QString& value) {
    QByteArray out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 32 && u != u'\r' && u != u'\n' && u != u'\t') {
            out.append(ControlEscape(u).toLatin1());
            continue;
        }
        if (u < 128) {
            out.append(char(u));
            continue;
        }
        bool lossy = false;
        const QByteArray b = ToWindows1252(QStringView(&c, 1), &lossy);
        // Characters that Windows-1252 holds take the short form, so é becomes \'E9.
        if (!lossy && b.size() == 1) {
            out.append("\\'");
            out.append(QByteArray::number(static_cast<unsigned char>(b[0]), 16).toUpper().rightJustified(2, '0'));
        } else {
            out.append("\\u" + QByteArray::number(qint16(u)) + "?");
        }
    }
    return out;
}

// Tries the tag as a function first, then as an expression, a field and at last a variable. No
// value differs from an empty value: nullopt comes from a tag of at most one byte or from a
// calculation handler that declines.
std::optional<QByteArray> TRTFReport2::EvaluateTag(const QByteArray& raw) {
    if (raw.size() <= 1)
        return std::nullopt;
    const QString content = DecodeRTFEscapes(raw).trimmed();
    bool isFunction = false;
    std::optional<QString> value = EvaluateFunction(content, isFunction);
    if (!isFunction) {
        const qsizetype colon = content.indexOf(QLatin1Char(':'));
        const QString reference = colon < 0 ? content : content.left(colon);
        QString format;
        if (colon >= 0) {
            // The format runs from the first colon to the second, and whatever follows the second
            // is left out. "A.DATE:dd.mm" gives the reference A.DATE and the format dd.mm.
            const qsizetype second = content.indexOf(QLatin1Char(':'), colon + 1);
            format = content.mid(colon + 1, second < 0 ? -1 : second - colon - 1);
        }
        if (reference.startsWith(QLatin1Char('=')))
            value = FormatExpression(reference.mid(1), format);
        else if (IsFieldReference(reference))
            value = FieldValue(reference[0], reference.mid(2), format);
        else
            value = VariableValue(reference);
    }
    if (!value)
        return std::nullopt;
    return EncodeRTFValue(*value);
}

// Sets isFunction to say whether the tag was handled here; when it is false the caller reads the
// tag as a reference. Functions that act without printing return an empty string, so that nothing
// appears in the letter.
std::optional<QString> TRTFReport2::EvaluateFunction(const QString& content, bool& isFunction) {
    isFunction = true;
    const QString lower = content.toLower();
    // These tests look at the start of the tag alone, so a variable whose name begins with next,
    // prev, first or last is taken for the function.
    if (lower.startsWith(QLatin1String("next"))) {
        MoveNext(FunctionDataSet(content));
        return QString();
    }
    if (lower.startsWith(QLatin1String("prev"))) {
        MovePrior(FunctionDataSet(content));
        return QString();
    }
    if (lower.startsWith(QLatin1String("first"))) {
        MoveFirst(FunctionDataSet(content));
        return QString();
    }
    if (lower.startsWith(QLatin1String("last"))) {
        MoveLast(FunctionDataSet(content));
        return QString();
    }
    if (lower == QLatin1String("listallfields")) {
        QString out;
        for (int i = 0; i < 26; ++i) {
            if (!DS[size_t(i)])
                continue;
            // The \par marks are put in as finished RTF; the result goes to EncodeRTFValue without
            // being escaped.
            out += QStringLiteral("\\par ") + QChar(u'A' + i) + QStringLiteral(" (") + DS[size_t(i)]->Name() +
                   QStringLiteral(")\\par ");
            for (int f = 0; f < DS[size_t(i)]->FieldCount(); ++f)
                out += DS[size_t(i)]->Fields().Field(f)->FieldName() + QStringLiteral("; ");
        }
        return out + QStringLiteral("\\par ");
    }
    if (lower.startsWith(QLatin1String("seplist"))) {
        QString argument = Argument(content);
        // The separator is cut out before the split at commas, so it may hold commas itself. It is
        // limited to 255 characters, and without a pair of quotes the values are joined directly.
        const qsizetype q1 = argument.indexOf(QLatin1Char('"'));
        const qsizetype q2 = q1 < 0 ? -1 : argument.indexOf(QLatin1Char('"'), q1 + 1);
        QString separator;
        if (q2 >= 0) {
            separator = argument.mid(q1 + 1, qMin<qsizetype>(q2 - q1 - 1, 255));
            argument.remove(q1, q2 - q1 + 1);
        }
        const QStringList pieces = argument.split(QLatin1Char(','));
        QStringList values;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QString piece = pieces[i].trimmed();
            // Cutting out a leading separator leaves an empty first piece, which is skipped; a
            // later empty piece ends the list. 'A.CITY,A.ZIP,", "' becomes "A.CITY,A.ZIP,", giving
            // two values and then the stop.
            if (piece.isEmpty()) {
                if (i == 0)
                    continue;
                break;
            }
            // Each piece is evaluated like a tag of its own and comes back encoded. The joined
            // text is decoded again below because the outer EvaluateTag encodes it once more.
            // Empty values are left out, so no separator is doubled.
            const std::optional<QByteArray> v = EvaluateTag(ToWindows1252(piece));
            if (v && !v->isEmpty())
                values << QString::fromLatin1(*v);
        }
        // The values are RTF-ready already; the separator is the letter's own text.
        return DecodeRTFEscapes(values.join(separator).toLatin1());
    }
    if (lower == QLatin1String("resetcalc")) {
        ClearCalcFields();
        return QString();
    }
    if (lower.startsWith(QLatin1String("picture"))) {
        const std::optional<QString> path = VariableValue(Argument(content).trimmed());
        if (!path || path->isEmpty())
            return QString();
        // One backslash of the path becomes four: RTF reads them as two, and the field instruction
        // reads those as one. C:\img\a.bmp is written C:\\\\img\\\\a.bmp.
        QString doubled = *path;
        doubled.replace(QLatin1String("\\"), QLatin1String("\\\\\\\\"));
        return QStringLiteral("{\\field{\\*\\fldinst { INCLUDEPICTURE \"%1\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {}}}").arg(doubled);
    }
    if (lower.startsWith(QLatin1String("defvar"))) {
        // The split comes before the quotes are looked at, so a quoted value ends at its first
        // comma. The piece is not trimmed for the quote test, which means the opening quote must
        // directly follow the comma.
        const QStringList pieces = Argument(content).split(QLatin1Char(','));
        const QString name = pieces.value(0);
        if (name.isEmpty())
            return QString();
        const QString piece = pieces.value(1);
        QString value;
        if (piece.size() >= 2 && piece.startsWith(QLatin1Char('"')) && piece.endsWith(QLatin1Char('"'))) {
            value = piece;
            value.remove(QLatin1Char('"'));
        } else if (!piece.trimmed().isEmpty()) {
            // The value is worked out now and stored, so later moves in the data set don't change
            // it. It is kept decoded because EvaluateTag encodes it again on use.
            const std::optional<QByteArray> v = EvaluateTag(ToWindows1252(piece.trimmed()));
            value = v ? DecodeRTFEscapes(*v) : QString();
        }
        // Runs backwards because removeAt shifts the entries behind it. Clearing earlier
        // definitions in any letter case matters, since VariableValue returns the first match.
        for (qsizetype i = Variables.size() - 1; i >= 0; --i) {
            if (Variables[i].section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
                Variables.removeAt(i);
        }
        Variables << name + QLatin1Char('=') + value;
        return QString();
    }
    isFunction = false;
    return std::nullopt;
}

// The list is searched before the calling program is asked. The split is at the first "=", so a
// value may contain more of them. Without a match or a handler the result is an empty string, not
// nullopt.
std::optional<QString> TRTFReport2::VariableValue(const QString& name) {
    for (const QString& line : Variables) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    if (OnUserCalc) {
        // The handler receives the name in calc and overwrites it with the value. If it leaves
        // calc alone and replace true, the name itself is printed.
        QString calc = name;
        bool replace = true;
        OnUserCalc(*this, calc, replace);
        if (!replace)
            return std::nullopt;
        return calc;
    }
    return QString();
}

// Returns text ready for EncodeRTFValue. Problems show up as words in the letter rather than as
// exceptions, and a data set past its end gives an empty string. rtfReadyOut is written only when
// the field was read, so callers should set it beforehand.
QString TRTFReport2::FieldValue(QChar letter, const QString& reference, const QString& format, bool* rtfReadyOut) {
    const int index = letter.unicode() - 'A';
    if (index < 0 || index >= 26 || !DS[size_t(index)])
        return QStringLiteral("unknown dataset");
    TDataSet* ds = DS[size_t(index)];
    if (!ds->Active())
        return QStringLiteral("closed dataset");
    if (DS_eof[size_t(index)])
        return QString();
    try {
        TField* field = nullptr;
        // "#" picks a field by position, counted from 0: A.#0 is the first field. A number outside
        // the range leaves field null.
        if (reference.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const int n = reference.mid(1).toInt(&ok);
            if (ok && n >= 0 && n < ds->FieldCount())
                field = ds->Fields().Field(n);
        } else {
            field = ds->FindField(reference);
        }
        // Caught below, so an unknown field and a failed read print the same thing:
        // FieldNotFoundValue or, if that is empty, the reference between question marks, such as
        // ?A.NAME?.
        if (!field)
            throw std::runtime_error("no such field");
        bool rtfReady = false;
        QString value = FieldText(field, format, index, rtfReady);
        // Plain text becomes RTF text; RTF of a memo can never close or leave open the letter's groups.
        value = rtfReady ? BalancedRTFFragment(value) : EscapeRTFText(value);
        if (rtfReadyOut)
            *rtfReadyOut = rtfReady;
        return value;
    } catch (const std::exception&) {
        if (!FieldNotFoundValue.isEmpty())
            return FieldNotFoundValue;
        return QLatin1Char('?') + QString(letter) + QLatin1Char('.') + reference + QLatin1Char('?');
    }
}

// The order of the tests matters: "label" needs no value and so works for null fields, pictures
// come next, and the null test then covers the typed reads that follow. rtfReady tells FieldValue
// whether to balance the result or escape it.
QString TRTFReport2::FieldText(TField* field, const QString& format, int dsIndex, bool& rtfReady) {
    rtfReady = false;
    const QString lower = format.toLower();
    if (lower == QLatin1String("label"))
        return field->DisplayLabel();
    const TFieldType type = field->DataType();
    // A blob without picture data, or a null picture field, falls through to the code below; the
    // former ends up in the memo branch.
    if (type == TFieldType::ftGraphic || type == TFieldType::ftBlob) {
        if (!field->IsNull() && (type == TFieldType::ftGraphic || IsPictureData(field->AsBytes()))) {
            rtfReady = true;
            return PictureValue(field, format, dsIndex);
        }
    }
    if (field->IsNull())
        return QString();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString: {
        const QString text = field->AsString();
        if (lower == QLatin1String("mixed"))
            return FormatNameCase(text, 0);
        if (lower == QLatin1String("lower"))
            return text.toLower();
        if (lower == QLatin1String("upper"))
            return text.toUpper();
        if (!format.isEmpty())
            return FormatMaskText(format + QStringLiteral(";0;"), text);
        return text;
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        const QString pattern = format.isEmpty() ? field->DisplayFormat() : format;
        const bool money = type == TFieldType::ftCurrency || type == TFieldType::ftBCD || type == TFieldType::ftFMTBcd;
        if (pattern.isEmpty()) {
            // Read as an integer, because a double holds whole numbers exactly only up to 2^53 and
            // GeneralNumber keeps just 15 digits.
            if (type == TFieldType::ftLargeint)
                return QString::number(field->AsLargeInt());
            return GeneralNumber(money ? field->AsCurrency().ToDouble() : field->AsFloat());
        }
        if (money)
            return FormatNumberPattern(pattern, field->AsCurrency());
        return FormatNumberPattern(pattern, field->AsFloat());
    }
    case TFieldType::ftBoolean: {
        // Two texts in the order true;false, so "yes;no" prints "yes" for true. Without a
        // semicolon the field's own text is used.
        const QString texts = format.isEmpty() ? field->DisplayFormat() : format;
        if (!texts.contains(QLatin1Char(';')))
            return field->Text();
        return field->AsBoolean() ? texts.section(QLatin1Char(';'), 0, 0) : texts.section(QLatin1Char(';'), 1, 1);
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        const QString pattern = format.isEmpty() ? field->DisplayFormat() : format;
        // A pure date gets midnight, and a pure time gets 1899-12-30, day zero of the Delphi date
        // type. UTC keeps daylight-saving gaps from shifting either of them.
        QDateTime value = field->AsDateTime();
        if (type == TFieldType::ftDate)
            value = QDateTime(field->AsDate(), QTime(0, 0), Qt::UTC);
        else if (type == TFieldType::ftTime)
            value = QDateTime(QDate(1899, 12, 30), field->AsTime(), Qt::UTC);
        if (!pattern.isEmpty())
            return FormatDateTimePattern(pattern, value);
        if (type == TFieldType::ftDate)
            return DateToText(value.date());
        if (type == TFieldType::ftTime)
            return TimeToText(value.time());
        return DateTimeToText(value);
    }
    case TFieldType::ftMemo:
    case TFieldType::ftBlob: {
        // Latin-1 maps each byte of the blob to one character, so nothing is lost before the text
        // is examined.
        const QString text = type == TFieldType::ftMemo ? field->AsString() : QString::fromLatin1(field->AsBytes());
        rtfReady = MemoIsRTF(text, format);
        return MemoText(text, format);
    }
    default:
        return field->AsString();
    }
}

// A format on the tag outranks DefaultMemoFormat: rtf and rtfline mean RTF, and any other format
// means plain text. Auto-detection applies to a tag without a format and looks for "\par " with
// its blank.
bool TRTFReport2::MemoIsRTF(const QString& text, const QString& format) const {
    const QString lower = format.toLower();
    if (lower == QLatin1String("rtf") || lower == QLatin1String("rtfline"))
        return true;
    if (!format.isEmpty())
        return false;
    return DefaultMemoFormat == mfRTF || DefaultMemoFormat == mfRTFLine ||
           (DefaultMemoFormat == mfAutoDetect && text.contains(QLatin1String("\\par ")));
}

QString TRTFReport2::MemoText(const QString& source, const QString& format) {
    const QString lower = format.toLower();
    QString text = source;
    if (MemoIsRTF(source, format)) {
        text.remove(QLatin1String("\r\n"));
        // \viewkind is a setting for a whole document and has no place in the middle of the
        // letter. The pattern is static, so it is compiled once.
        static const QRegularExpression viewkind(QStringLiteral("\\\\viewkind[0-9]"), QRegularExpression::CaseInsensitiveOption);
        text.remove(viewkind);
    }
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (lower == QLatin1String("rtfline") || (format.isEmpty() && DefaultMemoFormat == mfRTFLine)) {
        // The last paragraph mark; trimming may have taken the blank after it.
        if (text.endsWith(QLatin1String("\\par"))) {
            text.chop(4);
        } else {
            // Here something follows the last mark, often the brace that closes the memo: "x\par
            // }" becomes "x}". Taking out the mark lets the letter's line run on after the value.
            const qsizetype last = text.lastIndexOf(QLatin1String("\\par "));
            if (last >= 0)
                text.remove(last, 5);
        }
    }
    return text;
}
