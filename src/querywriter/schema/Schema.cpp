/*
 * Keeps the tables and joins of a data model or query step: finds them, adds, copies, renames and
 * marks them deleted. Joins refer to their tables by alias, not by pointer, so removing or
 * renaming a table must also go through the joins. Positions in the two lists serve as indexes and
 * count the objects marked deleted, so marking one moves no other. Several methods switch
 * ShowError off around a lookup whose miss is an expected answer, then put the caller's setting
 * back.
 */
#include "querywriter/schema/SchemaObjects.h"

#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/TextCompare.h"

TmpqSchema::~TmpqSchema() = default;

// Tables come before joins in the text, and what is marked deleted is left out, so indexes can
// differ after reading back.
void TmpqSchema::WriteChildren(TTextWriter& w) const {
    for (const auto& t : tables_)
        if (!t->IsDeleted)
            t->WriteTo(w);
    for (const auto& j : joins_)
        if (!j->IsDeleted)
            j->WriteTo(w);
}

// Appends the child while it is still empty; ReadFrom fills it afterwards. A join read this way is
// not checked against the tables, unlike one made by AddJoin.
TmpqPersistent* TmpqSchema::CreateChild(const QString& className) {
    if (className == u"TmpqJoin") {
        auto join = std::make_unique<TmpqJoin>();
        join->Parent = this;
        joins_.push_back(std::move(join));
        return joins_.back().get();
    }
    std::unique_ptr<TmpqTable> table = MakeTable(className);
    if (!table)
        return nullptr;
    // The pointer is taken before the move empties table; it stays valid because the list holds
    // pointers, and growing it does not move the objects themselves.
    TmpqTable* made = table.get();
    AppendTable(std::move(table));
    return made;
}

void TmpqSchema::AppendTable(std::unique_ptr<TmpqTable> table) {
    table->Parent = this;
    tables_.push_back(std::move(table));
}

// Checks the range only: an object marked deleted is still returned, so callers walking by index
// test IsDeleted.
TmpqTable* TmpqSchema::Table(int index) {
    if (index >= 0 && index < GetTableCount())
        return tables_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Table Index [%1] does not exist").arg(index));
    return nullptr;
}

TmpqJoin* TmpqSchema::Join(int index) {
    if (index >= 0 && index < GetJoinCount())
        return joins_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Join Index [%1] does not exist").arg(index));
    return nullptr;
}

// The index counts deleted tables: with a deleted table at 0 and Member at 1, looking up MEMBER
// gives 1.
int TmpqSchema::GetTableAliasIndex(const QString& alias) {
    for (int i = 0; i < GetTableCount(); ++i)
        if (!tables_[size_t(i)]->IsDeleted && SameText(tables_[size_t(i)]->TableAlias(), alias))
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Table Alias [%1] does not exist").arg(alias));
    return -1;
}

int TmpqSchema::GetTableNameIndex(const QString& name) {
    for (int i = 0; i < GetTableCount(); ++i)
        if (!tables_[size_t(i)]->IsDeleted && SameText(tables_[size_t(i)]->TableName(), name))
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Table Name [%1] does not exist").arg(name));
    return -1;
}

TmpqTable* TmpqSchema::TableByAlias(const QString& alias) {
    const int i = GetTableAliasIndex(alias);
    return i < 0 ? nullptr : tables_[size_t(i)].get();
}

TmpqTable* TmpqSchema::TableByName(const QString& name) {
    const int i = GetTableNameIndex(name);
    return i < 0 ? nullptr : tables_[size_t(i)].get();
}

// Direction does not matter: a join from A to B is also found when asked for B and A. The caller
// must look at the join itself to learn which side is left.
int TmpqSchema::GetJoinIndex(const QString& leftAlias, const QString& rightAlias) {
    for (int i = 0; i < GetJoinCount(); ++i) {
        const TmpqJoin& j = *joins_[size_t(i)];
        if (j.IsDeleted)
            continue;
        if ((SameText(j.LeftTableAlias, leftAlias) && SameText(j.RightTableAlias, rightAlias)) ||
            (SameText(j.LeftTableAlias, rightAlias) && SameText(j.RightTableAlias, leftAlias)))
            return i;
    }
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Join between [%1] and [%2] does not exist").arg(leftAlias, rightAlias));
    return -1;
}

int TmpqSchema::AddJoin(const QString& leftAlias, TmpqJoinType joinType, const QString& rightAlias, int sequence,
                        const QString& addedJoinCondition, bool noDefaultJoinCondition) {
    const bool show = ShowError;
    // A miss here is reported as -1, so the lookups must not raise.
    ShowError = false;
    const bool known = GetTableAliasIndex(leftAlias) >= 0 && GetTableAliasIndex(rightAlias) >= 0;
    ShowError = show;
    if (!known)
        return -1;
    auto join = std::make_unique<TmpqJoin>();
    join->LeftTableAlias = leftAlias;
    join->RightTableAlias = rightAlias;
    join->JoinType = joinType;
    join->Sequence = quint8(sequence);
    join->AddedJoinCondition = addedJoinCondition;
    join->NoDefaultJoinCondition = noDefaultJoinCondition;
    join->Parent = this;
    // No search for an existing join is made: a second one between the same aliases is appended
    // too, and GetJoinIndex keeps returning the earlier one while it is not deleted.
    joins_.push_back(std::move(join));
    return GetJoinCount() - 1;
}

// Without clear, stops at the first selected pair. With clear, goes through all joins that are not
// deleted, unmarks their selected pairs and ends with (-1, -1), so a caller that needs the
// position asks without clear first.
std::pair<int, int> TmpqSchema::GetSelectedJoin(bool clear) {
    for (int i = 0; i < GetJoinCount(); ++i) {
        TmpqJoin& j = *joins_[size_t(i)];
        if (j.IsDeleted)
            continue;
        for (int k = 0; k < j.GetFieldCount(); ++k) {
            TmpqJoinField& f = *j.Field(k);
            if (f.IsDeleted || !f.IsSelected)
                continue;
            if (clear) {
                f.IsSelected = false;
                continue;
            }
            return {i, k};
        }
    }
    return {-1, -1};
}

QStringList TmpqSchema::ListTables() const {
    QStringList list;
    for (const auto& t : tables_)
        if (!t->IsDeleted)
            list << t->TableAlias();
    return list;
}

// Aliases come in order of Position, not of creation. An unknown alias raises in TableByAlias when
// ShowError is set, and gives an empty list otherwise.
QStringList TmpqSchema::ListFields(const QString& alias) {
    QStringList list;
    TmpqTable* table = TableByAlias(alias);
    if (!table)
        return list;
    std::vector<TmpqField*> fields;
    for (int i = 0; i < table->GetFieldCount(); ++i)
        if (TmpqField* f = table->FieldAt(i); f && !f->IsDeleted)
            fields.push_back(f);
    // The stable sort keeps creation order among equal positions: A at 2, B at 0 and C at 0 give
    // B, C, A.
    std::stable_sort(fields.begin(), fields.end(), [](TmpqField* a, TmpqField* b) { return a->Position < b->Position; });
    for (TmpqField* f : fields)
        list << f->FieldAlias();
    return list;
}

void TmpqSchema::ClearTables() { tables_.clear(); }
void TmpqSchema::ClearJoins() { joins_.clear(); }

// The source must be another schema, since this one's lists are emptied before the source is read.
// Deleted objects are not copied, so an index into the source need not fit the copy.
void TmpqSchema::Assign(TmpqSchema& source) {
    ClearTables();
    ClearJoins();
    for (const auto& t : source.tables_) {
        if (t->IsDeleted)
            continue;
        // CreateTable is the subclass's own, so the copy gets the table class of this schema, not
        // that of the source. The parameter flag passed as false is set from the source below.
        const int index = CreateTable(t->GetDatabaseName(), t->TableName(), t->TableAlias(), false);
        TmpqTable* copy = Table(index);
        copy->Top = t->Top;
        copy->Left = t->Left;
        copy->Height = t->Height;
        copy->Width = t->Width;
        copy->Sorted = t->Sorted;
        copy->HasParams = t->HasParams;
        copy->ParameterList = t->ParameterList;
        if (source.IsQueryStep())
            continue;
        for (int i = 0; i < t->GetFieldCount(); ++i) {
            TmpqField* f = t->FieldAt(i);
            if (!f || f->IsDeleted)
                continue;
            const int k = copy->CreateField(f->FieldName(), f->FieldAlias(), f->DataType, f->DataSize);
            if (TmpqField* c = copy->FieldAt(k)) {
                c->Alignment = f->Alignment;
                c->Format = f->Format;
                c->Lookup = f->Lookup;
                c->IsNullable = f->IsNullable;
                c->IsReadOnly = f->IsReadOnly;
                c->IsKey = f->IsKey;
                c->Position = f->Position;
            }
        }
    }
    // Joins must follow the tables, because AddJoin accepts only aliases this schema already
    // knows. A join with an unknown alias gives -1 and is left out.
    for (const auto& j : source.joins_) {
        if (j->IsDeleted)
            continue;
        const int index = AddJoin(j->LeftTableAlias, j->JoinType, j->RightTableAlias, j->Sequence,
                                  j->AddedJoinCondition, j->NoDefaultJoinCondition);
        if (index < 0)
            continue;
        TmpqJoin* copy = Join(index);
        for (int k = 0; k < j->GetFieldCount(); ++k)
            if (TmpqJoinField* f = j->Field(k); !f->IsDeleted)
                copy->AddField(f->LeftFieldAlias, f->JoinOper, f->RightFieldAlias);
    }
}

// Marks the table and every join naming it on either side. The joins have to go too, or they would
// name an alias that lookups no longer find.
bool TmpqSchema::RemoveTable(const QString& tableAlias) {
    const bool show = ShowError;
    ShowError = false;
    const int index = GetTableAliasIndex(tableAlias);
    ShowError = show;
    if (index < 0)
        return false;
    tables_[size_t(index)]->IsDeleted = true;
    for (const auto& j : joins_)
        if (SameText(j->LeftTableAlias, tableAlias) || SameText(j->RightTableAlias, tableAlias))
            j->IsDeleted = true;
    return true;
}

// The new alias must not belong to another table that is not deleted; a clash raises even with
// ShowError off. Joins are changed only after the table has accepted the alias, so a refused empty
// alias leaves them as they were.
bool TmpqSchema::RenameTable(int tableIndex, const QString& newAlias) {
    TmpqTable* table = Table(tableIndex);
    if (!table)
        return false;
    // A copy, not a reference: SetTableAlias overwrites the member, and the joins are still
    // searched by the old alias.
    const QString old = table->TableAlias();
    if (old == newAlias)
        return true;
    // A change of case only, such as member to Member, skips the search for a clash, since lookups
    // treat both as the same alias.
    if (!SameText(old, newAlias)) {
        const bool show = ShowError;
        ShowError = false;
        const int other = GetTableAliasIndex(newAlias);
        ShowError = show;
        if (other >= 0 && other != tableIndex)
            throw EmpqError(QStringLiteral("Error: Table Alias [%1] already exists").arg(newAlias));
    }
    table->SetTableAlias(newAlias);
    for (const auto& j : joins_) {
        if (j->IsDeleted)
            continue;
        if (SameText(j->LeftTableAlias, old))
            j->LeftTableAlias = newAlias;
        else if (SameText(j->RightTableAlias, old))
            j->RightTableAlias = newAlias;
    }
    return true;
}

// Characters without case, such as digits and underscores, do not count: ORDER_2 gives Order_2,
// while OrderItems stays as it is.
QString CapitalizeOneCase(const QString& text) {
    bool lower = false, upper = false;
    for (const QChar c : text) {
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
    }
    if (lower && upper)
        return text;
    QString out = text.toLower();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

QString TableAliasStem(const QString& tableName) {
    QString name = tableName;
    const QString upper = name.toUpper();
    // The ending is cut before the prefix; the other way round, member.dbf would lose member and
    // keep dbf. The search finds an ending anywhere in the name and drops what follows it too.
    for (const char* ending : {".DBF", ".DB", ".TXT", ".DAT", ".ADT", ".FF"}) {
        const qsizetype at = upper.indexOf(QLatin1String(ending));
        if (at >= 0) {
            name = name.left(at);
            break;
        }
    }
    // Only the part up to the first dot goes: a.b.c leaves b.c.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    return CapitalizeOneCase(name);
}

// Tries candidates until one is free among the tables that are not deleted. With Member and
// Member_1 taken, MEMBER gives Member_2 either way. The alias is not reserved: a second call
// before the table is added returns the same one.
QString TmpqSchema::NewTableAlias(const QString& tableName, bool numbered) {
    const QString stem = TableAliasStem(tableName);
    const bool show = ShowError;
    // The loop ends on a miss, which would raise with ShowError set.
    ShowError = false;
    QString alias = stem;
    int n = numbered ? 1 : 0;
    for (;; ++n) {
        alias = n == 0 ? stem : stem + u'_' + QString::number(n);
        if (GetTableAliasIndex(alias) < 0)
            break;
    }
    ShowError = show;
    return alias;
}
