#pragma once
// The lookup table editor: a tree of the program's small code tables on the left, a grid of the
// chosen table's rows on the right and, for a table with a detail table, a grid of the detail rows of
// the current row. Node texts name their table as "Caption(TABLE)" or "Caption(TABLE;DETAIL)"; a node
// without brackets is a category, or a table of its own name when it is a leaf.
#include "framework/FrameworkExport.h"
#include "framework/forms/Entry.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDataSetModel;
class TDataSource;
class TDataSet;
class TField;
class TLiteQuery;
class TLogicalCheckBoxDelegate;
class TLookupSearchDialog;
class TtvnSQLDataSet;

class OSTRIVO_FRAMEWORK_EXPORT TCustomLookupEntryForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TCustomLookupEntryForm(QWidget* owner = nullptr);
    ~TCustomLookupEntryForm() override;

    // Copies a designed tree (one entry per line, leading blanks of two per level) to the end of the
    // visible tree; each node's table text goes to TableNameList.
    void AddDesignedTree(const QStringList& lines);
    void ExcludeField(const QString& table, const QString& field);

    QStringList TableNameList;
    QStringList ExcludedFieldsList;
    QString FirstCategoryCaption;

    QTreeWidget* LookupTreeView() const { return tree_; }
    QTableView* EditGrid() const { return editGrid_; }
    QTableView* DetailEditGrid() const { return detailGrid_; }
    QWidget* MasterPanel() const { return masterPanel_; }
    QWidget* DetailPanel() const { return detailPanel_; }
    QLabel* DetailLabel() const { return detailLabel_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* ReportButton() const { return reportButton_; }
    QPushButton* ExportButton() const { return exportButton_; }
    QPushButton* SearchButton() const { return searchButton_; }
    TtvnSQLDataSet& LookupSDS() { return *lookupSDS_; }
    TtvnSQLDataSet& LookupDetailSDS() { return *lookupDetailSDS_; }
    TDataSource& LookupSource() { return *lookupSource_; }
    TDataSource& LookupDetailSource() { return *lookupDetailSource_; }
    TLookupSearchDialog* SearchLookupDlg() const { return searchDialog_; }
    QMenu* GridPopupMenu() const { return gridPopupMenu_; }
    QTreeWidgetItem* LastOpenedNode() const { return lastOpenedNode_; }
    // The registry key of the main table's grid layout.
    static QString GridLayoutKey(const QString& table);
    // The key under which the caption of the node selected at the last close is kept.
    static QString SelectionKey();
    void SaveGridLayout();
    void RestoreGridLayout();

    // The row of the node in tree order (the index into TableNameList), or -1.
    int NodeIndex(QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeAt(int index) const;

    // --- the editor's virtual operations
    virtual void MakeDisplayLabel(TDataSet& dataSet, TField& field, QString& label);
    virtual void LookupTableOpened();
    virtual bool IsLogicalField(const QString& table, const QString& field);
    virtual void SetLookupTableSQL(const QString& table);
    virtual void ConfigureLookupGrid(TtvnSQLDataSet& dataSet, QTableView* grid);
    virtual void ConfigureGridField(TField& field, QTableView* grid);
    virtual void TableNodeAdded(QTreeWidgetItem* node, const QString& table);
    virtual void OpenSelectedLookupTable();

    // --- handlers
    virtual void OVTreeViewChange(QTreeWidgetItem* node);
    void OVTreeViewDblClick();
    void OVTreeViewCollapsing(QTreeWidgetItem* node);
    void EditButtonClick();
    void EditGridTitleButtonClick(const QString& fieldName);
    void ReportButtonClick();
    void ExportButtonClick();
    void SearchButtonClick();
    // The search dialog closed; without a choice the table returns to the row the search began on.
    void SearchLookupDlgCloseUp(bool chosen);
    void ResetGridFields1Click();
    void CreateSpreadsheet1Click();
    void ExportTable1Click();
    void PrintTable1Click();

    // The columns ConfigureLookupGrid made check boxes (values "T;F"), as "TABLE.FIELD".
    QStringList CheckBoxFields;

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

    // The layouts of the two grid panels, for controls an edition adds below its grids.
    QVBoxLayout* MasterPanelLayout() const { return masterLayout_; }
    QVBoxLayout* DetailPanelLayout() const { return detailLayout_; }
    // A table was opened: controls bound to the data sources recompute their state.
    virtual void RebindNavigators();
    // Whether the main grid lets the user change rows.
    virtual void SetMainGridEditable(bool editable);

    QString SelectedText;  // the caption of the node selected when the editor last closed
    TBookmark LookupBookMark;  // the row to return to after a cancelled search

private:
    void OpenMainTable(const QString& table);
    void OpenDetailTable(const QString& table);
    void HideDetail();
    // The detail rows are those of the master's current key: read again when the master moves.
    void ReadDetailRows();
    class MasterLink;
    void SetNodeImage(QTreeWidgetItem* node, int image);
    void FitWidths(QTableView* grid);
    void HideExcludedFields(const QString& table);
    QString FieldDomain(const QString& table, const QString& field);
    bool IsCheckBoxColumn(const TDataSetModel& model, const QString& table, int column) const;
    void ExportMainGrid(int kind, bool showDialog, bool openWithShell);

    QTreeWidget* tree_ = nullptr;
    QTableView* editGrid_ = nullptr;
    QTableView* detailGrid_ = nullptr;
    QWidget* masterPanel_ = nullptr;
    QWidget* detailPanel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
    QVBoxLayout* masterLayout_ = nullptr;
    QVBoxLayout* detailLayout_ = nullptr;
    QMenu* gridPopupMenu_ = nullptr;
    TLookupSearchDialog* searchDialog_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* reportButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    std::unique_ptr<TtvnSQLDataSet> lookupSDS_;
    std::unique_ptr<TtvnSQLDataSet> lookupDetailSDS_;
    std::unique_ptr<TDataSource> lookupSource_;
    std::unique_ptr<TDataSource> lookupDetailSource_;
    std::unique_ptr<TDataSetModel> model_;
    std::unique_ptr<TDataSetModel> detailModel_;
    std::unique_ptr<TLiteQuery> domainQuery_;
    std::unique_ptr<MasterLink> masterLink_;
    QString detailKey_;
    bool readingDetail_ = false;
    QTreeWidgetItem* lastOpenedNode_ = nullptr;
    QString mainTable_;
    QString detailTable_;
};
