/*
 * Turns the chosen field and the edit box's text into one criteria line and lets the search
 * component rewrite the data set's statement. Choosing another field empties the edit box but runs
 * no search; that waits for Enter or a call to Search.
 */
#include "components/search/tvnFindComboBox.h"

#include "platform/data/DataSet.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QLineEdit>

TtvnFindComboBox::TtvnFindComboBox(QWidget* parent) : TtvnIndexCombo(parent), search_(this) {
    connect(this, &QComboBox::currentIndexChanged, this, &TtvnFindComboBox::FieldChosen);
}

// Disconnected here while the members still exist; QObject's own destructor would do it only after
// they are gone.
TtvnFindComboBox::~TtvnFindComboBox() { ReleaseEditBox(); }

void TtvnFindComboBox::ReleaseEditBox() {
    disconnect(enterConnection_);
    disconnect(capConnection_);
}

void TtvnFindComboBox::SetSearchEditBox(QLineEdit* edit) {
    if (edit == edit_)
        return;
    ReleaseEditBox();
    edit_ = edit;
    if (!edit)
        return;
    // returnPressed comes from the edit box's own key handling, so that runs first.
    enterConnection_ = connect(edit, &QLineEdit::returnPressed, this, [this] { Search(); });
    // AutoCap is read once, when the edit box is set. setText does not emit textEdited, so the
    // handler cannot call itself, but it moves the cursor to the end, hence the restored position.
    if (search_.AutoCap())
        capConnection_ = connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int at = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(at);
            }
        });
    // Forgotten when the edit box goes away.
    connect(edit, &QObject::destroyed, this, [this] { ReleaseEditBox(); });
}

void TtvnFindComboBox::FieldChosen(int index) {
    // Refilling the list also changes the current index, and that must not wipe the person's text.
    if (filling_ || index < 0)
        return;
    if (edit_)
        edit_->clear();
    searchApplied_ = false;
    if (itemData(index, PictureRole).toString() == QLatin1String("SLOW") && !warnedSlow_) {
        warnedSlow_ = true;
        MessageDlg(QStringLiteral("POSSIBLE SLOW OPERATION AHEAD\nYou have selected a non-indexed field.  Searches will be "
                                  "comparatively slow."),
                   mtWarning, mbOK);
    }
}

bool TtvnFindComboBox::Search() {
    // Handlers and data set are handed over on each run, so later changes to them still count.
    search_.OnBeforeSearch = OnBeforeSearch;
    search_.OnAfterSearch = OnAfterSearch;
    search_.SetDataSet(DataSet());
    if (!edit_)
        return false;
    if (edit_->text().isEmpty()) {
        search_.ClearSQLSearch();
        searchApplied_ = false;
        return false;
    }
    // With LAST_NAME chosen and SMI typed, the line is "LAST_NAME=SMI" for an exact search,
    // otherwise "LAST_NAME+SMI".
    const QString op = exactSearch_ ? QStringLiteral("=") : QStringLiteral("+");
    search_.SetFieldValuesList({currentText() + op + edit_->text()});
    search_.SetCaseSensitive(true);
    search_.UsePastParams = false;
    searchApplied_ = search_.ApplySQLSearch();
    return false;
}

void TtvnFindComboBox::ClearSearch() {
    search_.SetDataSet(DataSet());
    search_.ClearSQLSearch();
    searchApplied_ = false;
    if (edit_)
        edit_->clear();
}
