/*
 * Keeps a picture control in step with a data field. A link object reports changes of data and of
 * the active state, and each report, like each change of source or field name, reloads the picture
 * from the field.
 */
#include "records/photos/DBImage.h"

#include "framework/periods/PeriodFieldLink.h"
#include "platform/data/Field.h"

class TDBImage::Link : public TPeriodFieldLink {};

TDBImage::TDBImage(QWidget* parent) : TtvnImage(parent), link_(std::make_unique<Link>()) {
    link_->OnDataChange = [this] { LoadFromField(); };
    link_->OnActiveChange = [this] { LoadFromField(); };
}

// The link's callbacks hold `this`, so it is detached before the members go.
TDBImage::~TDBImage() { link_->Detach(); }

TDataSource* TDBImage::DataSource() const { return link_->DataSource(); }
void TDBImage::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
    LoadFromField();
}
QString TDBImage::DataField() const { return link_->FieldName(); }
void TDBImage::SetDataField(const QString& name) {
    link_->SetFieldName(name);
    LoadFromField();
}
TField* TDBImage::Field() const { return link_->Field(); }

void TDBImage::LoadFromField() {
    TField* field = Field();
    // No field or a null value empties the control, so the previous row's picture does not linger.
    if (!field || field->IsNull()) {
        ClearPicture();
        return;
    }
    SetPicture(QImage::fromData(field->AsBytes()));
}
