/*
 * Gives fields, tables, joins and join pairs their property lines and the checks on their names,
 * and manages the pairs a join owns. WriteProperties and ReadProperty of a class are two halves of
 * one format: a name written by the first must be known to the second, or ReadFrom refuses the
 * file. Properties at their default are mostly left out, so the text relies on a new object
 * starting with the same defaults. A join's deleted mark follows its pairs: removing the last sets
 * it, adding one clears it.
 */
#include "querywriter/schema/SchemaObjects.h"

#include "querywriter/schema/EnumProperty.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/TextCompare.h"

// --- fields

void TmpqField::SetFieldAlias(const QString& alias) {
    // Blanks alone are refused, but an accepted alias is stored as given, with any blanks around
    // it.
    if (alias.trimmed().isEmpty())
        throw EmpqError(QStringLiteral("Error: Field Alias cannot be blank."));
    fieldAlias_ = alias;
}

void TmpqField::SetFieldName(const QString& name) {
    if (name.trimmed().isEmpty())
        throw EmpqError(QStringLiteral("Error: Field Name cannot be blank."));
    fieldName_ = name;
}

// The values tested here must match the initial values in the class: a field left at ftString
// writes no DataType line, and reading relies on the new object already holding ftString.
void TmpqField::WriteProperties(TTextWriter& w) const {
    // An empty alias has to be left out, because SetFieldAlias would refuse it on reading.
    if (!fieldAlias_.isEmpty()) w.String(QStringLiteral("FieldAlias"), fieldAlias_);
    if (!fieldName_.isEmpty()) w.String(QStringLiteral("FieldName"), fieldName_);
    if (DataType != TFieldType::ftString) w.Identifier(QStringLiteral("DataType"), FieldTypeName(DataType));
    if (DataSize != 0) w.Integer(QStringLiteral("DataSize"), DataSize);
    if (Alignment != taLeftJustify) w.Identifier(QStringLiteral("Alignment"), EnumName(Alignment));
    if (!Format.isEmpty()) w.String(QStringLiteral("Format"), Format);
    if (!Lookup.isEmpty()) w.String(QStringLiteral("Lookup"), Lookup);
    if (IsKey) w.Boolean(QStringLiteral("IsKey"), IsKey);
    if (IsReadOnly) w.Boolean(QStringLiteral("IsReadOnly"), IsReadOnly);
    // The default is true, so this line appears only for fields that are not nullable.
    if (!IsNullable) w.Boolean(QStringLiteral("IsNullable"), IsNullable);
    // Written even at 0, so the place of the field is always in the text.
    w.Integer(QStringLiteral("Position"), Position);
}

// Names are compared with case, so fieldalias is unknown. A false result makes ReadFrom raise with
// the class and line; a value of the wrong kind raises from the value reader.
bool TmpqField::ReadProperty(const TTextProperty& p) {
    const QString& n = p.name;
    // Goes through the setter, so a blank name in a file is refused just as one set by code.
    if (n == u"FieldAlias") SetFieldAlias(TextOf(p));
    else if (n == u"FieldName") SetFieldName(TextOf(p));
    else if (n == u"DataType") DataType = FieldTypeFromName(IdentifierOf(p));
    else if (n == u"DataSize") DataSize = quint16(IntegerOf(p));
    else if (n == u"Alignment") Alignment = EnumOf<TAlignment>(p);
    else if (n == u"Format") Format = TextOf(p);
    else if (n == u"Lookup") Lookup = TextOf(p);
    else if (n == u"IsKey") IsKey = BooleanOf(p);
    else if (n == u"IsReadOnly") IsReadOnly = BooleanOf(p);
    else if (n == u"IsNullable") IsNullable = BooleanOf(p);
    else if (n == u"Position") Position = quint16(IntegerOf(p));
    else return false;
    return true;
}

// --- tables

void TmpqTable::SetTableAlias(const QString& alias) {
    if (alias.isEmpty())
        throw EmpqError(QStringLiteral("Error: Table Alias cannot be blank."));
    tableAlias_ = alias;
}

void TmpqTable::SetTableName(const QString& name) {
    if (name.isEmpty())
        throw EmpqError(QStringLiteral("Error: Table Name cannot be blank."));
    tableName_ = name;
}

void TmpqTable::WriteProperties(TTextWriter& w) const {
    if (!tableAlias_.isEmpty()) w.String(QStringLiteral("TableAlias"), tableAlias_);
    if (!tableName_.isEmpty()) w.String(QStringLiteral("TableName"), tableName_);
    if (Left != 0) w.Integer(QStringLiteral("Left"), Left);
    if (Top != 0) w.Integer(QStringLiteral("Top"), Top);
    // 165 and 115 repeat the initial height and width in the class. If one changes there without
    // changing here, a table of the old size writes no line and comes back with the new size.
    if (Height != 165) w.Integer(QStringLiteral("Height"), Height);
    if (Width != 115) w.Integer(QStringLiteral("Width"), Width);
    if (Sorted) w.Boolean(QStringLiteral("Sorted"), Sorted);
    if (HasParams) w.Boolean(QStringLiteral("HasParams"), HasParams);
    if (!ParameterList.isEmpty()) w.String(QStringLiteral("ParameterList"), ParameterList);
}

// The database name and the fields are not among these properties; a table class that keeps them
// in the text has to extend both this method and WriteProperties.
bool TmpqTable::ReadProperty(const TTextProperty& p) {
    const QString& n = p.name;
    if (n == u"TableAlias") SetTableAlias(TextOf(p));
    else if (n == u"TableName") SetTableName(TextOf(p));
    else if (n == u"Left") Left = int(IntegerOf(p));
    else if (n == u"Top") Top = int(IntegerOf(p));
    else if (n == u"Height") Height = int(IntegerOf(p));
    else if (n == u"Width") Width = int(IntegerOf(p));
    else if (n == u"Sorted") Sorted = BooleanOf(p);
    else if (n == u"HasParams") HasParams = BooleanOf(p);
    else if (n == u"ParameterList") ParameterList = TextOf(p);
    else return false;
    return true;
}

// --- joins

void TmpqJoinField::WriteProperties(TTextWriter& w) const {
    if (!LeftFieldAlias.isEmpty()) w.String(QStringLiteral("LeftFieldAlias"), LeftFieldAlias);
    if (!RightFieldAlias.isEmpty()) w.String(QStringLiteral("RightFieldAlias"), RightFieldAlias);
    // Written even for the default mpqJoinEqual, so the text always states the comparison.
    w.Identifier(QStringLiteral("JoinOper"), EnumName(JoinOper));
}

bool TmpqJoinField::ReadProperty(const TTextProperty& p) {
    if (p.name == u"LeftFieldAlias") LeftFieldAlias = TextOf(p);
    else if (p.name == u"RightFieldAlias") RightFieldAlias = TextOf(p);
    else if (p.name == u"JoinOper") JoinOper = EnumOf<TmpqJoinOper>(p);
    else return false;
    return true;
}

void TmpqJoin::WriteProperties(TTextWriter& w) const {
    if (!LeftTableAlias.isEmpty()) w.String(QStringLiteral("LeftTableAlias"), LeftTableAlias);
    if (!RightTableAlias.isEmpty()) w.String(QStringLiteral("RightTableAlias"), RightTableAlias);
    // Join type, sequence and the flag for the default condition are written whatever their value;
    // the texts only when filled.
    w.Identifier(QStringLiteral("JoinType"), EnumName(JoinType));
    w.Integer(QStringLiteral("Sequence"), Sequence);
    if (!AddedJoinCondition.isEmpty()) w.String(QStringLiteral("AddedJoinCondition"), AddedJoinCondition);
    w.Boolean(QStringLiteral("NoDefaultJoinCondition"), NoDefaultJoinCondition);
}

void TmpqJoin::WriteChildren(TTextWriter& w) const {
    // Pairs marked deleted are left out, so the remaining ones get new indexes when the text is
    // read back.
    for (const auto& f : fields_)
        if (!f->IsDeleted)
            f->WriteTo(w);
}

bool TmpqJoin::ReadProperty(const TTextProperty& p) {
    const QString& n = p.name;
    if (n == u"LeftTableAlias") LeftTableAlias = TextOf(p);
    else if (n == u"RightTableAlias") RightTableAlias = TextOf(p);
    else if (n == u"JoinType") JoinType = EnumOf<TmpqJoinType>(p);
    else if (n == u"Sequence") Sequence = quint8(IntegerOf(p));
    else if (n == u"AddedJoinCondition") AddedJoinCondition = TextOf(p);
    else if (n == u"NoDefaultJoinCondition") NoDefaultJoinCondition = BooleanOf(p);
    else return false;
    return true;
}

// The join owns the new pair and returns it still empty, for ReadFrom to fill. Any class other
// than TmpqJoinField gives null, which ReadFrom reports as a child the join cannot hold.
TmpqPersistent* TmpqJoin::CreateChild(const QString& className) {
    if (className != u"TmpqJoinField")
        return nullptr;
    auto field = std::make_unique<TmpqJoinField>();
    field->Parent = this;
    fields_.push_back(std::move(field));
    return fields_.back().get();
}

// Appends without looking for an equal pair, and the returned index counts deleted pairs: with one
// deleted and one live pair present, the new one gets 2.
int TmpqJoin::AddField(const QString& leftFieldAlias, TmpqJoinOper oper, const QString& rightFieldAlias) {
    auto field = std::make_unique<TmpqJoinField>();
    field->LeftFieldAlias = leftFieldAlias;
    field->RightFieldAlias = rightFieldAlias;
    field->JoinOper = oper;
    field->Parent = this;
    fields_.push_back(std::move(field));
    // A join marked deleted when its last pair went is brought back by a new pair.
    IsDeleted = false;
    return GetFieldCount() - 1;
}

// A match with the sides swapped counts too, so the caller has to read the pair to see which field
// is left. This matters where JoinOper is not symmetric.
int TmpqJoin::GetFieldIndex(const QString& left, const QString& right) {
    for (int i = 0; i < GetFieldCount(); ++i) {
        const TmpqJoinField& f = *fields_[size_t(i)];
        if (f.IsDeleted)
            continue;
        if ((SameText(f.LeftFieldAlias, left) && SameText(f.RightFieldAlias, right)) ||
            (SameText(f.LeftFieldAlias, right) && SameText(f.RightFieldAlias, left)))
            return i;
    }
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Join fields between [%1] and [%2] does not exist").arg(left, right));
    return -1;
}

// An index out of range is ignored, whatever ShowError says. With two pairs, removing 0 leaves the
// join alone and pair 1 still at index 1; removing 1 as well marks the join deleted.
void TmpqJoin::RemoveJoinField(int index) {
    if (!IsFieldIndex(index))
        return;
    fields_[size_t(index)]->IsDeleted = true;
    for (const auto& f : fields_)
        if (!f->IsDeleted)
            return;
    IsDeleted = true;
}

// Returns pairs marked deleted too, so loops over GetFieldCount test IsDeleted themselves.
TmpqJoinField* TmpqJoin::Field(int index) {
    if (IsFieldIndex(index))
        return fields_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Join Field Index [%1] does not exist").arg(index));
    return nullptr;
}
