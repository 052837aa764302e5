/*
 * Shows reports as rows in one list per group, each list on its own tab, and switches a second tab
 * widget, the dialog control, to the page of the selected report. Groups and reports are filled in
 * first, then Loaded makes the tabs and marks every group as waiting; a group's list and rows are
 * made when its tab is shown or its list is asked for. listViews_, pages_ and waiting_ run
 * parallel to the groups, and a report's waitingGroup_ tells which list will bring its row. Rows
 * lead back to their reports through a pointer in the item data.
 */
#include "components/printing/tvnReportControl.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Holds the report's address as a number in column 0. The row does not own the report, so the
// address is good only while the report lives.
constexpr int kReportRole = Qt::UserRole;
constexpr int kSubItemsRole = Qt::UserRole + 1;

TtvnReportListItem* ReportOf(const QTreeWidgetItem* row) {
    return row ? reinterpret_cast<TtvnReportListItem*>(row->data(0, kReportRole).value<quintptr>()) : nullptr;
}

// Sorts the rows of a list by one column, ascending and ignoring case.
void SortRows(QTreeWidget& view, int column) {
    // All rows leave the list before they are added again, so row positions change but the row
    // objects, and the pointers reports hold to them, stay valid. Equal texts keep their earlier
    // order: sorting by name and then by description leaves equal descriptions in name order.
    std::vector<QTreeWidgetItem*> rows;
    while (view.topLevelItemCount() > 0)
        rows.push_back(view.takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [column](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(column).compare(b->text(column), Qt::CaseInsensitive) < 0;
    });
    for (QTreeWidgetItem* row : rows)
        view.addTopLevelItem(row);
}

}  // namespace

// --- groups and reports ---------------------------------------------------------------------------

TtvnReportGroupItem* TtvnReportGroupList::GetItemByName(const QString& name) const {
    // The match is exact, including case, and the first of several equal names wins.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name == name)
            return Items(i);
    return nullptr;
}

TtvnReportListItem* TtvnReportList::GetItemByName(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name() == name)
            return Items(i);
    return nullptr;
}

QTreeWidgetItem* TtvnReportListItem::ListItem() const {
    // Asking for a row that is still waiting builds the whole list of its group, which sets row_
    // for each report waiting there. The result stays null for a report that was never placed in a
    // group's list.
    if (!row_ && waitingGroup_ >= 0)
        control_->GroupListView(waitingGroup_);
    return row_;
}

TtvnReportListItem::~TtvnReportListItem() {
    // Deleting a tree item also takes it out of its tree, so no list keeps a row pointing at a
    // report that is gone.
    delete row_;
}

void TtvnReportListItem::SetName(const QString& name) {
    name_ = name;
    UpdateRow();
}

void TtvnReportListItem::SetReportName(const QString& name) {
    reportName_ = name;
    UpdateRow();
}

void TtvnReportListItem::SetFileName(const QString& name) {
    fileName_ = name;
    UpdateRow();
}

void TtvnReportListItem::SetCopies(quint16 copies) {
    copies_ = copies;
    UpdateRow();
}

// Finds the group ignoring case and takes over the group's own spelling: "sales" becomes "Sales"
// when the group is called that. Only the link is set here; SetupListItem places the row.
void TtvnReportListItem::SetReportGroup(const QString& groupName) {
    TtvnReportGroupList& groups = control_->ReportGroupList();
    if (groups.Count() == 0)
        throw EReportControlError(QStringLiteral("tvnReportControl component ") + control_->objectName() +
                                  QStringLiteral(" has no groups"));
    if (name_.isEmpty())
        throw EReportControlError(QStringLiteral("Enter an Name for the item"));
    // Both checks above raise before this point, so a failed call keeps the old group. From here
    // on an unknown name leaves the report without a group.
    group_ = nullptr;
    reportGroup_.clear();
    for (int i = 0; i < groups.Count(); ++i) {
        if (groups.Items(i)->Name.compare(groupName, Qt::CaseInsensitive) == 0) {
            group_ = groups.Items(i);
            reportGroup_ = group_->Name;
            return;
        }
    }
    if (Visible)
        MessageDlg(QStringLiteral("tvnReportControl component ") + control_->objectName() +
                       QStringLiteral(" does not contain ") + QStringLiteral("Group ") + groupName,
                   mtError, mbOK);
}

// Keeps the name even when there is no dialog control or no such page yet, so that SetupListItem
// can look it up again later. When the page is found, the page's own spelling replaces the given
// one.
void TtvnReportListItem::SetTabSheetName(const QString& name) {
    tabSheetName_ = name;
    tabSheet_ = nullptr;
    QTabWidget* dialog = control_->DialogControl();
    if (!dialog || name.isEmpty())
        return;
    if (dialog->count() == 0)
        throw EReportControlError(QStringLiteral("You must have pages in the DialogControl."));
    if (QWidget* page = control_->FindDialogPage(name)) {
        tabSheet_ = page;
        tabSheetName_ = page->objectName();
        control_->WatchPage(page);
    }
}

QString TtvnReportListItem::DisplayName() const {
    if (name_.isEmpty())
        return QStringLiteral("TtvnReportListItem");
    if (reportGroup_.isEmpty())
        return name_;
    // With name R1, report name Monthly and group Sales this gives "R1-Monthly (Sales)".
    return name_ + u'-' + reportName_ + QStringLiteral(" (") + reportGroup_ + u')';
}

QStringList TtvnReportListItem::SubItems() const {
    return {reportName_, fileName_, QString::number(copies_), ArchiveFileName, TextFileName, PrinterName};
}

void TtvnReportListItem::UpdateRow() {
    // Setters may run before the row exists; AddRow calls this again once it has made one.
    if (!row_)
        return;
    const QStringList subItems = SubItems();
    row_->setText(0, name_);
    // The full set is kept whatever columns the list shows, because AddToSelected needs texts that
    // may not be visible here.
    row_->setData(0, kSubItemsRole, subItems);
    // Sub-texts go to the columns the list shows: the file name only with its column.
    int column = 1;
    const int columns = control_->ListColumnCount();
    // In the detailed style without the file name column there are six columns: the description
    // goes to 1, the file name is skipped, and copies, archive, text file and printer go to 2 to
    // 5.
    for (int i = 0; i < subItems.size() && column < columns; ++i) {
        if (i == 1 && !control_->ShowFileNameColumn)
            continue;
        if (i >= 2 && control_->ViewStyle != vsDetailed)
            break;
        row_->setText(column++, subItems[i]);
    }
}

// --- the control ------------------------------------------------------------------------------------

TtvnReportControl::TtvnReportControl(QWidget* parent) : QTabWidget(parent), reports_(this) {
    // Filling comes before sorting and the selection step, which both work on the finished list.
    // While Loaded is still adding tabs there is no list yet, so this does nothing visible.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (destroying_)
            return;
        FillGroupList(index);
        SortListView(index);
        QTreeWidget* view = ActiveListView();
        if (view)
            SelectionChanged(view);
    });
}

TtvnReportControl::~TtvnReportControl() {
    // Set first, because removing rows can send selection signals whose handlers would otherwise
    // work on a half-destroyed control.
    destroying_ = true;
    // Rows go with their reports while the lists still exist.
    reports_.Clear();
}

void TtvnReportControl::SetDialogControl(QTabWidget* control) {
    dialogControl_ = control;
    // A default sheet name given before the control was known is looked up now, so the pages must
    // already exist or this raises.
    if (control)
        SetDialogDefaultSheetName(defaultSheetName_);
}

QWidget* TtvnReportControl::FindDialogPage(const QString& name) const {
    if (!dialogControl_)
        return nullptr;
    // Compares object names, not the captions on the tabs.
    for (int i = 0; i < dialogControl_->count(); ++i)
        if (dialogControl_->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return dialogControl_->widget(i);
    return nullptr;
}

void TtvnReportControl::SetDialogDefaultSheetName(const QString& name) {
    defaultSheetName_ = name;
    defaultSheet_ = nullptr;
    if (!dialogControl_ || name.isEmpty())
        return;
    if (dialogControl_->count() == 0)
        throw EReportControlError(QStringLiteral("You must have pages in the DialogControl."));
    QWidget* page = FindDialogPage(name);
    // Unlike a report's page name, which may stay unresolved, a default sheet missing from an
    // existing dialog control is an error.
    if (!page)
        throw EReportControlError(dialogControl_->objectName() + QStringLiteral(" does not contain sheet ") + name);
    defaultSheet_ = page;
    defaultSheetName_ = page->objectName();
    WatchPage(page);
}

void TtvnReportControl::WatchPage(QWidget* page) {
    // A page shared by several reports is connected only once.
    if (!page || watchedPages_.contains(page))
        return;
    watchedPages_.insert(page);
    connect(page, &QObject::destroyed, this, [this](QObject* gone) {
        // The address is released first, so a later page that happens to get the same address is
        // watched again.
        watchedPages_.remove(gone);
        ForgetPage(gone);
    });
}

void TtvnReportControl::ForgetPage(QObject* page) {
    if (destroying_)
        return;
    for (int i = 0; i < reports_.Count(); ++i) {
        TtvnReportListItem* report = reports_.Items(i);
        // A report that has a page name but no page pointer is matched by name, so it does not
        // keep the name of a destroyed page.
        if (report->tabSheet_ == page || (!report->tabSheet_ && !report->tabSheetName_.isEmpty() &&
                                          report->tabSheetName_.compare(page->objectName(), Qt::CaseInsensitive) == 0)) {
            report->tabSheet_ = nullptr;
            report->tabSheetName_.clear();
        }
    }
}

QTreeWidget* TtvnReportControl::MakeListView() {
    auto* view = new QTreeWidget;
    view->setRootIsDecorated(false);
    // Every row is one line of the list's font: no row's height needs asking.
    view->setUniformRowHeights(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The order and number of these headers must agree with ListColumnCount and UpdateRow, which
    // work out positions from the same two options.
    QStringList headers{QStringLiteral("Name"), QStringLiteral("Description")};
    if (ShowFileNameColumn)
        headers << QStringLiteral("File Name");
    if (ViewStyle == vsDetailed)
        headers << QStringLiteral("Copies") << QStringLiteral("Archive") << QStringLiteral("Text File Name")
                << QStringLiteral("Printer");
    view->setHeaderLabels(headers);
    view->setColumnWidth(1, 100);
    if (ViewStyle == vsDetailed)
        view->setColumnWidth(ShowFileNameColumn ? 3 : 2, 60);
    // Column 0 carries the item data, so it is narrowed to one pixel instead of being left out.
    // The minimum section size has to be lowered first, or the header would keep the column wider.
    if (!ShowNameColumn) {
        view->header()->setMinimumSectionSize(1);
        view->setColumnWidth(0, 1);
    }
    connect(view, &QTreeWidget::itemSelectionChanged, this, [this, view] {
        if (!destroying_)
            SelectionChanged(view);
    });
    connect(view, &QTreeWidget::itemDoubleClicked, this, [this, view] {
        if (OnDblClick)
            OnDblClick(view);
    });
    view->installEventFilter(this);
    return view;
}

bool TtvnReportControl::eventFilter(QObject* watched, QEvent* event) {
    // Coming back to a list without changing its selection sends no selection signal, so focus
    // also brings up the matching dialog page. The event is passed on, not consumed.
    if (event->type() == QEvent::FocusIn && !destroying_)
        if (auto* view = qobject_cast<QTreeWidget*>(watched))
            SelectionChanged(view);
    return QTabWidget::eventFilter(watched, event);
}

void TtvnReportControl::Loaded() {
    // A second call does nothing once the first list has rows. Asking for that list builds it if
    // it is still waiting.
    if (groups_.Count() == 0 || (!listViews_.empty() && GroupListView(0) && GroupListView(0)->topLevelItemCount() > 0))
        return;
    {
        // Tabs come and go while they are made: no list is filled until all are there.
        building_ = true;
        // Resets the flag on every way out, also when SetupListItem raises because the dialog
        // control has no pages; otherwise no list would ever be filled.
        struct Built {
            bool& building;
            ~Built() { building = false; }
        } built{building_};
        listViews_.clear();
        pages_.clear();
        waiting_.clear();
        for (int i = 0; i < reports_.Count(); ++i)
            reports_.Items(i)->waitingGroup_ = -1;
        for (int i = 0; i < groups_.Count(); ++i) {
            TtvnReportGroupItem* group = groups_.Items(i);
            // Tabs that already exist are reused by position, and new ones are added only for the
            // groups beyond them.
            QWidget* page = i < count() ? widget(i) : nullptr;
            if (!page) {
                page = new QWidget;
                page->setObjectName(QStringLiteral("TabSheet") + group->Name);
                addTab(page, group->Caption);
            } else {
                setTabText(i, group->Caption);
            }
            setTabEnabled(i, group->Enabled);
            setTabVisible(i, group->Visible);
            group->tabSheet_ = page;
            // The list itself is made when its tab is first shown or asked for.
            listViews_.emplace_back(nullptr);
            pages_.emplace_back(page);
            waiting_.push_back(true);
        }
        for (int i = 0; i < reports_.Count(); ++i)
            SetupListItem(reports_.Items(i));
    }
    // Has to come after the block above, since FillGroupList refuses to work while building_ is
    // set.
    FillGroupList(currentIndex());
    SortListView(currentIndex());
}

bool TtvnReportControl::GroupWaiting(int groupIndex) const {
    return groupIndex >= 0 && size_t(groupIndex) < waiting_.size() && waiting_[size_t(groupIndex)];
}

void TtvnReportControl::FillGroupList(int groupIndex) {
    if (building_ || destroying_ || !GroupWaiting(groupIndex))
        return;
    // Cleared before any work, so a nested request for the same list cannot build it twice.
    waiting_[size_t(groupIndex)] = false;
    QWidget* page = pages_[size_t(groupIndex)];
    // Without a page the group ends up neither waiting nor with a list, and SetupListItem then
    // skips its reports.
    if (!page)
        return;
    QTreeWidget* view = MakeListView();
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // A page on screen shows its new list at once rather than at the next turn of the event loop.
    if (page->isVisible())
        view->show();
    listViews_[size_t(groupIndex)] = view;
    for (int i = 0; i < reports_.Count(); ++i) {
        TtvnReportListItem* report = reports_.Items(i);
        if (report->waitingGroup_ != groupIndex)
            continue;
        report->waitingGroup_ = -1;
        AddRow(report, view);
    }
    // Sorting once at the end orders the rows as sorting after each one would: the sort is stable.
    if (Sorted)
        SortRows(*view, 0);
    SizeColumns(view);
}

void TtvnReportControl::SizeColumns(QTreeWidget* view) {
    // The description was sized with the first row and Copies has a fixed width, so both are left
    // alone. Without the name column the loop starts at 2, which keeps column 0 at one pixel.
    for (int column = ShowNameColumn ? 0 : 2; column < view->columnCount(); ++column)
        if (column != 1 && !(ViewStyle == vsDetailed && column == (ShowFileNameColumn ? 3 : 2)))
            view->resizeColumnToContents(column);
}

void TtvnReportControl::SetupListItem(TtvnReportListItem* report) {
    // Hidden reports and reports without a group get no row.
    if (!report || !report->Visible || !report->group_)
        return;
    const int groupIndex = report->group_->Index();
    if (groupIndex < 0 || size_t(groupIndex) >= listViews_.size())
        return;
    if (!GroupWaiting(groupIndex) && !listViews_[size_t(groupIndex)])
        return;
    // Second chance for a page name set before the dialog control or its page existed.
    if (!report->tabSheetName_.isEmpty() && !report->tabSheet_)
        report->SetTabSheetName(report->tabSheetName_);
    WatchPage(report->tabSheet_);
    if (GroupWaiting(groupIndex)) {
        // The row comes with the rest of its list.
        delete report->row_;
        report->row_ = nullptr;
        report->waitingGroup_ = groupIndex;
        return;
    }
    report->waitingGroup_ = -1;
    QTreeWidget* view = listViews_[size_t(groupIndex)];
    AddRow(report, view);
    if (Sorted)
        SortRows(*view, 0);
}

void TtvnReportControl::AddRow(TtvnReportListItem* report, QTreeWidget* view) {
    const bool first = view->topLevelItemCount() == 0;
    // A report has at most one row in the group lists, so the old one goes before the new one is
    // made.
    delete report->row_;
    report->row_ = new QTreeWidgetItem;
    report->row_->setData(0, kReportRole, QVariant::fromValue(reinterpret_cast<quintptr>(report)));
    // Needs row_ to be set already, since UpdateRow returns at once without a row.
    report->UpdateRow();
    view->addTopLevelItem(report->row_);
    if (first)
        view->resizeColumnToContents(1);
}

int TtvnReportControl::ListColumnCount() const {
    // Gives 2 to 7: name and description, plus one for the file name and four in the detailed
    // style.
    return 2 + (ShowFileNameColumn ? 1 : 0) + (ViewStyle == vsDetailed ? 4 : 0);
}

QTreeWidget* TtvnReportControl::GroupListView(int groupIndex) const {
    if (groupIndex < 0 || size_t(groupIndex) >= listViews_.size())
        return nullptr;
    // The list is made on demand even from const callers, hence the cast. During Loaded the fill
    // is refused and the result is null.
    if (GroupWaiting(groupIndex))
        const_cast<TtvnReportControl*>(this)->FillGroupList(groupIndex);
    return listViews_[size_t(groupIndex)];
}

QTreeWidget* TtvnReportControl::ActiveListView() const {
    return GroupListView(currentIndex());
}

void TtvnReportControl::SortListView(int tabIndex) {
    QTreeWidget* view = GroupListView(tabIndex);
    if (!view)
        return;
    switch (ReportSortMode) {
    case rsmNone:
        break;
    case rsmName:
        // With the name column hidden, sorting by name would look random, so the visible
        // description is used.
        SortRows(*view, ShowNameColumn ? 0 : 1);
        break;
    case rsmDescription:
        SortRows(*view, 1);
        break;
    case rsmFileName:
        if (ShowFileNameColumn)
            SortRows(*view, 2);
        break;
    }
}

void TtvnReportControl::SelectionChanged(QTreeWidget* view) {
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    // No selection and a multiple selection are treated alike: no single report, so the default
    // sheet is shown.
    ChangeDialogPage(selected.size() == 1 ? ReportOf(selected.first()) : nullptr, view);
}

void TtvnReportControl::ChangeDialogPage(TtvnReportListItem* report, QTreeWidget* sender) {
    if (destroying_)
        return;
    auto showDefault = [this] {
        if (dialogControl_ && defaultSheet_)
            dialogControl_->setCurrentWidget(defaultSheet_);
    };
    auto caption = [this](const QString& text) {
        if (dialogLabel_)
            dialogLabel_->setText(text);
    };
    // A report without a page of its own gets the default sheet and an empty caption. Without a
    // dialog control the caption stays as it is for a report, but both events below still run.
    if (report && dialogControl_) {
        if (report->TabSheet()) {
            dialogControl_->setCurrentWidget(report->TabSheet());
            caption(QStringLiteral("Report Settings for: ") +
                    (ShowNameColumn ? u'"' + report->Name() + QStringLiteral(": ") + report->ReportName() + u'"'
                                    : report->ReportName()));
        } else {
            showDefault();
            caption(QString());
        }
    } else if (!report) {
        caption(QString());
        showDefault();
    }
    // Runs after the switch, so the handler already finds the new page in front.
    if (OnChangeDialogPage)
        OnChangeDialogPage();
    if (OnItemChange)
        OnItemChange(sender, report ? report->ListItem() : nullptr, ctState);
}

void TtvnReportControl::AddToSelected(QTreeWidget* sender) {
    if (!selectedListView_ || !sender)
        return;
    for (int i = 0; i < sender->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = sender->topLevelItem(i);
        TtvnReportListItem* report = ReportOf(row);
        // Disabled reports are passed over even when selected. Nothing checks for earlier copies,
        // so adding a report twice gives two rows.
        if (!row->isSelected() || !report || !report->Enabled)
            continue;
        auto* copy = new QTreeWidgetItem;
        copy->setText(0, row->text(0));
        copy->setData(0, kReportRole, row->data(0, kReportRole));
        // Drops the sixth text, the printer. The texts come from the item data rather than the
        // columns, so the copy has the same six columns whatever the source list shows.
        const QStringList subItems = row->data(0, kSubItemsRole).toStringList().mid(0, 5);
        copy->setData(0, kSubItemsRole, subItems);
        for (int s = 0; s < subItems.size(); ++s)
            copy->setText(s + 1, subItems[s]);
        selectedListView_->addTopLevelItem(copy);
    }
}
