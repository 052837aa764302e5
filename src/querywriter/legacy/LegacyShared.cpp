/*
 * Converts the raw text and numbers of old report files into the values the current report and
 * query types take, and shows the importers' message boxes. The converters keep no state between
 * calls, and most answer unreadable input with a fallback such as 0, black or the unknown type, so
 * one bad field does not stop an import. Table names are looked up in the report's data model
 * first and cleaned up as text otherwise.
 */
#include "querywriter/legacy/LegacyShared.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/Model.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportGraphics.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QStringList>
#include <cmath>

namespace legacy {

int ToScreen(int value, int filePpi) {
    if (filePpi <= 0 || filePpi == kScreenPixelsPerInch)
        return value;
    // Rounds down, also below zero: from a file at twice the screen's resolution, 101 becomes 50
    // and -101 becomes -51.
    return int(std::floor(double(value) * kScreenPixelsPerInch / filePpi));
}

double VersionNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QString MatchTableName(TmrwReport& report, const QString& tableName) {
    if (TmpqModel* model = report.DataModel) {
        // The lookup may fail for an old name, so the model's error display is off for its
        // duration and then restored.
        const bool show = model->ShowError;
        model->ShowError = false;
        TmpqTable* table = model->TableByName(tableName);
        model->ShowError = show;
        if (table)
            return table->TableAlias();
    }
    QString name = tableName;
    // Without a match, the text from ".DB" on is cut, then everything through "DBO.":
    // "dbo.Orders.db" becomes "Orders".
    if (const int at = name.indexOf(QStringLiteral(".DB"), 0, Qt::CaseInsensitive); at >= 0)
        name = name.left(at);
    if (const int at = name.indexOf(QStringLiteral("DBO."), 0, Qt::CaseInsensitive); at >= 0)
        name = name.mid(at + 4);
    return name;
}

void AddFilterText(TmpqQueryValue& value, int position, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    // Part 0 is ignored, part 1 is the operator and parts 2 to 6 are values. "x|2|10||20" gives
    // operator 2 and "10|20|": blanks are left out and each value kept ends in a bar.
    const QStringList parts = text.split(u'|');
    const int oper = parts.size() > 1 ? parts[1].trimmed().toInt() : 0;
    QString joined;
    for (int i = 2; i <= 6 && i < parts.size(); ++i)
        if (!parts[i].trimmed().isEmpty())
            joined += parts[i] + u'|';
    const int last = int(mpqFilterNotDistinctFrom);
    // An operator outside the known range becomes 0.
    value.AddFilter(position, TmpqFilterOper(oper < 0 || oper > last ? 0 : oper), joined, false);
}

TFieldType FieldTypeFromOrdinal(int ordinal) {
    // The position in this list is the ordinal stored in the file, so the order must stay as it
    // is: 3 is ftInteger, 11 is ftDateTime. Going through the name keeps the result independent of
    // TFieldType's own numbering.
    static const char* const kNames[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency",
        "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo",
        "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar",
        "ftWideString", "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob",
        "ftVariant", "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd"};
    if (ordinal < 0 || ordinal >= int(std::size(kNames)))
        return TFieldType::ftUnknown;
    return FieldTypeFromName(QString::fromLatin1(kNames[ordinal]));
}

void SectionFromCode(int code, TmpqSectionType& type, TmpqSectionMode& mode) {
    switch (code) {
    case 0: type = mpqReport; mode = mpqHeader; break;
    case 1: type = mpqPage; mode = mpqHeader; break;
    case 2: type = mpqGroup; mode = mpqHeader; break;
    case 4: type = mpqGroup; mode = mpqFooter; break;
    case 5: type = mpqReport; mode = mpqFooter; break;
    case 6: type = mpqPage; mode = mpqFooter; break;
    // Code 3 and unknown codes become detail sections.
    default: type = mpqDetail; mode = mpqHeader; break;
    }
}

quint32 ColorOf(const QString& text) {
    quint32 color = kColorBlack;
    // A colour name is tried first, then a decimal number; anything else is black.
    if (ColorFromName(text.trimmed(), color))
        return color;
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return kColorBlack;
    // Negative numbers keep their low 32 bits: -16777211 is 0xFF000005 and is returned as
    // 0x80000005.
    const quint32 raw = quint32(number);
    // The older form marked system colours by a high byte of 0xFF; ours by the high bit.
    if ((raw & 0xFF000000u) == 0xFF000000u)
        return 0x80000000u | (raw & 0x00FFFFFFu);
    return raw;
}

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }
void ExceptionBox(const QString& message) { MessageDlg(message, mtError, TMsgDlgButtons(mbOK)); }
void InformationBox(const QString& message) { MessageDlg(message, mtInformation, TMsgDlgButtons(mbOK)); }

}  // namespace legacy
