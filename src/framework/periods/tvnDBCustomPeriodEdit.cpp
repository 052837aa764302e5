/*
 * Connects a line edit to a field through FDataLink's callbacks: DataChange() brings the field's
 * text in, UpdateData() carries the edited text back, and edit-state changes pass through
 * UpdateReadOnlyState(). A typed key first goes through EnsureEditing(), so the data set is in
 * edit before QLineEdit sees the key. modified_ records whether the text differs from what was
 * last shown or stored. Without a source and field name the control works alone and Escape returns
 * to enterText_.
 */
#include "framework/periods/tvnDBCustomPeriodEdit.h"

#include "framework/controls/PictureMask.h"
#include "framework/forms/ShellServices.h"
#include "platform/data/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

TtvnDBCustomPeriodEdit::TtvnDBCustomPeriodEdit(QWidget* parent) : QLineEdit(parent) {
    FDataLink.OnDataChange = [this] { DataChange(); };
    FDataLink.OnEditingChange = [this] { UpdateReadOnlyState(); };
    FDataLink.OnActiveChange = [this] { UpdateReadOnlyState(); };
    FDataLink.OnUpdateData = [this] { UpdateData(); };
    // textEdited fires for the person's changes but not for setText(), so code that sets text must
    // call SetModified(true) itself if the change is to count.
    connect(this, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    UpdateReadOnlyState();
}

// The link's callbacks capture this, so the link is detached before the control goes away.
TtvnDBCustomPeriodEdit::~TtvnDBCustomPeriodEdit() { FDataLink.Detach(); }

void TtvnDBCustomPeriodEdit::SetDataSource(TDataSource* source) {
    FDataLink.SetDataSource(source);
    UpdateReadOnlyState();
    DataChange();
}

void TtvnDBCustomPeriodEdit::SetDataField(const QString& name) {
    FDataLink.SetFieldName(name);
    UpdateReadOnlyState();
}

void TtvnDBCustomPeriodEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    FDataLink.ReadOnly = readOnly;
    UpdateReadOnlyState();
}

void TtvnDBCustomPeriodEdit::UpdateReadOnlyState() {
    // Bound, the link decides: writable only while the data set edits.
    setReadOnly(readOnly_ || (Bound() && !FDataLink.Editing()));
}

void TtvnDBCustomPeriodEdit::SetPicture(const QString& picture) {
    picture_ = picture;
    if (picture.isEmpty()) {
        // The edit lets go of the validator before it is deleted.
        setValidator(nullptr);
        delete validator_;
        validator_ = nullptr;
        return;
    }
    if (!validator_)
        validator_ = new QRegularExpressionValidator(this);
    validator_->setRegularExpression(PictureMaskExpression(picture));
    setValidator(validator_);
}

bool TtvnDBCustomPeriodEdit::IsValidPicture() const {
    return picture_.isEmpty() || PictureMaskMatches(picture_, text());
}

void TtvnDBCustomPeriodEdit::SetModified(bool modified) {
    // Only marking is refused for a read-only field; clearing the mark goes through.
    if (modified && Field() && Field()->ReadOnly())
        return;
    modified_ = modified;
    if (modified)
        FDataLink.Modified = true;
}

bool TtvnDBCustomPeriodEdit::IsReadOnlyForInput() const {
    if (readOnly_)
        return true;
    if (!Bound())
        return false;
    const TDataSource* source = FDataLink.DataSource();
    const TDataSetState state = source->State();
    // With AutoEdit on, a browsing data set still accepts input, because EnsureEditing() can start
    // the edit.
    return !source->AutoEdit && state != dsEdit && state != dsInsert;
}

bool TtvnDBCustomPeriodEdit::IsMemoField() const {
    return Field() && Field()->DataType() == TFieldType::ftMemo;
}

void TtvnDBCustomPeriodEdit::DataChange() {
    setText(Field() ? Field()->Text() : QString());
    modified_ = false;
}

void TtvnDBCustomPeriodEdit::UpdateData() {
    if (Field())
        Field()->SetText(GetStoredText());
    modified_ = false;
}

bool TtvnDBCustomPeriodEdit::EnsureEditing() {
    if (readOnly_) {
        ShellServices().Beep();
        return false;
    }
    if (!Bound() || FDataLink.Editing())
        return true;
    if (IsReadOnlyForInput() || !FDataLink.StartEdit()) {
        ShellServices().Beep();
        return false;
    }
    return true;
}

void TtvnDBCustomPeriodEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Bound())
            FDataLink.Reset();
        else
            setText(enterText_);
        modified_ = false;
        selectAll();
        event->accept();
        return;
    }
    const bool changesText = (!event->text().isEmpty() && event->text().at(0).isPrint()) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                             event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    // QLineEdit takes no typing while read-only, and a bound control stays read-only until the
    // data set edits, so the edit starts before the key is passed on.
    if (changesText && !EnsureEditing()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TtvnDBCustomPeriodEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!Bound())
        enterText_ = text();
    if (autoSelect_)
        selectAll();
}
