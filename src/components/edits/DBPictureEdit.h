#pragma once
// A picture-mask edit bound to one field of a data source: it shows the field's text, puts the data
// set into edit when the person types (where the source edits automatically), and writes its text to
// the field when it loses the focus or the record is posted. It takes no more characters than the
// field holds, and says so when a paste or a key would go past that.
#include "components/ComponentsExport.h"
#include "components/edits/PictureMaskEdit.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/periods/PeriodFieldLink.h"

class TField;

class OSTRIVO_COMPONENTS_EXPORT TDBPictureEdit : public TPictureMaskEdit {
    Q_OBJECT
    // Published as the screens' other data-aware controls publish them: the entry form labels the
    // edit from its field and role rights find the field it shows and make it read-only.
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TDBPictureEdit(QWidget* parent = nullptr);
    ~TDBPictureEdit() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

protected:
    // True when typing may not change the field now (the control is read-only, or the source neither
    // edits automatically nor is editing).
    virtual bool IsReadOnlyForInput() const;
    // The field became available or went away (a new data set opened, the source changed).
    virtual void FieldBindingChanged() {}
    // How the edit shows the field's text; as stored here.
    virtual QString ShownText(const QString& stored) const { return stored; }
    bool Bound() const { return link_.DataSource() != nullptr && !link_.FieldName().isEmpty(); }
    TPeriodFieldLink& Link() { return link_; }
    // Puts the data set into edit for a key that changes the text; false refuses the key.
    bool EnsureEditing();
    // The text shown for the field's value (the field's text), and the writing of the edit's text into
    // the field (the field's own reading of text); edits that show a value in another form override both.
    virtual QString FieldText(const TField& field) const;
    virtual void StoreText(TField& field);
    // Shows the field's value again.
    void DataChange();

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void TextTyped() override;

private:
    void UpdateData();
    void UpdateReadOnlyState();
    void UpdateLengthLimit();
    TPeriodFieldLink link_;
    bool readOnly_ = false;
};
