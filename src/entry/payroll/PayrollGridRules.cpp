/*
 * Works on the field objects of the payment rows rather than on widgets: titles, widths and
 * visibility are written to the fields, and shading, sorting and filtering are decided from them.
 * The batch's option columns say which fields show, and some columns then follow the visibility
 * just given to another. The subtotal is not computed here: callers pass the amount, or a function
 * that prices the current record, so the cursor must stand on the row in question. Sorting uses
 * either index field names or a named index, and the methods that extend an order read whichever
 * is in use.
 */
#include "entry/payroll/PayrollGridRules.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QLocale>

namespace {

// A missing option column counts as not set, as does any text other than an upper-case "T", so its
// grid column is hidden instead of the call failing.
bool Flag(TDataSet& batch, const char* name) {
    TField* field = batch.FindField(QString::fromLatin1(name));
    return field && field->AsString() == QLatin1String("T");
}

void Show(TDataSet& rows, const char* name, bool shown) {
    if (TField* field = rows.FindField(QString::fromLatin1(name)))
        field->SetVisible(shown);
}

// Lets a dependent column follow the one it belongs to. A column missing from the rows counts as
// hidden, which hides its dependents as well.
bool Shown(TDataSet& rows, const char* name) {
    TField* field = rows.FindField(QString::fromLatin1(name));
    return field && field->Visible();
}

}  // namespace

const std::vector<TPayrollGridColumn>& TPayrollGridRules::DefaultColumns() {
    static const std::vector<TPayrollGridColumn> columns = {
        {"MEMBER_NAME", "Name", 25},
        {"MEMBER_ID", "SSN", 11},
        {"JOB_CLASS_CODE", "Job Class", 12},
        {"MEMBER_STATUS_CODE", "Status", 9},
        {"EMPLOYEE_ID", "Employee~ID", 13},
        {"HOURS", "Hours", 10},
        {"GROSS", "Gross", 10},
        {"BASIC_PAID_THRU", "Basic~PTD", 11},
        {"BASIC_MONTHS", "Basic~Months", 16},
        {"CALC_BASIC", "Basic~Dues", 9},
        {"WORKING_DUES_RECEIVED", "Work~Dues", 11},
        {"DB_QTY", "DB #", 8},
        {"DB_AMT", "DB Amt", 8},
        {"CHARGE_1_AMT", "Charge 1", 12},
        {"CHARGE_2_AMT", "Charge 2", 12},
        {"CHARGE_3_AMT", "Charge 3", 12},
        {"CHARGE_4_AMT", "Charge 4", 12},
        {"SubTotal", "SubTotal", 11},
        {"TOTAL_DEDUCTION_AMOUNT", "Total~Deduction", 12},
        {"PAY_COMMENT", "Pay Comment", 25},
        {"PAY_RATE", "Pay~Rate", 12},
        {"WORK_PERIOD", "Work~Period", 15},
        {"WORK_PAID_THRU", "Work~PTD", 18},
        {"CREDIT_BALANCE", "Credit~Balance", 12},
        {"BDERROR", "Basic Dues Error", 25},
        {"WORKING_DUES_QTY", "WD Qty", 10},
    };
    return columns;
}

QString TPayrollGridRules::Title(const TPayrollGridColumn& column) {
    // For example, "Basic~PTD" becomes "Basic PTD".
    return QString::fromLatin1(column.Title).replace(QLatin1Char('~'), QLatin1Char(' '));
}

void TPayrollGridRules::SetChargeColumn(TDataSet& rows, const QString& fieldName, const QString& title) {
    TField* field = rows.FindField(fieldName);
    if (!field)
        return;
    // An empty title hides the column and also blanks its label.
    field->SetVisible(!title.isEmpty());
    field->SetDisplayLabel(title);
}

void TPayrollGridRules::ConfigureGridColumns(TDataSet& batch, TDataSet& rows, bool displayWorkingDuesQty) {
    // Fields the rows do not have are skipped. Visibility is left alone here, so a column with no
    // rule below, such as MEMBER_NAME, keeps the visibility it had.
    for (const TPayrollGridColumn& column : DefaultColumns()) {
        TField* field = rows.FindField(QString::fromLatin1(column.Field));
        if (!field)
            continue;
        field->SetDisplayLabel(Title(column));
        field->SetDisplayWidth(column.Width);
    }
    // Has to follow the loop above, because the batch's descriptions replace the default titles
    // "Charge 1" to "Charge 4". A description that is missing or empty hides its column.
    for (int n = 1; n <= 4; ++n) {
        TField* description = batch.FindField(QStringLiteral("C%1_Description").arg(n));
        SetChargeColumn(rows, QStringLiteral("CHARGE_%1_AMT").arg(n), description ? description->AsString() : QString());
    }
    if (TField* subTotal = rows.FindField(QStringLiteral("SubTotal")))
        subTotal->SetReadOnly(true);
    Show(rows, "DB_QTY", Flag(batch, "INCLUDE_DBS"));
    // Reads the visibility set on the line before, so the order of these calls matters; the same
    // holds for the columns that follow BASIC_PAID_THRU and WORKING_DUES_RECEIVED.
    Show(rows, "DB_AMT", Shown(rows, "DB_QTY"));
    Show(rows, "JOB_CLASS_CODE", Flag(batch, "DISPLAY_JOB_CLASS"));
    Show(rows, "BASIC_PAID_THRU", Flag(batch, "INCLUDE_BASIC_DUES"));
    for (const char* name : {"BASIC_MONTHS", "BDERROR", "CALC_BASIC"})
        Show(rows, name, Shown(rows, "BASIC_PAID_THRU"));
    Show(rows, "WORKING_DUES_RECEIVED", Flag(batch, "INCLUDE_WORKING_DUES"));
    // Needs both the option and visible working dues; the option alone does not bring the column
    // up.
    Show(rows, "WORKING_DUES_QTY", displayWorkingDuesQty && Shown(rows, "WORKING_DUES_RECEIVED"));
    Show(rows, "GROSS", Flag(batch, "DISPLAY_GROSS"));
    Show(rows, "HOURS", Flag(batch, "DISPLAY_HOURS"));
    Show(rows, "PAY_RATE", Flag(batch, "DISPLAY_PAY_RATE"));
    Show(rows, "WORK_PERIOD", Flag(batch, "DISPLAY_WORK_PERIOD"));
    Show(rows, "PAY_COMMENT", Flag(batch, "DISPLAY_COMMENT"));
    Show(rows, "EMPLOYEE_ID", Flag(batch, "USE_EMPLOYEE_ID") || Flag(batch, "DISPLAY_EMPLOYEE_ID"));
    // Shown only as a data field whose tag is 1; a field of another kind, or with another tag, is
    // hidden even if an earlier call had shown it.
    if (TField* credit = rows.FindField(QStringLiteral("CREDIT_BALANCE")))
        credit->SetVisible(credit->FieldKind() == fkData && credit->Tag() == 1);
}

TPayrollCellShade TPayrollGridRules::CellShade(TDataSet& rows, const TField& field, TMoney subTotal) {
    // Later tests override earlier ones. A read-only cell starts as ButtonFace but turns Aqua on a
    // row with status "W", and a total of 50.00 against a subtotal of 45.00 is Yellow even on such
    // a row.
    TPayrollCellShade shade = TPayrollCellShade::None;
    if (field.FieldKind() != fkData || field.ReadOnly())
        shade = TPayrollCellShade::ButtonFace;
    const QString name = field.FieldName();
    if (name == QLatin1String("BDERROR"))
        shade = field.AsString().isEmpty() ? TPayrollCellShade::ButtonFace : TPayrollCellShade::Yellow;
    if (rows.FieldByName(QStringLiteral("MEMBER_STATUS_CODE"))->AsString() == QLatin1String("W"))
        shade = TPayrollCellShade::Aqua;
    if (name == QLatin1String("TOTAL_DEDUCTION_AMOUNT") && field.AsCurrency() != subTotal)
        shade = TPayrollCellShade::Yellow;
    return shade;
}

void TPayrollGridRules::ShowComputedSubTotal(TDataSet& rows, std::function<TMoney()> subTotal) {
    TField* field = rows.FindField(QStringLiteral("SubTotal"));
    if (!field)
        return;
    // The handler keeps its own copy of the pricing function and runs long after this call, so
    // whatever that function refers to must live as long as the handler is set. Returning early
    // leaves the text as it was passed in.
    field->OnGetText = [subTotal = std::move(subTotal)](TField& self, QString& text, bool displayText) {
        if (!self.DataSet() || !self.DataSet()->Active() || self.DataSet()->IsEmpty())
            return;
        try {
            // With "$" and two decimals the display pattern is "$#,##0.00", so 1234.5 shows as
            // "$1,234.50"; the edit pattern gives "1234.50" and keeps up to four decimals.
            const TMoney amount = subTotal();
            // The currency field's own formats: its display pattern, its edit pattern.
            text = displayText ? FormatNumberPattern(FormatSettings().CurrencyString + QStringLiteral("#,##0.") +
                                                             QString(FormatSettings().CurrencyDecimals, u'0'),
                                                     amount)
                               : FormatNumberPattern(QStringLiteral("0.00##"), amount);
        } catch (const std::exception&) {
            // A row that cannot be priced shows what it carries.
        }
    };
}

// Sorting, filtering and index creation share this test, so a column refused by one is refused by
// all three. Only the calculated kind is refused.
bool TPayrollGridRules::CanSort(const TField& field) { return field.FieldKind() != fkCalculated; }

bool TPayrollGridRules::SortRows(TClientDataSet& rows, const TField& field, bool descending) {
    if (!CanSort(field))
        return false;
    const QString name = field.FieldName();
    if (!descending) {
        rows.SetIndexFieldNames(name);
        return true;
    }
    const QString index = name + QStringLiteral(" desc");
    // The index is added once and found by name afterwards. The field is passed both as the key
    // and as the descending field.
    if (rows.IndexDefs().IndexOf(index) < 0)
        rows.AddIndex(index, name, TIndexOptions{ixDescending}, name);
    rows.SetIndexName(index);
    return true;
}

bool TPayrollGridRules::FilterRows(TDataSet& rows, const TField& field, const QString& beginning) {
    if (!CanSort(field))
        return false;
    const QString wanted = beginning.trimmed();
    if (wanted.isEmpty()) {
        DropFilter(rows);
        return true;
    }
    // Filtering is off while the callback is exchanged and goes on again only once the new one is
    // in place. The callback holds the name and text by value, since it runs after this call has
    // returned.
    rows.SetFiltered(false);
    // Compared in the callback: the person's text is never part of an expression.
    rows.SetOnFilterRecord([name = field.FieldName(), wanted](TDataSet& set, bool& accept) {
        const TField* shown = set.FindField(name);
        accept = shown && shown->DisplayText().trimmed().startsWith(wanted, Qt::CaseInsensitive);
    });
    rows.SetFiltered(true);
    return true;
}

void TPayrollGridRules::DropFilter(TDataSet& rows) {
    // Nothing is touched when there is neither an active filter nor a callback left behind.
    if (!rows.Filtered() && !rows.OnFilterRecord())
        return;
    rows.SetFiltered(false);
    rows.SetOnFilterRecord({});
}

QString TPayrollGridRules::SortFields(const TClientDataSet& rows) {
    // Index field names take precedence over a named index. With neither in use the result is
    // empty, which means no order.
    if (!rows.IndexFieldNames().isEmpty() || rows.IndexName().isEmpty())
        return rows.IndexFieldNames();
    const TIndexDef* index = rows.IndexDefs().FindIndex(rows.IndexName());
    return index ? index->Fields : QString();
}

QString TPayrollGridRules::CreateIndex(TClientDataSet& rows, const TField& field) {
    if (!CanSort(field))
        return QString();
    QStringList fields = SplitFieldNames(SortFields(rows));
    // The chosen field is taken out before it is appended, so it occurs once and always comes
    // last: "HOURS;GROSS" plus HOURS gives "GROSS;HOURS". The comparison ignores case.
    fields.removeIf([&](const QString& name) { return name.compare(field.FieldName(), Qt::CaseInsensitive) == 0; });
    fields << field.FieldName();
    const QString keys = fields.join(QLatin1Char(';'));
    // The descending fields of the index in use stay descending.
    QString descending;
    // Only a named index can carry descending fields; an order by index field names has none to
    // keep.
    if (rows.IndexFieldNames().isEmpty() && !rows.IndexName().isEmpty())
        if (const TIndexDef* current = rows.IndexDefs().FindIndex(rows.IndexName()))
            descending = current->DescFields;
    // The descending fields are part of the name, so that an index with the same keys in another
    // direction is not reused by mistake. From "HOURS desc", adding GROSS gives the keys
    // "HOURS;GROSS" and the name "HOURS;GROSS desc HOURS".
    const QString name = keys + (descending.isEmpty() ? QString() : QStringLiteral(" desc ") + descending);
    if (rows.IndexDefs().IndexOf(name) < 0) {
        TIndexOptions options;
        if (!descending.isEmpty())
            options = TIndexOptions{ixDescending};
        rows.AddIndex(name, keys, options, descending);
    }
    rows.SetIndexName(name);
    return name;
}

QString TPayrollGridRules::Dollars(TMoney amount) {
    // The fixed English locale keeps the separators independent of the user's settings: 1234.5
    // gives "$1,234.50".
    return QStringLiteral("$") + QLocale(QLocale::English).toString(amount.ToDouble(), 'f', 2);
}

TPayrollTotals TPayrollGridRules::Totals(TDataSet& rows, const std::function<TMoney()>& subTotal) {
    TPayrollTotals totals;
    if (!rows.Active())
        return totals;
    if (rows.IsEmpty() && rows.State() != dsInsert) {
        totals.CountText = QStringLiteral("0");
        return totals;
    }
    // The loop has to move the cursor, because the pricing function works on the current record.
    // The bookmark brings it back, and the controls are disabled so that they do not follow the
    // walk.
    const TBookmark at = rows.GetBookmark();
    rows.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ++totals.Count;
        totals.Deductions += rows.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->AsCurrency();
        totals.Charges += subTotal();
    }
    rows.GotoBookmark(at);
    rows.EnableControls();
    totals.CountText = QString::number(totals.Count);
    totals.DeductionsText = Dollars(totals.Deductions);
    totals.ChargesText = Dollars(totals.Charges);
    return totals;
}
