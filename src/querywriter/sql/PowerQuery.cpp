/*
 * Checks a query step against its data model and writes it as the lines of one SELECT statement.
 * BuildQuery runs the checks, lets OnBeforeQuery settle the run-time answers, and then has
 * BuildSelect call a writer for each clause in statement order. The writers share line_, the text
 * not yet added to SQL, and filterOpening_, which tells the filters how to begin, so their order
 * matters. ResolveField and TranslateExpression turn aliases into SQL names. The statement is
 * built from the first step alone.
 */
#include "querywriter/sql/PowerQuery.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "querywriter/dialogs/MpqSyncDialog.h"
#include "querywriter/model/Model.h"
#include "querywriter/sql/DataModelSync.h"
#include "querywriter/sql/Tokenizer.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/WordLists.h"
#include "querywriter/vocabulary/TextCompare.h"

#include <QSet>

namespace {
QString Blanks(int n) { return QString(n, u' '); }
}  // namespace

// The range tests here and below rely on the order of the TmpqShow enum: a constant inserted
// between these bounds changes what counts as shown or aggregate. The list aggregate lies outside
// the ranges and is tested by itself.
bool IsShownValue(TmpqShow s) { return (s >= mpqShow && s <= mpqShowAverage) || s == mpqShowList; }
bool IsGroupedValue(TmpqShow s) { return s == mpqShowGroup || s == mpqHideGroup; }
bool IsAggregateValue(TmpqShow s) {
    return (s >= mpqShowSum && s <= mpqShowAverage) || (s >= mpqHideSum && s <= mpqHideAverage) || s == mpqShowList;
}

TmpqPowerQuery::TmpqPowerQuery() = default;
TmpqPowerQuery::~TmpqPowerQuery() = default;

TmpqQuery& TmpqPowerQuery::AddQuery() {
    auto step = std::make_unique<TmpqQuery>();
    step->Document = this;
    step->QueryName = QStringLiteral("Step %1").arg(GetQueryCount() + 1);
    // Each step lives in its own allocation, so the returned reference stays valid when later
    // steps make the vector grow.
    steps_.push_back(std::move(step));
    return *steps_.back();
}

int TmpqPowerQuery::EngineVersion() const {
    if (TDatabase* database = Session().FindDatabase(DatabaseName)) {
        try {
            return database->FBVersion();
        } catch (const std::exception&) {
        }
    }
    // Used when the database is not found or its version cannot be read, so a statement can be
    // built without a connection.
    return 150;
}

void TmpqPowerQuery::Fail(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// --- checks

bool TmpqPowerQuery::ValidateQuery() {
    // Later code uses the first step and the model without testing them, so this check has to come
    // first.
    if (steps_.empty() || !DataModel) {
        Fail(QStringLiteral("Error: The query must show one or more values"));
        return false;
    }
    TmpqQuery& step = *steps_.front();
    const std::vector<TmpqQueryValue*> values = step.OrderedValues();
    if (values.empty()) {
        Fail(QStringLiteral("Error: The query must show one or more values"));
        return false;
    }
    int grouped = 0, aggregates = 0;
    bool plain = false;
    for (TmpqQueryValue* v : values) {
        grouped += IsGroupedValue(v->Show) ? 1 : 0;
        aggregates += IsAggregateValue(v->Show) ? 1 : 0;
        // A hidden group counts as plain as well as grouped, so it is refused beside aggregates
        // when GroupBySelect is set.
        plain = plain || v->Show == mpqShow || v->Show == mpqHideGroup;
    }
    // Grouping without any aggregate is refused, whatever the model's settings are.
    if (grouped > 0 && aggregates == 0) {
        Fail(QStringLiteral("Error: The Show property of [Group] must be used with an aggregate value.\r\r"
                            "Aggregate values include Sum, Min, Max, Count, Average, and List."));
        return false;
    }
    // This rule depends on the model: only with GroupBySelect must each shown value be either
    // grouped or aggregated.
    if ((grouped > 0 || aggregates > 0) && DataModel->GroupBySelect && plain) {
        Fail(QStringLiteral("Error: The Show property must be set to [Group] or [Hide] for all non-aggregate values.\r\r"
                            "Aggregate values include Sum, Min, Max, Count and Average."));
        return false;
    }
    const QStringList tables = step.ListTables();
    if (tables.isEmpty()) {
        Fail(QStringLiteral("Error: The query must include one or more tables"));
        return false;
    }
    // Every table must be reached from the first through the joins: a statement that leaves one out
    // would join it to every row of the others.
    QSet<QString> reached{tables.first().toUpper()};
    // Joins can be listed in any order, so the passes repeat until one adds nothing. With A first
    // and the joins B-C and A-B, pass one reaches B and pass two reaches C.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < step.GetJoinCount(); ++i) {
            TmpqJoin* j = step.Join(i);
            if (j->IsDeleted)
                continue;
            const QString l = j->LeftTableAlias.toUpper(), r = j->RightTableAlias.toUpper();
            // Only a join with exactly one end reached adds a table. With both ends reached
            // nothing is new, and with neither it has to wait for a later pass.
            if (reached.contains(l) != reached.contains(r)) {
                reached << l << r;
                grew = true;
            }
        }
    }
    for (const QString& alias : tables)
        if (!reached.contains(alias.toUpper())) {
            Fail(QStringLiteral("Error: The [") + alias + QStringLiteral("] table is not joined"));
            return false;
        }
    return true;
}

bool TmpqPowerQuery::Synchronize(TmpqSyncRequest& request, const QString& unmatchedText) {
    // Nothing is unmatched, so the build goes on without asking.
    if (request.Rows.empty())
        return true;
    // With no hook and no dialog allowed there is nobody to ask, so the first unmatched name is
    // reported and the build stops.
    if (!AskSync && !DisplayParams) {
        Fail(QStringLiteral("Error: The [") + request.Rows.front().Name + unmatchedText);
        return false;
    }
    // The hook takes precedence over the dialog. Either one fills the replacements in the request,
    // and false means that the person gave up.
    const bool asked = AskSync ? AskSync(*this, request) : SynchronizeInDialog(request);
    if (!asked)
        return false;
    if (!ApplySync(*steps_.front(), request)) {
        // ApplySync returns only false, so the reason is worked out here: a row without an answer,
        // or an answer that the model does not hold.
        const QString unassigned = request.Unassigned();
        Fail(unassigned.isEmpty() ? QStringLiteral("Error: A replacement is not in the data model") : unassigned);
        return false;
    }
    return true;
}

bool TmpqPowerQuery::ValidateTables() {
    // Returns true because ValidateQuery already reports a missing step or model.
    if (steps_.empty() || !DataModel)
        return true;
    TmpqSyncRequest request = UnmatchedTables(*steps_.front(), *DataModel);
    return Synchronize(request, QStringLiteral("] table is not in the data model"));
}

bool TmpqPowerQuery::ValidateFields() {
    if (steps_.empty() || !DataModel)
        return true;
    TmpqSyncRequest request = UnmatchedFields(*steps_.front(), *DataModel);
    return Synchronize(request, QStringLiteral("] field is not in the data model"));
}

// --- names

bool TmpqPowerQuery::ResolveField(QString& tableAlias, QString& fieldAlias) {
    // Both arguments go in as aliases and come out as SQL names. A caller that needs the alias
    // afterwards must keep its own copy.
    TmpqQuery& step = *steps_.front();
    // The lookups run without their own messages, so a missing name gives the single message
    // below.
    step.ShowError = false;
    auto* table = dynamic_cast<TmpqQueryTable*>(step.TableByAlias(tableAlias));
    step.ShowError = true;
    TmpqTable* model = table ? table->ModelTable() : nullptr;
    TmpqField* field = nullptr;
    if (model) {
        model->ShowError = false;
        field = model->FieldByAlias(fieldAlias);
        model->ShowError = true;
    }
    if (!field) {
        Fail(QStringLiteral("Error: The [") + tableAlias + u'.' + fieldAlias + QStringLiteral("] field cannot be found"));
        return false;
    }
    // Names are quoted only when the model asks for verified names; otherwise they are written as
    // the model holds them.
    const bool verify = DataModel->VerifyNames;
    tableAlias = verify ? QuoteName(table->TableAlias(), DataModel->NameQuote) : table->TableAlias();
    fieldAlias = verify ? QuoteName(field->FieldName(), DataModel->NameQuote) : field->FieldName();
    return true;
}

QString TmpqPowerQuery::TranslateExpression(const QString& expression, QString* firstTableAlias) {
    // An expression that starts with a parenthesis is taken as finished SQL and is not translated.
    if (expression.startsWith(u'('))
        return expression;
    TmpqQuery& step = *steps_.front();
    const std::vector<TmpqToken> tokens = Tokenize({expression});
    const bool verify = DataModel->VerifyNames;
    QString out;
    // Holds the table whose alias was just written, so that the next name is looked up among its
    // fields. Keyword tokens in between are written without clearing it.
    TmpqTable* pending = nullptr;
    for (const TmpqToken& t : tokens) {
        if (t.IsKeyword) {
            // Brackets only mark names in the query's own notation and are left out of the SQL.
            if (t.Keyword == kw::OpenBracket || t.Keyword == kw::CloseBracket)
                continue;
            out += t.Keyword >= 0 ? Keyword(t.Keyword).toUpper() : t.Text;
            continue;
        }
        if (pending) {
            TmpqTable* model = static_cast<TmpqQueryTable*>(pending)->ModelTable();
            TmpqField* field = nullptr;
            if (model) {
                model->ShowError = false;
                field = model->FieldByAlias(t.Text);
                model->ShowError = true;
            }
            pending = nullptr;
            if (!field)
                return out;
            out += verify ? QuoteName(field->FieldName(), DataModel->NameQuote) : field->FieldName();
            continue;
        }
        step.ShowError = false;
        TmpqTable* table = step.TableByAlias(t.Text);
        step.ShowError = true;
        if (table) {
            out += verify ? QuoteName(table->TableAlias(), DataModel->NameQuote) : table->TableAlias();
            // Only the first table found is reported, and only into an empty string, so a caller
            // must pass one in.
            if (firstTableAlias && firstTableAlias->isEmpty())
                *firstTableAlias = table->TableAlias();
            pending = table;
            continue;
        }
        // A word that is neither keyword, table nor field is passed through unchanged.
        out += t.Text;
    }
    return out;
}

// --- the statement

bool TmpqPowerQuery::BuildQuery() {
    // The order matters: the first check makes sure of a step and a model, and tables are matched
    // before fields because a field is found through its model table.
    if (!ValidateQuery() || !ValidateTables() || !ValidateFields())
        return false;
    // Cleared only after the checks have passed, so a query that fails them keeps the lines of the
    // previous build.
    SQL.clear();
    // The run-time questions are asked by the document; until they are, the Params a caller set stand.
    if (OnBeforeQuery) {
        bool cancel = false;
        OnBeforeQuery(*this, cancel);
        // A cancelled build ends here, before any clause is written, and OnAfterQuery is not
        // called.
        if (cancel)
            return false;
    }
    asAlias_ = DataModel->AliasAs ? QStringLiteral(" AS ") : QStringLiteral(" ");
    bool ok = false;
    try {
        ok = BuildSelect();
    } catch (const EmpqError& e) {
        Fail(e.Message());
        ok = false;
    }
    // Called after a failed build too, when SQL may hold only the clauses written up to the
    // failure.
    if (OnAfterQuery)
        OnAfterQuery(*this);
    return ok;
}

bool TmpqPowerQuery::BuildSelect() {
    // The clause writers read step_ and model_, so both are set before the first of them runs.
    step_ = steps_.front().get();
    model_ = DataModel;
    bool ok = true;
    BuildSelectList(ok);
    if (!ok)
        return false;
    // With mpqJoinWhere the tables are listed with commas and joined in WHERE. The other methods
    // write JOIN clauses.
    if (model_->JoinMethod == mpqJoinWhere) {
        if (!BuildTableList())
            return false;
    } else if (!BuildJoins()) {
        return false;
    }
    // Both filter passes add to these lists, so they are cleared once here and not in
    // BuildFilters.
    FilterDisplayList.clear();
    FilterDisplayUserList.clear();
    // Must be set before BuildWhereJoins, which changes it to AND once it has opened the WHERE
    // itself.
    filterOpening_ = Blanks(3) + Keyword(kw::Where);
    if (model_->JoinMethod == mpqJoinWhere || model_->JoinMethod == mpqJoinMixed)
        if (!BuildWhereJoins())
            return false;
    if (!BuildFilters(1))
        return false;
    if (!BuildGroupBy())
        return false;
    // The aggregates are filtered in a second pass, because HAVING has to follow GROUP BY.
    if (!BuildFilters(2))
        return false;
    return BuildOrderBy();
}

void TmpqPowerQuery::BuildSelectList(bool& ok) {
    line_ = Blanks(2) + Keyword(kw::Select) + u' ';
    std::vector<TmpqQueryValue*> shown;
    // Hidden values are left out here but can still filter, group or sort in the later clauses.
    for (TmpqQueryValue* v : step_->OrderedValues())
        if (IsShownValue(v->Show))
            shown.push_back(v);
    if (step_->IsDistinct) {
        line_ += QStringLiteral("DISTINCT");
        SQL << line_;
        line_ = Blanks(9);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        TmpqQueryValue& v = *shown[i];
        if (line_.isEmpty())
            line_ = Blanks(9);
        // Opens the aggregate call; the matching close is written after the column below.
        line_ += AggregateText(v.Show, false);
        bool aliased = true;
        QString tableAlias, fieldName;
        if (v.TableAlias.isEmpty()) {
            const QString translated = TranslateExpression(v.Expression, &tableAlias);
            // When the translation differs from the expression only in letter case, the spelling
            // of the expression is kept.
            line_ += SameText(translated, v.Expression) ? v.Expression : translated;
            fieldName = v.Expression;
        } else {
            tableAlias = v.TableAlias;
            fieldName = v.Expression;
            if (!ResolveField(tableAlias, fieldName)) {
                ok = false;
                return;
            }
            line_ += tableAlias + u'.' + fieldName;
            // A plain column needs no alias when its own name already equals the value's alias. An
            // aggregate has no such name, so it gets one.
            aliased = v.ValueAlias() != fieldName || IsAggregateValue(v.Show);
            // ResolveField may have quoted the table alias, so the original is put back for the
            // alias prefix below.
            tableAlias = v.TableAlias;
        }
        // A list closes with its separator and its cast and brings its own alias, List_of_ and the
        // field name. That is why the next condition leaves lists out.
        if (IsAggregateValue(v.Show))
            line_ += v.Show == mpqShowList ? QStringLiteral(", ', ') as varchar(8000)) List_of_") + fieldName : QStringLiteral(")");
        // No column alias is written when the model's database type is mpqInterBase.
        if (aliased && model_->DatabaseType() != mpqInterBase && v.Show != mpqShowList) {
            line_ += asAlias_;
            if (model_->AliasByTable && !tableAlias.isEmpty())
                line_ += tableAlias + u'.';
            line_ += model_->VerifyNames ? QuoteName(v.ValueAlias(), model_->NameQuote) : v.ValueAlias();
        }
        // Each value has its own line, with the comma at the end of every line but the last.
        if (i + 1 < shown.size())
            line_ += u',';
        SQL << line_;
        line_.clear();
    }
}

QString TmpqPowerQuery::TableText(TmpqTable& table, bool* found) {
    // Only a query table leads to a model table. Any other kind, or one without a match, shows the
    // message and leaves found false, which callers must test before using the text.
    auto* query = dynamic_cast<TmpqQueryTable*>(&table);
    TmpqTable* model = query ? query->ModelTable() : nullptr;
    *found = model != nullptr;
    if (!model) {
        Fail(QStringLiteral("Error: The [") + table.TableName() + QStringLiteral("] table is not in the data model"));
        return QString();
    }
    const QString name = model_->VerifyNames ? QuoteTableName(model->TableName(), model_->DatabaseType(), model_->NameQuote)
                                             : model->TableName();
    // The name is preceded by whatever LookupDatabaseName returns for the database of the model
    // table.
    return model_->LookupDatabaseName(model->GetDatabaseName()) + name;
}

QString TmpqPowerQuery::TableReference(TmpqTable& table, bool ignoreCase, bool* found) {
    const QString text = TableText(table, found);
    if (!*found)
        return QString();
    const QString alias = model_->VerifyNames ? QuoteName(table.TableAlias(), model_->NameQuote) : table.TableAlias();
    QString out = text + table.ParameterList;
    // An alias equal to the table text is left out. BuildTableList compares with letter case and
    // WriteJoin without, so the alias ORDERS for the table Orders is written in a comma list but
    // not in a join.
    if (alias.compare(text, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
        out += asAlias_ + alias;
    return out;
}

bool TmpqPowerQuery::BuildTableList() {
    line_ = Blanks(4) + Keyword(kw::From) + u' ';
    // Deleted tables are dropped first, so that the comma test below knows which table is really
    // the last.
    std::vector<TmpqTable*> tables;
    for (int i = 0; i < step_->GetTableCount(); ++i)
        if (!step_->Table(i)->IsDeleted)
            tables.push_back(step_->Table(i));
    for (size_t i = 0; i < tables.size(); ++i) {
        bool found = false;
        line_ += TableReference(*tables[i], false, &found);
        if (!found)
            return false;
        if (i + 1 < tables.size())
            line_ += u',';
        SQL << line_;
        line_ = Blanks(9);
    }
    return true;
}

namespace {
// The first join writes both of its tables. Every later join writes only the table that is not yet
// in the statement, which is its left or its right one.
enum { kJoinFirst, kJoinNewLeft, kJoinNewRight };
bool WritesParentheses(TmpqDatabase type) { return type != mpqApollo && type != mpqDBISAM && type != mpqXQuery; }
}  // namespace

bool TmpqPowerQuery::WriteJoin(TmpqJoin& join, int kind, bool reversed, int& parens) {
    // Marked before anything is written, so WalkJoins does not pick this join up again further
    // down.
    join.IsProcessed = true;
    TmpqJoinType type = join.JoinType;
    // A reversed join adds its left table after the right one, so the direction has to turn: A
    // left join B, with B already written, becomes B right join A.
    if (reversed && type != mpqJoinInner)
        type = type == mpqJoinLeft ? mpqJoinRight : mpqJoinLeft;
    const QString keyword = JoinTypeText(type);
    // The lookups stay silent so that the message below can name both ends of the join.
    step_->ShowError = false;
    TmpqTable* left = step_->TableByAlias(join.LeftTableAlias);
    TmpqTable* right = step_->TableByAlias(join.RightTableAlias);
    step_->ShowError = true;
    if (!left || !right) {
        Fail(QStringLiteral("Error: The join between [%1] and [%2] names a table the query lacks")
                 .arg(join.LeftTableAlias, join.RightTableAlias));
        return false;
    }
    bool found = false;
    if (kind == kJoinFirst) {
        line_ += TableReference(*left, true, &found);
        if (!found)
            return false;
        // The line begun by BuildJoins, with FROM and the opening parentheses, ends with the left
        // table; the right table follows on a line of its own.
        SQL << line_;
        SQL << Blanks(9) + keyword + TableReference(*right, true, &found);
    } else {
        SQL << Blanks(9) + keyword + TableReference(kind == kJoinNewLeft ? *left : *right, true, &found);
    }
    if (!found)
        return false;
    // The indent follows the length of the join keyword, so that ON and the AND lines stay
    // aligned.
    line_ = Blanks(int(keyword.size()) + 6) + Keyword(kw::On) + u' ';
    // Without the default condition only ON is written here, and the added condition has to supply
    // the rest.
    if (join.NoDefaultJoinCondition) {
        SQL << line_;
    } else {
        for (int k = 0; k < join.GetFieldCount(); ++k) {
            TmpqJoinField& pair = *join.Field(k);
            if (pair.IsDeleted)
                continue;
            // ResolveField overwrites its arguments, so each field pair works on fresh copies of
            // the aliases.
            QString la = join.LeftTableAlias, lf = pair.LeftFieldAlias, ra = join.RightTableAlias, rf = pair.RightFieldAlias;
            if (!ResolveField(la, lf) || !ResolveField(ra, rf))
                return false;
            line_ += la + u'.' + lf + JoinOperText(pair.JoinOper) + ra + u'.' + rf;
            SQL << line_;
            line_ = Blanks(int(keyword.size()) + 5) + Keyword(kw::And) + u' ';
        }
    }
    // The added text is written as it stands. After field pairs it has to bring its own AND,
    // because none is put in front of it.
    if (!join.AddedJoinCondition.isEmpty()) {
        const QString pad = Blanks(int(keyword.size()) + 6);
        QString condition = join.AddedJoinCondition;
        condition.replace(u'\n', u'\n' + pad);
        SQL << pad + condition;
    }
    // Every join but the last closes one of the parentheses opened after FROM. Three joins give
    // ((A JOIN B) JOIN C) JOIN D, each with its ON part inside. The count also goes down for
    // databases that write none.
    if (parens > 0) {
        if (WritesParentheses(model_->DatabaseType()))
            SQL.last() += u')';
        --parens;
    }
    return true;
}

void TmpqPowerQuery::WalkJoins(TmpqJoin& current, int& parens, bool& ok) {
    for (int i = 0; i < step_->GetJoinCount() && ok; ++i) {
        TmpqJoin& j = *step_->Join(i);
        // Joins already written are skipped, which ends the recursion even when the joins form a
        // ring.
        if (j.IsDeleted || &j == &current || j.IsProcessed)
            continue;
        // The left table is already in the statement, so this join adds its right table in the
        // normal direction.
        if (SameText(j.LeftTableAlias, current.LeftTableAlias) || SameText(j.LeftTableAlias, current.RightTableAlias)) {
            ok = WriteJoin(j, kJoinNewRight, false, parens);
        } else if (SameText(j.RightTableAlias, current.LeftTableAlias) ||
                   SameText(j.RightTableAlias, current.RightTableAlias)) {
            // Here the right table is the known one, so the left table is added and the join type
            // is reversed.
            ok = WriteJoin(j, kJoinNewLeft, true, parens);
        } else {
            continue;
        }
        // Goes on from the new join at once, so that the tables hanging from it follow it in the
        // statement. A failure stops the loops at every level through ok.
        if (ok)
            WalkJoins(j, parens, ok);
    }
}

bool TmpqPowerQuery::BuildJoins() {
    struct Counts {
        int joins = 0, left = 0, right = 0;
    };
    // Indexed like the step's tables, deleted ones included, so a table index can be used
    // directly.
    std::vector<Counts> counts(size_t(step_->GetTableCount()));
    int joinCount = 0;
    for (int i = 0; i < step_->GetJoinCount(); ++i) {
        TmpqJoin& j = *step_->Join(i);
        // The marks from an earlier build are cleared, or WalkJoins would skip those joins when
        // the query is built again.
        j.IsProcessed = false;
        if (j.IsDeleted)
            continue;
        ++joinCount;
        step_->ShowError = false;
        const int l = step_->GetTableAliasIndex(j.LeftTableAlias), r = step_->GetTableAliasIndex(j.RightTableAlias);
        step_->ShowError = true;
        if (l >= 0) { ++counts[size_t(l)].joins; ++counts[size_t(l)].left; }
        if (r >= 0) { ++counts[size_t(r)].joins; ++counts[size_t(r)].right; }
    }
    // Without a live join there is nothing to nest, so the plain table list is written even when
    // the model asks for JOIN clauses.
    if (joinCount == 0)
        return BuildTableList();
    line_ = Blanks(4) + Keyword(kw::From) + u' ';
    int parens = 0;
    if (joinCount > 1 && WritesParentheses(model_->DatabaseType())) {
        // One pair fewer than the number of joins, all opened here and closed one by one in
        // WriteJoin.
        parens = joinCount - 1;
        line_ += QString(parens, u'(');
    } else if (joinCount > 1) {
        // The count is kept in step even when no parentheses are written, as WriteJoin lowers it
        // either way.
        parens = joinCount - 1;
    }
    int first = -1;
    // Each pick runs only while no table has been chosen, so the order of the calls below is their
    // priority.
    const auto pick = [&](auto test) {
        for (int i = 0; i < step_->GetTableCount() && first < 0; ++i)
            if (!step_->Table(i)->IsDeleted && test(counts[size_t(i)]))
                first = i;
    };
    // A table that stands only on the left of its joins is the best start, because the joins can
    // then be written in their own direction.
    pick([](const Counts& c) { return c.left > 0 && c.right == 0; });
    // Next comes a table that stands only on the right, and after it one that has a single join.
    pick([](const Counts& c) { return c.right > 0 && c.left == 0; });
    pick([](const Counts& c) { return c.joins == 1; });
    if (first < 0) {
        ShowMessage(QStringLiteral("Error: Cannot identify the first table join"));
        return true;
    }
    const QString firstAlias = step_->Table(first)->TableAlias();
    for (int i = 0; i < step_->GetJoinCount(); ++i) {
        TmpqJoin& j = *step_->Join(i);
        // The first live join that touches the starting table opens the FROM clause. WalkJoins
        // then adds what is connected to it, so the loop returns after this one join.
        if (j.IsDeleted || !(SameText(j.LeftTableAlias, firstAlias) || SameText(j.RightTableAlias, firstAlias)))
            continue;
        if (!WriteJoin(j, kJoinFirst, false, parens))
            return false;
        bool ok = true;
        WalkJoins(j, parens, ok);
        return ok;
    }
    return true;
}

bool TmpqPowerQuery::BuildWhereJoins() {
    // The opening waits in line_ and is lost if no field pair follows; the filters then write
    // their own WHERE.
    line_ = Blanks(3) + Keyword(kw::Where) + QStringLiteral(" (");
    int written = 0;
    const TmpqDatabase type = model_->DatabaseType();
    for (int i = 0; i < step_->GetJoinCount(); ++i) {
        TmpqJoin& j = *step_->Join(i);
        if (j.IsDeleted)
            continue;
        for (int k = 0; k < j.GetFieldCount(); ++k) {
            TmpqJoinField& pair = *j.Field(k);
            if (pair.IsDeleted)
                continue;
            QString la = j.LeftTableAlias, lf = pair.LeftFieldAlias, ra = j.RightTableAlias, rf = pair.RightFieldAlias;
            if (!ResolveField(la, lf) || !ResolveField(ra, rf))
                return false;
            QString oper = JoinOperText(pair.JoinOper);
            QString condition;
            // The older outer join notation belongs in the condition itself: SQL Server puts a
            // star on the side whose rows are all kept, while Oracle puts (+) on the side that may
            // be missing.
            if (type == mpqMSSQL && j.JoinType == mpqJoinLeft)
                condition = la + u'.' + lf + QStringLiteral(" *= ") + ra + u'.' + rf;
            else if (type == mpqMSSQL && j.JoinType == mpqJoinRight)
                condition = la + u'.' + lf + QStringLiteral(" =* ") + ra + u'.' + rf;
            else if (type == mpqOracle && j.JoinType == mpqJoinRight)
                condition = la + u'.' + lf + QStringLiteral(" (+) ") + oper.trimmed() + u' ' + ra + u'.' + rf;
            else if (type == mpqOracle && j.JoinType == mpqJoinLeft)
                condition = la + u'.' + lf + oper + ra + u'.' + rf + QStringLiteral(" (+) ");
            else
                condition = la + u'.' + lf + oper + ra + u'.' + rf;
            line_ += condition;
            SQL << line_;
            line_ = Blanks(5) + Keyword(kw::And) + u' ';
            ++written;
        }
    }
    if (written > 0) {
        // Closes the join conditions as one group and lets the filters go on with AND: WHERE
        // (joins) AND ((filters)).
        SQL.last() += u')';
        filterOpening_ = Blanks(5) + Keyword(kw::And);
    }
    return true;
}

bool TmpqPowerQuery::BuildGroupBy() {
    std::vector<TmpqQueryValue*> grouped;
    // Hidden groups are included, since a query can group by a value that it does not show.
    for (TmpqQueryValue* v : step_->OrderedValues())
        if (IsGroupedValue(v->Show))
            grouped.push_back(v);
    if (grouped.empty())
        return true;
    const TmpqDatabase type = model_->DatabaseType();
    // Three database types are always grouped by column. The others use the value's alias when the
    // model sets OrderByAlias.
    const bool byColumn = !model_->OrderByAlias || type == mpqDbase || type == mpqFlashFiler || type == mpqParadox;
    line_ = QStringLiteral("GROUP BY ");
    for (size_t i = 0; i < grouped.size(); ++i) {
        TmpqQueryValue& v = *grouped[i];
        if (byColumn) {
            if (v.TableAlias.isEmpty()) {
                line_ += TranslateExpression(v.Expression);
            } else {
                QString a = v.TableAlias, f = v.Expression;
                if (!ResolveField(a, f))
                    return false;
                line_ += a + u'.' + f;
            }
        } else {
            QString table = v.TableAlias;
            // Translated only to learn the table alias; the text itself is not used in this
            // branch.
            if (table.isEmpty())
                TranslateExpression(v.Expression, &table);
            if (model_->AliasByTable && !table.isEmpty())
                line_ += (model_->VerifyNames ? QuoteName(table, model_->NameQuote) : table) + u'.';
            line_ += model_->VerifyNames ? QuoteName(v.ValueAlias(), model_->NameQuote) : v.ValueAlias();
        }
        if (i + 1 < grouped.size())
            line_ += u',';
        SQL << line_;
        // The next value starts on a new line, indented to stand below the first.
        line_ = Blanks(9);
    }
    return true;
}

bool TmpqPowerQuery::BuildOrderBy() {
    std::vector<TmpqQueryValue*> sorted;
    // A hidden value can sort the result as well, so only the sort setting decides.
    for (TmpqQueryValue* v : step_->OrderedValues())
        if (v->Sort != mpqSortNone)
            sorted.push_back(v);
    if (sorted.empty())
        return true;
    line_ = QStringLiteral("ORDER BY ");
    for (size_t i = 0; i < sorted.size(); ++i) {
        TmpqQueryValue& v = *sorted[i];
        QString item;
        // Sorting by alias needs a value that has one in the select list. Hidden values and lists
        // fall outside this range and are sorted by their expression or column.
        if (model_->OrderByAlias && v.Show >= mpqShow && v.Show <= mpqShowAverage) {
            if (model_->AliasByTable && !v.TableAlias.isEmpty())
                item = (model_->VerifyNames ? QuoteName(v.TableAlias, model_->NameQuote) : v.TableAlias) + u'.';
            item += model_->VerifyNames ? QuoteName(v.ValueAlias(), model_->NameQuote) : v.ValueAlias();
        } else if (v.TableAlias.isEmpty()) {
            item = TranslateExpression(v.Expression);
        } else {
            // Copies again, because ResolveField replaces the aliases with SQL names.
            QString a = v.TableAlias, f = v.Expression;
            if (!ResolveField(a, f))
                return false;
            item = a + u'.' + f;
        }
        const QString prefix = AggregateText(v.Show, true);
        // An empty prefix means that no call was opened, so nothing has to be closed. A list
        // closes with its separator and cast, as in the select list but without the alias.
        if (!prefix.isEmpty())
            item = prefix + item + (v.Show == mpqShowList ? QStringLiteral(", ', ') as varchar(8000))") : QStringLiteral(")"));
        // Values without a sort were left out above, so whatever is not ascending is descending.
        line_ += item + (v.Sort == mpqSortAscending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        if (i + 1 < sorted.size())
            line_ += u',';
        SQL << line_;
        line_ = Blanks(9);
    }
    return true;
}
