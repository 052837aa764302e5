/*
 * Reads and changes a custom table's columns through the Firebird system tables and ALTER TABLE
 * and COMMENT ON statements. A column's type is not stored as such: CustomFieldDefinition turns it
 * into SQL, and Read works it out again from the catalogue's field type, scale, length and
 * comment, so the two must be kept in step. Nothing is cached, so each lookup sees the columns as
 * they are now. Add, SetLabel and Drop each commit their own work.
 */
#include "shell/customfields/CustomFields.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/SqlLiteral.h"
#include "shell/administration/AdminSql.h"

#include <QRegularExpression>

namespace {

// Shared by CheckedName and Add, so a refused name and a failed statement give the user the same
// advice.
const QString kAddError =
    QStringLiteral("Error adding field.  Possible problem with fieldname.  Please try again using a different name.");

}  // namespace

// In the order of TCustomFieldType, because the wizard converts a list position straight into the
// enum.
QStringList CustomFieldTypeNames() {
    return {QStringLiteral("Integer"), QStringLiteral("Date"), QStringLiteral("True/False"), QStringLiteral("Character"),
            QStringLiteral("Number"), QStringLiteral("Currency"), QStringLiteral("DropDown")};
}

QString CustomFieldDefinition(TCustomFieldType type, int size) {
    switch (type) {
    case cftInteger: return QStringLiteral("INTEGER");
    case cftDate: return QStringLiteral("TIMESTAMP");
    case cftTrueFalse: return QStringLiteral("PSEUDO_LOG DEFAULT 'F'");
    case cftNumber: return QStringLiteral("DOUBLE PRECISION");
    case cftCurrency: return QStringLiteral("NUMERIC(15,2)");
    // Both types make the same kind of column; only the "DRP:" comment tells them apart later. The
    // size is held within limits, so 0 gives VARCHAR(1) and 400 gives VARCHAR(255).
    case cftCharacter:
    case cftDropDown: return QStringLiteral("VARCHAR(%1)").arg(std::clamp(size, 1, 255));
    }
    return {};
}

QString TCustomColumn::DisplayName() const {
    if (type == cftDropDown)
        return dropDownItems.isEmpty() ? QString() : dropDownItems.front();
    return label;
}

QString DropDownDescription(const QStringList& items) { return QStringLiteral("DRP:") + items.join(u','); }

// Walks the text once, splitting at commas outside quotes. DRP:Colour,"Red, dark",Blue gives
// Colour, then Red, dark as one item, then Blue. The first four characters are dropped unchecked,
// so the caller must have tested for the prefix.
QStringList DropDownItemsOf(const QString& description) {
    const QString text = description.mid(4);
    QStringList items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // Inside quotes a doubled quote stands for one quote character; the extra step skips
            // its second half. A single quote only switches quoting on or off.
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                current += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no comma after it and is added here. An empty text gives no items, while
    // "Colour," gives "Colour" and an empty one.
    if (!text.isEmpty())
        items << current;
    return items;
}

QString LabelFollowingName(const QString& previousName, const QString& newName, const QString& label) {
    // A label the user has emptied also starts following again: when the name has one character,
    // the name without its last character is empty too.
    if (label == previousName || label == newName.left(newName.size() - 1) || label == newName ||
        label == QStringLiteral("New Field"))
        return newName;
    return label;
}

bool IsCustomFieldName(const QString& name) {
    static const QRegularExpression mask(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,25}$"));
    return mask.match(name).hasMatch();
}

TCustomFields::TCustomFields(TDatabase& database, const QString& table) : database_(database), table_(PlainSqlIdentifier(table)) {}

// Any table other than EMPLOYER_CUSTOM is taken to have the members' key.
QString TCustomFields::KeyColumn() const {
    return table_ == QStringLiteral("EMPLOYER_CUSTOM") ? QStringLiteral("EMPLOYER_CODE") : QStringLiteral("MEMBER_TABLE_ID");
}

QStringList TCustomFields::ColumnNames() {
    QStringList names = SelectTexts(database_,
                                    QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                                   ":TABLE_NAME order by RDB$FIELD_POSITION"),
                                    {{QStringLiteral("TABLE_NAME"), table_}});
    // The key is left out so that it is never offered for editing; ColumnCount adds it back as
    // one.
    names.removeAll(KeyColumn());
    return names;
}

int TCustomFields::ColumnCount() { return int(ColumnNames().size()) + 1; }

bool TCustomFields::HasColumn(const QString& name) {
    // Add creates columns in upper case, so "shoe_size" has to be raised to SHOE_SIZE before it is
    // compared.
    return ColumnNames().contains(name.trimmed().toUpper());
}

QString TCustomFields::Description(const QString& name) {
    return SelectOne(database_,
                     QStringLiteral("Select RDB$DESCRIPTION FROM RDB$RELATION_FIELDS  WHERE RDB$RELATION_NAME = :TABLE_NAME and "
                                    " RDB$FIELD_NAME = :FIELD_NAME"),
                     {{QStringLiteral("TABLE_NAME"), table_}, {QStringLiteral("FIELD_NAME"), name.trimmed().toUpper()}})
        .toString();
}

// An unknown column is no error: the result then has the name and the defaults (Character, size
// 25, no label or items). The wizard relies on this when it labels a new drop-down column.
TCustomColumn TCustomFields::Read(const QString& name) {
    TCustomColumn column;
    column.name = name.trimmed().toUpper();
    const QList<QVariantMap> rows = SelectRows(
        database_,
        QStringLiteral("select rf.RDB$DESCRIPTION, f.RDB$FIELD_TYPE, f.RDB$FIELD_SCALE, f.RDB$CHARACTER_LENGTH "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where rf.RDB$RELATION_NAME = :TABLE_NAME and rf.RDB$FIELD_NAME = :FIELD_NAME"),
        {{QStringLiteral("TABLE_NAME"), table_}, {QStringLiteral("FIELD_NAME"), column.name}});
    if (rows.isEmpty())
        return column;
    const QVariantMap& row = rows.front();
    column.label = row.value(QStringLiteral("RDB$DESCRIPTION")).toString();
    const int type = row.value(QStringLiteral("RDB$FIELD_TYPE")).toInt();
    const int scale = row.value(QStringLiteral("RDB$FIELD_SCALE")).toInt();
    column.size = row.value(QStringLiteral("RDB$CHARACTER_LENGTH")).toInt();
    switch (type) {
    case 14:
    case 37:
        if (column.size == 1)
            column.type = cftTrueFalse;
        else if (column.label.startsWith(QStringLiteral("DRP:"), Qt::CaseInsensitive)) {
            // Losing the "DRP:" prefix from the comment would turn the column into plain Character
            // here, as nothing else marks a drop-down.
            column.type = cftDropDown;
            column.dropDownItems = DropDownItemsOf(column.label);
        } else {
            column.type = cftCharacter;
        }
        break;
    case 7:
    case 8:
    case 16:
        // The catalogue stores decimal places as a negative scale: the NUMERIC(15,2) of a Currency
        // column has -2, while a plain INTEGER has 0.
        column.type = scale < 0 ? cftCurrency : cftInteger;
        break;
    case 10:
    case 27:
        column.type = scale < 0 ? cftCurrency : cftNumber;
        break;
    case 12:
    case 35:
        column.type = cftDate;
        break;
    default:
        column.type = cftCharacter;
    }
    return column;
}

// Gives the upper-case name that goes into the ALTER TABLE text, and refuses the key's name as
// well as badly formed ones.
QString TCustomFields::CheckedName(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (!IsCustomFieldName(trimmed) || trimmed.toUpper() == KeyColumn())
        throw EDatabaseError(kAddError);
    return trimmed.toUpper();
}

// The checks come first, then the column is added and committed, and only then is the label
// written by SetLabel in a transaction of its own.
void TCustomFields::Add(const QString& name, TCustomFieldType type, int size, const QString& label) {
    const QString column = CheckedName(name);
    if (HasColumn(column))
        throw EDatabaseError(QStringLiteral("The field name \"") + name.trimmed() +
                             QStringLiteral("\" is not unique, Please enter another field name"));
    try {
        TTransactionScope scope(database_);
        ExecOne(database_, QStringLiteral("ALTER TABLE ") + table_ + QStringLiteral(" ADD ") + column + u' ' +
                               CustomFieldDefinition(type, size));
        scope.Commit();
    } catch (const std::exception&) {
        throw EDatabaseError(kAddError);
    }
    // Without a label the name is used as typed, so "Shoe_size" labels the column SHOE_SIZE.
    SetLabel(column, label.isEmpty() ? name.trimmed() : label);
}

// Replaces the whole comment, so for a drop-down the caller must pass the full "DRP:" text and not
// just a new title.
void TCustomFields::SetLabel(const QString& name, const QString& label) {
    const QString column = PlainSqlIdentifier(name);
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("Comment on column ") + table_ + u'.' + column + QStringLiteral(" is ") +
                           QuotedSqlLiteral(label),
            {}, false);
    scope.Commit();
}

void TCustomFields::Drop(const QString& name) {
    const QString column = PlainSqlIdentifier(name);
    // The key ties each row to its member or employer, so it is refused before a statement is
    // built. Dropping any other column also removes its values from every row.
    if (column == KeyColumn())
        throw EDatabaseError(QStringLiteral("The key column cannot be dropped."));
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("ALTER TABLE ") + table_ + QStringLiteral(" DROP ") + column);
    scope.Commit();
}
