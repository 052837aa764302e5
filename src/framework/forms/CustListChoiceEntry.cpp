/*
 * Builds the list-choice window in code, then drives it from showing, activation and clicks.
 * FormShow finishes the list view's set-up, passes the insert and delete flags through the rights
 * functions and picks between the list and the empty-list panel. The edit menu's entries are
 * created blank; EditMenuPopup gives them captions, states and actions shortly before they are
 * used. Window activation reaches FormActivate through event, where two flags keep the offer of a
 * first record from repeating, and a timer then brings the new detail form to the front.
 */
#include "framework/forms/CustListChoiceEntry.h"

#include "framework/rights/ChoiceRights.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TCustomListChoiceEntryForm::TCustomListChoiceEntryForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("CustomListChoiceEntryForm"));
    resize(759, 383);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    stack_ = new QStackedWidget(this);
    listView_ = new TtvnDBListView(stack_);
    listView_->setObjectName(QStringLiteral("DBListViewer"));
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    listView_->OnInsert = [this](QTreeWidgetItem* item) { DBListViewerInsert(item); };
    listView_->OnDeletion = [this](QTreeWidgetItem* item) { DBListViewerDeletion(item); };

    noItemsPanel_ = new QWidget(stack_);
    noItemsPanel_->setObjectName(QStringLiteral("NoItemsPanel"));
    noItemsPanel_->setAutoFillBackground(true);
    noItemsPanel_->setBackgroundRole(QPalette::Base);
    auto* panelLayout = new QVBoxLayout(noItemsPanel_);
    noItemsLabel_ = new QLabel(QStringLiteral("No items have been created"), noItemsPanel_);
    noItemsLabel_->setObjectName(QStringLiteral("NoItemsLabel"));
    noItemsButton_ = new QPushButton(QStringLiteral("Click here to create a new "), noItemsPanel_);
    noItemsButton_->setObjectName(QStringLiteral("NoItemsButton"));
    panelLayout->addWidget(noItemsLabel_);
    panelLayout->addWidget(noItemsButton_);
    panelLayout->addStretch();
    stack_->addWidget(listView_);
    stack_->addWidget(noItemsPanel_);
    layout->addWidget(stack_, 1);

    infoLabel_ = new QLabel(this);
    infoLabel_->setObjectName(QStringLiteral("InfoLabel"));
    infoLabel_->setAlignment(Qt::AlignCenter);
    infoLabel_->setWordWrap(true);
    layout->addWidget(infoLabel_);

    editMenu_ = new QMenu(this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    // The entries are found again by object name through MenuItem, so these names must match the
    // ones EditMenuPopup and EditTBClick ask for. They have no caption yet because the description
    // comes from the list view, which a descendant sets later.
    for (const char* name : {"Edit1", "New1", "Delete1", "Refresh1", "Sort1"}) {
        QAction* item = editMenu_->addAction(QString());
        item->setObjectName(QString::fromLatin1(name));
    }
    MenuItem(QStringLiteral("Sort1"))->setVisible(false);
    reportMenu_ = new QMenu(this);
    reportMenu_->setObjectName(QStringLiteral("ReportMenu"));
    // Refreshing on aboutToShow serves both ways of opening the menu, the right click on the list
    // and the arrow of the edit button, so neither can show stale captions or states.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] { EditMenuPopup(); });
    // The position arrives in viewport coordinates because the list is a scroll area, hence the
    // mapping through the viewport and not through the list itself.
    connect(listView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { editMenu_->popup(listView_->viewport()->mapToGlobal(at)); });

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("ChoiceToolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        toolbar_->addWidget(button);
        return button;
    };
    editTB_ = makeButton("EditTB", QStringLiteral("Edit"));
    editTB_->setMenu(editMenu_);
    editTB_->setPopupMode(QToolButton::MenuButtonPopup);
    reportTB_ = makeButton("ReportTB", QStringLiteral("Reports"));
    reportTB_->setMenu(reportMenu_);
    reportTB_->setPopupMode(QToolButton::MenuButtonPopup);
    reportTB_->setToolTip(QStringLiteral("Reports Menu|CHoose a report for this list"));
    reportTB_->setEnabled(false);
    reportTB_->setVisible(false);
    closeTB_ = makeButton("ToolButton3", QStringLiteral("Close"));
    closeTB_->setToolTip(QStringLiteral("Exit|Close this program"));
    layout->addWidget(toolbar_);
    connect(editTB_, &QToolButton::clicked, this, [this] { EditTBClick(); });
    connect(reportTB_, &QToolButton::clicked, this, [this] { ReportTBClick(); });
    connect(closeTB_, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(noItemsButton_, &QPushButton::clicked, this, [this] { NoItemsButtonClick(); });

    detailFormTimer_ = new QTimer(this);
    detailFormTimer_->setObjectName(QStringLiteral("DetailFormTimer"));
    connect(detailFormTimer_, &QTimer::timeout, this, [this] { DetailFormTimerTimer(); });
}

// Returns null for an unknown name. The handlers test for that, so an entry can be taken out of
// the menu without breaking them.
QAction* TCustomListChoiceEntryForm::MenuItem(const QString& name) const {
    for (QAction* action : editMenu_->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

QString TCustomListChoiceEntryForm::Description() const { return listView_->DataSetDescription; }

void TCustomListChoiceEntryForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    MenuFirstTime = true;
}

void TCustomListChoiceEntryForm::DoShow() {
    // List-choice screens take the special scaling.
    UseSpecialScaling = true;
    TEntryForm::DoShow();
}

// The order matters: Loaded must finish the list's set-up before its columns are sized and its
// first item is selected, and the rights must be settled before the edit button's state is worked
// out from them.
void TCustomListChoiceEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // The descendant has set the list's properties by now: its one-time set-up runs.
    listView_->Loaded();
    listView_->AdjustColumnWidths();
    if (listView_->topLevelItemCount() > 0) {
        listView_->setCurrentItem(listView_->topLevelItem(0));
        listView_->setFocus();
    }
    // The present flag goes in and the answer replaces it; AllowEdit is left as the descendant set
    // it. One remaining flag is enough to keep the edit button usable. Without an edit data set
    // all three flags and the button stay as they were.
    if (TDataSet* edit = listView_->EditDataSet) {
        AllowDelete = ChoiceDeleteRight(edit, AllowDelete);
        AllowInsert = ChoiceInsertRight(edit, AllowInsert);
        editTB_->setEnabled(AllowEdit || AllowInsert || AllowDelete);
    }
    SetInfoText();
    UpdateNoItemsPanel(false, false);
}

void TCustomListChoiceEntryForm::SetInfoText() {
    infoLabel_->setText(QStringLiteral("(To create a new ") + Description() +
                        QStringLiteral(", right-click or click Edit. ") +
                        QStringLiteral("To edit or use an item, double-click on it.)"));
}

// forceEmpty wins over knownNotEmpty, and either of them decides without touching the data. With
// both false the view data set is reopened and asked. For example, (false, true) shows the list at
// once, while (false, false) costs a fresh read. Without a view data set the current page stays as
// it is.
void TCustomListChoiceEntryForm::UpdateNoItemsPanel(bool forceEmpty, bool knownNotEmpty) {
    TDataSet* view = listView_ ? listView_->ViewDataSet : nullptr;
    if (!view)
        return;
    bool empty = forceEmpty;
    if (!forceEmpty && !knownNotEmpty) {
        view->Close();
        view->Open();
        // A data set that is still inactive after Open counts as empty, and IsEmpty is not asked
        // of it.
        empty = !view->Active() || view->IsEmpty();
    }
    if (empty) {
        noItemsLabel_->setText(QStringLiteral("You have not created a ") + Description() + QStringLiteral("."));
        noItemsButton_->setText(QStringLiteral("Click here to create a ") + Description() + QStringLiteral("."));
    }
    stack_->setCurrentWidget(empty ? noItemsPanel_ : static_cast<QWidget*>(listView_));
    noItemsPanel_->setVisible(empty);
    listView_->setVisible(!empty);
}

void TCustomListChoiceEntryForm::RefreshList() { listView_->RefreshListView(); }

// Compares the first column with case taken into account. With duplicate codes the topmost item
// wins; when nothing matches, the current item is kept and the result is false.
bool TCustomListChoiceEntryForm::SetSelection(const QString& code) {
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listView_->topLevelItem(i);
        if (item->text(0) == code) {
            listView_->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void TCustomListChoiceEntryForm::GetFormRecord(const QString& action, const QStringList& valueList) {
    const QString act = action.toUpper();
    if (act != QStringLiteral("SEARCH") && act != QStringLiteral("OPEN"))
        return;
    // Only the first line is read, and the value is everything after its first equals sign:
    // "CODE=A=1" gives "A=1". An empty list, a line without the sign and a line ending in it all
    // give an empty value and so the error message.
    const QString first = valueList.isEmpty() ? QString() : valueList.first();
    const qsizetype eq = first.indexOf(u'=');
    const QString value = eq < 0 ? QString() : first.mid(eq + 1);
    if (value.isEmpty()) {
        MessageDlg(QStringLiteral("Missing correct search field information."), mtError, mbOK);
        return;
    }
    if (QTreeWidgetItem* item = listView_->FindCaption(value))
        listView_->setCurrentItem(item);
    if (act == QStringLiteral("OPEN"))
        listView_->NewDblClick();
}

void TCustomListChoiceEntryForm::ShowRecordDetails(const QString& action, const QStringList& valueList) {
    GetFormRecord(action, valueList);
    listView_->NewDblClick();
}

// A hook for descendants. EditTBClick calls it before filling the menu, on the first click after
// FormCreate has set MenuFirstTime; opening the menu by other ways does not call it.
void TCustomListChoiceEntryForm::SetupEditMenu(QObject*) {}

// Runs many times on the same four actions, so it replaces their state and does not add to it.
// Edit and Delete need a selected item as well as their right; New needs the right alone.
void TCustomListChoiceEntryForm::EditMenuPopup() {
    const bool selected = listView_->Selected() != nullptr;
    auto setItem = [this](const char* name, const QString& caption, bool enabled, std::function<void()> click) {
        QAction* item = MenuItem(QString::fromLatin1(name));
        if (!item)
            return;
        item->setText(caption);
        item->setEnabled(enabled);
        // Drops the connections made by the previous run. Without this, a menu filled three times
        // would run its action three times on one click.
        item->disconnect(this);
        if (click)
            connect(item, &QAction::triggered, this, [click] { click(); });
    };
    const QString d = Description();
    setItem("Edit1", QStringLiteral("&Edit ") + d, AllowEdit && selected, [this] { listView_->NewDblClick(); });
    setItem("New1", QStringLiteral("&New ") + d, AllowInsert, [this] { listView_->AddNewDetail(); });
    setItem("Delete1", QStringLiteral("&Delete ") + d, AllowDelete && selected, [this] {
        listView_->DeleteSelectedNode();
    });
    setItem("Refresh1", QStringLiteral("&Refresh List"), true, [this] { RefreshList(); });
    if (QAction* sort = MenuItem(QStringLiteral("Sort1")))
        sort->setEnabled(true);
}

// Acts as a default choice: edit the selected item, else create a new one, else open the menu.
// With an empty list nothing is selected, so Edit1 is disabled and a click goes to New1 if
// inserting is allowed. EditMenuPopup has to run first because these enabled states are set there.
void TCustomListChoiceEntryForm::EditTBClick() {
    if (MenuFirstTime) {
        MenuFirstTime = false;
        SetupEditMenu(editTB_);
    }
    EditMenuPopup();
    if (QAction* edit = MenuItem(QStringLiteral("Edit1")); edit && edit->isEnabled())
        edit->trigger();
    else if (QAction* add = MenuItem(QStringLiteral("New1")); add && add->isEnabled())
        add->trigger();
    else
        editTB_->showMenu();
}

void TCustomListChoiceEntryForm::ReportTBClick() { reportTB_->showMenu(); }

void TCustomListChoiceEntryForm::ToolButton3Click() { close(); }

void TCustomListChoiceEntryForm::NoItemsButtonClick() {
    listView_->AddNewDetail();
    UpdateNoItemsPanel(false, false);
}

// An item in the list proves it is not empty, so the usual insert switches to the list without
// reopening the view data set.
void TCustomListChoiceEntryForm::DBListViewerInsert(QTreeWidgetItem*) {
    UpdateNoItemsPanel(false, listView_->topLevelItemCount() > 0);
}

// The item going away is taken as still counted, so a count of 1 means the list is about to be
// empty and the panel is forced. With 3 items the data set is reopened and decides.
void TCustomListChoiceEntryForm::DBListViewerDeletion(QTreeWidgetItem*) {
    UpdateNoItemsPanel(listView_->topLevelItemCount() <= 1, false);
}

// Works in two steps. The first activation that finds the list empty makes the offer; if it is
// accepted, the next activation refreshes the panel and shows the detail form once. A list with
// items returns before AutoShowDone is set, so the offer is still open should the list be empty at
// a later activation.
void TCustomListChoiceEntryForm::FormActivate(QObject*) {
    if (AutoShowDone) {
        if (AutoShowOn) {
            AutoShowOn = false;
            UpdateNoItemsPanel(false, false);
            if (QWidget* detail = listView_->DetailForm()) {
                detail->show();
                detail->raise();
            }
        }
        return;
    }
    if (listView_->topLevelItemCount() > 0)
        return;
    // Set before the message box opens, because closing the box activates this window again and
    // would otherwise bring up the same question.
    AutoShowDone = true;
    if (MessageDlg(QStringLiteral("There are no ") + Description() + QStringLiteral(" items.") +
                       QStringLiteral(" Would you like to set up a new one?"),
                   mtConfirmation, mbYesNo) == mrYes) {
        AutoShowOn = true;
        listView_->AddNewDetail();
        UpdateNoItemsPanel(false, false);
        // No interval has been set at this point, so the first tick comes as soon as the event
        // loop is free.
        detailFormTimer_->start();
    }
}

// While there is no detail form yet, the timer slows to one try a second instead of firing without
// pause. Once the form exists, the timer stops before raising it, so the form is not pulled to the
// front again and again.
void TCustomListChoiceEntryForm::DetailFormTimerTimer() {
    QWidget* detail = listView_->DetailForm();
    if (!detail) {
        detailFormTimer_->setInterval(1000);
        return;
    }
    detailFormTimer_->stop();
    detail->raise();
    detail->activateWindow();
}

void TCustomListChoiceEntryForm::achoice1Click() { ShowMessage(QStringLiteral("a choice was fired")); }

// The base handles the event first, so FormActivate, which may open a message box, runs after the
// window's own activation work.
bool TCustomListChoiceEntryForm::event(QEvent* e) {
    const bool result = TEntryForm::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate(this);
    return result;
}
