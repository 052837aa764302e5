#pragma once
// The base of the screens that show records of several related kinds as a tree, one level per kind:
// an edit menu that creates roots, siblings and children, edits, deletes, refreshes and expands, with
// rights taken from the logged-in role and from each level's edit data set.
#include "framework/FrameworkExport.h"
#include "framework/forms/Entry.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TtvnDBTreeView;

class OSTRIVO_FRAMEWORK_EXPORT TTreeChoiceEntryForm : public TEntryForm {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER AllowEdit)
    Q_PROPERTY(bool AllowInsert MEMBER AllowInsert)
    Q_PROPERTY(bool AllowDelete MEMBER AllowDelete)
public:
    explicit TTreeChoiceEntryForm(QWidget* owner = nullptr);

    TtvnDBTreeView* TreeViewVar = nullptr;
    bool AllowEdit = true;
    bool AllowInsert = true;
    bool AllowDelete = true;
    bool MenuFirstTime = false;

    // The edit menu's items, made at show.
    QAction* Edit1 = nullptr;
    QAction* NewRoot = nullptr;
    QAction* NewSibling = nullptr;
    QAction* NewChild = nullptr;
    QAction* Delete1 = nullptr;
    QAction* RefreshLevel1 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* Expand1 = nullptr;
    QAction* FullExpand1 = nullptr;
    QAction* FullCollapse1 = nullptr;

    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ReportMenu() const { return reportMenu_; }
    QToolButton* EditTB() const { return editTB_; }
    QToolButton* ReportTB() const { return reportTB_; }

    // Enables the edit menu's items for the selected node from its level's edit data set.
    virtual void UpdateMenuForNode();
    // Builds the edit menu.
    virtual void SetupEditMenu(QObject* sender);
    // Opens the detail form for a new record at the level the item names.
    void EditNewRecord(QAction* sender);

    // --- handlers
    void EditMenuPopup();
    void EditTBClick();
    void ReportTBClick();
    void ToolButton3Click();
    void Expand1Click();
    void FullExpand1Click();
    void FullCollapse1Click();

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

private:
    QString Description(int level) const;
    int LevelCount() const;
    void SelectFirstNode();

    QToolBar* toolbar_ = nullptr;
    QToolButton* editTB_ = nullptr;
    QToolButton* reportTB_ = nullptr;
    QToolButton* closeTB_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* reportMenu_ = nullptr;
};
