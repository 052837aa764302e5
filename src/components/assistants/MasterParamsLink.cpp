#include "components/assistants/MasterParamsLink.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"

TMasterParamsLink::TMasterParamsLink(TtvnCustomSQLDataset& detail, TDataSource* master, const QStringList& names)
    : detail_(detail), names_(names) {
    SetDataSource(master);
    newRecordHook_.Install(detail.OnNewRecord, [this](TDataSet& ds) { NewDetailRecord(ds); });
}

TMasterParamsLink::~TMasterParamsLink() { SetDataSource(nullptr); }

QVariantList TMasterParamsLink::MasterValues() const {
    QVariantList values;
    TDataSet* master = DataSet();
    for (const QString& name : names_) {
        TField* field = master && master->Active() ? master->FindField(name) : nullptr;
        values << (field && !master->IsEmpty() ? field->Value() : QVariant());
        if (field && master->State() == dsInsert)
            values.back() = field->Value();
    }
    return values;
}

bool TMasterParamsLink::CopyMasterValues() {
    const QVariantList values = MasterValues();
    bool changed = false;
    for (int i = 0; i < names_.size(); ++i) {
        TParam& param = detail_.QueryParams().ParamByName(names_[i]);
        if (param.Value() != values[i] || param.IsNull() != values[i].isNull()) {
            param.SetValue(values[i]);
            changed = true;
        }
    }
    return changed;
}

void TMasterParamsLink::Requery() {
    CopyMasterValues();
    if (detail_.Active()) {
        detail_.Close();
    }
    detail_.Open();
}

void TMasterParamsLink::MasterMoved() {
    TDataSet* master = DataSet();
    if (!master || master->State() == dsEdit)
        return;
    if (!CopyMasterValues())
        return;
    if (!detail_.Active() || !detail_.FetchOnDemand || detail_.ChangeCount() > 0 || detail_.IsEditing())
        return;
    detail_.Close();
    detail_.Open();
}

void TMasterParamsLink::ActiveChanged() {
    if (Active()) {
        MasterMoved();
        return;
    }
    CopyMasterValues();
    if (detail_.Active() && detail_.ChangeCount() == 0 && !detail_.IsEditing())
        detail_.Close();
}

void TMasterParamsLink::RecordChanged(TField* field) {
    if (!field)
        MasterMoved();
}

void TMasterParamsLink::NewDetailRecord(TDataSet& detail) {
    TDataSet* master = DataSet();
    if (!master || !master->Active())
        return;
    for (const QString& name : names_) {
        TField* from = master->FindField(name);
        TField* to = detail.FindField(name);
        if (from && to && !from->IsNull())
            to->SetValue(from->Value());
    }
}
