/*
 * Builds, edits, copies, reads and writes the parts of a query step, while the data model answers
 * questions about fields. A step owns its values and a value owns its filters; parent pointers
 * lead back up, and a query table follows its parent to the document's model to find the model
 * table it stands for. RemoveTable and DeleteFilters only set IsDeleted, which keeps indexes
 * stable, so loops have to skip marked entries. A failed lookup throws or returns -1 or null
 * depending on ShowError, which is switched off around a probe and then put back. AddValue needs
 * its table in the step first.
 */
#include "querywriter/model/QueryStep.h"

#include "querywriter/model/Model.h"
#include "querywriter/schema/EnumProperty.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/TextCompare.h"

#include <algorithm>

namespace {

// The static inside makes the registration run once, however many steps are constructed, because
// the constructor calls this each time.
void RegisterStepClasses() {
    static const bool registered = [] {
        for (const char* name : {"TmpqQuery", "TmpqQueryTable", "TmpqQueryValue", "TmpqQueryFilter", "TmpqJoin", "TmpqJoinField"})
            RegisterClassName(QString::fromLatin1(name));
        return true;
    }();
    (void)registered;
}
}  // namespace

// --- filters

void TmpqQueryFilter::SetFilter(const QString& text) { filter_ = text.endsWith(u'|') ? text : text + u'|'; }

// Operator is left out when it equals the default of a new filter, so reading the text back gives
// the same value.
void TmpqQueryFilter::WriteProperties(TTextWriter& w) const {
    w.Integer(QStringLiteral("Position"), Position);
    if (Operator != mpqFilterEqual) w.Identifier(QStringLiteral("Operator"), EnumName(Operator));
    if (!filter_.isEmpty()) w.String(QStringLiteral("Filter"), filter_);
    w.Boolean(QStringLiteral("TruncateDates"), TruncateDates);
}

// An unknown name returns false, which leaves the property unhandled for the caller. A row below 1
// is raised to 1, while the upper end is not limited here as it is in AddFilter.
bool TmpqQueryFilter::ReadProperty(const TTextProperty& p) {
    // A row beyond the grid is kept as read, so that the report's repair can move it with a word.
    if (p.name == u"Position") Position = std::max(1, int(IntegerOf(p)));
    else if (p.name == u"Operator") Operator = EnumOf<TmpqFilterOper>(p);
    else if (p.name == u"Filter") SetFilter(TextOf(p));
    else if (p.name == u"TruncateDates") TruncateDates = BooleanOf(p);
    else return false;
    return true;
}

// --- values

void TmpqQueryValue::SetValueAlias(const QString& alias) {
    // The check comes before the assignment, so a refused blank header leaves the old one in
    // place.
    if (alias.trimmed().isEmpty())
        throw EmpqError(QStringLiteral("Error: Header cannot be blank"));
    valueAlias_ = alias;
}

// Properties that still have their initial value are skipped, such as Show, Sort and Alignment;
// DataType, Width and Position are written in any case. If a default in the class changes, texts
// that omit the property read back with the new default.
void TmpqQueryValue::WriteProperties(TTextWriter& w) const {
    if (!valueAlias_.isEmpty()) w.String(QStringLiteral("ValueAlias"), valueAlias_);
    if (!TableAlias.isEmpty()) w.String(QStringLiteral("TableAlias"), TableAlias);
    if (!Expression.isEmpty()) w.String(QStringLiteral("Expression"), Expression);
    if (Show != mpqShow) w.Identifier(QStringLiteral("Show"), EnumName(Show));
    if (Sort != mpqSortNone) w.Identifier(QStringLiteral("Sort"), EnumName(Sort));
    if (!Format.isEmpty()) w.String(QStringLiteral("Format"), Format);
    w.Identifier(QStringLiteral("DataType"), FieldTypeName(DataType));
    w.Integer(QStringLiteral("Width"), Width);
    if (Alignment != taLeftJustify) w.Identifier(QStringLiteral("Alignment"), EnumName(Alignment));
    w.Integer(QStringLiteral("Position"), Position);
}

void TmpqQueryValue::WriteChildren(TTextWriter& w) const {
    // Deleted filters are dropped here, so the indexes of the remaining ones can be lower after
    // the text is read back.
    for (const auto& f : filters_)
        if (!f->IsDeleted)
            f->WriteTo(w);
}

bool TmpqQueryValue::ReadProperty(const TTextProperty& p) {
    const QString& n = p.name;
    // Goes through SetValueAlias, so a blank header in the text throws just as it does in code.
    if (n == u"ValueAlias") SetValueAlias(TextOf(p));
    else if (n == u"TableAlias") TableAlias = TextOf(p);
    else if (n == u"Expression") Expression = TextOf(p);
    else if (n == u"Show") Show = EnumOf<TmpqShow>(p);
    else if (n == u"Sort") Sort = EnumOf<TmpqSort>(p);
    else if (n == u"Format") Format = TextOf(p);
    else if (n == u"DataType") DataType = FieldTypeFromName(IdentifierOf(p));
    else if (n == u"Width") Width = quint16(IntegerOf(p));
    else if (n == u"Alignment") Alignment = EnumOf<TAlignment>(p);
    else if (n == u"Position") Position = int(IntegerOf(p));
    else return false;
    return true;
}

TmpqPersistent* TmpqQueryValue::CreateChild(const QString& className) {
    // Null tells the caller that a value cannot hold a child of this class.
    if (className != u"TmpqQueryFilter")
        return nullptr;
    auto filter = std::make_unique<TmpqQueryFilter>();
    filter->Parent = this;
    filters_.push_back(std::move(filter));
    // The value keeps ownership. The returned pointer survives later growth of the vector, since
    // only the owning pointers move and not the filters themselves.
    return filters_.back().get();
}

// Sets the filter of one row and returns its index. An existing live filter at that position is
// overwritten, so adding twice at row 3 leaves one filter with the second text. Otherwise a
// deleted entry is reused, and a new one is appended only when neither is found.
int TmpqQueryValue::AddFilter(int position, TmpqFilterOper oper, const QString& text, bool truncateDates) {
    TmpqQueryFilter* target = nullptr;
    int index = -1;
    for (int i = 0; i < GetFilterCount() && !target; ++i)
        if (!filters_[size_t(i)]->IsDeleted && filters_[size_t(i)]->Position == position)
            target = filters_[size_t(i)].get(), index = i;
    // Reusing a deleted entry keeps the list from growing when filters are cleared with
    // DeleteFilters and entered again.
    for (int i = 0; i < GetFilterCount() && !target; ++i)
        if (filters_[size_t(i)]->IsDeleted)
            target = filters_[size_t(i)].get(), index = i;
    if (!target) {
        auto filter = std::make_unique<TmpqQueryFilter>();
        filter->Parent = this;
        filters_.push_back(std::move(filter));
        target = filters_.back().get();
        index = GetFilterCount() - 1;
    }
    // The stored row is held within 1 to 20: 0 becomes 1 and 25 becomes 20.
    target->Position = qBound(1, position, 20);
    target->Operator = oper;
    target->SetFilter(text);
    target->TruncateDates = truncateDates;
    // Needed for a reused entry, which would otherwise stay hidden from writing and copying.
    target->IsDeleted = false;
    return index;
}

// Only marks the filters, so the count and the indexes do not change and AddFilter can take the
// entries over.
void TmpqQueryValue::DeleteFilters() {
    for (const auto& f : filters_)
        f->IsDeleted = true;
}

// A deleted filter is returned like any other, so the caller has to test IsDeleted. A bad index
// throws, or gives null when ShowError is off.
TmpqQueryFilter* TmpqQueryValue::Filter(int index) {
    if (index >= 0 && index < GetFilterCount())
        return filters_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Filter Index [%1] does not exist").arg(index));
    return nullptr;
}

// --- query tables

bool TmpqQueryTable::ReadProperty(const TTextProperty& p) {
    if (!TmpqTable::ReadProperty(p))
        return false;
    // Negative coordinates in the text are moved to the edge at 0.
    Left = qMax(Left, 0);
    Top = qMax(Top, 0);
    return true;
}

// The binding is found on first use and kept in bound_. It is checked again on each call: once the
// model table is deleted, or its alias no longer matches this table's TableName apart from case,
// the search is repeated in the model.
TmpqTable* TmpqQueryTable::ModelTable() {
    if (bound_ && !bound_->IsDeleted && bound_->TableAlias().compare(TableName(), Qt::CaseInsensitive) == 0)
        return bound_;
    bound_ = nullptr;
    auto* step = dynamic_cast<TmpqQuery*>(Parent);
    TmpqModel* model = step ? step->Model() : nullptr;
    if (!model || model->GetTableCount() == 0)
        return nullptr;
    // The model's ShowError is off during the search so that a missing table ends as null and not
    // as an error; the model is shared, so its own setting is put back afterwards.
    const bool show = model->ShowError;
    model->ShowError = false;
    bound_ = model->TableByAlias(TableName());
    model->ShowError = show;
    return bound_;
}

// Without a model table the count is -1, which differs from the 0 of a table with no fields; a
// loop that runs while i is below the count does nothing in both cases.
int TmpqQueryTable::GetFieldCount() {
    TmpqTable* t = ModelTable();
    return t ? t->GetFieldCount() : -1;
}

TmpqField* TmpqQueryTable::FieldAt(int index) {
    TmpqTable* t = ModelTable();
    return t ? t->FieldAt(index) : nullptr;
}

QString TmpqQueryTable::GetDatabaseName() {
    TmpqTable* t = ModelTable();
    return t ? t->GetDatabaseName() : QString();
}

// Without a model table no index is valid.
bool TmpqQueryTable::IsFieldIndex(int index) {
    TmpqTable* t = ModelTable();
    return t && t->IsFieldIndex(index);
}

namespace {
// A model table's lookup under the query table's own ShowError.
template <class F>
auto Ask(TmpqQueryTable& table, TmpqTable* model, F ask) -> decltype(ask(model)) {
    // The model table can serve several query tables, so its setting is borrowed for one lookup
    // only. It has to be restored on the normal path and on the exception path, or one table's
    // quiet lookup would change how errors show for the others.
    const bool show = model->ShowError;
    model->ShowError = table.ShowError;
    try {
        auto answer = ask(model);
        model->ShowError = show;
        return answer;
    } catch (...) {
        model->ShowError = show;
        throw;
    }
}
}  // namespace

TmpqField* TmpqQueryTable::FieldByName(const QString& name) {
    TmpqTable* t = ModelTable();
    return t ? Ask(*this, t, [&](TmpqTable* m) { return m->FieldByName(name); }) : nullptr;
}

TmpqField* TmpqQueryTable::FieldByAlias(const QString& alias) {
    TmpqTable* t = ModelTable();
    return t ? Ask(*this, t, [&](TmpqTable* m) { return m->FieldByAlias(alias); }) : nullptr;
}

// An unbound table gives -1 even with ShowError on, because the question never reaches a model
// table that could throw.
int TmpqQueryTable::GetFieldNameIndex(const QString& name) {
    TmpqTable* t = ModelTable();
    return t ? Ask(*this, t, [&](TmpqTable* m) { return m->GetFieldNameIndex(name); }) : -1;
}

int TmpqQueryTable::GetFieldAliasIndex(const QString& alias) {
    TmpqTable* t = ModelTable();
    return t ? Ask(*this, t, [&](TmpqTable* m) { return m->GetFieldAliasIndex(alias); }) : -1;
}

// --- steps

TmpqQuery::TmpqQuery() { RegisterStepClasses(); }
TmpqQuery::~TmpqQuery() = default;

// Null until the step has been given its document, so callers test the result before using it.
TmpqModel* TmpqQuery::Model() const { return Document ? Document->DataModel : nullptr; }

void TmpqQuery::WriteProperties(TTextWriter& w) const {
    if (!QueryName.isEmpty()) w.String(QStringLiteral("QueryName"), QueryName);
    w.Identifier(QStringLiteral("QueryType"), EnumName(QueryType));
    if (IsDistinct) w.Boolean(QStringLiteral("IsDistinct"), IsDistinct);
}

void TmpqQuery::WriteChildren(TTextWriter& w) const {
    // The base class writes its own children first; the step's values follow them.
    TmpqSchema::WriteChildren(w);
    for (const auto& v : values_)
        if (!v->IsDeleted)
            v->WriteTo(w);
}

bool TmpqQuery::ReadProperty(const TTextProperty& p) {
    if (p.name == u"QueryName") QueryName = TextOf(p);
    else if (p.name == u"QueryType") QueryType = EnumOf<TmpqQueryType>(p);
    else if (p.name == u"IsDistinct") IsDistinct = BooleanOf(p);
    else return false;
    return true;
}

// Values are made here and any other class name is left to the base class. The parent is set
// before the value is handed out, and the step keeps ownership.
TmpqPersistent* TmpqQuery::CreateChild(const QString& className) {
    if (className == u"TmpqQueryValue") {
        auto value = std::make_unique<TmpqQueryValue>();
        value->Parent = this;
        values_.push_back(std::move(value));
        return values_.back().get();
    }
    return TmpqSchema::CreateChild(className);
}

std::unique_ptr<TmpqTable> TmpqQuery::MakeTable(const QString& className) {
    // A step accepts no other table class, since its tables must take their fields from the model.
    if (className != u"TmpqQueryTable")
        return nullptr;
    return std::make_unique<TmpqQueryTable>();
}

int TmpqQuery::CreateTable(const QString& databaseName, const QString& tableName, const QString& alias, bool hasParams) {
    QString chosen = alias;
    if (!chosen.isEmpty()) {
        // With ShowError on, the search for an unused alias could throw, though unused is the
        // wanted answer. An alias already in use throws whatever ShowError says, unlike a refused
        // name further down, which gives -1 when ShowError is off.
        const bool show = ShowError;
        ShowError = false;
        const int used = GetTableAliasIndex(chosen);
        ShowError = show;
        if (used >= 0)
            throw EmpqError(QStringLiteral("Error: Table Alias [%1] already exists.").arg(chosen));
    } else {
        chosen = NewTableAlias(tableName, databaseName.compare(u"PARADOX", Qt::CaseInsensitive) != 0);
    }
    // The table joins the step only after its names are accepted; on failure it is freed here and
    // the step stays unchanged.
    auto table = std::make_unique<TmpqQueryTable>();
    table->Parent = this;
    try {
        table->SetTableAlias(chosen);
        table->SetTableName(tableName);
        table->HasParams = hasParams;
    } catch (const EmpqError& e) {
        if (ShowError)
            throw EmpqError(e.Message());
        return -1;
    }
    AppendTable(std::move(table));
    return GetTableCount() - 1;
}

// The empty database name is not "PARADOX", so a blank alias leads to a numbered one such as
// Member_1.
int TmpqQuery::AddTable(const QString& tableName, const QString& alias, bool) {
    return CreateTable(QString(), tableName, alias, false);
}

// Here tableName is the alias in the model and alias is the one in this step. Each other live
// table of the step is paired with the new one, and a model join between the two is copied under
// the step's aliases.
void TmpqQuery::AutoJoinTables(const QString& tableName, const QString& alias) {
    TmpqModel* model = Model();
    if (!model || !model->AutoJoin)
        return;
    for (int i = 0; i < GetTableCount(); ++i) {
        TmpqTable* other = Table(i);
        if (other->IsDeleted || SameText(other->TableAlias(), alias))
            continue;
        const bool show = ShowError, modelShow = model->ShowError;
        ShowError = false;
        model->ShowError = false;
        // Looked up by step aliases here and by model aliases on the next line. A pair already
        // joined in the step is skipped, so a second call does not double the join.
        const int existing = GetJoinIndex(alias, other->TableAlias());
        const int modelJoin = model->GetJoinIndex(tableName, other->TableName());
        ShowError = show;
        model->ShowError = modelShow;
        if (existing >= 0 || modelJoin < 0)
            continue;
        TmpqJoin* source = model->Join(modelJoin);
        // Keeps the sides as the model has them, which matters for outer joins and for the field
        // pairs. If the model joins Member (left) to Visit and Visit_1 is added beside Member_1,
        // otherLeft is true and the join runs from Member_1 to Visit_1; with Visit on the left in
        // the model it runs from Visit_1 to Member_1.
        const bool otherLeft = SameText(source->LeftTableAlias, other->TableName());
        const int index = AddJoin(otherLeft ? other->TableAlias() : alias, source->JoinType,
                                  otherLeft ? alias : other->TableAlias(), 0, source->AddedJoinCondition,
                                  source->NoDefaultJoinCondition);
        if (index < 0)
            continue;
        // The field aliases can be copied without swapping because the join above has the same
        // left and right as its source.
        for (int k = 0; k < source->GetFieldCount(); ++k)
            if (TmpqJoinField* f = source->Field(k); !f->IsDeleted)
                Join(index)->AddField(f->LeftFieldAlias, f->JoinOper, f->RightFieldAlias);
    }
}

// When the base class does not remove the table, its values stay. Otherwise they are marked
// deleted with it, since their fields could no longer be found; expressions without a table alias
// are kept.
bool TmpqQuery::RemoveTable(const QString& alias) {
    if (!TmpqSchema::RemoveTable(alias))
        return false;
    for (const auto& v : values_)
        if (SameText(v->TableAlias, alias))
            v->IsDeleted = true;
    return true;
}

bool TmpqQuery::RenameTable(int index, const QString& newAlias) {
    TmpqTable* table = Table(index);
    // The old alias must be copied before the base class renames the table, as it is the only link
    // to the values that need the new one.
    const QString old = table ? table->TableAlias() : QString();
    if (!TmpqSchema::RenameTable(index, newAlias))
        return false;
    for (const auto& v : values_)
        if (!v->IsDeleted && SameText(v->TableAlias, old))
            v->TableAlias = newAlias;
    return true;
}

// Appends _1, _2 and so on to the stem until no live value has that header: with Name and Name_1
// taken, the result is Name_2.
QString TmpqQuery::GetUniqueValueAlias(const QString& alias) {
    const QString stem = CapitalizeOneCase(alias);
    const bool show = ShowError;
    // A free header is the way out of the loop, and with ShowError on GetValueAliasIndex would
    // throw at that very point.
    ShowError = false;
    QString unique = stem;
    for (int n = 1; GetValueAliasIndex(unique) >= 0; ++n)
        unique = stem + u'_' + QString::number(n);
    ShowError = show;
    return unique;
}

// Deleted values are passed over, so their headers can be used again.
int TmpqQuery::GetValueAliasIndex(const QString& alias) {
    for (int i = 0; i < GetValueCount(); ++i)
        if (!values_[size_t(i)]->IsDeleted && SameText(values_[size_t(i)]->ValueAlias(), alias))
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Value Alias [%1] does not exist").arg(alias));
    return -1;
}

// The index counts deleted values too, and such a value is returned as it is.
TmpqQueryValue* TmpqQuery::Value(int index) {
    if (index >= 0 && index < GetValueCount())
        return values_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Value Index [%1] does not exist").arg(index));
    return nullptr;
}

// Adds either an SQL expression, when tableAlias is blank, or a field of a step table, when
// expression is the field's alias. An expression must bring its own header, and a blank one throws
// even with ShowError off; a field without a header uses its alias.
int TmpqQuery::AddValue(const QString& tableAlias, const QString& expression, const QString& header) {
    QString alias = header;
    TmpqField* field = nullptr;
    if (tableAlias.trimmed().isEmpty()) {
        if (header.trimmed().isEmpty())
            throw EmpqError(QStringLiteral("Error: The Value Header cannot be blank"));
    } else {
        TmpqTable* table = TableByAlias(tableAlias);
        if (!table)
            return -1;
        // Passes the step's setting on, so a missing field either throws or ends as -1 below.
        table->ShowError = ShowError;
        field = table->FieldByAlias(expression);
        table->ShowError = true;
        if (!field) {
            if (ShowError)
                throw EmpqError(QStringLiteral("Error: Field Alias [%1] does not exist").arg(expression));
            return -1;
        }
        if (alias.trimmed().isEmpty())
            alias = expression;
    }
    alias = GetUniqueValueAlias(alias);
    auto value = std::make_unique<TmpqQueryValue>();
    value->Parent = this;
    try {
        value->SetValueAlias(alias);
    } catch (const EmpqError&) {
        throw EmpqError(QStringLiteral("Error: Cannot add value ") + alias);
    }
    value->TableAlias = tableAlias.trimmed().isEmpty() ? QString() : tableAlias;
    value->Expression = expression;
    // Taken before the value is appended, so it equals the new index: the fourth value gets
    // position 3. Deleted values count as well.
    value->Position = GetValueCount();
    // An expression has no model field to copy from and keeps the class defaults, a string of
    // width 25.
    if (field) {
        value->DataType = field->DataType;
        value->Width = field->DataSize;
        value->Format = field->Format;
        value->Alignment = field->Alignment;
    }
    values_.push_back(std::move(value));
    return GetValueCount() - 1;
}

std::vector<TmpqQueryValue*> TmpqQuery::OrderedValues() {
    std::vector<TmpqQueryValue*> ordered;
    // Positions start at 0, and one belonging to a deleted value is simply passed over: with
    // positions 0, 1 and 2 and the middle one deleted, the result holds 0 and 2. A live value is
    // listed only if its position is below the count and not already taken by an earlier entry.
    for (int position = 0; position < GetValueCount(); ++position)
        for (const auto& v : values_)
            if (!v->IsDeleted && v->Position == position) {
                ordered.push_back(v.get());
                break;
            }
    return ordered;
}

QStringList TmpqQuery::ListValues() {
    QStringList list;
    for (TmpqQueryValue* v : OrderedValues())
        list << v->ValueAlias();
    return list;
}

void TmpqQuery::Assign(TmpqSchema& source) {
    // Must run before the values are added, because AddValue looks up their table aliases in this
    // step.
    TmpqSchema::Assign(source);
    auto* step = dynamic_cast<TmpqQuery*>(&source);
    // A source that is not a query step has no values or query settings, so only the base part is
    // copied.
    if (!step)
        return;
    QueryName = step->QueryName;
    QueryType = step->QueryType;
    IsDistinct = step->IsDistinct;
    ClearValues();
    for (const auto& v : step->values_) {
        if (v->IsDeleted)
            continue;
        // With ShowError off a missing table or field gives -1, and the catch takes the errors
        // AddValue raises regardless. Either way the loop goes on, and the setting is restored
        // after the try.
        const bool show = ShowError;
        ShowError = false;
        int index = -1;
        try {
            index = AddValue(v->TableAlias, v->Expression, v->ValueAlias());
        } catch (const EmpqError&) {
        }
        ShowError = show;
        if (index < 0) {
            // A value whose model field is missing is kept as it was, for the check to name it.
            auto copy = std::make_unique<TmpqQueryValue>();
            copy->Parent = this;
            copy->SetValueAlias(v->ValueAlias());
            copy->TableAlias = v->TableAlias;
            copy->Expression = v->Expression;
            values_.push_back(std::move(copy));
            index = GetValueCount() - 1;
        }
        TmpqQueryValue* c = Value(index);
        // AddValue filled these from the model field, so they are overwritten with the source's
        // settings, which may have been changed since.
        c->Show = v->Show;
        c->Sort = v->Sort;
        c->Format = v->Format;
        c->Alignment = v->Alignment;
        c->DataType = v->DataType;
        c->Width = v->Width;
        c->Position = v->Position;
        // Only the stored filter settings are copied; the "Show All" flags of a run start out
        // false in the copy.
        for (int k = 0; k < v->GetFilterCount(); ++k)
            if (TmpqQueryFilter* f = v->Filter(k); !f->IsDeleted)
                c->AddFilter(f->Position, f->Operator, f->Filter(), f->TruncateDates);
    }
}
