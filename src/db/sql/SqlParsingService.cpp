/*
 * Holds one parsed SELECT, answers questions about it and rewrites parts of it, giving the SQL
 * text back after each rewrite. SetSql parses the text into a shared statement that the other
 * methods read and change in place; an overload taking SQL text loads it first, and the statement
 * stays loaded for later calls. Rewrites set a changed flag on the part they touch, and
 * Regenerated turns the tree back into text. Questions about fields, tables and the WHERE concern
 * the first SELECT, while the sort belongs to the whole query. Some methods parse the statement
 * again on the way, so references into the tree must not be kept across calls.
 */
#include "db/sql/SqlParsingService.h"
#include "platform/CommaText.h"

#include <algorithm>

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What follows the first dot of a text, or the whole text when it has none.
QString ColumnPart(const QString& text) {
    // The cut is at the first dot only: E.NAME gives NAME, while A.B.C gives B.C.
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.mid(dot + 1);
}

// A list written as comma-separated text: commas and blanks separate entries, double quotes group
// (a doubled double quote inside stands for one); a comma at the very end adds an empty entry.

bool IsPositionLiteral(const SqlExpr& expr, int& position) {
    // A position is a single number token. DATE '2024-01-31' is a literal too but spans two
    // tokens, and a literal without a span has no token to read.
    if (expr.kind != SqlExprKind::Literal || !expr.span.IsValid() || expr.span.last - expr.span.first != 1)
        return false;
    const SqlToken& tok = expr.span.FirstToken();
    if (tok.kind != SqlTokenKind::Number)
        return false;
    bool ok = false;
    // toInt refuses 1.5 and numbers too big for an int, so such literals are not taken as
    // positions. The caller may use position only when the result is true.
    position = tok.text.toInt(&ok);
    return ok;
}

// For the "OrAdd" instructions this is the direction of a newly added sort; a swap of an existing
// sort ignores it and reverses the current direction. obNone gives false, so callers must handle
// it separately.
bool IsDescendingInstruction(TOrderByInstruction instruction) {
    switch (instruction) {
    case obDescending:
    case obSwapOrAddDescending:
    case obLeaveOrAddDescending:
    case obPromoteAndLeaveOrAddDescending:
    case obPromoteAndSwapOrAddDescending:
        return true;
    default:
        return false;
    }
}

// Promotion combines with either leave or swap, so this test overlaps with the two below, which
// exclude each other.
bool IsPromoteInstruction(TOrderByInstruction instruction) {
    return instruction == obPromoteAndLeaveOrAddAscending || instruction == obPromoteAndLeaveOrAddDescending ||
           instruction == obPromoteAndSwapOrAddAscending || instruction == obPromoteAndSwapOrAddDescending;
}

bool IsSwapInstruction(TOrderByInstruction instruction) {
    return instruction == obSwapOrAddAscending || instruction == obSwapOrAddDescending ||
           instruction == obPromoteAndSwapOrAddAscending || instruction == obPromoteAndSwapOrAddDescending;
}

bool IsLeaveInstruction(TOrderByInstruction instruction) {
    return instruction == obLeaveOrAddAscending || instruction == obLeaveOrAddDescending ||
           instruction == obPromoteAndLeaveOrAddAscending || instruction == obPromoteAndLeaveOrAddDescending;
}

}  // namespace

// The message is kept twice: as UTF-8 for what() and as a QString for callers that show it without
// converting back.
ESqlParsingServiceError::ESqlParsingServiceError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// The parser is set to read double-quoted text as a string rather than as a quoted name.
// usePrettySql decides only how Regenerated writes the statement, not how it is parsed.
TSqlParsingService::TSqlParsingService(bool usePrettySql)
    : parser_(SqlQuoteMode::DoubleQuoteIsString), usePrettySql_(usePrettySql) {}

void TSqlParsingService::SetSql(const QString& sql) {
    // Emptied before parsing, so if the parser throws, the service holds no statement and
    // CheckLoaded reports that, instead of later calls working on the previous SQL.
    statement_ = SqlStatement();
    std::vector<int> offsets;
    const QString converted = SqlDoubleQuotesToSingle(sql, &offsets);
    // The parser sees the converted text, so it is handed the caller's text and the offsets
    // between the two before it starts. The mapping must be set again for each text parsed.
    parser_.MapPositionsTo(sql, std::move(offsets));
    statement_ = parser_.ParseStatement(converted);
}

// Every public method that reads the tree calls this first, directly or through another method,
// because Query and FirstSelect dereference the query without a check.
void TSqlParsingService::CheckLoaded() const {
    if (statement_.IsEmpty())
        throw ESqlParsingServiceError(
            QStringLiteral("Please set the SqlParsingService.SQL property before calling SqlParsingService methods"));
}

// With pretty SQL the whole statement is written anew and its comments are lost; otherwise the
// unchanged parts keep their source text.
QString TSqlParsingService::Regenerated() const {
    return SqlStatementText(statement_, usePrettySql_ ? SqlTextStyle::Formatted : SqlTextStyle::Source);
}

// Parses the statement's own output, which gives fresh nodes with valid spans and cleared changed
// flags. Every reference, pointer or ItemView taken from the old tree is dangling afterwards.
void TSqlParsingService::Reload() { SetSql(Regenerated()); }

SqlQuery& TSqlParsingService::Query() { return *statement_.query; }

SqlSelect& TSqlParsingService::FirstSelect() { return *statement_.query->FirstSelect(); }

// Parses a piece of SQL into an expression with a source of its own, leaving the loaded statement
// alone. It does replace the parser's position mapping, which is harmless because SetSql and this
// method both set it before parsing.
SqlExprPtr TSqlParsingService::ParseFragment(const QString& text) {
    std::vector<int> offsets;
    const QString converted = SqlDoubleQuotesToSingle(text, &offsets);
    parser_.MapPositionsTo(text, std::move(offsets));
    return parser_.ParseExpression(converted);
}

const SqlTableRef* TSqlParsingService::DataSourceOf(const SqlExpr& expr) const {
    if (expr.kind != SqlExprKind::Column)
        return nullptr;
    const auto sources = statement_.query->FirstSelect()->DataSources();
    const QString qualifier = expr.Qualifier();
    // An unqualified column can be placed only when there is a single source. With two or more,
    // nothing here knows which table has the column, so the answer is null.
    if (qualifier.isEmpty())
        return sources.size() == 1 ? sources.front() : nullptr;
    for (const SqlTableRef* ds : sources) {
        // An alias hides the table name: with FROM EMPLOYEE E, E.NAME finds the source and
        // EMPLOYEE.NAME does not. The name counts only for a source without an alias.
        if (!ds->alias.isEmpty() ? SameText(ds->alias, qualifier) : SameText(ds->name, qualifier))
            return ds;
    }
    return nullptr;
}

// Finds the select item that an ORDER BY entry sorts by, or -1 when it sorts by something outside
// the select list. The tests run from the strictest to the loosest: position, same expression
// text, alias, then bare column name.
int TSqlParsingService::MatchOutput(const SqlOrderItem& entry) const {
    const SqlSelect& select = *statement_.query->FirstSelect();
    const int count = int(select.items.size());
    int position = 0;
    // Positions count from 1 and indexes from 0: with three items, ORDER BY 2 gives 1, while ORDER
    // BY 0 or ORDER BY 4 gives -1. A number never falls through to the text comparison, where it
    // could match a constant in the select list.
    if (IsPositionLiteral(*entry.expr, position))
        return position >= 1 && position <= count ? position - 1 : -1;
    const QString key = SqlExprKey(*entry.expr);
    for (int i = 0; i < count; ++i)
        if (SameText(SqlExprKey(*select.items[i].expr), key))
            return i;
    // Only an unqualified name can mean an alias or a column whose qualifier was left out. With
    // SELECT E.ID AS X, ORDER BY X matches by alias and ORDER BY ID by column name; ORDER BY E.ID
    // has already matched by its text.
    if (entry.expr->IsColumn() && entry.expr->names.size() == 1) {
        const QString name = entry.expr->names.front();
        for (int i = 0; i < count; ++i)
            if (SameText(select.items[i].alias, name))
                return i;
        for (int i = 0; i < count; ++i)
            if (select.items[i].expr->IsColumn() && SameText(select.items[i].expr->ColumnName(), name))
                return i;
    }
    return -1;
}

// Joins the select list and the sort into one list: first the output columns in select order, each
// with its place in ORDER BY if it has one, then the sorts that match no output column. The views
// hold pointers and indexes into the tree, so they are valid only until the select list or the
// sort changes.
std::vector<TSqlParsingService::ItemView> TSqlParsingService::Items() {
    const SqlSelect& select = FirstSelect();
    std::vector<ItemView> views;
    for (size_t i = 0; i < select.items.size(); ++i) {
        const SqlSelectItem& item = select.items[i];
        ItemView v;
        v.output = &item;
        v.outputIndex = int(i);
        v.expressionText = SqlExprKey(*item.expr);
        v.alias = item.alias;
        // An item with neither alias nor column name, such as a sum, goes by its expression text,
        // so the base name is not empty for a computed column.
        v.baseName = item.ColumnName().isEmpty() ? v.expressionText : item.ColumnName();
        v.dataSource = DataSourceOf(*item.expr);
        views.push_back(v);
    }
    const auto& order = Query().orderBy;
    std::vector<ItemView> hidden;
    for (size_t j = 0; j < order.size(); ++j) {
        const int k = MatchOutput(order[j]);
        // An output column takes only its first sort. In ORDER BY A, A the second entry gets a
        // view of its own below, so no ORDER BY entry is lost.
        if (k >= 0 && views[k].orderIndex < 0) {
            views[k].orderIndex = int(j);
            continue;
        }
        // These views have no output item, but always an orderIndex of 0 or more. SetDirection
        // relies on this, since it reads the output item only for a view that is not sorted.
        ItemView v;
        v.orderIndex = int(j);
        v.expressionText = SqlExprKey(*order[j].expr);
        v.baseName = order[j].expr->ColumnName().isEmpty() ? v.expressionText : order[j].expr->ColumnName();
        v.dataSource = DataSourceOf(*order[j].expr);
        hidden.push_back(v);
    }
    views.insert(views.end(), hidden.begin(), hidden.end());
    return views;
}

// ---- questions ----

QString TSqlParsingService::FixSql() {
    CheckLoaded();
    return Regenerated();
}

QString TSqlParsingService::FixSql(const QString& sql) {
    SetSql(sql);
    return FixSql();
}

// Compares the field, ignoring case, with each item's expression and output name. An undotted NAME
// finds E.NAME but not E.NAME AS N, whose output name is N. A dotted name is also tried with the
// table name replaced by its alias.
bool TSqlParsingService::SelectFieldPresent(const QString& fieldName) {
    CheckLoaded();
    const SqlSelect& select = FirstSelect();
    const int dot = fieldName.indexOf(QLatin1Char('.'));
    QString resolved;
    if (dot >= 0) {
        const QString prefix = fieldName.left(dot);
        QString owner = prefix;
        for (const SqlTableRef* ds : select.DataSources()) {
            if (SameText(ds->alias, prefix) || SameText(ds->name, prefix)) {
                owner = ds->alias.isEmpty() ? ds->name : ds->alias;
                break;
            }
        }
        // With FROM EMPLOYEE E, a request for EMPLOYEE.NAME becomes E.NAME, the form in which the
        // select list can hold it. A prefix that matches no source is kept as it is.
        resolved = owner.toUpper() + QLatin1Char('.') + fieldName.mid(dot + 1).toUpper();
    }
    bool present = false;
    for (const SqlSelectItem& item : select.items) {
        const QString expression = SqlExprKey(*item.expr);
        if (SameText(expression, fieldName) || SameText(item.ColumnName(), fieldName) ||
            (dot >= 0 && SameText(expression, resolved))) {
            present = true;
            break;
        }
    }
    // The statement is parsed again after any dotted question, so callers must fetch FirstSelect
    // and its data sources anew after this call.
    if (dot >= 0)
        Reload();
    return present;
}

bool TSqlParsingService::SelectFieldPresent(const QString& sql, const QString& fieldName) {
    SetSql(sql);
    return SelectFieldPresent(fieldName);
}

bool TSqlParsingService::SelectFieldsPresent(const QStringList& fields) {
    CheckLoaded();
    // Stops at the first field that is missing. An empty list counts as present.
    for (const QString& field : fields)
        if (!SelectFieldPresent(field))
            return false;
    return true;
}

bool TSqlParsingService::SelectFieldsPresent(const QString& sql, const QStringList& fields) {
    SetSql(sql);
    return SelectFieldsPresent(fields);
}

bool TSqlParsingService::OrderFieldPresent(const QString& fieldName) {
    CheckLoaded();
    for (const ItemView& v : Items()) {
        if (v.orderIndex < 0)
            continue;
        if (SameText(v.alias, fieldName) || SameText(v.baseName, fieldName) || SameText(v.expressionText, fieldName))
            return true;
    }
    return false;
}

bool TSqlParsingService::OrderFieldPresent(const QString& sql, const QString& fieldName) {
    SetSql(sql);
    return OrderFieldPresent(fieldName);
}

bool TSqlParsingService::TablePresent(const QString& tableName, bool aliasOK) {
    CheckLoaded();
    // The text is taken before the search and parsed again after it, so even this question
    // replaces the tree. The result is kept in a plain bool, as the source pointers do not survive
    // the SetSql below.
    const QString before = Regenerated();
    bool present = false;
    const QString wanted = tableName.toUpper();
    for (const SqlTableRef* ds : FirstSelect().DataSources()) {
        if ((!ds->name.isEmpty() && ds->name.toUpper() == wanted) ||
            (aliasOK && !ds->alias.isEmpty() && ds->alias.toUpper() == wanted)) {
            present = true;
            break;
        }
    }
    SetSql(before);
    return present;
}

bool TSqlParsingService::TablePresent(const QString& sql, const QString& tableName, bool aliasOK) {
    SetSql(sql);
    return TablePresent(tableName, aliasOK);
}

bool TSqlParsingService::HasWhereClause() {
    CheckLoaded();
    return FirstSelect().where != nullptr;
}

bool TSqlParsingService::HasWhereClause(const QString& sql) {
    SetSql(sql);
    return HasWhereClause();
}

bool TSqlParsingService::HasOrderByClause() {
    CheckLoaded();
    return !Query().orderBy.empty();
}

bool TSqlParsingService::HasOrderByClause(const QString& sql) {
    SetSql(sql);
    return HasOrderByClause();
}

// Gives the condition without the word WHERE, and a null string when there is none.
QString TSqlParsingService::WhereClause() {
    CheckLoaded();
    const SqlSelect& select = FirstSelect();
    return select.where ? SqlExprText(*select.where) : QString();
}

QString TSqlParsingService::WhereClause(const QString& sql) {
    SetSql(sql);
    return WhereClause();
}

QString TSqlParsingService::OrderByClause() {
    CheckLoaded();
    const auto& order = Query().orderBy;
    if (order.empty())
        return {};
    // An untouched sort is cut from the source in one piece, from the first token of its first
    // entry to the last token of its last, so comments and line breaks between entries survive.
    // Once the sort has changed, the entries may be reordered or lack a span, so each is written
    // separately and joined with commas.
    if (!Query().orderByChanged && order.front().span.IsValid() && order.back().span.IsValid())
        return SqlSpan{order.front().span.source, order.front().span.first, order.back().span.last}.Text();
    QStringList parts;
    for (const SqlOrderItem& item : order)
        parts << SqlOrderItemText(item);
    return parts.join(QStringLiteral(", "));
}

QString TSqlParsingService::OrderByClause(const QString& sql) {
    SetSql(sql);
    return OrderByClause();
}

void TSqlParsingService::FillTableList(QStringList* tableList, bool useAliases) {
    CheckLoaded();
    if (!tableList)
        return;
    // Names are appended, so what the list already holds stays. A derived table has no name of its
    // own: with useAliases off, or without an alias, it adds nothing.
    for (const SqlTableRef* ds : FirstSelect().DataSources()) {
        const QString line = useAliases && !ds->alias.isEmpty() ? ds->alias : ds->name;
        if (!line.isEmpty())
            tableList->append(line);
    }
}

void TSqlParsingService::FillTableList(const QString& sql, QStringList* tableList, bool useAliases) {
    SetSql(sql);
    FillTableList(tableList, useAliases);
}

void TSqlParsingService::FillOrderByFieldList(QStringList* fieldList, bool useAliases) {
    CheckLoaded();
    if (!fieldList)
        return;
    // The names follow the order of Items, not that of the ORDER BY: SELECT A, B ... ORDER BY B, A
    // lists A and then B.
    for (const ItemView& v : Items()) {
        if (v.orderIndex < 0)
            continue;
        fieldList->append(useAliases && !v.alias.isEmpty() ? v.alias : v.baseName);
    }
}

void TSqlParsingService::FillOrderByFieldList(const QString& sql, QStringList* fieldList, bool useAliases) {
    SetSql(sql);
    FillOrderByFieldList(fieldList, useAliases);
}

// ---- rewriting ----

QString TSqlParsingService::AddFields(const QString& fieldList) {
    if (fieldList.isEmpty())
        return {};
    CheckLoaded();
    for (const QString& field : SplitCommaText(fieldList)) {
        if (SelectFieldPresent(field))
            continue;
        // The table is looked up only after SelectFieldPresent has returned, because that call
        // rebuilds the tree for a dotted field and would leave an earlier pointer dangling.
        const int dot = field.indexOf(QLatin1Char('.'));
        const SqlTableRef* table = nullptr;
        if (dot >= 0) {
            const QString prefix = field.left(dot);
            for (const SqlTableRef* ds : FirstSelect().DataSources()) {
                if (SameText(ds->name, prefix) || SameText(ds->alias, prefix)) {
                    table = ds;
                    break;
                }
            }
        }
        if (!table)
            throw ESqlParsingServiceError(
                QStringLiteral("You attempted to add a field but the table was not in the original query: ") + field);
        // Firebird knows an aliased table only by its alias.
        const QString qualified = table->alias.isEmpty() ? field : table->alias + field.mid(dot);
        SqlSelectItem item;
        item.expr = ParseFragment(qualified);
        // Fetched inside the loop for the same reason: the next dotted field replaces the tree
        // this reference points into.
        SqlSelect& select = FirstSelect();
        select.items.push_back(std::move(item));
        select.itemsChanged = true;
    }
    return Regenerated();
}

QString TSqlParsingService::AddFields(const QString& sql, const QString& fieldList) {
    SetSql(sql);
    return AddFields(fieldList);
}

QString TSqlParsingService::AddTables(const QStringList&) {
    throw ESqlParsingServiceError(QStringLiteral("Not Implemented"));
}

QString TSqlParsingService::AddTables(const QString& sql, const QStringList& tableList) {
    SetSql(sql);
    return AddTables(tableList);
}

QString TSqlParsingService::AlterSortfield(const QString& fieldName, TOrderByDirection direction) {
    // A local copy is passed on, so the direction that the other overload reports back is dropped
    // here.
    TOrderByInstruction instruction = direction == orderAscending    ? obAscending
                                      : direction == orderDescending ? obDescending
                                                                     : obNone;
    return AlterSortfield(fieldName, instruction);
}

QString TSqlParsingService::AlterSortfield(const QString& sql, const QString& fieldName,
                                           TOrderByDirection direction) {
    SetSql(sql);
    return AlterSortfield(fieldName, direction);
}

QString TSqlParsingService::AlterSortfield(const QString& sql, const QString& fieldName,
                                           TOrderByInstruction& instruction) {
    SetSql(sql);
    return AlterSortfield(fieldName, instruction);
}

// Sorts the item in the given direction and returns its index in ORDER BY, which Promote needs. An
// existing entry keeps its place, and one that already has the direction is left untouched along
// with its source text.
int TSqlParsingService::SetDirection(const ItemView& item, bool descending) {
    SqlQuery& query = Query();
    if (item.orderIndex >= 0) {
        SqlOrderItem& entry = query.orderBy[item.orderIndex];
        if (entry.descending != descending) {
            entry.descending = descending;
            entry.span = SqlSpan();  // written anew, its expression as it stood
            SortChanged();
        }
        return item.orderIndex;
    }
    // An output column not yet sorted: a union sorts by position; a column by its expression; a
    // computed column by its alias, or by position when it has none.
    QString reference;
    // Positions count from 1, hence the + 1: the third column, at index 2, is added to a union as
    // ORDER BY 3.
    if (query.IsUnion())
        reference = QString::number(item.outputIndex + 1);
    else if (item.output->expr->IsColumn())
        reference = SqlExprKey(*item.output->expr);
    else if (!item.alias.isEmpty() && !SqlSelectParser::IsReservedWord(item.alias))
        reference = item.alias;
    else
        reference = QString::number(item.outputIndex + 1);
    SqlOrderItem entry;
    entry.expr = ParseFragment(reference);
    entry.descending = descending;
    query.orderBy.push_back(std::move(entry));
    SortChanged();
    return int(query.orderBy.size()) - 1;
}

void TSqlParsingService::RemoveSort(const ItemView& item) {
    // An unsorted item has nothing to remove, and the statement then stays unmarked and keeps its
    // text.
    if (item.orderIndex < 0)
        return;
    SqlQuery& query = Query();
    query.orderBy.erase(query.orderBy.begin() + item.orderIndex);
    SortChanged();
}

// Moves an entry to the front and keeps the others in order: index 2 of A, B, C gives C, A, B.
// Index 0 is already in front and changes nothing. Indexes taken before the move no longer fit.
void TSqlParsingService::Promote(int orderIndex) {
    if (orderIndex <= 0)
        return;
    SqlQuery& query = Query();
    SqlOrderItem entry = std::move(query.orderBy[orderIndex]);
    query.orderBy.erase(query.orderBy.begin() + orderIndex);
    query.orderBy.insert(query.orderBy.begin(), std::move(entry));
    SortChanged();
}

// Must follow each edit of the ORDER BY: the flag has the clause written from its entries instead
// of from the source, and dropping the navigation keeps the plan valid for the new sort.
void TSqlParsingService::SortChanged() {
    SqlQuery& query = Query();
    query.orderByChanged = true;
    // A UNION's sort is of the whole union; a branch's plan never served it.
    if (!query.IsUnion())
        FirstSelect().DropPlanNavigation();
}

// Finds the field among the output columns and sorts, then removes, sets, swaps, leaves or
// promotes its sort as instructed. The instruction is also an output: when a sort is added or
// swapped, it comes back as obAscending or obDescending, whichever now applies. An empty field
// name returns an empty string.
QString TSqlParsingService::AlterSortfield(const QString& fieldName, TOrderByInstruction& instruction) {
    if (fieldName.isEmpty())
        return {};
    CheckLoaded();
    const QString fieldColumn = ColumnPart(fieldName);
    // The views are copied into this vector and found points into it, so it must outlive the edits
    // below. Each branch edits through a view once and then uses only the index SetDirection
    // returns.
    const std::vector<ItemView> items = Items();
    const ItemView* found = nullptr;
    for (const ItemView& v : items) {
        // A grid's field of a computed column carries the column's alias, as Firebird names it (an
        // unquoted alias in upper case).
        if (!v.alias.isEmpty() && SameText(v.alias, fieldName)) {
            found = &v;
            break;
        }
        const QString column = ColumnPart(v.expressionText);
        if (column == fieldColumn) {
            found = &v;
            break;
        }
        if (v.dataSource) {
            if ((!v.dataSource->name.isEmpty() && v.dataSource->name + QLatin1Char('.') + column == fieldName) ||
                (!v.dataSource->alias.isEmpty() && v.dataSource->alias + QLatin1Char('.') + column == fieldName)) {
                found = &v;
                break;
            }
        } else if (column == fieldName) {
            found = &v;
            break;
        }
    }

    const bool wantDescending = IsDescendingInstruction(instruction);
    if (found) {
        const bool sorted = found->orderIndex >= 0;
        const bool sortedDescending = sorted && Query().orderBy[found->orderIndex].descending;
        if (instruction == obNone) {
            RemoveSort(*found);
        } else if (instruction == obAscending || instruction == obDescending) {
            // A plain direction is set whether or not the field is sorted, and the instruction is
            // left as it came.
            SetDirection(*found, wantDescending);
        } else if (sorted && IsLeaveInstruction(instruction)) {
            if (IsPromoteInstruction(instruction))
                Promote(found->orderIndex);
        } else {
            // Reached for a swap, or for a leave whose field is not sorted yet. A swap of a
            // descending sort gives an ascending one even for obSwapOrAddDescending, and the
            // instruction then returns as obAscending.
            bool descending = wantDescending;
            if (sorted && IsSwapInstruction(instruction))
                descending = !sortedDescending;
            const int index = SetDirection(*found, descending);
            if (IsPromoteInstruction(instruction))
                Promote(index);
            instruction = descending ? obDescending : obAscending;
        }
    } else if (instruction != obNone) {
        // The field is neither selected nor sorted, so its own text becomes the sort expression.
        // There is nothing to swap or leave, and only the "add" half of the instruction applies.
        SqlOrderItem entry;
        entry.expr = ParseFragment(fieldName);
        entry.descending = wantDescending;
        SqlQuery& query = Query();
        if (IsPromoteInstruction(instruction))
            query.orderBy.insert(query.orderBy.begin(), std::move(entry));
        else
            query.orderBy.push_back(std::move(entry));
        SortChanged();
        instruction = wantDescending ? obDescending : obAscending;
    }
    return Regenerated();
}

QString TSqlParsingService::AddCriteria(const QString& expression, TWhereConjunction conjunction) {
    CheckLoaded();
    if (expression.isEmpty())
        return Regenerated();
    // Parsed before the existing condition is moved out, so a condition that fails to parse leaves
    // the WHERE as it was.
    SqlExprPtr condition = ParseFragment(expression);
    if (!condition)
        return Regenerated();
    SqlSelect& select = FirstSelect();
    if (select.where) {
        std::vector<SqlExprPtr> operands;
        // The old condition goes first and keeps its own source text. Adding B = 2 to A = 1 OR C =
        // 3 with AND gives a group of two operands, not a longer OR.
        operands.push_back(std::move(select.where));
        operands.push_back(std::move(condition));
        select.where = SqlMakeGroup(conjunction == whereOr ? QStringLiteral("OR") : QStringLiteral("AND"),
                                    std::move(operands));
    } else {
        select.where = std::move(condition);
    }
    select.whereChanged = true;
    return Regenerated();
}

QString TSqlParsingService::AddCriteria(const QString& sql, const QString& expression,
                                        TWhereConjunction conjunction) {
    SetSql(sql);
    return AddCriteria(expression, conjunction);
}

// True when putting COUNT(*) in place of the select list would change the result. SELECT DISTINCT
// CITY may give 5 rows from 100, and a GROUP BY gives one row per group, so the finished rows have
// to be counted from outside.
bool TSqlParsingService::CountsAsDerivedTable() {
    const SqlQuery& query = Query();
    const SqlSelect& select = FirstSelect();
    bool aggregated = false;
    for (const SqlSelectItem& item : select.items)
        aggregated = aggregated || item.expr->ContainsAggregate();
    return query.IsUnion() || select.distinct || select.first || select.skip || !select.groupBy.empty() ||
           select.having || aggregated || query.rowsSpan.IsValid();
}

// Looks for a branch without a star, since all branches of a union have the same number of
// columns: SELECT * FROM A UNION SELECT X, Y FROM B has 2. Parenthesised branches are passed over,
// and -1 means the statement itself does not tell.
int TSqlParsingService::KnownOutputColumnCount() {
    for (const SqlQueryTerm& term : Query().terms) {
        if (!term.select)
            continue;
        const auto& items = term.select->items;
        if (std::none_of(items.begin(), items.end(), [](const SqlSelectItem& item) { return item.expr->star; }))
            return int(items.size());
    }
    return -1;
}

namespace {

bool HasStar(const SqlSelect& select) {
    return std::any_of(select.items.begin(), select.items.end(),
                       [](const SqlSelectItem& item) { return item.expr->star; });
}

// A star over one table gives each column once; over a join or several sources a shared column
// name comes twice.
bool StarMayRepeatNames(const SqlSelect& select) {
    return HasStar(select) && (select.from.size() != 1 || select.from.front()->kind == SqlTableRefKind::Join);
}

// GROUP BY 1 names a column of the select list by its place, so that list must stay as written.
bool GroupsByPosition(const SqlSelect& select) {
    return std::any_of(select.groupBy.begin(), select.groupBy.end(),
                       [](const SqlExprPtr& e) { return e && e->kind == SqlExprKind::Literal; });
}

}  // namespace

bool TSqlParsingService::CountNeedsOwnColumns() {
    // Distinct rows and a union compare whole rows: their columns stay. Grouping and limits decide the
    // row count without the select list, so a star there is counted through a constant instead.
    const SqlQuery& query = Query();
    return query.IsUnion() || FirstSelect().distinct;
}

// Tells the caller whether to find out the number of output columns and pass it to GetCountSQL.
// SELECT DISTINCT * FROM A needs it; SELECT * FROM A ROWS 10 does not, as its star is replaced by
// a constant.
bool TSqlParsingService::CountNeedsColumnCount() {
    CheckLoaded();
    return CountsAsDerivedTable() && CountNeedsOwnColumns() && KnownOutputColumnCount() < 0;
}

// Turns the loaded statement into one that counts its rows, either by swapping the select list for
// COUNT(*) or by wrapping the query as a derived table. The loaded statement becomes the count, so
// the original must be set again for further use.
QString TSqlParsingService::GetCountSQL(int outputColumnCount) {
    CheckLoaded();
    SqlQuery& query = Query();
    SqlSelect& select = FirstSelect();
    // Decided before anything is edited, because the steps below change the select list that the
    // answer depends on.
    const bool derived = CountsAsDerivedTable();

    // Sorting and row locks mean nothing to a count (and a lock refuses an aggregate); the index
    // navigation of a plan served only the sort.
    if (!query.orderBy.empty()) {
        query.orderBy.clear();
        query.orderByChanged = true;
    }
    if (!query.IsUnion())
        select.DropPlanNavigation();
    if (query.forUpdateSpan.IsValid() || query.withLockSpan.IsValid()) {
        query.forUpdateSpan = SqlSpan();
        query.withLockSpan = SqlSpan();
        query.tailChanged = true;
    }

    if (!derived) {
        select.items.clear();
        SqlSelectItem count;
        count.expr = ParseFragment(QStringLiteral("COUNT(*)"));
        select.items.push_back(std::move(count));
        select.itemsChanged = true;
        return Regenerated();
    }

    // Counted as a derived table. Its columns get names of their own, since a derived table refuses
    // unnamed and repeated column names; the common table expressions stay in front.
    if (!CountNeedsOwnColumns() && HasStar(select) && !GroupsByPosition(select)) {
        // SELECT * FROM T ROWS 5 becomes SELECT 1 FROM T ROWS 5: the same number of rows with one
        // known column.
        select.items.clear();
        SqlSelectItem constant;
        constant.expr = ParseFragment(QStringLiteral("1"));
        select.items.push_back(std::move(constant));
        select.itemsChanged = true;
    }
    // Asked after the star may have been replaced, so the constant counts as 1 column. The
    // caller's number serves only when the statement does not tell.
    int columnCount = KnownOutputColumnCount();
    if (columnCount < 0)
        columnCount = outputColumnCount;
    if (columnCount <= 0) {
        // Without a column count no names can be given, so the star's own names have to do. That
        // works for a single source, but not where a name may come twice.
        for (const SqlQueryTerm& term : query.terms)
            if (term.select && StarMayRepeatNames(*term.select))
                throw ESqlParsingServiceError(
                    QStringLiteral("The rows of this statement can be counted only with the number of its output "
                                   "columns: its star may give a column name twice"));
    }
    QString withText;
    // The WITH text is taken out of the inner query and put before the outer SELECT. It must be
    // copied before the span is cleared, and the flag marks the query as changed so that it is not
    // written back from its source with the WITH still in it.
    if (query.withSpan.IsValid()) {
        withText = query.withSpan.Text() + QLatin1Char(' ');
        query.withSpan = SqlSpan();
        query.tailChanged = true;
    }
    const QString inner = SqlQueryText(query, SqlTextStyle::Source);
    QString columns;
    if (columnCount > 0) {
        QStringList names;
        // Three columns give (COUNTED_1, COUNTED_2, COUNTED_3), written after the derived table's
        // alias. The list must have exactly as many names as the query has columns.
        for (int i = 1; i <= columnCount; ++i)
            names << QStringLiteral("COUNTED_%1").arg(i);
        columns = QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // The whole text is built before SetSql runs, as that frees the tree behind query and select;
    // neither may be used after this line.
    SetSql(withText + QStringLiteral("SELECT COUNT(*) FROM (") + inner + QStringLiteral(") AS COUNTED_ROWS") +
           columns);
    return Regenerated();
}

QString TSqlParsingService::GetCountSQL(const QString& sql, int outputColumnCount) {
    SetSql(sql);
    return GetCountSQL(outputColumnCount);
}

QString TSqlParsingService::ClearWhere() {
    CheckLoaded();
    SqlSelect& select = FirstSelect();
    // Without a WHERE nothing is marked, so the text comes back as it was. In a union only the
    // first SELECT loses its condition.
    if (select.where) {
        select.where.reset();
        select.whereChanged = true;
    }
    return Regenerated();
}

QString TSqlParsingService::ClearWhere(const QString& sql) {
    SetSql(sql);
    return ClearWhere();
}

QString TSqlParsingService::ClearOrderBy() {
    CheckLoaded();
    SqlQuery& query = Query();
    // SortChanged runs only when there was a sort to drop, so a statement without one keeps its
    // plan as written.
    if (!query.orderBy.empty()) {
        query.orderBy.clear();
        SortChanged();
    }
    return Regenerated();
}

QString TSqlParsingService::ClearOrderBy(const QString& sql) {
    SetSql(sql);
    return ClearOrderBy();
}
