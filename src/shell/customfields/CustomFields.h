#pragma once
// The office's own columns of members and employers (tables MEMBER_CUSTOM and EMPLOYER_CUSTOM): adding
// one of the offered types, giving it a display label (kept as the column's comment in the catalogue),
// making it a drop-down column (its comment "DRP:" and the items, the first being the drop-down's
// title), and dropping it. A table holds at most 77 such columns beside its key.
//
// Column names are letters, digits and "_" (a letter first, at most 26), checked before they become
// statement text; labels travel as the comment's quoted literal with every quote doubled, so a label
// with an apostrophe is stored as typed.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>

class TDatabase;

enum TCustomFieldType { cftInteger, cftDate, cftTrueFalse, cftCharacter, cftNumber, cftCurrency, cftDropDown };

// "Integer", "Date", "True/False", "Character", "Number", "Currency", "DropDown"
OSTRIVO_SHELL_EXPORT QStringList CustomFieldTypeNames();
// The column definition of a type; the size counts for Character and DropDown.
OSTRIVO_SHELL_EXPORT QString CustomFieldDefinition(TCustomFieldType type, int size);

struct OSTRIVO_SHELL_EXPORT TCustomColumn {
    QString name;
    TCustomFieldType type = cftCharacter;
    int size = 25;
    QString label;               // the stored description
    QStringList dropDownItems;   // for DropDown: the title first
    // The label as the field list shows it: for a drop-down column its title.
    QString DisplayName() const;
};

// "DRP:" and the items joined by commas.
OSTRIVO_SHELL_EXPORT QString DropDownDescription(const QStringList& items);
// The items of a "DRP:" description (comma-separated, double quotes quoting).
OSTRIVO_SHELL_EXPORT QStringList DropDownItemsOf(const QString& description);
// The label after the name changed: it takes the new name while it still equals the name as it was
// before (`previousName`), the name without its last character, or "New Field".
OSTRIVO_SHELL_EXPORT QString LabelFollowingName(const QString& previousName, const QString& newName, const QString& label);
// A name the edit mask accepts: a letter and up to 25 letters, digits or "_".
OSTRIVO_SHELL_EXPORT bool IsCustomFieldName(const QString& name);

class OSTRIVO_SHELL_EXPORT TCustomFields {
public:
    // `table` is "MEMBER_CUSTOM" or "EMPLOYER_CUSTOM".
    TCustomFields(TDatabase& database, const QString& table);

    static constexpr int MaximumColumns = 78;

    const QString& Table() const { return table_; }
    QString KeyColumn() const;
    // The columns without the key, in the table's order.
    QStringList ColumnNames();
    // Every column, the key included.
    int ColumnCount();
    bool CanAddColumns() { return ColumnCount() < MaximumColumns; }
    bool HasColumn(const QString& name);
    TCustomColumn Read(const QString& name);
    QString Description(const QString& name);

    // Adds the column under its upper-case name and writes its label. Raises "The field name "X" is
    // not unique, Please enter another field name" for a name the table has (in any letter case), and
    // "Error adding field.  Possible problem with fieldname.  Please try again using a different
    // name." when the name or the statement is refused.
    void Add(const QString& name, TCustomFieldType type, int size, const QString& label);
    void SetLabel(const QString& name, const QString& label);
    void Drop(const QString& name);

private:
    QString CheckedName(const QString& name) const;

    TDatabase& database_;
    QString table_;
};
