#pragma once
// The link of a period control to one field of a data source: it finds the field by name, tells the
// control when the field's value or the editing state changes, and asks it for its text when the
// record is written.
#include "framework/FrameworkExport.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <functional>

class OSTRIVO_FRAMEWORK_EXPORT TPeriodFieldLink : public TDataLink {
public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The bound field; none while the data set is closed or has no such field.
    TField* Field() const { return field_; }

    // The control holds text that is not yet in the field.
    bool Modified = false;
    // True when the field may be changed through the control now.
    bool CanModify() const;
    // Puts the data set into edit when the field may be changed and the source edits automatically;
    // true when editing afterwards.
    bool StartEdit();
    // Shows the field's value again, dropping the control's text.
    void Reset();
    // Writes this control's pending text into the field (only this link's, unlike the data set's
    // UpdateRecord, which asks every control of the record).
    void WriteRecord() { UpdateData(); }

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

    // For the control's destructor: drops the callbacks, so that the link never calls back into a
    // half-destroyed control, and lets go of the data source.
    void Detach();

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void LayoutChanged() override;
    // A data set reopened while its controls were off has new fields: the one held is found again.
    void DataSetChanged() override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void UpdateField();
    QString fieldName_;
    TField* field_ = nullptr;
};
