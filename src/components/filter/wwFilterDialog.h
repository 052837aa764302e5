#pragma once
// TwwFilterDialog: the general filter dialog. The person gives, per field, a value to match at the
// start of the field, anywhere in it or exactly, or a range, optionally case-sensitive or inverted;
// the dialog filters by rewriting its query's statement: the original statement with one condition
// per criterion added to its WHERE. The values are written as literals by one quoting routine
// (QuotedSqlText), so a typed value can never change the statement's structure, and the filtered
// statement stands on its own (it is stored and re-run later without its dialog).
#include "components/ComponentsExport.h"
#include "db/sql/tvnQueryComponent.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QCheckBox;
class QLineEdit;
class QListWidget;
class TDataSet;

enum TwwFilterDialogOption : uint8_t {
    fdShowOKCancel,
    fdShowViewSummary,
    fdShowFieldOrder,
    fdShowValueRangeTab,
    fdShowNonMatching,
};
using TwwFilterDialogOptions = TSet<TwwFilterDialogOption>;
enum TwwFilterMethod : uint8_t { fdByFilter, fdByQueryModify };
enum TwwFilterOptimization : uint8_t { fdNone, fdUseActiveIndex, fdUseAllIndexes };

// The condition of one criterion on a column reference (empty when the criterion has no value).
OSTRIVO_COMPONENTS_EXPORT QString FilterCriterionCondition(const TFieldFilterInfo& criterion, const QString& column);
// The original statement with every criterion's condition added with AND; the columns are the
// fields' origins (as the statement names their tables) or their names.
OSTRIVO_COMPONENTS_EXPORT QString BuildFilteredSQL(const QStringList& originalSQL, const TFieldFilterList& criteria, TDataSet* fieldSource);

// The window of the filter dialog: the list of fields on the left, the criterion of the chosen
// field on the right.
class OSTRIVO_COMPONENTS_EXPORT TwwFilterDialogForm : public QDialog {
    Q_OBJECT
public:
    TwwFilterDialogForm(QStringList fieldNames, QStringList displayLabels, TFieldFilterList criteria,
                        TwwFilterDialogOptions options, QWidget* parent = nullptr);
    QListWidget* FieldList() const { return fields_; }
    QComboBox* MatchType() const { return match_; }
    QLineEdit* ValueEdit() const { return value_; }
    QLineEdit* MinEdit() const { return min_; }
    QLineEdit* MaxEdit() const { return max_; }
    QCheckBox* CaseSensitiveBox() const { return case_; }
    QCheckBox* NonMatchingBox() const { return nonMatching_; }
    // Clears every criterion.
    void ClearAll();
    // The criteria with a value, in field order.
    TFieldFilterList Criteria() const;

private:
    void ShowField(int row);
    void KeepField();
    void EnableValueEdits();

    QStringList names_;
    QStringList labels_;
    TFieldFilterList all_;  // one per field
    int current_ = -1;
    bool showing_ = false;
    QListWidget* fields_ = nullptr;
    QComboBox* match_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLineEdit* max_ = nullptr;
    QCheckBox* case_ = nullptr;
    QCheckBox* nonMatching_ = nullptr;
};

class OSTRIVO_COMPONENTS_EXPORT TwwFilterDialog : public QObject {
    Q_OBJECT
public:
    explicit TwwFilterDialog(QObject* owner = nullptr);

    // The query the dialog filters.
    TDataSet* FilterDataSet() const { return dataSet_; }
    void SetFilterDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    // The data set whose fields the window lists (the query itself when not set).
    TDataSet* FieldSource() const { return fieldSource_ ? fieldSource_ : dataSet_; }
    void SetFieldSource(TDataSet* dataSet) { fieldSource_ = dataSet; }
    // The statement the filter is added to; taken from the query at the first Execute when empty.
    QStringList OriginalSQL;
    // The criteria.
    TFieldFilterList FieldInfo;
    TwwFilterDialogOptions Options;
    TwwFilterMethod FilterMethod = fdByQueryModify;
    TwwFilterOptimization FilterOptimization = fdNone;
    bool QueryFormatDateMode = false;
    bool SQLQuoteFieldNames = true;
    // Called after the query's statement was rewritten; it may end the dialog's own handling with a
    // silent abort (EAbort).
    std::function<void(TwwFilterDialog& sender)> OnExecuteSQL;
    // Called with the window just before it is shown (tests and screens may adjust it).
    std::function<void(TwwFilterDialogForm& form)> OnShowForm;

    // Shows the window; true when the person pressed OK.
    virtual bool Execute();
    // Forgets every criterion.
    void ClearFilter();
    // Rewrites the query's statement from OriginalSQL and FieldInfo and runs it (or the event).
    void ApplyFilter();

protected:
    TDataSet* dataSet_ = nullptr;
    TDataSet* fieldSource_ = nullptr;
};
