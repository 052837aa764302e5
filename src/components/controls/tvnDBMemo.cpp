/*
 * Shows a field's text through link_ and writes it back: DataChange copies field to memo and
 * WriteField memo to field, each only when the two differ. Typing first asks the link to start
 * editing, and leaving the memo has it write the change. Edit runs a second memo on the same field
 * in a modal window.
 */
#include "components/controls/tvnDBMemo.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

TtvnDBMemo::TtvnDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { WriteField(); };
}

TtvnDBMemo::~TtvnDBMemo() { link_.Detach(); }

void TtvnDBMemo::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TtvnDBMemo::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    DataChange();
}

void TtvnDBMemo::DataChange() {
    const QString shown = Field() ? Field()->AsString() : QString();
    // setPlainText would reset the caret and the undo history, so equal text is left alone.
    if (toPlainText() != shown) {
        showing_ = true;
        setPlainText(shown);
        showing_ = false;
    }
}

void TtvnDBMemo::WriteField() {
    if (Field() && Field()->AsString() != toPlainText())
        Field()->SetAsString(toPlainText());
}

void TtvnDBMemo::keyPressEvent(QKeyEvent* event) {
    // Ctrl combinations are left out of the text test, so paste and cut are asked for by name.
    // When the link refuses to edit, the key is swallowed; without a field, typing goes through.
    const bool changes = (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) ||
                         event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changes && Field() && !link_.StartEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    if (changes)
        link_.Modified = true;
}

void TtvnDBMemo::focusOutEvent(QFocusEvent* event) {
    if (link_.Modified && link_.Editing())
        link_.WriteRecord();
    QPlainTextEdit::focusOutEvent(event);
}

void TtvnDBMemo::Edit() {
    TDataSource* source = DataSource();
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet)
        return;
    TField* field = Field();
    // Text not yet in the field goes there first, because the large memo loads from the field.
    if (field && toPlainText() != field->AsString()) {
        dataSet->Edit();
        field->SetAsString(toPlainText());
    }
    QDialog window(this, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    window.setObjectName(QStringLiteral("EditMemoWindow"));
    window.setWindowTitle(QStringLiteral("Edit Memo Field"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->size() / 2);
    auto* memo = new TtvnDBMemo(&window);
    memo->setObjectName(QStringLiteral("EditMemo"));
    memo->setVerticalScrollBarPolicy(verticalScrollBarPolicy());
    memo->setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    memo->setTabChangesFocus(tabChangesFocus());
    memo->setLineWrapMode(lineWrapMode());
    memo->SetDataSource(source);
    memo->SetDataField(DataField());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    if (QWidget* main = window.parentWidget() ? window.parentWidget()->window() : nullptr)
        window.move(main->geometry().center() - window.rect().center());
    editWindow_ = &window;
    window.exec();
    // What the large window holds, written or not, comes back into the memo.
    const QString edited = memo->toPlainText();
    // Must follow the toPlainText above: SetDataSource runs DataChange, which can replace the
    // large memo's text.
    memo->SetDataSource(nullptr);
    editWindow_ = nullptr;
    // The memo takes the text before the field does, so a DataChange set off by the write finds
    // both equal and has nothing to replace.
    if (edited != toPlainText()) {
        dataSet->Edit();
        setPlainText(edited);
        if (field)
            field->SetAsString(edited);
    }
}
