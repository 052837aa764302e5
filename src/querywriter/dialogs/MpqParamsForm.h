#pragma once
// The " Filter Values" prompt: one row per run-time question with an input control by the question's
// kind and a "Show All" box; it offers the defaults, the answers of the last run of the same report
// and clearing, refuses blank answers without "Show All", and hands the answers back in its rows.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"
#include "querywriter/params/ParamSpec.h"

#include <memory>
#include <vector>

class QCheckBox;
class QVBoxLayout;
class QWidget;
class TClientDataSet;
class TcsPropertySaver;
class TmpqPowerQuery;
class TtvnDBLookupComboDlg;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqParams : public TMrwScaledForm {
    Q_OBJECT
public:
    // `document` gives the file name that keys the remembered answers and the help.
    TfrmMpqParams(TmpqPowerQuery* document, QWidget* parent = nullptr);
    ~TfrmMpqParams() override;

    // The questions on entry, the answers on return.
    std::vector<TtvnParamStructure> Rows;
    QString DatabaseName;
    bool IsOK = false;

    const std::vector<QWidget*>& ComponentList() const { return controls_; }
    const std::vector<QCheckBox*>& CheckBoxList() const { return checks_; }
    // The control's name: letters, digits and "_" of the question followed by the document's file name.
    static QString ControlNameFor(const QString& paramName, const QString& fileName);

    void cmdOkClick();
    void cmdCancelClick();
    void cmdResetClick();
    void cmdPreviousClick();
    void cmdClearClick();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildControl(TtvnParamStructure& row, int index);
    QWidget* PlainEdit(const QString& text);
    QWidget* LookupList(TtvnParamStructure& row);
    // Several values: a multi-select lookup over the choices of a pick list or the rows of a lookup
    // (its own table when the author gave neither condition nor order, else a private copy).
    TtvnDBLookupComboDlg* NewSeveral(TClientDataSet* table);
    QWidget* PickSeveral(const TtvnParamStructure& row);
    QWidget* LookupSeveral(TtvnParamStructure& row);
    // A lookup whose rows cannot be copied asks for one value, in the prompt and in the query.
    void AskForOneValue(TtvnParamStructure& row);
    QString Answer(int index) const;
    void SetFromText(int index, const QString& value);
    void ClearControl(int index);
    void Untick(int index);
    void FocusFirst();

    TmpqPowerQuery* document_;
    std::vector<QWidget*> controls_;
    std::vector<QCheckBox*> checks_;
    QVBoxLayout* rowsLayout_ = nullptr;
    TcsPropertySaver* saver_ = nullptr;
    std::vector<std::unique_ptr<TClientDataSet>> tables_;
    bool built_ = false;
    // Set while the form fills its controls itself: that is no answer typed, "Show All" stays.
    bool inShow_ = false;
};

// Asks the document's questions in the prompt (the default way of CollectParams).
OSTRIVO_QUERYWRITER_EXPORT bool AskParamsInPrompt(TmpqPowerQuery& document, std::vector<TtvnParamStructure>& rows);
