#pragma once
// The data-aware masked edit under the period spin edit: it owns the link to its field, checks its text
// against a picture mask while the person types, becomes writable only while the data set edits (or,
// unbound, at once) and puts the data set into edit when the person starts typing.
#include "framework/FrameworkExport.h"
#include "framework/periods/PeriodFieldLink.h"

#include <QLineEdit>

class TDataSource;
class TField;
class QRegularExpressionValidator;

class OSTRIVO_FRAMEWORK_EXPORT TtvnDBCustomPeriodEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
public:
    explicit TtvnDBCustomPeriodEdit(QWidget* parent = nullptr);
    ~TtvnDBCustomPeriodEdit() override;

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return FDataLink.Field(); }
    bool Bound() const { return FDataLink.DataSource() != nullptr && !FDataLink.FieldName().isEmpty(); }

    // The control's own read-only switch, also the link's.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    const QString& Picture() const { return picture_; }
    void SetPicture(const QString& picture);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    // The person changed the text since it was last shown from the field or stored.
    bool Modified() const { return modified_; }
    // Marks the control, and when true its link, as modified; refused for a read-only field.
    virtual void SetModified(bool modified);
    // Whether typing cannot change the field now.
    virtual bool IsReadOnlyForInput() const;
    // Whether the whole text fits the picture mask (always, without one).
    bool IsValidPicture() const;

    virtual bool GetShowButton() const { return false; }
    virtual void SetShowButton(bool) {}
    // The text to store: the edit text.
    virtual QString GetStoredText() const { return text(); }
    bool IsMemoField() const;

protected:
    // The field's value is to be shown.
    virtual void DataChange();
    // The record is being written: the text goes into the field.
    virtual void UpdateData();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Puts the data set into edit before a typed change; false (with a beep) when it cannot.
    bool EnsureEditing();
    // The text shown when the control took the focus (unbound controls go back to it on Escape).
    QString EnterText() const { return enterText_; }
    void UpdateReadOnlyState();

    TPeriodFieldLink FDataLink;

private:
    QRegularExpressionValidator* validator_ = nullptr;
    QString picture_;
    QString enterText_;
    bool readOnly_ = false;
    bool autoSelect_ = true;
    bool modified_ = false;
};
