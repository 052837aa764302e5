/*
 * Ties a masked text edit to a data set field through link_, whose callbacks pull the field's text
 * in and push the typed text back. A key that would change the text first has to get the data set
 * into edit; typing then marks the link as modified, and losing the focus writes the text out.
 * Escape drops typing that has not been written yet.
 */
#include "components/edits/DBPictureEdit.h"

#include "framework/forms/ShellServices.h"
#include "platform/data/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>

TDBPictureEdit::TDBPictureEdit(QWidget* parent) : TPictureMaskEdit(parent) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnEditingChange = [this] { UpdateReadOnlyState(); };
    link_.OnActiveChange = [this] {
        UpdateReadOnlyState();
        UpdateLengthLimit();
        FieldBindingChanged();
    };
    link_.OnUpdateData = [this] { UpdateData(); };
}

// The callbacks capture this object, so the link is detached before any member goes away.
TDBPictureEdit::~TDBPictureEdit() { link_.Detach(); }

void TDBPictureEdit::SetDataSource(TDataSource* source) {
    // The link comes first, since the read-only state, the length limit and the shown text are all
    // worked out from the field it finds.
    link_.SetDataSource(source);
    UpdateReadOnlyState();
    UpdateLengthLimit();
    FieldBindingChanged();
    DataChange();
}

void TDBPictureEdit::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    UpdateReadOnlyState();
    UpdateLengthLimit();
    FieldBindingChanged();
}

void TDBPictureEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    link_.ReadOnly = readOnly;
    UpdateReadOnlyState();
}

// A source that is merely not editing does not make the widget read-only; that is tested when a
// key arrives, in EnsureEditing.
void TDBPictureEdit::UpdateReadOnlyState() {
    // Bound, the link decides: writable only while the data set edits (a key starts the edit).
    setReadOnly(readOnly_ || (Bound() && Field() && Field()->ReadOnly()));
}

void TDBPictureEdit::UpdateLengthLimit() {
    const TField* field = Bound() ? Field() : nullptr;
    if (field)
        SetLengthLimit(field->TextLimit(), field->DisplayName());
    else
        SetLengthLimit(0, QString());
}

bool TDBPictureEdit::IsReadOnlyForInput() const {
    if (readOnly_)
        return true;
    if (!Bound())
        return false;
    if (!link_.Field() || link_.Field()->ReadOnly())
        return true;
    const TDataSource* source = link_.DataSource();
    const TDataSetState state = source->State();
    // With AutoEdit off, a browsing data set refuses typing, while one already in dsEdit or
    // dsInsert takes it.
    return !source->AutoEdit && state != dsEdit && state != dsInsert;
}

// An unbound edit acts as a plain text box, limited only by its own read-only flag.
bool TDBPictureEdit::EnsureEditing() {
    if (!Bound())
        return !readOnly_;
    if (link_.Editing())
        return true;
    if (IsReadOnlyForInput() || !link_.StartEdit()) {
        ShellServices().Beep();
        return false;
    }
    return true;
}

void TDBPictureEdit::DataChange() {
    // Unchanged text stays as it is, caret and selection too (an edit beginning re-shows the record).
    const QString shown = Field() ? ShownText(FieldText(*Field())) : QString();
    if (text() != shown)
        setText(shown);
}

void TDBPictureEdit::UpdateData() {
    if (Field())
        StoreText(*Field());
}

QString TDBPictureEdit::FieldText(const TField& field) const { return field.Text(); }

void TDBPictureEdit::StoreText(TField& field) { field.SetText(text()); }

void TDBPictureEdit::TextTyped() {
    if (Bound())
        link_.Modified = true;
}

void TDBPictureEdit::keyPressEvent(QKeyEvent* event) {
    // Without unwritten typing Escape is passed on, so a surrounding dialog can still react to it.
    if (event->key() == Qt::Key_Escape && Bound() && link_.Modified) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    // A typed "a", Backspace or a paste counts as a change; arrow keys and Ctrl+C do not and work
    // without starting an edit.
    const bool changesText = (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                              !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                             event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    // Editing must begin before the base class handles the key, because starting it can show the
    // record again and would overwrite a character already inserted.
    if (changesText && !EnsureEditing()) {
        event->accept();
        return;
    }
    TPictureMaskEdit::keyPressEvent(event);
}

void TDBPictureEdit::focusOutEvent(QFocusEvent* event) {
    // Writes only what was typed, so just passing through the field leaves the record untouched.
    if (Bound() && link_.Modified && link_.Editing())
        link_.WriteRecord();
    TPictureMaskEdit::focusOutEvent(event);
}
