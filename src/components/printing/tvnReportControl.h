#pragma once
// The report control: the reports a screen offers, one tab per report group, each tab holding a list
// of that group's reports. Selecting one report shows its settings page in a second page control (the
// dialog control) and captions it; the screen copies the selected reports into a list of reports to
// run.
//
// The screen fills ReportGroupList and ReportList (groups first: a report names its group when it is
// given one), binds the dialog control, label and run list, then calls Loaded() once to build the
// tabs and rows. Pages of the dialog control are found by their object names, ignoring case.
//
// Only the list of the tab shown is made, filled and sized when the control is built; each other list
// is made with its rows and column widths when its tab is first shown or the list is first asked for,
// so opening a catalogue of many tabs costs one tab's list.
#include "components/ComponentsExport.h"
#include "db/datasets/tvnCollection.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TtvnReportControl;

class OSTRIVO_COMPONENTS_EXPORT EReportControlError : public std::runtime_error {
public:
    explicit EReportControlError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum TtvnViewStyle { vsDetailed, vsSimple };
enum TtvnReportSortMode { rsmNone, rsmName, rsmDescription, rsmFileName };
// What changed in a row; the control reports only selection (state) changes.
enum TItemChange { ctText, ctImage, ctState };

class OSTRIVO_COMPONENTS_EXPORT TtvnReportGroupItem : public TCollectionItem {
public:
    QString Name;
    QString Caption;  // the tab's caption
    bool Enabled = true;
    bool Visible = true;
    // The group's tab page (null before the control is built).
    QWidget* TabSheet() const { return tabSheet_; }
    QString DisplayName() const override { return Name; }

private:
    friend class TtvnReportControl;
    QPointer<QWidget> tabSheet_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnReportGroupList : public TtvnOwnedCollection {
public:
    TtvnReportGroupItem* Items(int index) const { return ItemAs<TtvnReportGroupItem>(index); }
    TtvnReportGroupItem* Add() { return TOwnedCollection::Add<TtvnReportGroupItem>(); }
    // Exact, case-sensitive match of Name; null when none.
    TtvnReportGroupItem* GetItemByName(const QString& name) const;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnReportListItem : public TCollectionItem {
public:
    explicit TtvnReportListItem(TtvnReportControl* control) : control_(control) {}
    ~TtvnReportListItem() override;

    // Name, ReportName, FileName and Copies show in the item's row and update it when set.
    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    const QString& ReportName() const { return reportName_; }
    void SetReportName(const QString& name);
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name);
    quint16 Copies() const { return copies_; }
    void SetCopies(quint16 copies);

    bool AllowBatch = true;
    bool Enabled = true;  // only enabled reports are copied to the run list
    bool Visible = true;  // only visible reports get a row
    bool UseAutoHeader = true;
    bool ForceRBModal = false;
    bool UseMemberDocStorage = false;
    QString ArchiveFileName;
    QString TextFileName;
    QString PrinterName;

    // The group by its Name, found ignoring case and kept in the group's spelling. Raises when the
    // control has no groups or this item has no Name; an unknown group is reported (error dialog) for a
    // visible item, which then keeps no group.
    const QString& ReportGroup() const { return reportGroup_; }
    void SetReportGroup(const QString& groupName);
    TtvnReportGroupItem* Group() const { return group_; }

    // The settings page in the dialog control, by object name ignoring case (kept in its exact
    // spelling); an unknown name leaves the item without a page.
    const QString& TabSheetName() const { return tabSheetName_; }
    void SetTabSheetName(const QString& name);
    QWidget* TabSheet() const { return tabSheet_; }

    // The report's row; asking for it fills the group's list when that is still waiting.
    QTreeWidgetItem* ListItem() const;
    // Name + "-" + ReportName + " (" + ReportGroup + ")" with a group; the class name without a Name.
    QString DisplayName() const override;
    // The row's sub-texts: report name, file name, copies, archive, text file and printer.
    QStringList SubItems() const;

private:
    friend class TtvnReportControl;
    void UpdateRow();

    TtvnReportControl* control_;
    QString name_, reportName_, fileName_, reportGroup_, tabSheetName_;
    quint16 copies_ = 1;
    TtvnReportGroupItem* group_ = nullptr;
    QPointer<QWidget> tabSheet_;
    QTreeWidgetItem* row_ = nullptr;
    // The group whose list still owes this report its row; -1 when none does.
    int waitingGroup_ = -1;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnReportList : public TtvnOwnedCollection {
public:
    explicit TtvnReportList(TtvnReportControl* control) : control_(control) {}
    TtvnReportListItem* Items(int index) const { return ItemAs<TtvnReportListItem>(index); }
    TtvnReportListItem* Add() { return TOwnedCollection::Add<TtvnReportListItem>(control_); }
    // Exact match of Name; null when none.
    TtvnReportListItem* GetItemByName(const QString& name) const;

private:
    TtvnReportControl* control_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnReportControl : public QTabWidget {
public:
    explicit TtvnReportControl(QWidget* parent = nullptr);
    ~TtvnReportControl() override;

    TtvnReportGroupList& ReportGroupList() { return groups_; }
    TtvnReportList& ReportList() { return reports_; }

    bool ShowNameColumn = true;      // false: the "Name" column is 1 pixel wide
    bool ShowFileNameColumn = true;
    TtvnViewStyle ViewStyle = vsDetailed;  // detailed adds "Copies", "Archive", "Text File Name", "Printer"
    bool Sorted = false;             // each list sorts by its text
    TtvnReportSortMode ReportSortMode = rsmNone;  // sorting when a tab is shown

    QTabWidget* DialogControl() const { return dialogControl_; }
    // Binds the page control of the settings pages and resolves the default sheet name again.
    void SetDialogControl(QTabWidget* control);
    QLabel* DialogLabel() const { return dialogLabel_; }
    void SetDialogLabel(QLabel* label) { dialogLabel_ = label; }
    const QString& DialogDefaultSheetName() const { return defaultSheetName_; }
    // Raises "You must have pages in the DialogControl." for a dialog control without pages, and the
    // dialog control's name + " does not contain sheet " + name for an unknown one.
    void SetDialogDefaultSheetName(const QString& name);
    QWidget* DefaultSheet() const { return defaultSheet_; }
    QTreeWidget* SelectedListView() const { return selectedListView_; }
    void SetSelectedListView(QTreeWidget* view) { selectedListView_ = view; }

    std::function<void()> OnChangeDialogPage;
    std::function<void(QTreeWidget* sender, QTreeWidgetItem* item, TItemChange change)> OnItemChange;
    std::function<void(QTreeWidget* sender)> OnDblClick;

    // Builds the tabs, lists and rows, once (nothing without groups or when rows exist already).
    void Loaded();
    // Shows the report's settings page (the default page without one) and captions the label.
    void ChangeDialogPage(TtvnReportListItem* report, QTreeWidget* sender = nullptr);
    // Copies the enabled selected rows of the list into the run list.
    void AddToSelected(QTreeWidget* sender);
    // Builds the row of a visible report in its group's list.
    void SetupListItem(TtvnReportListItem* report);
    // The list of the active tab; null when none.
    QTreeWidget* ActiveListView() const;
    // The list of the group at that position, with its rows; null before the control is built.
    QTreeWidget* GroupListView(int groupIndex) const;

    // The page of the dialog control with that object name (ignoring case); null when none.
    QWidget* FindDialogPage(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TtvnReportListItem;
    int ListColumnCount() const;
    QTreeWidget* MakeListView();
    // Makes a list still waiting, with its rows and column widths.
    void FillGroupList(int groupIndex);
    void AddRow(TtvnReportListItem* report, QTreeWidget* view);
    void SizeColumns(QTreeWidget* view);
    bool GroupWaiting(int groupIndex) const;
    void SortListView(int tabIndex);
    void SelectionChanged(QTreeWidget* view);
    // Settings pages are watched so that reports forget a page that is freed.
    void WatchPage(QWidget* page);
    void ForgetPage(QObject* page);

    TtvnReportGroupList groups_;
    TtvnReportList reports_;
    std::vector<QPointer<QTreeWidget>> listViews_;
    // Per group: its tab page, and whether its list, rows and widths are still to be made.
    std::vector<QPointer<QWidget>> pages_;
    std::vector<bool> waiting_;
    bool building_ = false;
    QPointer<QTabWidget> dialogControl_;
    QPointer<QLabel> dialogLabel_;
    QPointer<QTreeWidget> selectedListView_;
    QString defaultSheetName_;
    QPointer<QWidget> defaultSheet_;
    QSet<QObject*> watchedPages_;
    bool destroying_ = false;
};
