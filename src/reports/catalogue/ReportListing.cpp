/*
 * Turns the REPORT_LISTING table into rows in memory, and those rows into the groups and reports
 * of a report control. ReadReportListing first asks which optional columns exist, then reads the
 * table once and splits tab rows from report rows. LoadReportListing adds the groups before the
 * reports and hands each report row to CopyListingRow. A value that cannot be copied raises there
 * and becomes a line in the returned problems, so one bad row does not stop the rest.
 */
#include "reports/catalogue/ReportListing.h"

#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/OneStatement.h"

#include <QHash>

namespace {

// The columns a read row can carry, in the order its values are kept. Find compares names with
// regard to case, so they must be spelled here as they are asked for. A column added here changes
// a report only once CopyListingRow handles it too.
const QStringList& ListingColumns() {
    static const QStringList columns{
        QStringLiteral("ITEM_NAME"),        QStringLiteral("REPORT_NAME"),      QStringLiteral("REPORT_GROUP"),
        QStringLiteral("TABSHEET_NAME"),    QStringLiteral("FILE_NAME"),        QStringLiteral("COPIES"),
        QStringLiteral("TEXT_FILENAME"),    QStringLiteral("ARCHIVE_FILENAME"), QStringLiteral("PRINTER_NAME"),
        QStringLiteral("ENABLED"),          QStringLiteral("VISIBLE"),          QStringLiteral("USE_AUTO_HEADER"),
        QStringLiteral("ALLOW_BATCH"),      QStringLiteral("USE_MEMBER_DOC_STORAGE")};
    return columns;
}

std::vector<TReportListingRow> ReadRows(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(sql);
    for (const auto& [name, value] : values)
        query.ParamByName(name).SetValue(value);
    query.Open();
    // The columns are found once; a missing optional column has no field.
    std::vector<std::pair<QString, TField*>> fields;
    for (const QString& column : ListingColumns())
        fields.emplace_back(column, query.FindField(column));
    std::vector<TReportListingRow> rows;
    while (!query.Eof()) {
        TReportListingRow row;
        row.Values.reserve(fields.size());
        // A null column is left out instead of being kept as an empty value, so Has can tell "not
        // given" from a stored value and the report keeps its own setting.
        for (const auto& [column, field] : fields)
            if (field && !field->IsNull())
                row.Values.emplace_back(column, field->Value());
        row.ItemName = row.Text(QStringLiteral("ITEM_NAME"));
        rows.push_back(std::move(row));
        query.Next();
    }
    query.Close();
    return rows;
}

}  // namespace

// The pointer leads into Values, so it holds only until Values is changed or the row goes away.
const QVariant* TReportListingRow::Find(QAnyStringView column) const {
    for (const auto& [name, value] : Values)
        if (QAnyStringView::equal(name, column))
            return &value;
    return nullptr;
}

// An empty result can mean a missing column or a stored empty text; Has tells the two apart.
QString TReportListingRow::Text(QAnyStringView column) const {
    const QVariant* value = Find(column);
    return value ? value->toString() : QString();
}

bool ReportListingHasColumn(TDatabase& database, const QString& column) {
    // The database keeps unquoted names in upper case and the comparison is exact, so the column
    // has to be passed in upper case.
    return SelectOne(database,
                     QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'REPORT_LISTING' "
                                    "and RDB$FIELD_NAME = :FIELD_NAME"),
                     {{QStringLiteral("FIELD_NAME"), column}})
               .toInt() > 0;
}

namespace {
// "##G123##": a tab row (the pattern '##%##' of the listing).
bool IsTabRow(const QString& itemName) {
    // The length test keeps out "##" and "###", where the same signs would count as both beginning
    // and end. "####" passes.
    return itemName.size() >= 4 && itemName.startsWith(QLatin1String("##")) && itemName.endsWith(QLatin1String("##"));
}
}  // namespace

TReportListing ReadReportListing(TDatabase& database, const QString& applicationType) {
    TReportListing listing;
    // A question of the catalogue, asked at every opening: its statement stays prepared.
    const int optional =
        SelectOneKept(database,
                  QStringLiteral("select sum(iif(RDB$FIELD_NAME = 'APPLICATION_TYPE', 1, 0)) * 2 + "
                                 "sum(iif(RDB$FIELD_NAME = 'USE_MEMBER_DOC_STORAGE', 1, 0)) from RDB$RELATION_FIELDS "
                                 "where RDB$RELATION_NAME = 'REPORT_LISTING'"))
            .toInt();
    // One number carries both answers: the application type counts 2 and the member storage 1, so
    // 3 means both columns exist and 1 only the storage. With no matching catalogue rows the sum
    // is null, which reads as 0, neither.
    listing.HasApplicationType = (optional & 2) != 0;
    listing.HasMemberDocStorage = (optional & 1) != 0;
    // One read of the table; tab rows and report rows are told apart by their names.
    std::vector<TReportListingRow> rows;
    if (listing.HasApplicationType)
        // The application type travels as a value, never as part of the statement.
        rows = ReadRows(database,
                        QStringLiteral("select * from REPORT_LISTING where APPLICATION_TYPE = :APPLICATION_TYPE "
                                       "or APPLICATION_TYPE is null order by ITEM_NAME"),
                        {{QStringLiteral("APPLICATION_TYPE"), applicationType}});
    else
        rows = ReadRows(database, QStringLiteral("select * from REPORT_LISTING order by ITEM_NAME"), {});
    for (TReportListingRow& row : rows) {
        const bool tab = IsTabRow(row.ItemName);
        // Without the column the tab rows are read as reports too, as the listing always did.
        const bool item = !tab || !listing.HasApplicationType;
        // A row that goes into both lists is copied here, because the move into Items below would
        // otherwise leave nothing for it. A row for one list alone is moved.
        if (tab && item)
            listing.Tabs.push_back(row);
        else if (tab)
            listing.Tabs.push_back(std::move(row));
        if (item)
            listing.Items.push_back(std::move(row));
    }
    return listing;
}

// Takes out every "#", not just those at the ends: "##A#1##" gives "A1".
QString TabGroupName(const QString& itemName) {
    QString name = itemName;
    return name.remove(u'#');
}

bool ListingFlag(const QVariant& value) { return value.toString() == QLatin1String("T"); }

// Fields are set one after another and a bad value raises midway, so a caller that catches the
// error is left with a partly filled report. The text and flag helpers dereference what Find
// returns and may be called only after has said yes.
void CopyListingRow(const TReportListingRow& row, TtvnReportListItem& report) {
    auto has = [&row](const char* column) { return row.Has(QLatin1String(column)); };
    auto text = [&row](const char* column) { return row.Find(QLatin1String(column))->toString(); };
    auto flag = [&row](const char* column) { return ListingFlag(*row.Find(QLatin1String(column))); };
    if (has("ARCHIVE_FILENAME"))
        report.ArchiveFileName = text("ARCHIVE_FILENAME");
    if (has("ALLOW_BATCH"))
        report.AllowBatch = flag("ALLOW_BATCH");
    if (has("COPIES")) {
        bool ok = false;
        // Reading into a wide integer lets 65536 be seen as too large instead of wrapping to 0 in
        // the quint16 cast. Text such as "two" clears ok and is refused as well.
        const qlonglong copies = row.Find(u"COPIES")->toLongLong(&ok);
        if (!ok || copies < 0 || copies > 65535)
            throw EReportListingError(QStringLiteral("its copies (") + text("COPIES") +
                                      QStringLiteral(") are not a number from 0 to 65535"));
        report.SetCopies(quint16(copies));
    }
    if (has("ENABLED"))
        report.Enabled = flag("ENABLED");
    if (has("FILE_NAME"))
        report.SetFileName(text("FILE_NAME"));
    if (has("PRINTER_NAME"))
        report.PrinterName = text("PRINTER_NAME");
    // Visibility first: a hidden report needs no tab, so its missing tab is no error to show.
    if (has("VISIBLE"))
        report.Visible = flag("VISIBLE");
    if (has("REPORT_GROUP"))
        report.SetReportGroup(text("REPORT_GROUP"));
    if (has("REPORT_NAME"))
        report.SetReportName(text("REPORT_NAME"));
    if (has("TABSHEET_NAME"))
        report.SetTabSheetName(text("TABSHEET_NAME"));
    if (has("TEXT_FILENAME"))
        report.TextFileName = text("TEXT_FILENAME");
    if (has("USE_AUTO_HEADER"))
        report.UseAutoHeader = flag("USE_AUTO_HEADER");
    if (has("USE_MEMBER_DOC_STORAGE"))
        report.UseMemberDocStorage = flag("USE_MEMBER_DOC_STORAGE");
}

QStringList LoadReportListing(const TReportListing& listing, TtvnReportControl& control) {
    TtvnReportGroupList& groups = control.ReportGroupList();
    for (const TReportListingRow& tab : listing.Tabs) {
        const QString name = TabGroupName(tab.ItemName);
        // A group that is already there keeps its caption; the tab row does not overwrite it.
        if (groups.GetItemByName(name))
            continue;
        TtvnReportGroupItem* group = groups.Add();
        group->Name = name;
        group->Caption = tab.Text(QStringLiteral("REPORT_GROUP"));
    }
    QStringList problems;
    TtvnReportList& reports = control.ReportList();
    // The reports by name (the first of a name, as the control finds them).
    QHash<QString, TtvnReportListItem*> byName;
    // Walked from last to first because insert replaces an earlier entry: with two reports of one
    // name at 2 and 5, the one at 2 goes in last and is the one found.
    for (int i = reports.Count() - 1; i >= 0; --i)
        byName.insert(reports.Items(i)->Name(), reports.Items(i));
    for (const TReportListingRow& row : listing.Items) {
        TtvnReportListItem* report = byName.value(row.ItemName);
        const bool added = report == nullptr;
        if (added)
            report = reports.Add();
        try {
            report->SetName(row.ItemName);
            CopyListingRow(row, *report);
        } catch (const std::exception& error) {
            problems << QStringLiteral("Report \"") + row.ItemName + QStringLiteral("\" could not be listed: ") +
                            QString::fromUtf8(error.what());
            // Only a report added for this row is taken out again; one the control already had
            // stays in it.
            if (added)
                reports.Delete(report->Index());
            continue;
        }
        // Entered only after the copy succeeded, so byName never points to a deleted report. A
        // later row of the same name then updates this report instead of adding a second one.
        if (added)
            byName.insert(row.ItemName, report);
    }
    return problems;
}
