/*
 * Builds the in-memory import set in three stages: lay out the columns, load the rows, then tidy
 * them. PrepareImportCDS runs the stages in order and takes its columns either from the selected
 * specification or from a fixed service layout. FieldDefsCDS carries each column's file position
 * from the layout stage to the created set, where it becomes the field's Tag for the member check
 * to read. File lines are checked against the member lookup before their IDs are reformatted, and
 * IDs are reformatted before the rows of one member are combined. SelectSpecification has to run
 * before a file import that depends on a named layout, because the delimiter, the header count and
 * the combining rule all come from Specification.
 */
#include "entry/payroll/remittance/PayrollImport.h"

#include "components/importexport/DelimitedFile.h"
#include "db/access/NoBDE.h"
#include "entry/payroll/PayrollBatchRules.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DecimalText.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <map>
#include <vector>

namespace {

const QString kMemberID = QStringLiteral("MemberID");
const QString kMemberTableID = QStringLiteral("MEMBER_TABLE_ID");

// Puts the member lookup back on the member key when the check ends, however it ends.
struct TLookupKeyBack {
    TPayrollMemberLookup& lookup;
    ~TLookupKeyBack() {
        // A destructor that throws ends the program, so a failed switch is swallowed here. The
        // original error, if one is already on its way up, still reaches the caller.
        try {
            lookup.SwitchLookupKey(kMemberTableID);
        } catch (const std::exception&) {
            // The next switch prepares the statement again.
        }
    }
};

// A service value without "$" and quotes; grouping commas are read as such.
QString ServiceNumberText(QString text) {
    // Only the signs that the number parsers would refuse go; the comma stays for them to judge.
    // "$1,250.50" in quotes comes out as 1,250.50, and a value of nothing but signs comes out
    // empty, which the callers read as zero.
    text.remove(u'$');
    text.remove(u'"');
    text.remove(u'\'');
    return text.trimmed();
}

// Never returns, so the callers can use their parsed value straight after the check. The record is
// named by its "id" so that the person can find it in the service's data.
[[noreturn]] void NotANumber(TDataSet& record, const char* column, const QString& text) {
    DatabaseError(QStringLiteral("The QERA-STAR record %1 holds \"%2\" as %3, which is not a number.")
                          .arg(record.FieldByName(QStringLiteral("id"))->AsString(), text, QString::fromLatin1(column)));
}

// Money is parsed as a whole number of ten-thousandths and never passes through a double, so no
// cent is lost to rounding. "1,250.50" gives 12505000 ticks. An empty value is zero, not an error.
TMoney ServiceMoney(TDataSet& record, const char* column) {
    const QString text = ServiceNumberText(record.FieldByName(QString::fromLatin1(column))->AsString());
    if (text.isEmpty())
        return TMoney();
    int64_t ticks = 0;
    TDecimalTextRules rules;
    rules.groupingCommas = true;
    if (ParseDecimalText(text, 4, ticks, rules) != TDecimalTextResult::Ok)
        NotANumber(record, column, text);
    return TMoney::FromTicks(ticks);
}

// The C locale keeps the result independent of the machine's regional settings. "1,200" reads as
// 1200, while "2.5" is refused rather than cut to 2.
int ServiceInteger(TDataSet& record, const char* column) {
    const QString text = ServiceNumberText(record.FieldByName(QString::fromLatin1(column))->AsString());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = QLocale::c().toInt(text, &ok);
    if (!ok)
        NotANumber(record, column, text);
    return value;
}

// Same rules as ServiceInteger, with a decimal point allowed: "37.5" reads as 37.5 on a machine
// that writes decimals with a comma too.
double ServiceFloat(TDataSet& record, const char* column) {
    const QString text = ServiceNumberText(record.FieldByName(QString::fromLatin1(column))->AsString());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        NotANumber(record, column, text);
    return value;
}

// The last day of the month of a "yyyymm" text; invalid when it names no month.
QDate MonthEnd(const QString& period) {
    bool yearOk = false, monthOk = false;
    const int year = period.mid(0, 4).toInt(&yearOk);
    const int month = period.mid(4, 2).toInt(&monthOk);
    // The length test matters because a five-character text such as "20241" would otherwise pass
    // as January 2024. Characters after the sixth are ignored.
    if (!yearOk || !monthOk || period.size() < 6)
        return {};
    // Building the first day lets QDate judge the month and supply its length: "202402" gives 29
    // February 2024, and "202413" gives an invalid date.
    const QDate first(year, month, 1);
    return first.isValid() ? QDate(year, month, first.daysInMonth()) : QDate();
}

// Decides which columns are summed when rows are combined. Text and date columns fall outside it
// and keep the value of the member's first row.
bool IsNumericType(TFieldType type) { return IsIntegerType(type) || IsBcdType(type) || type == TFieldType::ftFloat; }

// Adds one field to a running sum, where an invalid QVariant means that no value has been seen
// yet. Null fields leave the sum untouched, so a column that is null in all of a member's rows
// stays null instead of turning into zero.
QVariant Add(const QVariant& sum, TField& field) {
    const TFieldType type = field.DataType();
    if (field.IsNull())
        return sum;
    // Tested first so that decimal columns add up exactly as TMoney; floats follow, and what
    // remains is added as a 64-bit integer.
    if (IsBcdType(type))
        return QVariant::fromValue((sum.isValid() ? sum.value<TMoney>() : TMoney()) + field.AsCurrency());
    if (type == TFieldType::ftFloat)
        return (sum.isValid() ? sum.toDouble() : 0.0) + field.AsFloat();
    return (sum.isValid() ? sum.toLongLong() : 0LL) + field.AsLargeInt();
}

}  // namespace

const QString TPayrollImport::kOneFieldError =
        QStringLiteral("Invalid custom import details.  More than 1 field is required.");
const QString TPayrollImport::kNoChargeCodeError =
        QStringLiteral("Invalid import detail file specification: no charge code identified for ");
const QString TPayrollImport::kNoMemberColumnError = QStringLiteral(
        "Invalid import detail file specification: no MEMBER_ID position identifies the member of a line.");
const QString TPayrollImport::kProblemImporting = QStringLiteral("Problem importing text file");
const QString TPayrollImport::kFileInUse = QStringLiteral("File may be in use.  Please try again after closing file");
const QString TPayrollImport::kNothingImported = QStringLiteral(
        "No records could be imported, please consult OVX support on the file format specifications");
const QString TPayrollImport::kViewErrorFileQuestion = QStringLiteral("View error file now?");

// The five collaborators are held by reference and not owned, so they must outlive this object.
TPayrollImport::TPayrollImport(TDatabase& database, TPayrollDeductionData& data, TPayrollBatchRules& batchRules,
                               TPayrollMemberLookup& lookup, IPayrollImportHost& host)
    : database_(database), data_(data), batchRules_(batchRules), lookup_(lookup), host_(host) {
    ImportCDS.SetName(QStringLiteral("ImportCDS"));
    FieldDefsCDS.SetName(QStringLiteral("FieldDefsCDS"));
}

TPayrollImport::~TPayrollImport() = default;

bool TPayrollImport::SelectSpecification(const QString& importName) {
    // Cleared before the query, so that an unknown name leaves the defaults (no header lines,
    // comma as delimiter, payments combined) and not the settings of the previous specification.
    Specification = {};
    TLiteQuery spec;
    spec.SetDatabaseName(database_.DatabaseName);
    spec.SetSQLText(QStringLiteral("select IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_MULTIPLE_PAYMENTS, "
                                   "USE_EMPLOYEE_ID from IMPORT_SPECIFICATION where IMPORT_NAME = :IMPORT_NAME"));
    spec.ParamByName(QStringLiteral("IMPORT_NAME")).SetAsString(importName);
    spec.Open();
    if (spec.Eof())
        return false;
    Specification.ImportName = spec.FieldByName(QStringLiteral("IMPORT_NAME"))->AsString();
    Specification.SkipLineCount = spec.FieldByName(QStringLiteral("SKIP_LINE_COUNT"))->AsInteger();
    Specification.Delimitor = spec.FieldByName(QStringLiteral("DELIMITOR"))->AsString().trimmed();
    Specification.AllowMultiplePayments = spec.FieldByName(QStringLiteral("ALLOW_MULTIPLE_PAYMENTS"))->AsString();
    Specification.UseEmployeeID = spec.FieldByName(QStringLiteral("USE_EMPLOYEE_ID"))->AsString();
    return true;
}

// A generic specification skips the detail rows, which leads PrepareImportCDS to its two-column
// layout. Its header count and delimiter still apply.
bool TPayrollImport::GenericImport() const {
    return Specification.ImportName.toUpper().contains(QLatin1String("GENERIC"));
}

QString TPayrollImport::GetIDFieldName(const QString& employeeIDFieldType) {
    if (employeeIDFieldType == QLatin1String("T"))
        return QStringLiteral("EMPLOYEE_ID");
    if (employeeIDFieldType == QLatin1String("C"))
        return QStringLiteral("CARD_NUMBER");
    return QStringLiteral("MEMBER_ID");
}

// Must be called while ImportCDS is still closed and FieldDefsCDS is open: the first only collects
// definitions until CreateImportSet, the second takes a row at once. Position -1 means a column
// that has no place in the file, so it gets a definition but no position row. The size counts for
// text types only.
void TPayrollImport::AddImportField(const QString& name, TFieldType dataType, int position, int size) {
    ImportCDS.FieldDefs().Add(name, dataType, IsTextType(dataType) ? size : 0);
    if (position == -1)
        return;
    FieldDefsCDS.Append();
    FieldDefsCDS.FieldByName(QStringLiteral("MyFieldName"))->SetAsString(name);
    FieldDefsCDS.FieldByName(QStringLiteral("MyFieldPosition"))->SetAsInteger(position);
    FieldDefsCDS.Post();
}

void TPayrollImport::SetImportChargeCode(const QString& chargeCode, int number) {
    batchRules_.SafeSetChargeCode(number, chargeCode);
}

// Turns the detail rows into column definitions and, along the way, switches the matching features
// on in the batch. A return of 0 tells PrepareImportCDS to use its default layout.
int TPayrollImport::DefineCustomImportFields() {
    if (GenericImport())
        return 0;
    TLiteQuery detail;
    detail.SetDatabaseName(database_.DatabaseName);
    detail.SetSQLText(QStringLiteral("Select *\nfrom IMPORT_SPECIFICATION_DETAIL\nWhere IMPORT_NAME = :IMPORT_NAME\n"
                                     "Order By Field_Position"));
    detail.ParamByName(QStringLiteral("IMPORT_NAME")).SetAsString(Specification.ImportName);
    detail.Open();
    if (detail.Eof())
        return 0;

    struct TTarget {
        const char* target;
        const char* column;
        TFieldType type;
        int size;
    };
    // Targets that only need a column. The left name is compared with the trimmed, upper-cased
    // TARGET_FIELD_NAME; the middle one is the name that the rest of the import looks up, so
    // MEMBER_ID becomes MemberID.
    static const TTarget kPlain[] = {
            {"PAYMENT_QUANTITY", "Quantity", TFieldType::ftInteger, 0},
            {"GROSS_WAGES", "Gross_Wages", TFieldType::ftCurrency, 0},
            {"PAY_RATE", "Pay_Rate", TFieldType::ftCurrency, 0},
            {"HOURS", "Hours", TFieldType::ftFloat, 0},
            {"EMPLOYER_CODE", "Employer_Code", TFieldType::ftString, 35},
            {"JOB_CLASS_CODE", "JOB_CLASS_CODE", TFieldType::ftString, 35},
            {"MEMBER_ID", "MemberID", TFieldType::ftString, 11},
            {"AMOUNT", "Amount", TFieldType::ftCurrency, 0},
            {"WORK_PERIOD", "WorkPeriod", TFieldType::ftDateTime, 0},
            {"NAME", "Name", TFieldType::ftString, 50},
    };
    TtvnSQLDataSet& batch = data_.PayrollBatchSDS;
    // Remembered so that the error path can tell an edit begun here from one the caller already
    // had open.
    const bool wasEditing = batch.IsEditing();
    int count = 0;
    try {
        for (; !detail.Eof(); detail.Next()) {
            const int position = detail.FieldByName(QStringLiteral("FIELD_POSITION"))->AsInteger();
            const QString target = detail.FieldByName(QStringLiteral("TARGET_FIELD_NAME"))->AsString().trimmed().toUpper();
            bool plain = false;
            for (const TTarget& t : kPlain)
                if (target == QLatin1String(t.target)) {
                    AddImportField(QString::fromLatin1(t.column), t.type, position, t.size);
                    ++count;
                    plain = true;
                    break;
                }
            if (plain)
                continue;
            if (target == QLatin1String("WORKING_DUES_RECEIVED")) {
                // Position -1 switches the batch's working dues on without reading an amount from
                // the file. The row counts as recognised either way.
                if (position != -1)
                    AddImportField(QStringLiteral("WorkingDues"), TFieldType::ftCurrency, position);
                batchRules_.UpdateBatchField(QStringLiteral("INCLUDE_WORKING_DUES"), QStringLiteral("T"));
                ++count;
            } else if (target == QLatin1String("BASIC_DUES_RECEIVED")) {
                // Not counted among the recognised columns.
                if (position != -1)
                    AddImportField(QStringLiteral("BasicDuesReceived"), TFieldType::ftCurrency, position);
                batchRules_.UpdateBatchField(QStringLiteral("INCLUDE_BASIC_DUES"), QStringLiteral("T"));
                batchRules_.UpdateBatchField(QStringLiteral("BASIC_MONTHS"), QStringLiteral("1"));
            } else if (target == QLatin1String("DB_AMT")) {
                AddImportField(QStringLiteral("DB_Amt"), TFieldType::ftCurrency, position);
                batchRules_.UpdateBatchField(QStringLiteral("INCLUDE_DBS"), QStringLiteral("T"));
                batchRules_.UpdateBatchField(QStringLiteral("DB_QTY"), QStringLiteral("1"));
                ++count;
            } else {
                // CHARGE_3_AMT gives the column Charge_3_Amt and puts the row's charge code into
                // slot 3. A target that matches no number from 1 to 4, and nothing above, is
                // ignored and not counted.
                for (int n = 1; n <= 4; ++n) {
                    if (target != QStringLiteral("CHARGE_%1_AMT").arg(n))
                        continue;
                    const QString code = detail.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed();
                    // An amount without a charge code could not be booked to anything, so the
                    // whole specification is refused and the error names the target.
                    if (code.isEmpty())
                        DatabaseError(kNoChargeCodeError + target);
                    AddImportField(QStringLiteral("Charge_%1_Amt").arg(n), TFieldType::ftCurrency, position);
                    SetImportChargeCode(code, n);
                    ++count;
                }
            }
        }
        // Refused before the batch is posted: a specification of one column, or one without the
        // member's position.
        if (count == 1)
            DatabaseError(kOneFieldError);
        // The test is on FieldDefsCDS and not on the column definitions, because a MEMBER_ID row
        // with position -1 creates the column but still does not say where in a line the member
        // stands.
        if (count > 1 && !FieldDefsCDS.Locate(QStringLiteral("MyFieldName"), kMemberID))
            DatabaseError(kNoMemberColumnError);
    } catch (...) {
        // A refused specification leaves the batch as it was.
        if (!wasEditing && batch.IsEditing())
            batch.Cancel();
        throw;
    }
    // Posted once, after the checks, so that the switches set by the separate detail rows are
    // saved together.
    if (batch.IsEditing())
        batch.Post();
    return count;
}

// The service layout is fixed and needs neither a specification nor a change to the batch.
// FillFromService writes by column name, so the positions 0 to 9 do not steer how the records are
// read.
void TPayrollImport::DefineServiceFields() {
    AddImportField(kMemberID, TFieldType::ftString, 0, 11);
    AddImportField(QStringLiteral("Amount"), TFieldType::ftCurrency, 1);
    AddImportField(QStringLiteral("Job_Class_Code"), TFieldType::ftString, 2, 35);
    AddImportField(QStringLiteral("Quantity"), TFieldType::ftInteger, 3);
    AddImportField(QStringLiteral("Gross_Wages"), TFieldType::ftCurrency, 4);
    AddImportField(QStringLiteral("Hours"), TFieldType::ftFloat, 5);
    AddImportField(QStringLiteral("Employer_Code"), TFieldType::ftString, 6, 35);
    AddImportField(QStringLiteral("WorkingDues"), TFieldType::ftCurrency, 7);
    AddImportField(QStringLiteral("DB_Amt"), TFieldType::ftCurrency, 8);
    AddImportField(QStringLiteral("WorkPeriod"), TFieldType::ftDateTime, 9);
}

// Fields exist only once the set is created, which is why the positions wait in FieldDefsCDS until
// now.
void TPayrollImport::CreateImportSet() {
    ImportCDS.CreateDataSet();
    // The rows are working data with nothing to send back to a database, so no change log is kept
    // for them.
    ImportCDS.SetLogChanges(false);
    for (TField* field : ImportCDS.Fields()) {
        int position = -1;
        if (FieldDefsCDS.Locate(QStringLiteral("MyFieldName"), field->FieldName()))
            position = FieldDefsCDS.FieldByName(QStringLiteral("MyFieldPosition"))->AsInteger();
        // Zero-based position in the line, or -1 for a column the file does not supply, such as
        // MEMBER_TABLE_ID.
        field->SetTag(position);
    }
}

void TPayrollImport::PrepareImportCDS(const QString& importFileName, bool loadFromQeraStar,
                                      const QString& employeeIDFieldType) {
    FieldDefsCDS.Close();
    FieldDefsCDS.FieldDefs().Clear();
    FieldDefsCDS.FieldDefs().Add(QStringLiteral("MyFieldName"), TFieldType::ftString, 35);
    FieldDefsCDS.FieldDefs().Add(QStringLiteral("MyFieldPosition"), TFieldType::ftInteger);
    FieldDefsCDS.CreateDataSet();
    ImportCDS.Close();
    ImportCDS.FieldDefs().Clear();
    ImportCDS.IndexDefs().Clear();
    // CombineMultiplePayments leaves the set indexed by MemberID. The index has to go before the
    // new columns are defined, and so that rows do not move while NormalizeImportedMemberIDs edits
    // that column.
    ImportCDS.SetIndexFieldNames(QString());
    ErrorFileName.clear();
    fromService_ = loadFromQeraStar;

    if (loadFromQeraStar) {
        if (!QeraStarCDS)
            DatabaseError(QStringLiteral("The QERA-STAR records have not been downloaded."));
        DefineServiceFields();
    } else {
        const int recognised = DefineCustomImportFields();
        if (recognised == 1)
            DatabaseError(kOneFieldError);
        // The default layout: member ID first, amount second. It serves generic imports,
        // specifications without detail rows and those where no counted target was found.
        if (recognised == 0) {
            AddImportField(kMemberID, TFieldType::ftString, 0, 11);
            AddImportField(QStringLiteral("Amount"), TFieldType::ftCurrency, 1);
        }
        // Without a member position no line could be checked.
        const int member = ImportCDS.FieldDefs().IndexOf(kMemberID);
        if (member < 0 || !FieldDefsCDS.Locate(QStringLiteral("MyFieldName"), kMemberID))
            DatabaseError(kNoMemberColumnError);
    }
    AddImportField(kMemberTableID, TFieldType::ftInteger, -1);
    CreateImportSet();
    // Set before the rows are loaded, because the file's member check chooses its lookup key by
    // it.
    IDFieldName = GetIDFieldName(employeeIDFieldType);

    if (loadFromQeraStar)
        FillFromService();
    else
        FillFromFile(importFileName);

    // Employee IDs and card numbers are left as they came; only member IDs have a fixed written
    // form.
    if (IDFieldName == QLatin1String("MEMBER_ID"))
        NormalizeImportedMemberIDs();
    // Only an exact "T" keeps several rows per member. An empty setting, as when no specification
    // was selected, combines them.
    if (Specification.AllowMultiplePayments != QLatin1String("T"))
        CombineMultiplePayments();
    if (ImportCDS.IsEmpty())
        DatabaseError(kNothingImported);
}

QString TPayrollImport::EmployerOfTaxID(const QString& taxID) {
    if (taxID.trimmed().isEmpty())
        return {};
    TLiteQuery employers;
    employers.SetDatabaseName(database_.DatabaseName);
    employers.SetSQLText(
            QStringLiteral("select employer_code, inactive_record from employer where tax_id_string = :TaxID"));
    employers.ParamByName(QStringLiteral("TaxID")).SetAsString(taxID.trimmed());
    employers.Open();
    QStringList all, active;
    for (; !employers.Eof(); employers.Next()) {
        const QString code = employers.Fields()[0]->AsString();
        all << code;
        if (employers.Fields()[1]->AsString() == QLatin1String("F"))
            active << code;
    }
    // A single match is taken even when that employer is inactive. Activity matters only to choose
    // among several: with two active employers, or none, the result is empty and the row goes
    // without an employer code.
    if (all.size() == 1)
        return all.front();
    return all.size() > 1 && active.size() == 1 ? active.front() : QString();
}

void TPayrollImport::FillFromService() {
    TClientDataSet& records = *QeraStarCDS;
    records.SetIndexFieldNames(QStringLiteral("lname;fname"));
    auto column = [&](const char* name) -> TField& { return *ImportCDS.FieldByName(QString::fromLatin1(name)); };
    // One query per distinct tax ID, since many members share an employer. An empty answer is kept
    // too, so an unknown tax ID is not looked up again.
    std::map<QString, QString> employers;
    for (records.First(); !records.Eof(); records.Next()) {
        // The numbers are converted before Append, so a value that is not a number raises its
        // error without leaving a half-filled row in the set.
        const TMoney dues = ServiceMoney(records, "dues");
        const TMoney workDues = ServiceMoney(records, "work_dues");
        const TMoney deathFund = ServiceMoney(records, "death_fund");
        const int months = ServiceInteger(records, "months_credited");
        const TMoney gross = ServiceMoney(records, "gross");
        const double hours = ServiceFloat(records, "hoursclock");
        const QString taxID = records.FieldByName(QStringLiteral("fedid"))->AsString();
        auto employer = employers.find(taxID);
        if (employer == employers.end())
            employer = employers.emplace(taxID, EmployerOfTaxID(taxID)).first;
        ImportCDS.Append();
        column("MemberID").SetAsString(records.FieldByName(QStringLiteral("ssn"))->AsString().trimmed());
        // The amount is the whole payment: dues 30.00, work dues 12.50 and death fund 5.00 give
        // 47.50. DB_Amt below repeats the 5.00 as a part of that total, not as an addition to it.
        column("Amount").SetAsCurrency(dues + workDues + deathFund);
        column("Quantity").SetAsInteger(months);
        column("Gross_Wages").SetAsCurrency(gross);
        column("Hours").SetAsFloat(hours);
        column("DB_Amt").SetAsCurrency(deathFund);
        if (!employer->second.isEmpty())
            column("Employer_Code").SetAsString(employer->second);
        if (OverrideWorkPeriod) {
            const QDate period = MonthEnd(records.FieldByName(QStringLiteral("period"))->AsString().trimmed());
            // A period that names no month leaves WorkPeriod null; the row is still imported.
            if (period.isValid())
                column("WorkPeriod").SetAsDateTime(QDateTime(period, QTime(0, 0), Qt::UTC));
        }
        ImportCDS.Post();
    }
}

// The file is read twice: first into ImportCDS, then line by line in the check, which needs the
// original text for the error file.
void TPayrollImport::FillFromFile(const QString& fileName) {
    if (!ImportDelimitedFile(fileName, ImportCDS, false, Specification.SkipLineCount, Specification.Delimiter(), true))
        DatabaseError(kProblemImporting);
    PrecheckImportFile(fileName);
}

QString TPayrollImport::FormattedMemberID(const QString& value) const {
    return FormatSSNText(value, Canada, true, ForceNoDashSINFormat, ForceNoDashSINFormat, 7);
}

QString TPayrollImport::ErrorFileNameFor(const QString& sourceFile) {
    const QFileInfo source(sourceFile);
    const QString stem = source.dir().filePath(source.completeBaseName() + QStringLiteral("_Error"));
    const QString extension = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    QString candidate = stem + extension;
    // Tries numbers until a name is free, so earlier error files are kept. Only the last suffix
    // counts as the extension: "remit.may.csv" gives "remit.may_Error.csv".
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = stem + QLatin1Char('_') + QString::number(n) + extension;
    return candidate;
}

// Looks up the member of each line and reports those that fail, without removing them from
// ImportCDS. Going on therefore means going on with the rejected rows still in the set.
void TPayrollImport::PrecheckImportFile(const QString& fileName) {
    TField* memberColumn = ImportCDS.FindField(kMemberID);
    const int p = memberColumn ? memberColumn->Tag() : 0;
    const QChar delimiter = Specification.Delimiter();
    const QString delimiterText(delimiter);
    const bool byMemberID = IDFieldName == QLatin1String("MEMBER_ID");
    QStringList errors;
    int rejected = 0;
    {
        lookup_.Canada = Canada;
        lookup_.ForceNoDashSINFormat = ForceNoDashSINFormat;
        // The lookup is shared, so its format settings and key are set for this run. The enclosing
        // block ends before any question is asked, which puts the key back by then.
        lookup_.SwitchLookupKey(IDFieldName);
        TLookupKeyBack back{lookup_};
        QStringList lines;
        if (!ReadDelimitedFileLines(fileName, lines))
            DatabaseError(kFileInUse);
        QStringList values;
        int number = 0;
        for (const QString& line : lines) {
            if (++number <= Specification.SkipLineCount) {
                // Header lines go into the error file too, so that it keeps the layout of the
                // source and can be corrected and imported with the same header count. They are
                // not counted as rejected.
                errors << line + delimiterText + QStringLiteral("Error");
                continue;
            }
            ParseDelimitedLine(line, values, delimiter, false, false);
            QString reason;
            // The position is zero-based, so a member ID at position 2 needs at least three values
            // in the line.
            if (values.size() < p + 1) {
                reason = QStringLiteral("No Member ID value");
            } else if (const QString value = values[p].trimmed(); value.isEmpty()) {
                reason = QStringLiteral("Blank Member ID value");
            } else if (!byMemberID) {
                if (!lookup_.LocateMember(value))
                    reason = QStringLiteral("No matching Member ID value");
            } else {
                // The file's IDs are still in their raw form at this point, so the value is
                // formatted here for the lookup. The length test comes first and gives a malformed
                // number its own reason instead of "No matching".
                const QString formatted = FormattedMemberID(value);
                if (!HasFormattedSSNLength(formatted))
                    reason = QStringLiteral("Not valid Member ID value");
                else if (!lookup_.LocateMember(formatted.trimmed()))
                    reason = QStringLiteral("No matching Member ID value");
            }
            if (!reason.isEmpty()) {
                errors << line + delimiterText + reason;
                ++rejected;
            }
        }
        lookup_.MemberQuery().Close();
    }
    // Decided by the count and not by the list, which holds the header lines even when every
    // member was found.
    if (rejected == 0)
        return;
    const QString errorFile = ErrorFileNameFor(fileName);
    // Written whole or not at all.
    QSaveFile out(errorFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        DatabaseError(kFileInUse);
    // The result of the write needs no test of its own: QSaveFile remembers a failed write, and
    // commit then returns false and leaves no partial file.
    out.write((errors.join(u'\n') + u'\n').toUtf8());
    if (!out.commit())
        DatabaseError(kFileInUse);
    // Set only once the file is really there, so a name in ErrorFileName stands for a written
    // file.
    ErrorFileName = errorFile;
    const QString shown = QDir::toNativeSeparators(errorFile);
    const QString question = QString::number(rejected) +
                             QStringLiteral(" records will be rejected because of no matching member ID.  These "
                                            "records have been saved to ") +
                             QStringLiteral("an error file : ") + shown + QStringLiteral(".  Continue?");
    if (host_.ContinueWithRejectedLines(question))
        return;
    if (host_.ViewErrorFileNow(kViewErrorFileQuestion))
        host_.OpenErrorFile(errorFile);
    // Ends the import after a No, whether or not the error file was opened. The file stays on
    // disk.
    throw EAbort();
}

// Gives the IDs one written form, so that equal members compare as equal text when rows are
// combined. An ID whose length fits none of the cases is only trimmed.
void TPayrollImport::NormalizeImportedMemberIDs() {
    TField* member = ImportCDS.FindField(kMemberID);
    if (!member)
        return;
    const QChar separator = Canada ? QChar(u' ') : QChar(u'-');
    for (ImportCDS.First(); !ImportCDS.Eof(); ImportCDS.Next()) {
        const QString stored = member->AsString();
        QString id = stored.trimmed();
        const bool separated = id.contains(separator);
        // Restores leading zeros lost from an ID that already has separators: "1-23-4567" has 9
        // characters and becomes "001-23-4567".
        if (separated && (id.size() == 9 || id.size() == 10))
            id = id.rightJustified(11, u'0');
        // Pads bare digits to nine before the separators go in below, so the order of these two
        // steps matters: "1234567" becomes "001234567" and then "001-23-4567", or "001 234 567"
        // for Canada.
        if (!separated && (id.size() == 7 || id.size() == 8))
            id = id.rightJustified(9, u'0');
        if (!separated && id.size() == 9)
            id = Canada ? id.left(3) + u' ' + id.mid(3, 3) + u' ' + id.mid(6)
                        : id.left(3) + u'-' + id.mid(3, 2) + u'-' + id.mid(5);
        // Rows that already have the right form are not edited.
        if (id != stored) {
            ImportCDS.Edit();
            member->SetAsString(id);
            ImportCDS.Post();
        }
    }
}

void TPayrollImport::CombineMultiplePayments() {
    if (!ImportCDS.FindField(kMemberID))
        return;
    // Sorting by member brings equal IDs next to each other, so comparing with the previous row is
    // enough to find them.
    ImportCDS.SetIndexFieldNames(kMemberID);
    TField& member = *ImportCDS.FieldByName(kMemberID);
    const int columns = ImportCDS.FieldCount();
    // The rows kept, in member order, with their values and the sums added into them.
    std::vector<std::vector<QVariant>> kept;
    bool combined = false;
    QString previous;
    for (ImportCDS.First(); !ImportCDS.Eof(); ImportCDS.Next()) {
        const QString id = member.AsString();
        // The test for an empty list is needed for the first row: a blank ID there would equal the
        // initial blank "previous", and there would be no kept row to add to.
        if (!kept.empty() && id == previous) {
            std::vector<QVariant>& into = kept.back();
            // Rows with 8 and 7.5 hours become one row with 15.5. The same addition applies to
            // every numeric column, not just to amounts.
            for (int i = 0; i < columns; ++i)
                if (TField* field = ImportCDS.Fields()[i]; IsNumericType(field->DataType()))
                    into[size_t(i)] = Add(into[size_t(i)], *field);
            combined = true;
            continue;
        }
        std::vector<QVariant> row;
        row.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i) {
            TField* field = ImportCDS.Fields()[i];
            // Nulls are stored as invalid values, which Add treats as no sum yet and the rewrite
            // below skips, so they stay null.
            row.push_back(field->IsNull() ? QVariant() : field->Value());
        }
        kept.push_back(std::move(row));
        previous = id;
    }
    // The set is written again once, rather than losing its rows one by one.
    if (combined) {
        // Removes the rows but keeps the columns and the index, so the kept rows can be appended
        // to the same set. When nothing was combined, the set is left as it is.
        ImportCDS.EmptyDataSet();
        for (const std::vector<QVariant>& row : kept) {
            ImportCDS.Append();
            for (int i = 0; i < columns; ++i)
                if (row[size_t(i)].isValid())
                    ImportCDS.Fields()[i]->SetValue(row[size_t(i)]);
            ImportCDS.Post();
        }
    }
    ImportCDS.First();
}
