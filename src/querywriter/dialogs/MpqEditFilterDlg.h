#pragma once
// "Edit Filter": one operand of one filter of a query value, made a plain value, a special value,
// another field, a question the person answers when the query runs, or the author's literal SQL.
// The caller fills Filter (the operand in FilterValue, or a question's fields) and the Field page's
// names, shows the dialog and, on OK, takes the operand back from Filter.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/FilterOperand.h"
#include "querywriter/dialogs/MrwScaledForm.h"
#include "querywriter/params/ParamSpec.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class TtvnDBPeriodSpin;

class OSTRIVO_QUERYWRITER_EXPORT TtvnEditFilterDlg : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TtvnEditFilterDlg(QWidget* parent = nullptr);

    QString DatabaseName;
    TmpqFilterOper FilterOperator = mpqFilterEqual;
    TFieldType ValueDatatype = TFieldType::ftString;
    // The record the dialog edits: the question's fields, or the operand itself in FilterValue.
    TtvnParamStructure Filter;

    void SetInfoText(const QString& text);
    // The query's values as "TABLE_ALIAS.VALUE_ALIAS", offered on the Field page.
    void SetFieldNames(const QStringList& names);

    TFilterOperandKind OperandKind() const;
    void SetOperandKind(TFilterOperandKind kind);
    // The kind list's entries, in order, with their letters.
    static const QStringList& KindCaptions();
    static const QStringList& KindLetters();

    void accept() override;

protected:
    void FormShow() override;

private:
    void BuildValuePages();
    QWidget* BuildQuestionPage();
    QWidget* BuildTextSubPage();
    QWidget* BuildDateSubPage();
    QWidget* BuildPickSubPage();
    QWidget* BuildLookupSubPage();
    QWidget* BuildPeriodSubPage();
    void KindChanged();
    void ShowKindPage();
    void ApplyMultipleRule();
    void DateMultipleToggled();
    void ReadDateDefault();
    void ReadPeriodDefault();
    void ReadRelative(const QString& paramValue);
    void LoadLookupTables();
    void LoadLookupFields();
    void LookupTableChosen();
    int KindIndex() const;
    bool IsPeriodIndex(int index) const;
    bool RunChecks();
    void Compose();
    void FocusFailed(QWidget* control, const QString& message);

    QLabel* info_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* valueMemo_ = nullptr;
    QComboBox* special_ = nullptr;
    QComboBox* field_ = nullptr;
    QPlainTextEdit* literalMemo_ = nullptr;
    QLineEdit* prompt_ = nullptr;
    QComboBox* kind_ = nullptr;
    QStackedWidget* kindPages_ = nullptr;
    QCheckBox* textMultiple_ = nullptr;
    QPlainTextEdit* textDefault_ = nullptr;
    QCheckBox* dateMultiple_ = nullptr;
    QButtonGroup* dateDefaultKind_ = nullptr;
    QWidget* dateDefaultBox_ = nullptr;
    QStackedWidget* datePanels_ = nullptr;
    QDateEdit* dateDefault_ = nullptr;
    QComboBox* dateRelative_ = nullptr;
    QComboBox* dateSign_ = nullptr;
    QSpinBox* dateDays_ = nullptr;
    QTableWidget* choices_ = nullptr;
    QCheckBox* pickMultiple_ = nullptr;
    QComboBox* lookupTable_ = nullptr;
    QRadioButton* showTables_ = nullptr;
    QRadioButton* showProcs_ = nullptr;
    QComboBox* lookupField1_ = nullptr;
    QComboBox* lookupField2_ = nullptr;
    QLineEdit* lookupWhere_ = nullptr;
    QLineEdit* lookupOrder_ = nullptr;
    QCheckBox* lookupMultiple_ = nullptr;
    QButtonGroup* periodDefaultKind_ = nullptr;
    QStackedWidget* periodPanels_ = nullptr;
    TtvnDBPeriodSpin* periodDefault_ = nullptr;
    QComboBox* periodRelative_ = nullptr;
    QComboBox* periodSign_ = nullptr;
    QSpinBox* periodCount_ = nullptr;
    QCheckBox* hideShowAll_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    bool loading_ = false;
};
