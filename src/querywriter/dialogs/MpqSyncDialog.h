#pragma once
// " Data Model Synchronization": the names of a query that the data model no longer knows in the left
// column, their replacements picked from a list laid over the right column.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"
#include "querywriter/sql/DataModelSync.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QTableWidget;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqSync : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqSync(QWidget* parent = nullptr);

    // Fills the grid from the request's rows (table or field mode); OK writes the replacements back.
    void Setup(TmpqSyncRequest& request);
    void accept() override;
    // Help topic 59 of the data model ("&Help" and F1).
    void ShowHelp();

    QTableWidget* grdSync = nullptr;
    QComboBox* cmbSync = nullptr;
    QLabel* lblMismatch = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CellChanged(int row, int column, int previousRow, int previousColumn);
    void PlaceList();
    void ListChosen(int index);
    bool HasName(int row) const;

    TmpqSyncRequest* request_ = nullptr;
    bool moving_ = false;
};

// Shows the dialog modally on the request; true on OK (every named row then has its replacement).
OSTRIVO_QUERYWRITER_EXPORT bool SynchronizeInDialog(TmpqSyncRequest& request);
