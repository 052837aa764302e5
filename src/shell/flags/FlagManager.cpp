/*
 * Shows an integer as named flags and builds an integer from them, with two grids over the two
 * lists of one TFlagSet. The radio buttons choose the mode, and ModeChanged() opens or locks the
 * controls to match. Refresh translates the typed value into the included list; adding or deleting
 * a flag changes that list, and ShowValue() writes the resulting integer back to the edit. The
 * event filter turns keys and drags on the grids into the same calls as the other controls.
 * ShowFlagManager() wraps all this as one modal call and depends on the order of its steps.
 */
#include "shell/flags/FlagManager.h"

#include "components/grid/tvnDBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
const QString kFlagMime = QStringLiteral("application/x-ostrivo-flag");

// The cast to unsigned prints a negative value as its bit pattern: the lowest int becomes
// "$80000000", a form ParseFlagValue() reads back. 32 becomes "$20".
QString HexText(int value) { return u'$' + QString::number(quint32(value), 16).toUpper(); }

QString KeptBitsText(int bits) {
    return QStringLiteral("Bits that no listed flag names are kept: %1 (%2).").arg(HexText(bits)).arg(bits);
}
}  // namespace

TFlagManagerDlg::TFlagManagerDlg(QWidget* parent)
    : TScaledForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FlagManagerDlg"));
    setWindowTitle(QStringLiteral("Flag Manager"));
    // The sources point at lists inside flags_, which this dialog owns, and have no parent to
    // delete them; the destructor does that.
    lookupSource_ = new TDataSource(&flags_.LookupList());
    includedSource_ = new TDataSource(&flags_.Included());

    IntegerToFlagsRadio = new QRadioButton(QStringLiteral("Convert Integer To Flags"), this);
    FlagsToIntegerRadio = new QRadioButton(QStringLiteral("Convert Flags to Integer"), this);
    EditFlagsRadio = new QRadioButton(QStringLiteral("Edit Flags"), this);
    IntegerToFlagsRadio->setChecked(true);
    CurrentValueEdit = new QLineEdit(QStringLiteral("0"), this);
    CurrentValueEdit->setObjectName(QStringLiteral("CurrentValueEdit"));
    OriginalValueLabel = new QLabel(QStringLiteral("Original Flag Value"), this);
    OriginalValueEdit = new QLineEdit(this);
    OriginalValueEdit->setEnabled(false);
    OriginalValueLabel->hide();
    OriginalValueEdit->hide();
    KeptBitsLabel = new QLabel(this);
    KeptBitsLabel->setObjectName(QStringLiteral("KeptBitsLabel"));
    KeptBitsLabel->hide();
    RefreshButton = new QPushButton(QStringLiteral("Refresh"), this);
    SaveToFileButton = new QPushButton(QStringLiteral("Save To File"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->hide();
    CancelButton->hide();

    auto* lookupBox = new QGroupBox(QStringLiteral("List of All Possible Individual Flags"), this);
    LookupGrid = new TtvnDBGrid(lookupBox);
    LookupGrid->setObjectName(QStringLiteral("LookupGrid"));
    LookupGrid->SetDataSource(lookupSource_);
    (new QVBoxLayout(lookupBox))->addWidget(LookupGrid);
    auto* includedBox = new QGroupBox(QStringLiteral("Individual Flags to Include"), this);
    IncludedGrid = new TtvnDBGrid(includedBox);
    IncludedGrid->setObjectName(QStringLiteral("IncludedGrid"));
    IncludedGrid->SetDataSource(includedSource_);
    // The included list changes only through adding and deleting flags, so that the value shown
    // can be brought up to date each time.
    IncludedGrid->SetReadOnly(true);
    // In a scroll area the drag events arrive at the viewport, so that is the widget that has to
    // accept drops.
    IncludedGrid->viewport()->setAcceptDrops(true);
    (new QVBoxLayout(includedBox))->addWidget(IncludedGrid);

    auto* top = new QGridLayout;
    auto* modes = new QVBoxLayout;
    modes->addWidget(IntegerToFlagsRadio);
    modes->addWidget(FlagsToIntegerRadio);
    modes->addWidget(EditFlagsRadio);
    top->addLayout(modes, 0, 0, 3, 1);
    top->addWidget(new QLabel(QStringLiteral("Current Flag Value"), this), 0, 1);
    top->addWidget(CurrentValueEdit, 0, 2);
    top->addWidget(RefreshButton, 0, 3);
    top->addWidget(OriginalValueLabel, 1, 1);
    top->addWidget(OriginalValueEdit, 1, 2);
    top->addWidget(KeptBitsLabel, 2, 1, 1, 3);
    auto* grids = new QHBoxLayout;
    grids->addWidget(lookupBox, 3);
    grids->addWidget(includedBox, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveToFileButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // Changing the mode makes two toggled signals, one for the button going off and one for the
    // button going on. Acting on the second alone runs ModeChanged() once.
    for (QRadioButton* radio : {IntegerToFlagsRadio, FlagsToIntegerRadio, EditFlagsRadio})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ModeChanged();
        });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(SaveToFileButton, &QPushButton::clicked, this, [this] { SaveToFileClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(LookupGrid, &QAbstractItemView::doubleClicked, this, [this] { AddLookupFlag(); });
    // Both levels are watched because mouse and drag events reach the viewport while keys reach
    // the grid itself.
    LookupGrid->viewport()->installEventFilter(this);
    LookupGrid->installEventFilter(this);
    IncludedGrid->viewport()->installEventFilter(this);
    IncludedGrid->installEventFilter(this);
    // The first radio button was checked before its signal was connected, so the starting mode has
    // to be applied by hand.
    ModeChanged();
}

TFlagManagerDlg::~TFlagManagerDlg() {
    // The grids go before the sources they show, and tell this dialog nothing while they go.
    for (TtvnDBGrid* grid : {LookupGrid, IncludedGrid}) {
        grid->removeEventFilter(this);
        grid->viewport()->removeEventFilter(this);
    }
    // Left to the QWidget destructor, the grids would outlive flags_, because members are
    // destroyed before the base class deletes the child widgets.
    delete LookupGrid;
    delete IncludedGrid;
    delete lookupSource_;
    delete includedSource_;
}

// Sets what each mode allows: typing a value, changing the included list, or editing the list of
// all flags. It translates nothing, so a typed value reaches the included list only through
// RefreshClick().
void TFlagManagerDlg::ModeChanged() {
    const bool integerToFlags = IntegerToFlagsRadio->isChecked();
    const bool flagsToInteger = FlagsToIntegerRadio->isChecked();
    const bool editFlags = EditFlagsRadio->isChecked();
    RefreshButton->setVisible(integerToFlags);
    CurrentValueEdit->setReadOnly(!integerToFlags);
    IncludedGrid->setEnabled(flagsToInteger);
    LookupGrid->SetReadOnly(!editFlags);
    SaveToFileButton->setVisible(editFlags);
}

void TFlagManagerDlg::ShowValue() {
    CurrentValueEdit->setText(QString::number(flags_.Value()));
    KeptBitsLabel->setVisible(flags_.Incomplete());
    KeptBitsLabel->setText(flags_.Incomplete() ? KeptBitsText(flags_.KeptBits()) : QString());
}

void TFlagManagerDlg::RefreshClick() {
    // Two separate error paths follow. The first is for the typed text; the second is for a value
    // in the list of all flags that cannot be read, since Translate() parses each of them and the
    // list can be edited here.
    int value = 0;
    try {
        value = ParseFlagValue(CurrentValueEdit->text());
    } catch (const EFlagError&) {
        MessageDlg(QStringLiteral("Invalid Integer value"), mtError, mbOK);
        return;
    }
    try {
        flags_.Translate(value);
    } catch (const EFlagError& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    // ShowValue() is not used here, so the text stays as typed: "$20" is not rewritten as 32.
    KeptBitsLabel->setVisible(flags_.Incomplete());
    KeptBitsLabel->setText(flags_.Incomplete() ? KeptBitsText(flags_.KeptBits()) : QString());
}

void TFlagManagerDlg::AddLookupFlag() {
    // Double-clicks arrive in every mode, so the mode is tested here and not by the callers.
    if (!FlagsToIntegerRadio->isChecked())
        return;
    try {
        flags_.AddCurrentLookupFlag();
    } catch (const EFlagError& e) {
        // A flag that is already included ends here, with the list and the value as they were.
        ShowMessage(e.Message());
        return;
    }
    ShowValue();
}

void TFlagManagerDlg::DeleteIncludedFlag() {
    if (!FlagsToIntegerRadio->isChecked())
        return;
    flags_.DeleteCurrentIncluded();
    ShowValue();
}

void TFlagManagerDlg::SaveToFileClick() {
    TClientDataSet& list = flags_.LookupList();
    // A row still being edited is posted first so that the walk below writes its new contents.
    if (list.State() == dsEdit || list.State() == dsInsert)
        list.Post();
    // One flag per line: value, description and type, separated by tabs.
    QSaveFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Flags.cds")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        MessageDlg(QStringLiteral("Flags.cds cannot be written: ") + file.errorString(), mtError, mbOK);
        return;
    }
    QTextStream out(&file);
    out << "FlagValue\tDescription\tFlagTypeCode\n";
    // The walk moves the list the grid is showing; the bookmark brings the person back to the same
    // row. It is tested before use because an empty list has no row to return to.
    const TBookmark here = list.GetBookmark();
    for (list.First(); !list.Eof(); list.Next())
        out << list.FieldByName(QStringLiteral("FlagValue"))->AsString() << '\t'
            << list.FieldByName(QStringLiteral("Description"))->AsString() << '\t'
            << list.FieldByName(QStringLiteral("FlagTypeCode"))->AsString() << '\n';
    if (list.BookmarkValid(here))
        list.GotoBookmark(here);
    // The stream has a buffer of its own. Without the flush, commit() could finish the file before
    // the last lines had reached it.
    out.flush();
    if (!file.commit()) {
        MessageDlg(QStringLiteral("Flags.cds cannot be written: ") + file.errorString(), mtError, mbOK);
        return;
    }
    ShowMessage(QStringLiteral("Saved to file"));
}

void TFlagManagerDlg::OKClick() {
    try {
        // The text is parsed, not the included list, so a value typed without Refresh is accepted
        // too, and "$20" returns 32. If parsing throws, the accepted value keeps its former
        // content.
        acceptedValue_ = ParseFlagValue(CurrentValueEdit->text());
    } catch (const EFlagError& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    accept();
}

// Returning true consumes an event, and the grid never sees it; events that break out of the
// switch go on to the base class and then to the grid.
bool TFlagManagerDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool onLookup = watched == LookupGrid->viewport();
    const bool onIncluded = watched == IncludedGrid->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed in every mode, although DeleteIncludedFlag() acts only while
        // converting flags to an integer.
        if (watched == IncludedGrid && key == Qt::Key_Delete) {
            DeleteIncludedFlag();
            return true;
        }
        if (watched == LookupGrid && EditFlagsRadio->isChecked()) {
            TClientDataSet& list = flags_.LookupList();
            if (key == Qt::Key_Insert) {
                list.Insert();
                return true;
            }
            if (key == Qt::Key_Delete && !list.IsEmpty()) {
                list.Delete();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (onLookup) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press is only noted and still reaches the grid, which can then make the pressed
            // row current. That matters because a drop adds the current row.
            dragArmed_ = mouse->button() == Qt::LeftButton && FlagsToIntegerRadio->isChecked();
            dragStart_ = mouse->position().toPoint();
        }
        break;
    case QEvent::MouseMove:
        if (onLookup && dragArmed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The threshold keeps a slightly shaky click or double-click from becoming a drag.
            // With a distance of 10, a move of 6 across and 4 down is just enough.
            if ((mouse->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
                // Disarmed before exec(), which returns only when the drag is over; otherwise
                // later moves could start another drag from the same press.
                dragArmed_ = false;
                auto* drag = new QDrag(LookupGrid);
                auto* data = new QMimeData;
                // The data is empty on purpose: the format name alone marks the drag, and the flag
                // itself is taken from the current row of the lookup list at the drop.
                data->setData(kFlagMime, QByteArray());
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (onIncluded) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Both are
            // consumed, accepted or not, to keep the grid's own drag handling from changing the
            // answer.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Flags come only from the list of all flags of this dialog.
            if (drag->mimeData()->hasFormat(kFlagMime) && drag->source() == LookupGrid && FlagsToIntegerRadio->isChecked())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        break;
    case QEvent::Drop:
        if (onIncluded) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasFormat(kFlagMime) && drop->source() == LookupGrid) {
                drop->acceptProposedAction();
                // The mode is not tested again here because AddLookupFlag() does it.
                AddLookupFlag();
            }
            return true;
        }
        break;
    default:
        break;
    }
    return TScaledForm::eventFilter(watched, event);
}

bool ShowFlagManager(int& value, const QString& filter, TDataSet* lookup) {
    TFlagManagerDlg dialog;
    // Without a lookup the built-in flags from the constructor stay. Loading has to come before
    // SetFilter(), since it switches filtering off.
    if (lookup)
        dialog.Flags().LoadFrom(*lookup);
    dialog.OKButton->show();
    dialog.CancelButton->show();
    dialog.OriginalValueLabel->show();
    dialog.OriginalValueEdit->show();
    // The filter comes before the translation, so bits of flags it hides count as kept bits. With
    // the filter "SPLIT" and the value 1025, "$400" is included and 1 is kept.
    dialog.Flags().SetFilter(filter);
    dialog.CurrentValueEdit->setText(QString::number(value));
    dialog.OriginalValueEdit->setText(QString::number(value));
    // Refreshing before the mode changes fills the included list from the value; flags added or
    // removed afterwards then start from it.
    dialog.RefreshClick();
    dialog.FlagsToIntegerRadio->setChecked(true);
    if (dialog.Flags().Incomplete())
        MessageDlg(QStringLiteral("Warning: Translation of Current Flag Value into Component Flags is incomplete. \r"
                                  "One or more component flags may be missing, or the Current Flag Value may be "
                                  "invalid.\r\r") +
                       KeptBitsText(dialog.Flags().KeptBits()),
                   mtWarning, mbOK);
    // On any other result the caller's value is untouched.
    if (dialog.ShowModal() != mrOk)
        return false;
    value = dialog.AcceptedValue();
    return true;
}
