#pragma once
// "Accept Web Member Changes": the changes members and employers proposed on the portal, one row per
// column, on the tabs "Member Changes" and "Employer Changes". Each row's "Post" is "Undecided",
// "Accept" or "Discard"; "&Post Selected" writes the decisions of the tab shown (TWebModifyPoster) and
// reads both lists again. Opening the window and posting need the right to accept portal edits.
#include "integrations/IntegrationsExport.h"
#include "integrations/portal/WebModifyPosting.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTabWidget;
class QTableWidget;
class TDatabase;

class OSTRIVO_INTEGRATIONS_EXPORT TCustWebModifyEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustWebModifyEditorForm(QWidget* parent = nullptr);
    ~TCustWebModifyEditorForm() override;

    QTabWidget* PageControl;
    QTableWidget* MemberGrid;
    QTableWidget* EmployerGrid;
    QPushButton* SelectAllButton;
    QPushButton* CancelAllButton;
    QPushButton* PostButton;
    QPushButton* CloseButton;
    bool InException = false;

    // Refused (with a message) without the right to accept portal edits.
    int exec() override;
    void OpenLists();
    // The grid of the tab shown.
    QTableWidget* CurrentGrid() const;
    // Sets "Post" of a row of a grid (as the drop-down does).
    void SetPostStatus(QTableWidget* grid, int row, int status);
    int PostStatus(QTableWidget* grid, int row) const;
    // Sets the row's "New Value" as typed in the grid.
    void SetNewValue(QTableWidget* grid, int row, const QString& value);
    void SelectAllClick();
    void CancelAllClick();
    void PostSelectedClick();
    // Applies the decisions of one grid's rows.
    void PostWebChanges(QTableWidget* grid);

protected:
    virtual QString GetUpdateDatabaseName() const;

private:
    void LoadGrid(QTableWidget* grid, bool members);
    std::vector<TWebModifyDecision>& RowsOf(QTableWidget* grid);
    std::vector<TWebModifyDecision> memberRows_, employerRows_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebModifyEditorForm : public TCustWebModifyEditorForm {
    Q_OBJECT
public:
    explicit TWebModifyEditorForm(QWidget* parent = nullptr);
};
