#pragma once
// The data-aware check box, combo box and memo of the record screens. Each shows one field of its
// data source's current record, puts the data set into edit when the person changes it (where the
// source edits automatically) and writes the change into the field at once. A read-only control
// shows the field and refuses changes.
#include "records/RecordsExport.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/periods/PeriodFieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <QPlainTextEdit>
#include <QString>

class TField;

// Binding and read-only switch shared by the three controls.
class OSTRIVO_RECORDS_EXPORT TDBControlLink : public TPeriodFieldLink {
public:
    bool ReadOnlyControl = false;
    // The field may be changed through the control now; starts the edit when needed.
    bool BeginChange();
};

// A yes/no field: checked is ValueChecked ("T"), unchecked ValueUnchecked ("F"), anything else (an
// empty field) the grayed "no value" state.
class OSTRIVO_RECORDS_EXPORT TDBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
public:
    explicit TDBCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    ~TDBCheckBox() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnlyControl; }
    void SetReadOnly(bool readOnly);

    QString ValueChecked = QStringLiteral("T");
    QString ValueUnchecked = QStringLiteral("F");

protected:
    void nextCheckState() override;

private:
    void DataChange();
    TDBControlLink link_;
};

// A text field chosen from a list. With MapList each item's data is the stored value and its text
// what is shown; without it the text is the value.
class OSTRIVO_RECORDS_EXPORT TDBComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    ~TDBComboBox() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnlyControl; }
    void SetReadOnly(bool readOnly);
    bool MapList = false;

    // The stored value of an item.
    QString ItemValue(int index) const;
    // Chooses the item of a value as the person would.
    void ChooseValue(const QString& value);
    // Asked before the list drops down; raising (or a silent abort) keeps it closed, and a message is
    // shown for what was raised.
    std::function<void()> OnDropDown;
    void showPopup() override;

private:
    void DataChange();
    void Chosen(int index);
    TDBControlLink link_;
    bool showing_ = false;
};

// A memo field.
class OSTRIVO_RECORDS_EXPORT TDBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    ~TDBMemo() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnlyControl; }
    void SetReadOnly(bool readOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();
    void UpdateData();
    void UpdateReadOnlyState();
    TDBControlLink link_;
    bool showing_ = false;
};
