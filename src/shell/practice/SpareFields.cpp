/*
 * Turns the columns that Firebird's catalog lists for a table into a page layout, and lets a
 * person change a column's position or caption. Plan reads the columns through Columns, takes
 * their descriptions from TPracticeData and works out a place and a control kind for each. The two
 * change methods run both their prompt and their schema change inside AsSysdba, so the switching
 * callbacks have to be set before either is called. No layout is kept between calls: each plan is
 * read from the database again.
 */
#include "shell/practice/SpareFields.h"

#include "db/access/CatalogIntegerType.h"
#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/connection/tvnDatabase.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/practice/PracticeData.h"

namespace {

// One column as the catalog describes it. The type is Firebird's raw code, and the scale is zero
// or negative: two decimal places are stored as -2.
struct TColumn {
    QString name;
    int type = 0;
    int length = 0;
    int scale = 0;
    int precision = 0;
    QString domain;
};

// The rows come in position order, which Plan relies on to find the key column first. The length
// in characters is preferred to the length in bytes, so a one-character column in a multi-byte
// character set still has length 1. A table the catalog does not know gives an empty list, not an
// error.
std::vector<TColumn> Columns(TShellContext& context, const QString& table) {
    TQuery query;
    query.SetDatabaseName(context.Database().DatabaseName);
    query.SetSQLText(QStringLiteral(
        "select trim(RF.RDB$FIELD_NAME) as FIELD_NAME, F.RDB$FIELD_TYPE as FIELD_TYPE, "
        "coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) as FIELD_LENGTH, coalesce(F.RDB$FIELD_SCALE, 0) as FIELD_SCALE, "
        "coalesce(F.RDB$FIELD_PRECISION, 0) as FIELD_PRECISION, trim(RF.RDB$FIELD_SOURCE) as DOMAIN_NAME "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME = :TABLE_NAME order by RF.RDB$FIELD_POSITION"));
    query.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table);
    query.Open();
    std::vector<TColumn> columns;
    for (; !query.Eof(); query.Next())
        columns.push_back({query.FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                           query.FieldByName(QStringLiteral("FIELD_TYPE"))->AsInteger(),
                           query.FieldByName(QStringLiteral("FIELD_LENGTH"))->AsInteger(),
                           query.FieldByName(QStringLiteral("FIELD_SCALE"))->AsInteger(),
                           query.FieldByName(QStringLiteral("FIELD_PRECISION"))->AsInteger(),
                           query.FieldByName(QStringLiteral("DOMAIN_NAME"))->AsString()});
    query.Close();
    return columns;
}

// Firebird's column type codes.
bool IsText(int type) { return type == 14 || type == 37; }
bool IsDate(int type) { return type == 12 || type == 35; }
bool IsInteger(int type) { return IsCatalogInteger(type); }
bool IsFloat(int type) { return type == 10 || type == 27; }

}  // namespace

TSpareFields::TSpareFields(TShellContext& context) : context_(context) {}

std::vector<TSpareFieldPlan> TSpareFields::Plan(const QString& tableName, int NumberOfFieldsPerColumn) {
    const QString table = PlainSqlIdentifier(tableName);
    const std::vector<TColumn> columns = Columns(context_, table);
    TPracticeData descriptions(context_);
    std::vector<TSpareFieldPlan> plans;
    // A count of zero or less becomes 1, because the group box number is found by dividing by it.
    const int perBox = qMax(1, NumberOfFieldsPerColumn);
    int box = -1;
    int top = 0;
    // Index 0 is the key column and is skipped, which makes the index equal to the field number.
    for (size_t i = 1; i < columns.size(); ++i) {
        const TColumn& column = columns[i];
        TSpareFieldPlan plan;
        plan.fieldName = column.name;
        plan.fieldNumber = int(i);
        plan.labelName = table + QStringLiteral("Label") + QString::number(i);
        // With ten fields to a box, field 10 goes to box 0 and field 11 to box 1; field 75 works
        // out as 7 and is held at 6.
        plan.groupBox = qMin((plan.fieldNumber - 1) / perBox, 6);
        // Only a change of box starts the vertical position again. Within a box each field takes
        // 48: in the first box the label is at 23, its control at 40 and the next label at 71.
        // Fields held in the last box simply continue downwards.
        if (plan.groupBox != box) {
            top = box < 0 ? 23 : 24;
            box = plan.groupBox;
        }
        const QString description = descriptions.GetCustomFieldDescription(table, column.name);
        const bool dropDown = description.startsWith(QLatin1String("DRP:"));
        // "DRP:Size,S,M,L" gives the caption "Size". The prefix is cut for a column of any type,
        // though only a text column can get the list.
        plan.caption = dropDown ? description.mid(4).section(u',', 0, 0) : description;
        plan.labelTop = top;
        top += 17;
        plan.controlTop = top;
        top += 31;
        // The order of the tests matters: a PSEUDO_LOG column stays a yes/no list even when its
        // description starts with "DRP:", and Edit takes the text columns left over. A type that
        // no test matches keeps the plan's default kind, Edit.
        if (IsText(column.type) && column.length == 1 && column.domain == QLatin1String("PSEUDO_LOG")) {
            plan.kind = TSpareControlKind::YesNoList;
            plan.items = {QStringLiteral("True"), QStringLiteral("False")};
            plan.values = {QStringLiteral("T"), QStringLiteral("F")};
        } else if (IsText(column.type) && dropDown) {
            plan.kind = TSpareControlKind::DropDownList;
            // The items are whatever follows the first comma, here "S", "M" and "L". Without a
            // comma the list is empty.
            const qsizetype comma = description.indexOf(u',');
            plan.items = comma < 0 ? QStringList() : description.mid(comma + 1).split(u',');
            plan.values = plan.items;
        } else if (IsText(column.type)) {
            plan.kind = TSpareControlKind::Edit;
        } else if (IsDate(column.type)) {
            plan.kind = TSpareControlKind::DateTimePicker;
        } else if (IsInteger(column.type) && column.scale == 0) {
            plan.kind = TSpareControlKind::SpinEdit;
        } else if (IsInteger(column.type) || IsFloat(column.type)) {
            // Dialect 1 keeps a NUMERIC wider than nine digits as a double with its scale and no
            // precision: the fixed-point column of fifteen digits the currency rule means.
            const bool wideNumeric = IsFloat(column.type) && column.scale < 0 && column.precision == 0;
            plan.kind = column.scale < 0 && (column.precision == 15 || wideNumeric) ? TSpareControlKind::CurrencyEdit
                                                                                    : TSpareControlKind::NumberEdit;
        }
        plans.push_back(plan);
    }
    return plans;
}

bool TSpareFields::AsSysdba(const std::function<bool()>& change) {
    // An unset UserIsSysdba counts as not being the administrator. When the switch is unset or
    // fails, `change` is not run, so a false result can mean a failed switch as well as a
    // cancelled change.
    const bool already = UserIsSysdba && UserIsSysdba();
    if (!already && (!SwitchToSysdba || !SwitchToSysdba()))
        return false;
    // The destructor switches back both on a normal return and when `change` throws. It does
    // nothing for a user who was the administrator already, as no switch was made.
    struct TSwitchBack {
        bool active;
        const std::function<void()>& back;
        ~TSwitchBack() {
            if (active && back)
                back();
        }
    } switchBack{!already, SwitchBack};
    return change();
}

bool TSpareFields::ChangeSparePosition(const QString& tableName, const QString& fieldName) {
    const QString table = PlainSqlIdentifier(tableName);
    const QString field = PlainSqlIdentifier(fieldName);
    return AsSysdba([&] {
        // Only the field numbers and captions of this plan are used, so the number of fields per
        // box has no effect here.
        const std::vector<TSpareFieldPlan> plans = Plan(table, 1);
        const auto current = std::find_if(plans.begin(), plans.end(), [&](const auto& p) { return p.fieldName == field; });
        if (current == plans.end())
            throw EDatabaseError(QStringLiteral("%1 is not a spare field of %2.").arg(field, table));
        const int count = int(plans.size());
        QString value = QString::number(current->fieldNumber);
        if (!InputQuery(QStringLiteral("Field Position"), QStringLiteral("Position of spare field: ") + current->caption,
                        value))
            return false;
        bool ok = false;
        const int position = value.trimmed().toInt(&ok);
        if (!ok || position < 1 || position > count) {
            MessageDlg(QStringLiteral("The position must be a number from 1 to %1.").arg(count), mtError, TMsgDlgButtons(mbOK));
            return false;
        }
        if (position == current->fieldNumber)
            return false;
        // Spare fields are numbered without the key column, database positions with it: spare
        // position 3 is column position 4.
        TPracticeData(context_).SetCustomFieldPosition(table, field, position + 1);
        ShowMessage(QStringLiteral("Position change complete.  Please close and re-open the member form to view the new positions."));
        return true;
    });
}

bool TSpareFields::ChangeSpareDisplayName(const QString& tableName, const QString& fieldName) {
    const QString table = PlainSqlIdentifier(tableName);
    const QString field = PlainSqlIdentifier(fieldName);
    return AsSysdba([&] {
        TPracticeData data(context_);
        // This is the whole description, with any "DRP:" prefix and items, so a drop-down's
        // choices are edited in the same prompt.
        const QString caption = data.GetCustomFieldDescription(table, field);
        QString value = caption;
        if (!InputQuery(QStringLiteral("Display Name"), QStringLiteral("Enter new display caption for spare field: ") + caption,
                        value) ||
            value == caption)
            return false;
        data.SetCustomFieldDescription(table, field, value);
        ShowMessage(QStringLiteral("Display name change complete."));
        return true;
    });
}
