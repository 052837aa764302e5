#pragma once
// The two editors of the report listing over one TReportListingEdit session: "Edit Report Items" (every
// column, and the page of custom report tabs) and "Edit Custom Report List" (the quick list of custom
// reports: two columns, or every column for an administrator). Each cell is posted to the session as it
// is left; OK writes the session in one transaction, Cancel drops it.
#include "framework/forms/tvnScaledForm.h"
#include "reports/ReportsExport.h"
#include "reports/catalogue/ReportListingEdit.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TtvnReportList;

enum TListingCellKind { lckText, lckFlag, lckGroup, lckQuestion, lckFile, lckArchiveFile, lckTextFile, lckPrinter, lckItemName };

struct OSTRIVO_REPORTS_EXPORT TListingColumn {
    QString Field;
    QString Caption;
    TListingCellKind Kind = lckText;
};

// The columns of "Edit Report Items", in order ("Save PDF To Member" only where the listing has it).
OSTRIVO_REPORTS_EXPORT std::vector<TListingColumn> GeneralListingColumns(bool memberDocStorage);
// The columns of "Edit Custom Report List": "Description" and "Filename", or with `all` every column in
// that editor's own order.
OSTRIVO_REPORTS_EXPORT std::vector<TListingColumn> CustomListingColumns(bool all, bool memberDocStorage);

// What the editors offer in their lists and dialogs.
struct OSTRIVO_REPORTS_EXPORT TReportListingChoices {
    std::vector<std::pair<QString, QString>> Groups;  // the catalogue's groups: name, caption
    QStringList ItemNames;                            // the catalogue's report names
    QStringList QuestionPages;                        // the criteria pages' names
    QStringList PrinterJobTypes;
    QStringList ReportFolders;  // a report chosen in one of these is stored by its bare name
    QString ReportFolder, ArchiveFolder, TextFolder, CustomReportFolder;
    const TtvnReportList* Catalogue = nullptr;  // copied into a row given a catalogue item's name
};

class OSTRIVO_REPORTS_EXPORT TReportListingForm : public TScaledForm {
    Q_OBJECT
public:
    TReportListingForm(TReportListingEdit& edit, TReportListingChoices choices, QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QWidget *ReportsPage, *TabsPage;
    QTableWidget *ItemGrid, *TabGrid;
    QPushButton *InsertButton, *DeleteButton, *InsertTabButton, *DeleteTabButton, *bbOK, *bbCancel;

    // File dialogs (Save: a save dialog); tests answer them here. The default is the program's file
    // dialogs.
    std::function<QString(bool save, const QString& title, const QString& folder, const QString& filter)> ChooseFile;

    const std::vector<TListingColumn>& Columns() const { return columns_; }
    int ColumnOf(const QString& field) const;
    // The grid row's listing row as it stands (posted or still pending).
    const TReportListingRow& GridRow(int row) const { return rows_.at(size_t(row)).Row; }
    // The value a file cell's browse button gives for the chosen file.
    QString BrowseFile(const QString& field);

    virtual void InsertItemClick();
    void DeleteItemClick();
    void InsertTabClick();
    void DeleteTabClick();
    // Posts what is pending and writes the session; the dialog stays open on a refusal.
    void OKClick();

protected:
    void SetColumns(std::vector<TListingColumn> columns);
    // Puts a new row at the end of the grid and makes it current; its position.
    int AppendItemRow(const TReportListingRow& row);
    void SetGridRow(int gridRow, const TReportListingRow& row);
    // Posts the row to the session (a new row missing its name or tab waits when it may); false, after
    // saying why, when it was refused.
    bool PostGridRow(int gridRow, bool pendingMayWait);
    void FillItemRow(int gridRow);

    TReportListingEdit& edit_;
    TReportListingChoices choices_;

private:
    struct TGridRow {
        std::optional<int> Index;  // the session's row; none while new and not yet posted
        TReportListingRow Row;
    };
    void FillItemGrid();
    void FillTabGrid();
    void ItemCellChanged(QTableWidgetItem* cell);
    void TabCellChanged(QTableWidgetItem* cell);
    bool PostTabRow(int gridRow, bool pendingMayWait);
    QString GroupCaption(const QString& name) const;
    std::vector<std::pair<QString, QString>> GroupChoices() const;
    void CommitOpenEditors();

    std::vector<TListingColumn> columns_;
    std::vector<TGridRow> rows_;
    std::vector<std::optional<int>> tabRows_;
    bool filling_ = false;
};

// "Edit Custom Report List": the quick list of custom reports; Insert asks for a report file first.
class OSTRIVO_REPORTS_EXPORT TOVReportListingForm : public TReportListingForm {
    Q_OBJECT
public:
    TOVReportListingForm(TReportListingEdit& edit, TReportListingChoices choices, bool allColumns, bool showTabs,
                         QWidget* parent = nullptr);
    void InsertItemClick() override;
};
