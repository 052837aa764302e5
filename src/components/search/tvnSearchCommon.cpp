/*
 * Rewrites a data set's SQL in stages: the fields are described, the base statement is loaded into
 * parser_, criteria lines become conditions plus named entries in values_, and PutStatement stores
 * the finished text and binds those entries. The free functions hide the kind of data set behind
 * its statement interface, and the class reaches SQL text and parameters through them. Order
 * matters: fields are described before the data set closes, and values_ is emptied before the
 * lines are read. ApplySQLSearch, ApplySQLButDontOpen and ClearSQLSearch begin with
 * RequireDataSet, because the private steps use dataSet_ unchecked.
 */
#include "components/search/tvnSearchCommon.h"

#include "platform/data/ControlsDisabled.h"

#include "components/filter/tvnFilterListManager.h"
#include "db/access/SqlIdentifier.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"

#include <stdexcept>

namespace {

// Each character has a case in OperatorText. One added here alone would still split lines in
// ParseCriteriaLine, but its comparison would be empty and the line would add no condition.
const QString kOperators = QStringLiteral("!&+-<=>|~");

const QString kNeedTvnDataSets = QStringLiteral("Filter and Search components need tvnDataSets ");
const QString kClientNeedsQuery = QStringLiteral("For search, TtvnClientDataSet must be connected to a tvnQuery");

std::optional<TDataSetType> KindOf(TDataSet* ds) {
    ItvnSQLTextSource* source = SQLTextSourceOf(ds);
    return source ? std::optional<TDataSetType>(source->SQLDataSetType()) : std::nullopt;
}

// The statement that fills the data set; `missingQuery` is the refusal for a client data set that has
// no query.
ItvnSQLStatement& StatementOf(TDataSet& ds, const QString& missingQuery) {
    // There are two refusals: no SQL text source means an unsupported kind of data set, while a
    // source without a statement gets the caller's own message.
    ItvnSQLTextSource* source = SQLTextSourceOf(&ds);
    if (!source)
        throw EDatabaseError(kNeedTvnDataSets);
    ItvnSQLStatement* statement = source->SQLStatement();
    if (!statement)
        throw EDatabaseError(missingQuery);
    return *statement;
}

// These type groups choose the branch in Condition and the type of the bound parameter. A type in
// none of them, such as ftMemo, gets no comparison there even where OperatorText returns one.
bool IsStringType(TFieldType t) {
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString;
}
bool IsWholeNumberType(TFieldType t) {
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint ||
           t == TFieldType::ftAutoInc;
}
bool IsFloatType(TFieldType t) {
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD ||
           t == TFieldType::ftFMTBcd;
}
bool IsDateType(TFieldType t) {
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime ||
           t == TFieldType::ftTimeStamp;
}

// The comparison an operator character stands for; empty when the field type has none.
QString OperatorText(QChar op, TFieldType type) {
    const bool text = IsStringType(type) || type == TFieldType::ftMemo;
    switch (op.unicode()) {
    case '!': return QStringLiteral("<>");
    case '&': return text ? QStringLiteral("IN") : QString();
    case '+': return QStringLiteral(">=");
    case '-': return QStringLiteral("<=");
    case '<': return QStringLiteral("<");
    case '=': return QStringLiteral("=");
    // For text, > gives the same result as +, and Condition turns it into STARTING WITH, so
    // "LAST_NAME>SM" and "LAST_NAME+SM" both find SMITH. For numbers and dates it stays a strict
    // comparison.
    case '>': return text ? QStringLiteral(">=") : QStringLiteral(">");
    case '|': return text ? QStringLiteral("LIKE") : QString();
    case '~': return text ? QStringLiteral("CONTAINING") : QString();
    default: return {};
    }
}

// The items of an "&" list: comma-separated, each optionally in single or double quotes.
QStringList InListItems(const QString& value) {
    QStringList items;
    for (QString item : value.split(u',')) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) {
            item = item.mid(1, item.size() - 2);
            // Inside quotes a doubled quote stands for one: 'O''Brien' becomes O'Brien. The outer
            // quotes are removed because the item is bound as a value, where they would be
            // compared as part of the text.
            item.replace(QStringLiteral("''"), QStringLiteral("'"));
        }
        // Empty entries are dropped, so "A,,B" gives two items. When none are left, Condition adds
        // nothing for the line.
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

TDataSetType SearchDataSetType(TDataSet* dataSet) {
    auto kind = KindOf(dataSet);
    if (!kind)
        throw EDatabaseError(QStringLiteral("tvnSearch must use a tvnDataSet"));
    return *kind;
}

QStringList SearchCurrentSQL(TDataSet& dataSet) { return StatementOf(dataSet, kClientNeedsQuery).StatementSQL(); }

QStringList SearchOriginalSQL(TDataSet& dataSet) {
    // A stored filter comes first, so a search narrows the filtered rows and ClearSQLSearch
    // returns to them, not to the unfiltered statement.
    if (const QStringList* filtered = FilterListManager().GetFilteredSQL(&dataSet))
        return *filtered;
    ItvnSQLStatement& statement = StatementOf(dataSet, kClientNeedsQuery);
    statement.ListStatementTables();
    const QStringList original = statement.OriginalStatementSQL();
    // Where no original is recorded, the present text serves as the base.
    return original.isEmpty() ? statement.StatementSQL() : original;
}

void SetSearchSQL(TDataSet& dataSet, const QStringList& lines) {
    StatementOf(dataSet, QStringLiteral("For SQLsearches, TtvnClientDataSet must be connected to a tvnQuery"))
        .SetStatementSQL(lines);
}

void SetSearchSQLText(TDataSet& dataSet, const QString& text) {
    // The statement is emptied before the new text is set. The text goes in as a single list entry
    // even when it contains line breaks.
    SetSearchSQL(dataSet, QStringList());
    SetSearchSQL(dataSet, QStringList{text});
}

TParams& SearchParams(TDataSet& dataSet, TDataSetType type) {
    // KindOf gives an empty optional for an unsupported data set, which never equals a type, so
    // this one comparison rejects both a wrong kind and no kind.
    if (KindOf(&dataSet) != type)
        throw EDatabaseError(QStringLiteral("TVN Search objects must refer to TVN DataSets"));
    return StatementOf(dataSet, kClientNeedsQuery).StatementParams();
}

std::optional<TSearchCriterion> ParseCriteriaLine(const QString& line) {
    if (line.isEmpty())
        return std::nullopt;
    int at = -1;
    // The leftmost operator ends the field name and later ones belong to the value:
    // "LAST_NAME=A-B" gives LAST_NAME, = and A-B. A field name therefore cannot contain an
    // operator character.
    for (int i = 0; i < line.size(); ++i)
        if (kOperators.contains(line[i])) {
            at = i;
            break;
        }
    if (at < 0 || at == line.size() - 1)
        return std::nullopt;
    TSearchCriterion c;
    // A line that starts with its operator still parses, with an empty name; BuildStatement skips
    // it.
    c.FieldName = line.left(at).trimmed();
    c.Operator = line[at];
    c.Value = line.mid(at + 1).trimmed();
    return c;
}

// ---------------------------------------------------------------------------------------------------

TtvnSQLSearchComponent::TtvnSQLSearchComponent(QObject* owner)
    : QObject(owner), parser_(std::make_unique<TSqlParsingService>(false)) {}

TtvnSQLSearchComponent::~TtvnSQLSearchComponent() = default;

void TtvnSQLSearchComponent::SetDataSet(TDataSet* dataSet) {
    auto kind = KindOf(dataSet);
    if (!kind) {
        // The previous data set is forgotten before the throw, so a failed assignment cannot leave
        // later searches running on it.
        dataSet_ = nullptr;
        dataSetObject_.clear();
        throw EDatabaseError(QStringLiteral("tvnSearch must use a tvnDataSet"));
    }
    dataSet_ = dataSet;
    dataSetType_ = *kind;
    // The QPointer turns null by itself when the object is destroyed, which the plain dataSet_
    // cannot do. It is not consulted for dstvnCustomSQLDataset, so a data set of that kind must be
    // reported through Notification before it goes away.
    dataSetObject_ = dynamic_cast<QObject*>(dataSet);
}

void TtvnSQLSearchComponent::Notification(TDataSet* removed) {
    if (removed && removed == dataSet_) {
        dataSet_ = nullptr;
        dataSetObject_.clear();
    }
}

void TtvnSQLSearchComponent::RequireDataSet() const {
    // A data set that is a QObject and was destroyed is forgotten.
    if (!dataSet_ || (dataSetType_ != dstvnCustomSQLDataset && dataSetObject_.isNull()))
        throw EDatabaseError(QStringLiteral("tvnSearch must use a tvnDataSet"));
}

// Fills fields_ from the first source that applies: the live fields if at least one is a data
// field, else the field definitions, else the columns of the prepared statement. BuildStatement
// takes names, types and origins from this list after the data set is closed.
void TtvnSQLSearchComponent::SnapshotFields() {
    fields_.clear();
    fieldsFromDefs_ = false;
    TDataSet& ds = *dataSet_;
    // Calculated fields alone (a closed query that computes a column) say nothing of the columns.
    bool dataFields = false;
    for (int i = 0; i < ds.FieldCount() && !dataFields; ++i)
        dataFields = ds.Fields()[i]->FieldKind() == fkData;
    if (!dataFields && ds.FieldDefs().Count() == 0) {
        // Never opened: the statement describes its own columns when it is prepared.
        ItvnSQLStatement* own = OwnSQLStatementOf(&ds);
        TLiteQuery* query = own ? &own->StatementQuery() : nullptr;
        if (query) {
            query->Prepare();
            TFieldDefs defs;
            query->DescribeColumns(defs);
            for (int i = 0; i < defs.Count(); ++i)
                fields_.push_back({defs[i].Name, defs[i].DataType, defs[i].Size, query->ColumnOrigin(size_t(i))});
            return;
        }
    }
    if (!dataFields) {
        // Definitions carry no origin, so OriginOf keeps the column as the criteria line wrote it.
        // The flag also turns off the special treatment of E_MEMBER_ID in BuildStatement.
        fieldsFromDefs_ = true;
        for (int i = 0; i < ds.FieldDefs().Count(); ++i) {
            const TFieldDef& def = ds.FieldDefs()[i];
            fields_.push_back({def.Name, def.DataType, def.Size, QString()});
        }
        return;
    }
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields()[i];
        fields_.push_back({f->FieldName(), f->DataType(), f->Size(), f->Origin()});
    }
}

// Expects a bare name in any letter case. BuildStatement strips a leading table name first, since
// the whole string is compared.
const TtvnSQLSearchComponent::FieldInfo* TtvnSQLSearchComponent::LookupField(const QString& name) const {
    for (const FieldInfo& f : fields_)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The column a field stands for in the statement: its origin TABLE.COLUMN, with the table written as
// the statement's alias for it (a table that has an alias cannot be named by its own name), else the
// field name as written in the line.
QString TtvnSQLSearchComponent::OriginOf(const QString& fieldName, const QString& asWritten) const {
    const FieldInfo* f = LookupField(fieldName);
    QString origin = f ? f->Origin : QString();
    if (origin.isEmpty() || origin.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        return asWritten;
    // With origin MEMBER.LAST_NAME and MEMBER aliased as M, the result is M.LAST_NAME. An origin
    // without a table part is used as it stands.
    const int dot = origin.indexOf(u'.');
    return dot > 0 ? AliasedColumn(origin.left(dot), origin.mid(dot + 1)) : origin;
}

QString TtvnSQLSearchComponent::AliasedColumn(const QString& table, const QString& column) const {
    // Entry i of both lists must describe the same FROM source, so BuildStatement refills them
    // together. If a table occurs twice the first entry is used; a table not found keeps its own
    // name.
    for (int i = 0; i < tableNames_.size() && i < tableAliases_.size(); ++i)
        if (tableNames_[i].compare(table, Qt::CaseInsensitive) == 0)
            return tableAliases_[i] + u'.' + column;
    return table + u'.' + column;
}

// Stores the value for PutStatement and returns only its marker for the SQL text. If the base
// statement uses :S1, the first value becomes S2 and the second S3. baseParamNames_ must be filled
// before the first call.
QString TtvnSQLSearchComponent::AddValue(const QVariant& value, TFieldType type) {
    // Names not taken by the base statement's own parameters.
    int n = int(values_.size()) + 1;
    QString name;
    do {
        name = QStringLiteral("S%1").arg(n++);
    } while (baseParamNames_.contains(name, Qt::CaseInsensitive) ||
             std::any_of(values_.begin(), values_.end(), [&](const SearchValue& v) { return v.Name == name; }));
    values_.push_back({name, value, type});
    return u':' + name;
}

// One bound value serves all columns, its marker repeated in tests joined with OR. Typing 1234
// binds %1234 with LIKE and finds numbers ending in those digits; with phoneSearchExact_ it binds
// 1234 with =.
QString TtvnSQLSearchComponent::PhoneCondition(const QString& value) {
    const QString marker = AddValue(phoneSearchExact_ ? value : QStringLiteral("%") + value, TFieldType::ftString);
    auto test = [&](const QString& column) {
        return QStringLiteral("(%1 %2 %3)").arg(column, phoneSearchExact_ ? QStringLiteral("=") : QStringLiteral("LIKE"), marker);
    };
    QStringList tests;
    if (phoneSearchFieldNames_.trimmed().isEmpty()) {
        tests << test(QStringLiteral("HOME_PHONE")) << test(QStringLiteral("HOME_MOBILE_PHONE"));
    } else {
        for (const QString& raw : phoneSearchFieldNames_.split(u';')) {
            const QString column = raw.trimmed();
            if (column.isEmpty())
                continue;
            // These names become statement text, not parameters, so one that is not a plain column
            // reference stops the search with an error.
            if (!IsSqlColumnReference(column))
                throw EDatabaseError(QStringLiteral("Not a plain column name: %1").arg(column));
            tests << test(column);
        }
    }
    // TEMP_PHONE is added even to a configured column list, while MEMBER_PHONE joins only the
    // default one.
    if (parser_->TablePresent(QStringLiteral("JOB_APPLICANT"), false))
        tests << test(QStringLiteral("TEMP_PHONE"));
    if (phoneSearchFieldNames_.trimmed().isEmpty() && parser_->TablePresent(QStringLiteral("MEMBER_PHONE"), false))
        tests << test(AliasedColumn(QStringLiteral("MEMBER_PHONE"), QStringLiteral("PHONE_NUMBER")));
    // The outer parentheses hold the OR chain together when the condition is joined to others with
    // AND.
    return u'(' + tests.join(QStringLiteral(" OR ")) + u')';
}

QString TtvnSQLSearchComponent::Condition(const TSearchCriterion& criterion, const FieldInfo& field,
                                          const QString& column) {
    QString value = criterion.Value;  // a parameter's value: kept as typed, quotes included
    const TFieldType type = field.Type;

    // Tested before any conversion, so ^ works for numbers and dates too, whatever the operator.
    // Clearing the sort field takes effect because BuildStatement handles sorting after the lines:
    // the base order then stays. The field remains cleared for later searches until it is set
    // again.
    if (value.compare(QStringLiteral("^"), Qt::CaseInsensitive) == 0) {
        orderByFieldName_.clear();
        if (IsStringType(type))
            return QStringLiteral("(%1 IS NULL OR %1 = '') ").arg(column);
        return QStringLiteral("(%1 IS NULL) ").arg(column);
    }
    if (column.compare(QStringLiteral("LAST_4_PHONE"), Qt::CaseInsensitive) == 0)
        return PhoneCondition(value);

    const QString op = OperatorText(criterion.Operator, type);
    if (op.isEmpty())
        return {};

    if (IsStringType(type)) {
        // With autoCap_ in a case-sensitive search only the value is upper-cased, which fits
        // columns that hold capitals. When case is ignored, textCondition also wraps the column in
        // UPPER so that both sides agree.
        if (!caseSensitive_ || autoCap_)
            value = value.toUpper();
        auto textCondition = [&](const QString& col, const QString& marker) {
            const QString left = caseSensitive_ ? col : QStringLiteral("UPPER(%1)").arg(col);
            if (op == QLatin1String(">="))
                return QStringLiteral("%1 STARTING WITH %2").arg(left, marker);
            if (op == QLatin1String("IN"))
                return QStringLiteral("%1 IN (%2)").arg(left, marker);
            return QStringLiteral("%1 %2 %3").arg(left, op, marker);
        };
        QString marker;
        if (op == QLatin1String("IN")) {
            // Each item gets its own parameter: "A,B" becomes IN (:S1, :S2). A single marker would
            // compare the column with the whole text "A,B".
            QStringList markers;
            for (const QString& item : InListItems(value))
                markers << AddValue(item, TFieldType::ftString);
            if (markers.isEmpty())
                return {};
            marker = markers.join(QStringLiteral(", "));
        } else {
            marker = AddValue(value, TFieldType::ftString);
        }
        QString condition = textCondition(column, marker);
        // The home address is searched together with the work address when the statement has it
        // (the column of the same table).
        const int dot = column.lastIndexOf(u'.');
        if (column.mid(dot + 1).compare(QStringLiteral("HOME_E_MAIL_UPPER"), Qt::CaseInsensitive) == 0 &&
            parser_->SelectFieldPresent(QStringLiteral("WORK_E_MAIL_UPPER")))
            condition = QStringLiteral("((%1) OR (%2))")
                            .arg(condition, textCondition(column.left(dot + 1) + QStringLiteral("WORK_E_MAIL_UPPER"), marker));
        return condition;
    }

    // A value that cannot be converted raises an error; leaving its line out would silently widen
    // the result.
    QVariant typed;
    if (IsWholeNumberType(type)) {
        bool ok = false;
        // Reading 64 bits first lets the narrowing check below work: 3000000000 parses here but
        // changes when cast to int, so it is refused unless the field is ftLargeint.
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(value));
        typed = type == TFieldType::ftLargeint ? QVariant(v) : QVariant(int(v));
        if (type != TFieldType::ftLargeint && qlonglong(int(v)) != v)
            throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    } else if (IsFloatType(type)) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(value));
        typed = v;
    } else if (IsDateType(type)) {
        try {
            typed = ConvertToFieldType(value, type);
        } catch (const std::exception&) {
            // A conversion that throws and one that yields an invalid value end in the same
            // message.
            typed = QVariant();
        }
        if (!typed.isValid())
            throw EDatabaseError(QStringLiteral("'%1' is not a valid date").arg(value));
    } else {
        return {};  // no comparison for other types (memo, blob, boolean)
    }
    // Parameter types are coarser than field types: small and auto-increment integers are bound as
    // ftInteger, currency and BCD as ftFloat, and time stamps as ftDateTime.
    const TFieldType paramType = IsWholeNumberType(type) ? (type == TFieldType::ftLargeint ? TFieldType::ftLargeint : TFieldType::ftInteger)
                                 : IsFloatType(type) ? TFieldType::ftFloat
                                                     : (type == TFieldType::ftTimeStamp ? TFieldType::ftDateTime : type);
    return QStringLiteral("%1 %2 %3").arg(column, op, AddValue(typed, paramType));
}

// False means nothing was stored in the data set, and the callers put the base statement back
// themselves. True means the data set is closed and holds the new text and values. An error from
// Condition comes before PutStatement, so the previous statement survives it.
bool TtvnSQLSearchComponent::BuildStatement() {
    if (fieldValuesList_.isEmpty() && orderByFieldName_.isEmpty())
        return false;
    TDataSet& ds = *dataSet_;
    // Starting from the base and not from the current text keeps searches from piling up: a second
    // search replaces the conditions of the first.
    parser_->SetSql(SearchOriginalSQL(ds).join(u'\n'));
    tableNames_.clear();
    tableAliases_.clear();
    parser_->FillTableList(&tableNames_, false);
    parser_->FillTableList(&tableAliases_, true);
    const bool baseHadWhere = parser_->HasWhereClause();
    // Saved before ClearWhere can remove it.
    if (baseHadWhere)
        oldWhereClause_ = QStringList{parser_->WhereClause()};
    if (DiscardOldWhereClause)
        parser_->ClearWhere();

    values_.clear();
    {
        // The names the base statement itself uses; the search's own values take other names.
        TParams base;
        // Parsed after the optional ClearWhere, so the names are those of the statement the
        // conditions are added to.
        base.ParseSQL(parser_->FixSql(), true);
        baseParamNames_ = base.Names();
    }
    int added = 0;
    for (const QString& line : fieldValuesList_) {
        auto criterion = ParseCriteriaLine(line);
        if (!criterion || criterion->FieldName.isEmpty())
            continue;
        if (criterion->FieldName.compare(QStringLiteral("MEMBER_GOV_ID.GOV_ID"), Qt::CaseInsensitive) == 0 &&
            !parser_->TablePresent(QStringLiteral("MEMBER_GOV_ID"), false) &&
            parser_->TablePresent(QStringLiteral("MEMBER"), false)) {
            // The deciphered numbers live in the transaction's own table MEMBER_GOV_ID; a member
            // statement that does not join it reaches them through the member's key, so the numbers
            // never become columns of the result.
            const FieldInfo number{QStringLiteral("GOV_ID"), TFieldType::ftString, 20, QString()};
            const QString test = Condition(*criterion, number, QStringLiteral("MEMBER_GOV_ID.GOV_ID"));
            if (test.trimmed().isEmpty())
                continue;
            // With MEMBER aliased as M, the test reads M.MEMBER_TABLE_ID IN (SELECT ...), so the
            // outer key still follows the statement's own naming.
            parser_->AddCriteria(AliasedColumn(QStringLiteral("MEMBER"), QStringLiteral("MEMBER_TABLE_ID")) +
                                     QStringLiteral(" IN (SELECT MEMBER_GOV_ID.MEMBER_TABLE_ID FROM MEMBER_GOV_ID WHERE ") +
                                     test + u')',
                                 whereAnd);
            ++added;
            continue;
        }
        QString bare = criterion->FieldName;
        const int dot = bare.indexOf(u'.');
        if (dot >= 0)
            bare = bare.mid(dot + 1);
        // The origin belongs to the field of the bare name (LAST_4_PHONE usually has none).
        const QString originName = bare;
        // LAST_4_PHONE borrows the type of HOME_PHONE and is skipped when that field is unknown.
        // originName keeps the typed name, by which Condition recognises the phone search.
        if (bare.compare(QStringLiteral("LAST_4_PHONE"), Qt::CaseInsensitive) == 0)
            bare = QStringLiteral("HOME_PHONE");
        FieldInfo field;
        // Treated as text whatever type the field list gives, and accepted even when the list
        // lacks it.
        if (!fieldsFromDefs_ && bare.compare(QStringLiteral("E_MEMBER_ID"), Qt::CaseInsensitive) == 0) {
            field = {bare, TFieldType::ftString, 256, QString()};
        } else if (const FieldInfo* found = LookupField(bare)) {
            field = *found;
        } else {
            continue;
        }
        const QString column = OriginOf(originName, criterion->FieldName);
        if (!IsSqlColumnReference(column))
            continue;
        const QString condition = Condition(*criterion, field, column);
        if (condition.trimmed().isEmpty())
            continue;
        parser_->AddCriteria(condition, whereAnd);
        ++added;
    }
    // With no condition, no sort field and no WHERE in the base, a statement that has its own
    // ORDER BY is left alone. Otherwise the build goes on, even if no line added anything.
    if (added == 0 && !baseHadWhere && orderByFieldName_.isEmpty() && parser_->HasOrderByClause())
        return false;

    // "DEFAULT" must be in capitals and removes the order, a known field replaces it, and any
    // other name leaves the base ORDER BY in place.
    if (orderByFieldName_ == QLatin1String("DEFAULT")) {
        parser_->ClearOrderBy();
    } else if (LookupField(orderByFieldName_)) {
        parser_->ClearOrderBy();
        parser_->AlterSortfield(OriginOf(orderByFieldName_, orderByFieldName_), orderAscending);
        // Sorting by last name adds first name as the second key, and the reverse, provided the
        // other field has an origin that differs from its bare name, such as MEMBER.FIRST_NAME.
        auto second = [&](const QString& first, const QString& other) {
            if (orderByFieldName_.compare(first, Qt::CaseInsensitive) != 0)
                return;
            const FieldInfo* f = LookupField(other);
            if (f && !f->Origin.isEmpty() && f->Origin.compare(other, Qt::CaseInsensitive) != 0 &&
                f->Origin.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) != 0)
                parser_->AlterSortfield(OriginOf(other, other), orderAscending);
        };
        second(QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"));
        second(QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"));
    }

    // The handler edits the whole sort list, including the keys just set, and the ORDER BY is
    // rebuilt from what it leaves. "LAST_NAME DESC" is split into name and direction because
    // AlterSortfield takes them separately; an entry with neither word sorts ascending.
    if (OnSetOrderBy) {
        QStringList orderBy;
        parser_->FillOrderByFieldList(&orderBy, false);
        OnSetOrderBy(this, ds, orderBy);
        parser_->ClearOrderBy();
        for (QString entry : orderBy) {
            bool descending = false;
            if (entry.contains(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
                entry.remove(QStringLiteral(" desc"), Qt::CaseInsensitive);
                descending = true;
            } else if (entry.contains(QStringLiteral(" ASC"), Qt::CaseInsensitive)) {
                entry.remove(QStringLiteral(" asc"), Qt::CaseInsensitive);
            }
            parser_->AlterSortfield(entry.trimmed(), descending ? orderDescending : orderAscending);
        }
    }

    ds.Close();
    PutStatement(parser_->FixSql());
    return true;
}

void TtvnSQLSearchComponent::PutStatement(const QString& text) {
    TParams& params = SearchParams(*dataSet_, dataSetType_);
    // The copy is taken before the text changes, and the parameters are fetched again afterwards.
    // Old values go in first and the search's own second, so an S1 left from the last search is
    // overwritten.
    const TParams kept(params);
    SetSearchSQLText(*dataSet_, text);
    TParams& fresh = SearchParams(*dataSet_, dataSetType_);
    fresh.AssignValues(kept);
    for (const SearchValue& v : values_)
        if (TParam* p = fresh.FindParam(v.Name)) {
            p->SetDataType(v.Type);
            p->SetValue(v.Value);
        }
}

bool TtvnSQLSearchComponent::ApplySQLButDontOpen() {
    RequireDataSet();
    SnapshotFields();
    const bool rewritten = BuildStatement();
    // BuildStatement closes the data set when it rewrites, so only this path has to close it.
    // Parameter values are carried over the change of text, as PutStatement does.
    if (!rewritten) {
        dataSet_->Close();
        const TParams kept(SearchParams(*dataSet_, dataSetType_));
        SetSearchSQL(*dataSet_, SearchOriginalSQL(*dataSet_));
        SearchParams(*dataSet_, dataSetType_).AssignValues(kept);
    }
    return rewritten;
}

bool TtvnSQLSearchComponent::ApplySQLSearch() {
    RequireDataSet();
    TDataSet& ds = *dataSet_;
    bool runSQL = false;
    // Controls stay disabled across closing, rewriting and reopening; both outer catch blocks
    // enable them again before they rethrow.
    ds.DisableControls();
    try {
        SnapshotFields();
        ds.Close();
        runSQL = BuildStatement();
        if (!runSQL) {
            const TParams kept(SearchParams(ds, dataSetType_));
            SetSearchSQL(ds, SearchOriginalSQL(ds));
            SearchParams(ds, dataSetType_).AssignValues(kept);
        }
        // runSQL arrives with BuildStatement's result, so it can already be false when nothing was
        // rewritten. The handler may change it, but it decides only whether OnAfterSearch runs and
        // what is returned; the data set is opened either way.
        if (OnBeforeSearch) {
            QStringList sql = SearchCurrentSQL(ds);
            const QStringList before = sql;
            TParams& params = SearchParams(ds, dataSetType_);
            OnBeforeSearch(this, ds, sql, params, runSQL);
            // params refers to the live parameters, so values the handler set there are part of
            // the copy and are assigned again after its SQL is stored.
            if (sql != before) {
                const TParams kept(params);
                SetSearchSQL(ds, sql);
                SearchParams(ds, dataSetType_).AssignValues(kept);
            }
        }
    } catch (...) {
        // The data set was closed above, so a rejected value or a failing handler is followed by
        // an attempt to reopen it. If that fails too, its error is swallowed and the throw below
        // passes on the first one.
        try {
            ds.Open();
        } catch (...) {
        }
        ds.EnableControls();
        throw;
    }
    try {
        ds.Open();
    } catch (...) {
        ds.EnableControls();
        throw;
    }
    if (OnAfterSearch && runSQL)
        OnAfterSearch(this, ds);
    ds.EnableControls();
    return runSQL;
}

// The criteria lines and the sort field are kept, so the next ApplySQLSearch applies them again.
void TtvnSQLSearchComponent::ClearSQLSearch() {
    RequireDataSet();
    TDataSet& ds = *dataSet_;
    prepared_ = false;
    TControlsDisabled frozen(ds);
    ds.Close();
    const TParams kept(SearchParams(ds, dataSetType_));
    SetSearchSQL(ds, SearchOriginalSQL(ds));
    SearchParams(ds, dataSetType_).AssignValues(kept);
    ds.Open();
}
