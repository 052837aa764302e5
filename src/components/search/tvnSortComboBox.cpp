/*
 * Sorts the data set when an item is chosen. Chosen filters out empty choices, asks about slow
 * fields and passes the rest to Sort or ClearSort, which both end in Run.
 */
#include "components/search/tvnSortComboBox.h"

#include "platform/dialogs/MessageDialogs.h"

const QString TtvnSortComboBox::DefaultEntry = QStringLiteral(" <<DEFAULT>> ");

TtvnSortComboBox::TtvnSortComboBox(QWidget* parent) : TtvnIndexCombo(parent), search_(this) {
    connect(this, &QComboBox::currentIndexChanged, this, &TtvnSortComboBox::Chosen);
}

void TtvnSortComboBox::AfterInit() {
    insertItem(0, DefaultEntry);
    setCurrentIndex(0);
    lastIndex_ = 0;
}

void TtvnSortComboBox::Chosen(int index) {
    if (filling_ || index < 0 || itemText(index).isEmpty())
        return;
    const QString text = itemText(index);
    if (text != DefaultEntry && warnIfSlow_ && itemData(index, PictureRole).toString() == QLatin1String("SLOW")) {
        const TModalResult answer =
            MessageDlg(QStringLiteral("POSSIBLE SLOW OPERATION AHEAD\nYou have selected a non-indexed field.  Sorts will be "
                                      "comparatively slow.\nProceed?"),
                       mtConfirmation, mbYesNo);
        // lastIndex_ still holds the last accepted choice, because it is updated only after this
        // question. filling_ makes Chosen ignore the index change caused by putting that choice
        // back.
        if (answer != mrYes) {
            // The order stays as it was, and so does the choice shown.
            filling_ = true;
            setCurrentIndex(lastIndex_);
            filling_ = false;
            return;
        }
    }
    lastIndex_ = index;
    if (text == DefaultEntry)
        ClearSort();
    else
        Sort(text);
}

// The data set is handed over anew on each run, and the field values are emptied so that only the
// order is applied.
bool TtvnSortComboBox::Run(const QString& orderBy) {
    TDataSet* ds = DataSet();
    if (!ds)
        return false;
    search_.SetDataSet(ds);
    search_.SetFieldValuesList({});
    search_.SetOrderByFieldName(orderBy);
    return search_.ApplySQLSearch();
}

bool TtvnSortComboBox::Sort(const QString& fieldName) { return Run(fieldName); }

bool TtvnSortComboBox::ClearSort() { return Run(QStringLiteral("DEFAULT")); }
