#pragma once
// The grid editor of a lookup (code) table: the codes and descriptions of a table that a lookup combo
// shows, or of any SQL data set over one table, edited or only viewed as the user's rights allow.
//
// The rights come from the application shell (the main window knows the user's security level for
// code tables); until the shell installs its answer nobody may open the editor.
#include "components/ComponentsExport.h"
#include "components/dialogs/GetMeAGenericDatasetRecord.h"
#include "components/prompts/LookupCombo.h"
#include "platform/data/DataSet.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

class TtvnDBNavigator;
class TField;

// Whether the user may open lookup tables and, when so, whether only to view them.
using TLookupEditRights = std::function<bool(bool& viewOnly)>;
// Installed by the shell; an empty function refuses everyone.
OSTRIVO_COMPONENTS_EXPORT void SetLookupEditRights(TLookupEditRights rights);

class OSTRIVO_COMPONENTS_EXPORT ELookupEditRefused : public std::runtime_error {
public:
    ELookupEditRefused() : std::runtime_error("You do not have permission to edit lookup tables") {}
};

// The record picker's grid, labels and buttons, with a navigator that edits the rows; the grid is
// editable and double-clicking it chooses nothing.
class OSTRIVO_COMPONENTS_EXPORT TEditLookupDlg : public TGetMeADatasetRecordDlg {
    Q_OBJECT
public:
    explicit TEditLookupDlg(QWidget* parent = nullptr);
    ~TEditLookupDlg() override;

    TtvnDBNavigator* wwDBNavigator1;

    TField* CodeField = nullptr;
    TField* DescriptionField = nullptr;
    // The data set's own before-post handler while the dialog runs.
    TDataSetNotifyEvent MyBeforePostEvent;

    // Runs the saved handler, then gives a new row an empty description or code from the other.
    void BeforePost(TDataSet& dataSet);
    void GridDblClick() override {}
};

// Opens the editor on `dataSet`, else on the combo's lookup table. A non-zero width or height sizes
// the dialog; `fixLabels` shows field names with blanks for underscores as column titles; an empty
// title is the table's name with blanks for underscores. Raises ELookupEditRefused without the right;
// errors while writing the changes reach the caller after the dialog is cleaned up.
OSTRIVO_COMPONENTS_EXPORT void EditLookupValues(ItvnLookupCombo* combo, TDataSet* dataSet, int width = 0, int height = 0,
                      bool fixLabels = true, const QString& title = QString());
