/*
 * Carries values between three Qt widgets and the field each one's link points at. The link's
 * callbacks run DataChange, which loads the widget from the field; a change by the person must
 * first pass BeginChange and is put back or dropped when that returns false. The check box and the
 * combo box then write to the field directly, while the memo only marks its link modified and
 * hands the text over in UpdateData. Each destructor detaches the link, because its callbacks hold
 * a raw pointer to the widget.
 */
#include "records/controls/DBControls.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/data/Field.h"

#include <QKeyEvent>

bool TDBControlLink::BeginChange() {
    // The order of the tests matters: the field's own read-only state is asked only once a field
    // is known to exist.
    if (ReadOnlyControl || !Field() || Field()->ReadOnly())
        return false;
    if (Editing())
        return true;
    // The caller may write to the field only when this returns true; a failed start of the edit
    // counts as a refusal.
    return StartEdit();
}

// --- check box --------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // The third state is needed to show a field that holds neither value; with a data source, a
    // click never selects it.
    setTristate(true);
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
}

TDBCheckBox::~TDBCheckBox() { link_.Detach(); }

void TDBCheckBox::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TDBCheckBox::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    DataChange();
}

void TDBCheckBox::SetReadOnly(bool readOnly) { link_.ReadOnlyControl = readOnly; }

void TDBCheckBox::DataChange() {
    // Without a field the value is empty, which matches neither "T" nor "F" and so shows the
    // grayed state.
    const QString value = Field() ? Field()->AsString() : QString();
    if (value == ValueChecked)
        setCheckState(Qt::Checked);
    else if (value == ValueUnchecked)
        setCheckState(Qt::Unchecked);
    else
        setCheckState(Qt::PartiallyChecked);
}

void TDBCheckBox::nextCheckState() {
    // An unbound box behaves as a plain Qt check box and steps through its states by itself.
    if (!link_.DataSource())
        return QCheckBox::nextCheckState();
    if (!link_.BeginChange())
        return;
    // A click always sets a value: unchecked (or no value) becomes checked, checked unchecked.
    Field()->SetAsString(checkState() == Qt::Checked ? ValueUnchecked : ValueChecked);
    // Nothing has moved the check mark yet, so it is set here from what the field now holds.
    DataChange();
}

// --- combo box --------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    // Qt emits activated for the person's choices but not for setCurrentIndex, which is why
    // ChooseValue calls Chosen itself.
    connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

TDBComboBox::~TDBComboBox() { link_.Detach(); }

void TDBComboBox::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TDBComboBox::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    DataChange();
}

void TDBComboBox::SetReadOnly(bool readOnly) { link_.ReadOnlyControl = readOnly; }

QString TDBComboBox::ItemValue(int index) const {
    if (index < 0 || index >= count())
        return QString();
    return MapList ? itemData(index).toString() : itemText(index);
}

void TDBComboBox::ChooseValue(const QString& value) {
    for (int i = 0; i < count(); ++i)
        if (ItemValue(i) == value) {
            setCurrentIndex(i);
            Chosen(i);
            return;
        }
}

void TDBComboBox::DataChange() {
    const QString value = Field() ? Field()->AsString() : QString();
    showing_ = true;
    // The last matching item wins here, while ChooseValue stops at the first: with values A, B, A
    // and a field holding A, this selects index 2 and ChooseValue index 0. Without a match, -1
    // leaves nothing selected.
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (ItemValue(i) == value)
            found = i;
    setCurrentIndex(found);
    showing_ = false;
}

void TDBComboBox::Chosen(int index) {
    // While DataChange moves the selection, showing_ keeps that move from being written back as a
    // choice.
    if (showing_ || !link_.DataSource())
        return;
    if (!link_.BeginChange()) {
        // The combo already displays the refused item, so the field's value is loaded again.
        DataChange();
        return;
    }
    Field()->SetAsString(ItemValue(index));
}

// --- memo -------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] {
        DataChange();
        // The field may come or go with the data set's activity, so the read-only state is worked
        // out again too.
        UpdateReadOnlyState();
    };
    link_.OnUpdateData = [this] { UpdateData(); };
}

TDBMemo::~TDBMemo() { link_.Detach(); }

void TDBMemo::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
    UpdateReadOnlyState();
}

void TDBMemo::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    DataChange();
    UpdateReadOnlyState();
}

void TDBMemo::SetReadOnly(bool readOnly) {
    link_.ReadOnlyControl = readOnly;
    UpdateReadOnlyState();
}

void TDBMemo::UpdateReadOnlyState() {
    // Case tells the two apart: setReadOnly is Qt's switch on the widget, SetReadOnly the wish
    // stored in the link. Either that wish or a read-only field locks the text.
    setReadOnly(link_.ReadOnlyControl || (Field() && Field()->ReadOnly()));
}

void TDBMemo::DataChange() {
    const QString shown = Field() ? Field()->AsString() : QString();
    // Setting the text resets the cursor and the undo history, so text that already matches is
    // left alone.
    if (toPlainText() != shown) {
        showing_ = true;
        setPlainText(shown);
        showing_ = false;
    }
    link_.Modified = false;
}

void TDBMemo::UpdateData() {
    // Text the person did not touch is not written, so merely visiting the memo leaves the field
    // as it was.
    if (Field() && link_.Modified)
        Field()->SetAsString(toPlainText());
    link_.Modified = false;
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    // Only keys that alter the text count. An arrow key carries no text and matches none of the
    // other tests, so moving the cursor does not put the record into edit.
    const bool changesText = (!event->text().isEmpty() && (event->text().at(0).isPrint() ||
                                                           event->key() == Qt::Key_Return)) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                             event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changesText && link_.DataSource()) {
        if (!link_.BeginChange()) {
            // Accepting the event without passing it on swallows the key: the text stays and no
            // parent widget gets it.
            event->accept();
            return;
        }
        // Set after BeginChange, since a DataChange that runs while the edit starts would clear
        // the mark again.
        link_.Modified = true;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::focusOutEvent(QFocusEvent* event) {
    // Must come while the text is still marked modified; without a pending edit there is nothing
    // to write.
    if (link_.Modified && link_.Editing())
        link_.WriteRecord();
    QPlainTextEdit::focusOutEvent(event);
}

void TDBComboBox::showPopup() {
    if (OnDropDown) {
        try {
            OnDropDown();
        } catch (const EAbort&) {
            return;
        } catch (const std::exception& e) {
            ShowMessage(QString::fromStdString(e.what()));
            return;
        }
    }
    QComboBox::showPopup();
}
