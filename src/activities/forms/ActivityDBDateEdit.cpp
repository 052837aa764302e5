/*
 * Shows one date field in a Qt date editor and writes the person's choice back. Changes in the
 * data reach DataChange through the link, and finished edits reach PickDate, which ends by showing
 * what the field really holds.
 */
#include "activities/forms/ActivityDBDateEdit.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {
const QDate kBlank(1899, 12, 30);
}

TActivityDBDateEdit::TActivityDBDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // Qt shows the special text only at the minimum date, so kBlank must be both the minimum and
    // the date that stands for an empty field.
    setMinimumDate(kBlank);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kBlank);
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    connect(this, &QDateEdit::editingFinished, this, [this] {
        if (!showing_)
            PickDate(date());
    });
}

TActivityDBDateEdit::~TActivityDBDateEdit() { link_.Detach(); }

void TActivityDBDateEdit::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TActivityDBDateEdit::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    DataChange();
}

QDate TActivityDBDateEdit::FieldDate() const {
    TField* f = link_.Field();
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

void TActivityDBDateEdit::PickDate(const QDate& picked) {
    TField* f = link_.Field();
    const QDate value = picked == kBlank ? QDate() : picked;
    // An unchanged date does not put the data set into edit.
    if (f && FieldDate() != value && link_.CanModify()) {
        TDataSet* rows = link_.DataSet();
        if (rows && !rows->IsEditing()) {
            if (rows->IsEmpty())
                rows->Insert();
            else
                rows->Edit();
        }
        if (value.isValid())
            f->SetAsDate(value);
        else
            f->Clear();
    }
    DataChange();
}

void TActivityDBDateEdit::DataChange() {
    // Keeps the editingFinished handler from writing back a date that is merely being shown.
    showing_ = true;
    const QDate value = FieldDate();
    setDate(value.isValid() ? value : kBlank);
    showing_ = false;
}
