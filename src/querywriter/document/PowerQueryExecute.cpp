// Running a document: check its parts, ask its questions, write its SELECT and open it in the data
// query, then dress each shown column for display.
#include "querywriter/sql/PowerQuery.h"

#include "db/access/NoBDEDataSets.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/Field.h"
#include "querywriter/model/Model.h"
#include "querywriter/preview/RecordListPrint.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QCursor>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// Holds the wait cursor for a scope. Qt stacks override cursors, so each one set must be restored
// once, and the destructor does this on every return path. Without an application object both ends
// do nothing.
struct WaitCursor {
    WaitCursor() {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
};

// The statement must read as one SELECT: a query file's author writes expressions, conditions and
// whole statements, and none of them may reach the server as anything else.
void RequireOneSelect(const QString& sql) {
    // The parsed result is not used; what counts is whether SetSql throws. Its own message is
    // replaced by one a user can understand.
    TSqlParsingService parser;
    try {
        parser.SetSql(sql);
    } catch (const std::exception&) {
        throw EmpqError(QStringLiteral("Error: Only a SELECT statement can be run as a query."));
    }
}

// The display pattern of a date format word of the model ("ddddd" the short date, "t" the time,
// "c" date and time).
QString DatePattern(const QString& format) {
    // Two of the words yield an empty pattern, and text that is none of the three passes through
    // as a pattern of its own.
    if (format == u"ddddd")
        return QString();
    if (format == u"t")
        return QStringLiteral("h:nn am/pm");
    if (format == u"c")
        return QString();
    return format;
}

}  // namespace

// Gathers the findings and shows them together: with neither model nor data query assigned, errors
// 1 and 3 appear in one message. A database name on either the document or the data query is
// enough, because Execute copies it to the other.
bool TmpqPowerQuery::ValidateComponents() {
    QStringList lines;
    if (!DataModel)
        lines << QStringLiteral("Error 1: The DataModel property of TmpqPowerQuery has not been assigned");
    else if (DataModel->DatabaseType() == mpqUnknown)
        lines << QStringLiteral("Error 2: The DatabaseType property of ") + DataModel->ModelName + QStringLiteral(" = mpqUnknown");
    if (!DataQuery)
        lines << QStringLiteral("Error 3: The DataQuery property of TmpqPowerQuery has not been assigned");
    else if (DataQuery->DatabaseName().isEmpty() && DatabaseName.isEmpty())
        lines << QStringLiteral("Error 4: The DatabaseName property of the data query has not been assigned");
    if (lines.isEmpty())
        return true;
    ShowSystemMessages(lines, DocumentClassName());
    return false;
}

bool TmpqPowerQuery::Execute(const QString& fileName) {
    if (!ValidateComponents())
        return false;
    if (!fileName.trimmed().isEmpty() && !LoadFromFile(fileName))
        return false;
    if (DataQuery->DatabaseName().isEmpty())
        DataQuery->SetDatabaseName(DatabaseName);
    if (DatabaseName.isEmpty())
        DatabaseName = DataQuery->DatabaseName();
    // With UserSQL set, the SQL lines run as they stand, without questions or a rebuild. Otherwise
    // the parameters are collected before the statement is built, and a false from either step
    // ends the run.
    if (!UserSQL) {
        if (!CollectParams())
            return false;
        if (!BuildQuery())
            return false;
    }
    WaitCursor wait;
    try {
        const QString text = SQL.join(u'\n');
        // The check comes before the data query is touched, so a refused statement leaves it as it
        // was.
        RequireOneSelect(text);
        DataQuery->Close();
        DataQuery->LiteQuery().OwnReadOnlyTransaction = true;
        DataQuery->SetSQL(QStringList());
        DataQuery->SetSQL(SQL);
        DataQuery->Open();
    } catch (const std::exception& e) {
        // The flag is good for one run: it is cleared after failure as well as success, so the
        // next Execute builds its statement from the document again.
        UserSQL = false;
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    UserSQL = false;
    if (DataQuery->FieldCount() == 0)
        return false;
    DressFields();
    return true;
}

// Pairs values and fields by position, so the SELECT must list the shown values in the order of
// OrderedValues. The counter moves only for shown or list values: with A shown, B hidden and C
// shown, A gets field 0 and C field 1. FieldAlignments has the same indexes as the fields.
void TmpqPowerQuery::DressFields() {
    FieldAlignments.clear();
    int next = 0;
    for (TmpqQueryValue* v : Query(0)->OrderedValues()) {
        if (!IsShownValue(v->Show) && v->Show != mpqShowList)
            continue;
        // The statement may return fewer columns than the document has shown values.
        if (next >= DataQuery->FieldCount())
            break;
        TField& field = *DataQuery->Fields()[next++];
        field.SetDisplayLabel(v->ValueAlias());
        field.SetDisplayWidth(v->Width);
        FieldAlignments.push_back(v->Alignment);
        // The type given in the document wins, and the field's own type fills in when it is
        // unknown. It picks the default format below and is kept in the tag.
        const TFieldType type = v->DataType == TFieldType::ftUnknown ? field.DataType() : v->DataType;
        field.SetTag(int(type));
        QString format = v->Format;
        // A format set on the value is used unchanged; the defaults apply to a blank one.
        if (format.trimmed().isEmpty()) {
            switch (type) {
            case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftAutoInc: case TFieldType::ftLargeint:
                format = QStringLiteral("#");
                break;
            case TFieldType::ftBoolean: format = QStringLiteral("True;False"); break;
            case TFieldType::ftFloat: case TFieldType::ftBCD: format = DataModel->Display.FormatFloat; break;
            case TFieldType::ftCurrency: format = DataModel->Display.FormatCurrency; break;
            case TFieldType::ftDate: format = DatePattern(DataModel->Display.FormatDate); break;
            case TFieldType::ftTime: format = DatePattern(DataModel->Display.FormatTime); break;
            case TFieldType::ftDateTime: case TFieldType::ftTimeStamp: format = DatePattern(DataModel->Display.FormatDateTime); break;
            default: break;
            }
        }
        // The setter depends on what the field really is, not on the type in the document: a value
        // typed ftFloat over an integer field takes the model's float format, set as a display
        // format because the field is numeric.
        const TFieldType own = field.DataType();
        if (own == TFieldType::ftString || own == TFieldType::ftFixedChar || own == TFieldType::ftWideString)
            field.SetEditMask(format);
        else if (IsNumericFieldType(own) || IsDateFieldType(own))
            field.SetDisplayFormat(format);
    }
}

bool TmpqPowerQuery::PrintRecords(int, int) {
    // Prints the records already open and does not run the query. The components are validated
    // first because the later tests dereference DataQuery.
    if (!ValidateComponents() || !DataQuery->Active() || DataQuery->IsEmpty())
        return false;
    return PrintRecordList(*this);
}
