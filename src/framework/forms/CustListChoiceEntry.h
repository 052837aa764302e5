#pragma once
// The base of the screens that list the records of one kind and open a detail form for the chosen
// one. The list view does the data work; this form adds the tool bar, the edit menu, the rights taken
// from the edit data set, the empty-list panel, the one-time offer to create the first record and the
// hook through which other screens select or open a record by its code.
#include "framework/FrameworkExport.h"
#include "framework/forms/Entry.h"

#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TtvnDBListView;

class OSTRIVO_FRAMEWORK_EXPORT TCustomListChoiceEntryForm : public TEntryForm {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER AllowEdit)
    Q_PROPERTY(bool AllowInsert MEMBER AllowInsert)
    Q_PROPERTY(bool AllowDelete MEMBER AllowDelete)
public:
    explicit TCustomListChoiceEntryForm(QWidget* owner = nullptr);

    bool AllowEdit = true;
    bool AllowInsert = true;
    bool AllowDelete = true;
    bool AutoShowOn = false;
    bool AutoShowDone = false;
    bool MenuFirstTime = false;

    TtvnDBListView* DBListViewer() const { return listView_; }
    QWidget* NoItemsPanel() const { return noItemsPanel_; }
    QLabel* NoItemsLabel() const { return noItemsLabel_; }
    QPushButton* NoItemsButton() const { return noItemsButton_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    QToolButton* EditTB() const { return editTB_; }
    QToolButton* ReportTB() const { return reportTB_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ReportMenu() const { return reportMenu_; }
    QTimer* DetailFormTimer() const { return detailFormTimer_; }
    QAction* MenuItem(const QString& name) const;

    // --- the virtual operations of the list-choice screens
    virtual void UpdateNoItemsPanel(bool forceEmpty, bool knownNotEmpty);
    virtual void RefreshList();
    virtual void SetInfoText();

    // Selects the first item whose caption equals `code` exactly.
    bool SetSelection(const QString& code);
    // "SEARCH" selects, "OPEN" selects and opens, the item whose caption begins with the value of the
    // list's first line.
    void GetFormRecord(const QString& action, const QStringList& valueList) override;
    void ShowRecordDetails(const QString& action, const QStringList& valueList);
    virtual void SetupEditMenu(QObject* sender);

    // --- handlers
    void FormActivate(QObject* sender);
    void EditMenuPopup();
    void EditTBClick();
    void ReportTBClick();
    void ToolButton3Click();
    void NoItemsButtonClick();
    void DBListViewerInsert(QTreeWidgetItem* item);
    void DBListViewerDeletion(QTreeWidgetItem* item);
    void DetailFormTimerTimer();
    void achoice1Click();

protected:
    void FormCreate(QObject* sender) override;
    void DoShow() override;
    void FormShow(QObject* sender) override;
    bool event(QEvent* e) override;

private:
    QString Description() const;

    TtvnDBListView* listView_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* noItemsPanel_ = nullptr;
    QLabel* noItemsLabel_ = nullptr;
    QPushButton* noItemsButton_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QToolButton* editTB_ = nullptr;
    QToolButton* reportTB_ = nullptr;
    QToolButton* closeTB_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* reportMenu_ = nullptr;
    QTimer* detailFormTimer_ = nullptr;
};
