/*
 * Runs a modal window that edits a private copy of a data model. Execute checks the caller's
 * model, copies it, points the joins editor at the copy and waits for the window to close. The
 * toolbar buttons forward to the joins editor, which holds the changed and read-only flags.
 * Closing goes through reject, whose answer decides the dialog result, and Execute copies the
 * edits back only when that result is Accepted.
 */
#include "querywriter/designer/MpqDataModelDialog.h"

#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemFiles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Creates a toolbar button owned by the bar and appends it to the row. With an empty glyph name
// the hint doubles as the visible text, as for the Find Table button.
QToolButton* SpeedButton(QWidget* bar, QHBoxLayout* row, const char* name, const QString& hint, const QString& glyph) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    if (!glyph.isEmpty())
        button->setIcon(QIcon(MpqGlyph(glyph)));
    else
        button->setText(hint);
    // Flat, as the writer's speed buttons are.
    button->setAutoRaise(true);
    row->addWidget(button);
    return button;
}
}  // namespace

TfrmMpqDataModel::TfrmMpqDataModel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqDataModel"));
    setWindowTitle(QStringLiteral("Data Model"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panToolbar = new QWidget(this);
    panToolbar->setObjectName(QStringLiteral("panToolbar"));
    auto* row = new QHBoxLayout(panToolbar);
    row->setContentsMargins(2, 2, 2, 2);
    cmdAddTable = SpeedButton(panToolbar, row, "cmdAddTable", QStringLiteral("Add Table"), QStringLiteral("MPQ_TOOLBAR_ADD_TABLE"));
    cmdRemoveTable =
        SpeedButton(panToolbar, row, "cmdRemoveTable", QStringLiteral("Remove Table"), QStringLiteral("MPQ_TOOLBAR_REMOVE_TABLE"));
    cmdEditJoin = SpeedButton(panToolbar, row, "cmdEditJoin", QStringLiteral("Edit Join"), QStringLiteral("MPQ_TOOLBAR_EDIT_JOIN"));
    cmdRemoveJoin =
        SpeedButton(panToolbar, row, "cmdRemoveJoin", QStringLiteral("Remove Join"), QStringLiteral("MPQ_TOOLBAR_REMOVE_JOIN"));
    cmdRenameTable =
        SpeedButton(panToolbar, row, "cmdRenameTable", QStringLiteral("Rename Table"), QStringLiteral("MPQ_TOOLBAR_RENAME_TABLE"));
    cmdRenameFields =
        SpeedButton(panToolbar, row, "cmdRenameFields", QStringLiteral("Rename Fields"), QStringLiteral("MPQ_TOOLBAR_RENAME_FIELDS"));
    cmdHelp = SpeedButton(panToolbar, row, "cmdHelp", QStringLiteral("Help"), QStringLiteral("MPQ_TOOLBAR_HELP"));
    cmdFindTable = SpeedButton(panToolbar, row, "cmdFindTable", QStringLiteral("Find a table that is already in the model"),
                               QString());
    row->addStretch(1);
    layout->addWidget(panToolbar);
    mpqJoinsEditor = new TmpqJoinsEditor(this);
    // The canvas is far larger than the 760 by 520 window, leaving room to spread the tables out.
    mpqJoinsEditor->Canvas()->resize(2600, 2600);
    layout->addWidget(mpqJoinsEditor, 1);

    connect(cmdAddTable, &QToolButton::clicked, this, [this] { mpqJoinsEditor->ShowAddTableDialog(); });
    connect(cmdRemoveTable, &QToolButton::clicked, this, [this] { mpqJoinsEditor->RemoveTable(); });
    connect(cmdEditJoin, &QToolButton::clicked, this, [this] { mpqJoinsEditor->ShowJoinsEditor(true); });
    connect(cmdRemoveJoin, &QToolButton::clicked, this, [this] { mpqJoinsEditor->RemoveJoin(); });
    connect(cmdRenameTable, &QToolButton::clicked, this, [this] { mpqJoinsEditor->ShowRenameEditor(); });
    connect(cmdRenameFields, &QToolButton::clicked, this, [this] { mpqJoinsEditor->ShowFieldsEditor(); });
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { MessageDlgOnTop(HelpNotAvailableText(), mtInformation, TMsgDlgButtons(mbOK)); });
    connect(cmdFindTable, &QToolButton::clicked, this, [this] { FindTable(); });
}

// An empty name and a name without a form both end in false. Otherwise the form is scrolled into
// view, lifted above forms that may overlap it, and its first row is made current.
bool TfrmMpqDataModel::FindTable() {
    const QString name = mpqJoinsEditor->ChooseTable();
    TmpqTableForm* form = name.isEmpty() ? nullptr : mpqJoinsEditor->GetTableForm(name);
    if (!form)
        return false;
    mpqJoinsEditor->ensureWidgetVisible(form);
    form->raise();
    form->lstTable->setCurrentRow(0);
    return true;
}

void TfrmMpqDataModel::reject() {
    // The title bar, Escape and Cancel all come here.
    if (!mpqJoinsEditor->IsChanged || mpqJoinsEditor->IsReadOnly) {
        QDialog::reject();
        return;
    }
    const TModalResult answer = MessageDlgOnTop(QStringLiteral("Save changes to the current Data Model?"), mtConfirmation,
                                                TMsgDlgButtons(mbYes) | mbNo | mbCancel);
    // This result is what exec() returns to Execute, where it triggers the copy back. Any answer
    // other than Yes or No falls through and leaves the window open.
    if (answer == mrYes)
        QDialog::done(QDialog::Accepted);
    else if (answer == mrNo)
        QDialog::reject();
}

bool TmpqDataModelDialog::Execute(const QString&) {
    // The null test must come first, since the second check reads through the pointer.
    if (!DataModel)
        Errors << QStringLiteral("Error 1: The DataModel property of ") + Name + QStringLiteral(" has not been assigned");
    else if (DataModel->DatabaseType() == mpqUnknown)
        Errors << QStringLiteral("Error 2: The DatabaseType property of ") + DataModel->ModelName +
                      QStringLiteral(" = mpqUnknown");
    if (!Errors.isEmpty()) {
        ShowSystemMessages(Errors, QStringLiteral("TmpqDataModelDialog"));
        return false;
    }
    // Runs only once the checks have passed, and before the model is copied, so changes the
    // handler makes to the model are included in the copy.
    if (OnBeforeExecute)
        OnBeforeExecute();
    TfrmMpqDataModel window(QApplication::activeWindow());
    TmpqDataModel copy;
    // Edits land in the copy, so answering No needs no undo: the caller's model was never touched.
    copy.Assign(*DataModel);
    window.mpqJoinsEditor->DataModel = &copy;
    window.mpqJoinsEditor->SetSchema(&copy);
    // With IsReadOnly set, reject closes without asking, and the test after exec() keeps the copy
    // from being written back.
    if (ReadOnly) {
        window.panToolbar->hide();
        window.mpqJoinsEditor->IsReadOnly = true;
        window.setWindowTitle(window.windowTitle() + QStringLiteral(" (Read-Only)"));
    }
    const int result = window.exec();
    if (result == QDialog::Accepted && !ReadOnly) {
        // The flag is only ever raised here; a run without accepted edits leaves its earlier
        // value.
        IsChanged = true;
        DataModel->Assign(copy);
    }
    // The copy is declared after the window and is therefore destroyed before it, so the editor
    // has to let go of its schema while the copy still exists.
    window.mpqJoinsEditor->SetSchema(nullptr);
    // Runs after Yes and No alike; the caller tells them apart by IsChanged.
    if (OnAfterExecute)
        OnAfterExecute();
    return true;
}
