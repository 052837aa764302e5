#include "framework/lookup/LookupSearchDialog.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>

namespace {
bool IsTextField(const TField& field) {
    switch (field.DataType()) {
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString:
    case TFieldType::ftMemo:
        return true;
    default:
        return false;
    }
}
}  // namespace

TLookupSearchDialog::TLookupSearchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchLookupDlg"));
    setWindowTitle(QStringLiteral("Search for records"));
    fields_ = new QComboBox(this);
    fields_->setObjectName(QStringLiteral("SearchFieldCombo"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("SearchValueEdit"));
    status_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Search &in:"), fields_);
    form->addRow(QStringLiteral("&Value:"), edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(fields_, &QComboBox::currentIndexChanged, this, [this] { Search(); });
}

void TLookupSearchDialog::Prepare(const QString& fieldName) {
    fields_->blockSignals(true);
    fields_->clear();
    if (dataSet_) {
        for (int i = 0; i < dataSet_->FieldCount(); ++i) {
            const TField* field = dataSet_->Fields()[i];
            if (field->Visible())
                fields_->addItem(field->DisplayLabel(), field->FieldName());
        }
    }
    const int proposed = fields_->findData(fieldName, Qt::UserRole, Qt::MatchFixedString);
    fields_->setCurrentIndex(proposed >= 0 ? proposed : 0);
    fields_->blockSignals(false);
    edit_->clear();
    status_->clear();
}

bool TLookupSearchDialog::SearchFor(const QString& fieldName, const QString& text) {
    if (!dataSet_ || !dataSet_->Active() || text.isEmpty())
        return false;
    const TField* field = dataSet_->FindField(fieldName);
    if (!field)
        return false;
    try {
        if (IsTextField(*field))
            return dataSet_->Locate(fieldName, text, TLocateOptions{loCaseInsensitive, loPartialKey});
        return dataSet_->Locate(fieldName, text, TLocateOptions{});
    } catch (const std::exception&) {
        return false;  // a value the column cannot hold matches no row
    }
}

void TLookupSearchDialog::Search() {
    const QString text = edit_->text();
    if (text.isEmpty()) {
        status_->clear();
        return;
    }
    status_->setText(SearchFor(fields_->currentData().toString(), text) ? QString()
                                                                        : QStringLiteral("No matching record."));
}

bool TLookupSearchDialog::DropDown() {
    edit_->setFocus();
    return exec() == QDialog::Accepted;
}
