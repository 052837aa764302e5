/*
 * Keeps the state that has to survive between the wizard's pages and gives callers access to its
 * controls and handlers. The accessors return the live widgets, which the dialog owns, so they are
 * valid only as long as it is. The handlers are public and can be called directly, in the same
 * order a user would click.
 */
#pragma once
// "Add Fields Wizard": an administrator adds a column to the members' or employers' own table, or
// changes a column's display label or drop-down items, or drops it. Four pages: the table and the
// action, the column to edit, the column's details, and an empty last page.
#include "shell/ShellExport.h"
#include "shell/customfields/CustomFields.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QGroupBox;
class TAdministrationContext;

class OSTRIVO_SHELL_EXPORT TAddFieldsForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddFieldsForm(TAdministrationContext& context, QWidget* parent = nullptr);
    ~TAddFieldsForm() override;

    // The pages from 1.
    int Page() const;
    const QString& TargetTableName() const { return targetTable_; }
    bool ChangeMade() const { return changeMade_; }

    QRadioButton* MemberTable() const { return member_; }
    QRadioButton* EmployerTable() const { return employer_; }
    QRadioButton* AddNewField() const { return addNew_; }
    QRadioButton* EditExistingField() const { return editExisting_; }
    QGroupBox* ActionChoice() const { return action_; }
    QListWidget* FieldList() const { return fields_; }
    QLabel* SelectedField() const { return selected_; }
    QLabel* DisplayName() const { return displayName_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* LabelEdit() const { return label_; }
    QComboBox* TypeChoice() const { return type_; }
    QSpinBox* SizeEdit() const { return size_; }
    QCheckBox* DeleteField() const { return delete_; }
    QPlainTextEdit* DropDownItems() const { return items_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* FinishButton() const { return finish_; }

    void RadioGroup1Click();
    void NextButtonClick();
    void BackButtonClick();
    void EditFieldListBoxClick();
    void DataTypeComboBoxChange();
    void edFieldNameChange(const QString& text);
    void btnSaveDropDownItemsClick();
    void FinishButtonClick();
    void btnCancelClick();

private:
    void ShowPage(int page);
    void UpdateButtons();
    void FillFieldList();
    void PreparePage3();
    void Done();

    // Held by reference, so the context must outlive the dialog.
    TAdministrationContext& context_;
    // Replaced whenever a table is chosen; it belongs to the table named in targetTable_, and the
    // two are always set together.
    std::unique_ptr<TCustomFields> fieldsOf_;
    QString targetTable_;
    // The column last selected on page 2, and the one page 3 loads for editing.
    QString lastName_;
    // The field name before the latest keystroke, which tells whether the label was still
    // following it.
    QString previousName_;
    // Set once a column has been added or dropped and never cleared, so a later round that changes
    // nothing still leads to the rebuild.
    bool changeMade_ = false;
    // The items box differs from what was loaded or last taken into the label.
    bool dropDownChanged_ = false;
    QStackedWidget* pages_;
    QRadioButton* member_;
    QRadioButton* employer_;
    QGroupBox* action_;
    QRadioButton* addNew_;
    QRadioButton* editExisting_;
    QListWidget* fields_;
    QLabel* selected_;
    QLabel* displayName_;
    QLineEdit* name_;
    QLineEdit* label_;
    QComboBox* type_;
    QSpinBox* size_;
    QCheckBox* delete_;
    QGroupBox* dropDownPanel_;
    QPlainTextEdit* items_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
};
