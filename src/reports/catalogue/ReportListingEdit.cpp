/*
 * Edits the report catalogue on copies in memory and writes only the differences. The constructor
 * keeps the rows as read beside the working rows; the Post and Delete methods change the working
 * rows alone. Removed and Written compare the two sets, and from them Changed, Save and
 * ApplyToCatalogue work out what to do. Save brings the differences to the table in one
 * transaction, while ApplyToCatalogue brings the same differences to an open report control.
 * Neither resets the rows first read, so either can still find the differences after the other has
 * run.
 */
#include "reports/catalogue/ReportListingEdit.h"

#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QTreeWidget>

namespace {

// One writable column and the longest text its field takes, counted in QString characters.
struct TColumnSize {
    const char* name;
    int length;  // 0: not text
};

// The columns an editor writes, with the lengths of their fields.
constexpr TColumnSize kColumns[] = {
    {"ITEM_NAME", 128},        {"REPORT_NAME", 255},  {"REPORT_GROUP", 35},  {"TABSHEET_NAME", 64},
    {"FILE_NAME", 255},        {"COPIES", 0},         {"TEXT_FILENAME", 255}, {"ARCHIVE_FILENAME", 255},
    {"PRINTER_NAME", 255},     {"ENABLED", 1},        {"VISIBLE", 1},        {"USE_AUTO_HEADER", 1},
    {"ALLOW_BATCH", 1},        {"APPLICATION_TYPE", 35}, {"USE_MEMBER_DOC_STORAGE", 1}};

// Values are compared as text, so a COPIES of int 1 equals one read from the table as another
// number type. Their order does not matter, since SetListingValue moves a changed column to the
// end. Equal sizes plus a match for each column of one row are enough because a column appears
// once in a row.
bool SameRow(const TReportListingRow& a, const TReportListingRow& b) {
    if (a.ItemName != b.ItemName || a.Values.size() != b.Values.size())
        return false;
    for (const auto& [column, value] : a.Values) {
        const QVariant* other = b.Find(column);
        if (!other || other->toString() != value.toString())
            return false;
    }
    return true;
}

// Matches the name exactly, with regard to case, and returns a pointer into the vector that is
// good only until the vector changes.
const TReportListingRow* FindRow(const std::vector<TReportListingRow>& rows, const QString& name) {
    for (const TReportListingRow& row : rows)
        if (row.ItemName == name)
            return &row;
    return nullptr;
}

// The names of `before` that `after` lacks or holds changed.
QStringList Removed(const std::vector<TReportListingRow>& before, const std::vector<TReportListingRow>& after) {
    // A renamed row appears here under its old name and in Written under its new one, so a rename
    // becomes a delete and an insert. A row changed in place is named by both functions.
    QStringList names;
    for (const TReportListingRow& row : before) {
        const TReportListingRow* now = FindRow(after, row.ItemName);
        if (!now || !SameRow(row, *now))
            names << row.ItemName;
    }
    return names;
}

// The rows of `after` that `before` lacks or holds otherwise.
std::vector<const TReportListingRow*> Written(const std::vector<TReportListingRow>& before,
                                              const std::vector<TReportListingRow>& after) {
    // The result points into `after`, so that vector must stay unchanged while the pointers are in
    // use.
    std::vector<const TReportListingRow*> rows;
    for (const TReportListingRow& row : after) {
        const TReportListingRow* was = FindRow(before, row.ItemName);
        if (!was || !SameRow(*was, row))
            rows.push_back(&row);
    }
    return rows;
}

// PostItem calls this for the row at hand and Save for all report rows before it starts its
// transaction, so a value that does not fit is reported by column name before anything is written.
// Columns the row lacks pass.
void CheckLengths(const TReportListingRow& row) {
    for (const TColumnSize& column : kColumns) {
        const QVariant* value = row.Find(QLatin1String(column.name));
        if (!value || column.length == 0)
            continue;
        // For ITEM_NAME, 128 characters pass and 129 are refused.
        if (value->toString().size() > column.length)
            throw EReportListingEditError(QStringLiteral("The value of ") + QLatin1String(column.name) +
                                          QStringLiteral(" is longer than ") + QString::number(column.length) +
                                          QStringLiteral(" characters: \"") + value->toString() + u'"');
    }
    if (const QVariant* copies = row.Find(u"COPIES")) {
        bool ok = false;
        // Trimmed first, so " 2 " passes here; Save trims it the same way when it binds the
        // number.
        const qlonglong number = copies->toString().trimmed().toLongLong(&ok);
        if (!ok || number < 0 || number > 65535)
            throw EReportListingEditError(QStringLiteral("Copies must be a number from 0 to 65535."));
    }
}

bool IsTabName(const QString& name) {
    // This has to agree with the pattern the listing is read by: a report saved under such a name
    // would come back as a tab.
    return name.size() >= 4 && name.startsWith(QLatin1String("##")) && name.endsWith(QLatin1String("##"));
}

}  // namespace

// Replaces a column's value and keeps the row's two rules: a column appears at most once, and null
// or empty text is not stored at all. Clearing a field therefore leaves the column out of the
// insert. A number 0 is neither null nor text and is kept. `value` must not refer to an element of
// this row, because the old entry is erased before the new value is read.
void SetListingValue(TReportListingRow& row, const QString& column, const QVariant& value) {
    auto& values = row.Values;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it->first == column) {
            values.erase(it);
            break;
        }
    if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        values.emplace_back(column, value);
    // ItemName repeats the ITEM_NAME column, and the searches go by it, so both must change
    // together; even an emptied name is carried over.
    if (column == u"ITEM_NAME")
        row.ItemName = value.toString();
}

// Shortens a file in one of the report folders to its bare name, which FindReportFile then looks
// up in the folders; a file elsewhere keeps its path. With "D:/Reports/" among the folders,
// "d:/reports/dues.rpt" is stored as "dues.rpt", because cleanPath drops the last separator and
// case is ignored. A subfolder does not match.
QString StoredReportFileName(const QString& chosenFile, const QStringList& folders) {
    const QFileInfo chosen(chosenFile);
    const QString folder = QDir::cleanPath(chosen.absolutePath());
    for (const QString& candidate : folders) {
        // An empty path would stand for the current directory in QDir and could match by accident.
        if (candidate.trimmed().isEmpty())
            continue;
        if (QDir::cleanPath(QDir(candidate).absolutePath()).compare(folder, Qt::CaseInsensitive) == 0)
            return chosen.fileName();
    }
    return chosenFile;
}

// Overwrites the row with the report's present settings, except for its ITEM_NAME and
// APPLICATION_TYPE, which stay as they are. Empty texts take their column out of the row. The
// member storage flag is set even when the table lacks that column; Save leaves it out then.
void CopyCatalogueItem(const TtvnReportListItem& item, TReportListingRow& row) {
    auto flag = [](bool set) { return set ? QStringLiteral("T") : QStringLiteral("F"); };
    SetListingValue(row, QStringLiteral("ARCHIVE_FILENAME"), item.ArchiveFileName);
    SetListingValue(row, QStringLiteral("ALLOW_BATCH"), flag(item.AllowBatch));
    SetListingValue(row, QStringLiteral("COPIES"), int(item.Copies()));
    SetListingValue(row, QStringLiteral("ENABLED"), flag(item.Enabled));
    SetListingValue(row, QStringLiteral("FILE_NAME"), item.FileName());
    SetListingValue(row, QStringLiteral("PRINTER_NAME"), item.PrinterName);
    SetListingValue(row, QStringLiteral("REPORT_GROUP"), item.ReportGroup());
    SetListingValue(row, QStringLiteral("REPORT_NAME"), item.ReportName());
    SetListingValue(row, QStringLiteral("TABSHEET_NAME"), item.TabSheetName());
    SetListingValue(row, QStringLiteral("TEXT_FILENAME"), item.TextFileName);
    SetListingValue(row, QStringLiteral("USE_AUTO_HEADER"), flag(item.UseAutoHeader));
    SetListingValue(row, QStringLiteral("VISIBLE"), flag(item.Visible));
    SetListingValue(row, QStringLiteral("USE_MEMBER_DOC_STORAGE"), flag(item.UseMemberDocStorage));
}

QString NewGroupItemName() {
    // The number runs from 0 to 2147483646, so the longest name has 15 characters and fits
    // ITEM_NAME. Names can repeat, which is why PostTab draws again when one is taken.
    return QStringLiteral("##G") + QString::number(QRandomGenerator::global()->bounded(2147483647)) + QStringLiteral("##");
}

TReportListingEdit::TReportListingEdit(TDatabase& database, const QString& applicationType)
    : database_(database), applicationType_(applicationType) {
    TReportListing listing = ReadReportListing(database, applicationType);
    hasApplicationType_ = listing.HasApplicationType;
    hasMemberDocStorage_ = listing.HasMemberDocStorage;
    tabs_ = std::move(listing.Tabs);
    // Without the application-type column the listing reads tab rows as reports too: the editor
    // shows them only as tabs.
    for (TReportListingRow& row : listing.Items)
        if (!IsTabName(row.ItemName))
            items_.push_back(std::move(row));
    // Copied only after the tab rows were filtered out. Were they still in the originals, Removed
    // would take them for deleted reports and Save would delete the tabs from the table.
    originalItems_ = items_;
    originalTabs_ = tabs_;
}

// Only builds the row; PostItem adds it to the list. It has no REPORT_GROUP yet, so PostItem
// refuses it until a tab is chosen. The two optional columns are filled only when the table has
// them.
TReportListingRow TReportListingEdit::NewItem(const QString& itemName) const {
    TReportListingRow row;
    SetListingValue(row, QStringLiteral("ITEM_NAME"), itemName);
    SetListingValue(row, QStringLiteral("ALLOW_BATCH"), QStringLiteral("T"));
    SetListingValue(row, QStringLiteral("COPIES"), 1);
    SetListingValue(row, QStringLiteral("ENABLED"), QStringLiteral("T"));
    SetListingValue(row, QStringLiteral("USE_AUTO_HEADER"), QStringLiteral("F"));
    SetListingValue(row, QStringLiteral("VISIBLE"), QStringLiteral("T"));
    if (hasMemberDocStorage_)
        SetListingValue(row, QStringLiteral("USE_MEMBER_DOC_STORAGE"), QStringLiteral("F"));
    if (hasApplicationType_ && !applicationType_.isEmpty())
        SetListingValue(row, QStringLiteral("APPLICATION_TYPE"), applicationType_);
    return row;
}

// Without an index the row is added, with one it replaces that entry; the position is returned in
// both cases. All checks come first, so a refused row leaves the list unchanged.
int TReportListingEdit::PostItem(std::optional<int> index, const TReportListingRow& row) {
    const QString name = row.ItemName.trimmed();
    if (name.isEmpty())
        throw EReportListingEditError(QStringLiteral("You must enter a name for the report."));
    if (IsTabName(name))
        throw EReportListingEditError(QStringLiteral("A report name cannot begin and end with \"##\"."));
    if (row.Text(u"REPORT_GROUP").isEmpty())
        throw EReportListingEditError(QStringLiteral("You must choose a tab for the report \"") + name + u'"' + u'.');
    CheckLengths(row);
    // The entry being edited is skipped, so report 2 can be posted again under its own name but
    // not under the name of report 5.
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[size_t(i)].ItemName == row.ItemName && (!index || *index != i))
            throw EReportListingEditError(QStringLiteral("A report named \"") + row.ItemName +
                                          QStringLiteral("\" is already listed."));
    if (index) {
        // at() raises for an index outside the list, including a negative one, which becomes a
        // huge size_t.
        items_.at(size_t(*index)) = row;
        return *index;
    }
    items_.push_back(row);
    return int(items_.size()) - 1;
}

// The index must be an existing position; it is not checked here. Later reports move down by one,
// so positions held by a caller have to be refreshed.
void TReportListingEdit::DeleteItem(int index) { items_.erase(items_.begin() + index); }

// Changing a caption keeps the tab's ITEM_NAME, and since reports refer to the group name made
// from it, they stay on their tab. The limit of 35 is the length of REPORT_GROUP, where a tab row
// keeps its caption.
int TReportListingEdit::PostTab(std::optional<int> index, const QString& caption) {
    if (caption.trimmed().isEmpty())
        throw EReportListingEditError(QStringLiteral("You must enter text for the name of the tab."));
    if (caption.size() > 35)
        throw EReportListingEditError(QStringLiteral("The name of the tab is longer than 35 characters."));
    if (index) {
        SetListingValue(tabs_.at(size_t(*index)), QStringLiteral("REPORT_GROUP"), caption);
        return *index;
    }
    TReportListingRow row;
    QString name;
    do
        name = NewGroupItemName();
    while (FindRow(tabs_, name));
    SetListingValue(row, QStringLiteral("ITEM_NAME"), name);
    SetListingValue(row, QStringLiteral("REPORT_GROUP"), caption);
    if (hasApplicationType_ && !applicationType_.isEmpty())
        SetListingValue(row, QStringLiteral("APPLICATION_TYPE"), applicationType_);
    tabs_.push_back(row);
    return int(tabs_.size()) - 1;
}

// Returns false with nothing changed when reports use the tab and the person declines; an unset
// Confirm counts as declining. For tab "##G7##" the reports with REPORT_GROUP "G7" or "g7" are the
// ones in use, and they are moved to firstGroupName before the tab goes. An unused tab is deleted
// without a question.
bool TReportListingEdit::DeleteTab(int index, const QString& firstGroupName, const QString& firstGroupCaption) {
    const QString group = TabGroupName(tabs_.at(size_t(index)).ItemName);
    bool inUse = false;
    for (const TReportListingRow& item : items_)
        inUse = inUse || item.Text(u"REPORT_GROUP").compare(group, Qt::CaseInsensitive) == 0;
    if (inUse) {
        const QString question = QStringLiteral("This report tab is in use. Reports will be moved to the ") + u'"' +
                                 firstGroupCaption + u'"' + QStringLiteral(" tab. Continue?");
        if (!Confirm || !Confirm(question))
            return false;
        for (TReportListingRow& item : items_)
            if (item.Text(u"REPORT_GROUP").compare(group, Qt::CaseInsensitive) == 0)
                SetListingValue(item, QStringLiteral("REPORT_GROUP"), firstGroupName);
    }
    tabs_.erase(tabs_.begin() + index);
    return true;
}

// Compares contents with the rows first read, so a value changed and then set back counts as no
// change, and so does a different order of rows.
bool TReportListingEdit::Changed() const {
    return !Removed(originalItems_, items_).isEmpty() || !Written(originalItems_, items_).empty() ||
           !Removed(originalTabs_, tabs_).isEmpty() || !Written(originalTabs_, tabs_).empty();
}

void TReportListingEdit::Save() {
    for (const TReportListingRow& row : items_)
        CheckLengths(row);
    TTransactionScope scope(database_);
    const QString remove = QStringLiteral("delete from REPORT_LISTING where ITEM_NAME = :ITEM_NAME");
    // Deletes by name alone, so a row that another workstation has already removed is no special
    // case.
    auto removeAll = [&](const QStringList& names) {
        for (const QString& name : names)
            ExecOne(database_, remove, {{QStringLiteral("ITEM_NAME"), name}});
    };
    auto writeAll = [&](const std::vector<const TReportListingRow*>& rows) {
        for (const TReportListingRow* row : rows) {
            // Replaced whole: a row another workstation added under the same name meanwhile gives way.
            ExecOne(database_, remove, {{QStringLiteral("ITEM_NAME"), row->ItemName}});
            QStringList columns, params;
            TSqlParamValues values;
            for (const auto& [column, value] : row->Values) {
                // A row may carry an optional column that this table does not have; naming it
                // would make the insert fail.
                if (column == u"APPLICATION_TYPE" && !hasApplicationType_)
                    continue;
                if (column == u"USE_MEMBER_DOC_STORAGE" && !hasMemberDocStorage_)
                    continue;
                // The column name becomes part of the statement text and of the parameter name, so
                // Values may hold only real column names. The contents are bound as parameters.
                columns << column;
                params << u':' + column;
                values.emplace_back(column, column == u"COPIES" ? QVariant(value.toString().trimmed().toInt()) : value);
            }
            ExecOne(database_,
                    QStringLiteral("insert into REPORT_LISTING (") + columns.join(u", ") + QStringLiteral(") values (") +
                        params.join(u", ") + u')',
                    values);
        }
    };
    // The removals must come before the writes: a row changed in place is in both lists, and
    // removing it afterwards would delete the row just inserted.
    removeAll(Removed(originalItems_, items_));
    removeAll(Removed(originalTabs_, tabs_));
    writeAll(Written(originalTabs_, tabs_));
    writeAll(Written(originalItems_, items_));
    // Reached only when no statement has raised, so the changes are committed together.
    scope.Commit();
}

// Repeats the edits on the open control without reading the table again. Groups come first,
// because a visible report needs its tab to be there when CopyListingRow sets its group.
QStringList TReportListingEdit::ApplyToCatalogue(TtvnReportControl& control) const {
    TtvnReportGroupList& groups = control.ReportGroupList();
    for (const TReportListingRow* tab : Written(originalTabs_, tabs_)) {
        const QString name = TabGroupName(tab->ItemName);
        TtvnReportGroupItem* group = groups.GetItemByName(name);
        if (!group) {
            group = groups.Add();
            group->Name = name;
        }
        group->Caption = tab->Text(u"REPORT_GROUP");
        if (QWidget* sheet = group->TabSheet()) {
            // indexOf gives -1 when the sheet is not a page of the control at the moment; then
            // only the group's caption changes.
            const int page = control.indexOf(sheet);
            if (page >= 0)
                control.setTabText(page, group->Caption);
        }
    }
    TtvnReportList& reports = control.ReportList();
    // Covers deleted, renamed and changed reports; the last two are added again below from their
    // new rows. The loop takes out all reports of the name and asks for the index each time, since
    // a deletion can shift positions.
    for (const QString& name : Removed(originalItems_, items_))
        while (TtvnReportListItem* item = reports.GetItemByName(name))
            reports.Delete(item->Index());
    QStringList problems;
    for (const TReportListingRow* row : Written(originalItems_, items_)) {
        // A built-in of the same name gives way and comes back from the row.
        while (TtvnReportListItem* item = reports.GetItemByName(row->ItemName))
            reports.Delete(item->Index());
        TtvnReportListItem* report = reports.Add();
        try {
            report->SetName(row->ItemName);
            CopyListingRow(*row, *report);
        } catch (const std::exception& error) {
            // A row that cannot be copied is reported and its half-filled report taken out, before
            // SetupListItem could show it.
            problems << QStringLiteral("Report \"") + row->ItemName + QStringLiteral("\" could not be listed: ") +
                            QString::fromUtf8(error.what());
            reports.Delete(report->Index());
            continue;
        }
        control.SetupListItem(report);
        // Sorted again by the view's second column so that the new entry takes its place among the
        // others; a report without a list entry or view needs no sorting.
        if (QTreeWidgetItem* listRow = report->ListItem())
            if (QTreeWidget* view = listRow->treeWidget())
                view->sortItems(1, Qt::AscendingOrder);
    }
    return problems;
}
