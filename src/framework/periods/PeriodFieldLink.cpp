/*
 * Keeps a control bound to a field looked up by name: the pointer is found afresh when the name,
 * active state, layout or data set changes, and is null while nothing can be resolved. Modified
 * marks pending text and decides whether UpdateData asks the control for it.
 */
#include "framework/periods/PeriodFieldLink.h"

#include "platform/data/Field.h"

void TPeriodFieldLink::SetFieldName(const QString& name) {
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    UpdateField();
    if (OnDataChange)
        OnDataChange();
}

bool TPeriodFieldLink::CanModify() const {
    return !ReadOnly && field_ && !field_->ReadOnly() && DataSet() && DataSet()->CanModify();
}

bool TPeriodFieldLink::StartEdit() {
    if (CanModify())
        Edit();
    return Editing();
}

void TPeriodFieldLink::Reset() {
    RecordChanged(nullptr);
}

void TPeriodFieldLink::ActiveChanged() {
    UpdateField();
    if (OnActiveChange)
        OnActiveChange();
    if (OnDataChange)
        OnDataChange();
}

void TPeriodFieldLink::RecordChanged(TField* field) {
    // Null stands for the whole record and passes; a change to another field returns before
    // Modified is touched.
    if (field && field != field_)
        return;
    if (OnDataChange)
        OnDataChange();
    // Cleared after the callback, so a flag raised while the control refills its text does not
    // last.
    Modified = false;
}

void TPeriodFieldLink::LayoutChanged() {
    UpdateField();
    TDataLink::LayoutChanged();
}

void TPeriodFieldLink::DataSetChanged() {
    UpdateField();
    RecordChanged(nullptr);
}

void TPeriodFieldLink::EditingChanged() {
    if (OnEditingChange)
        OnEditingChange();
}

void TPeriodFieldLink::UpdateData() {
    if (!Modified)
        return;
    if (field_ && OnUpdateData)
        OnUpdateData();
    Modified = false;
}

void TPeriodFieldLink::UpdateField() {
    field_ = Active() && DataSet() && !fieldName_.isEmpty() ? DataSet()->FindField(fieldName_) : nullptr;
}

void TPeriodFieldLink::Detach() {
    OnDataChange = nullptr;
    OnEditingChange = nullptr;
    OnActiveChange = nullptr;
    OnUpdateData = nullptr;
    SetDataSource(nullptr);
}
