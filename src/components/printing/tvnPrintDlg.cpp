/*
 * Lets a person edit printer settings that are stored as one data set record per job type. A
 * changed control writes its field of the current PrinterDS record through WriteField, and the
 * data link answers record changes with RefreshControls, which fills the controls from the record.
 * While loading_ is set, control signals are ignored; detached_ silences the link as well.
 * PrepareDialog comes first and needs PrinterList and an assigned data set. From there ShowJob
 * finds or creates the record, LoadPrinter selects the printer and reads its lists, and ShowPanels
 * hides what the job or the printer does not offer.
 */
#include "components/printing/tvnPrintDlg.h"

#include "components/printing/WaitCursor.h"
#include "components/printing/tvnPrinter.h"
#include "components/printing/tvnPrinterHelper.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Returns the position of the first name that matches regardless of case, or -1 when there is
// none, so a stored "office" still finds "Office".
int IndexIgnoringCase(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// PDF output is told apart by its name: LoadPrinter calls SelectPdfOutput for it instead of
// looking up a printer index.
bool IsPdfPrinter(const QString& name) { return name.compare(kPdfPrinterName, Qt::CaseInsensitive) == 0; }

// Sorts its own copy, since the list is passed by value. The stable sort keeps names that differ
// just in case in their incoming order.
QStringList SortedIgnoringCase(QStringList names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QGroupBox* Panel(const QString& title, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), name);
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key;
    // switched off, Enter stays with the default button, which is OK.
    button->setAutoDefault(false);
    return button;
}

// A row of two panels that disappears when both are hidden.
QWidget* Row(const char* name, QWidget* parent, QWidget* left, QWidget* right) {
    auto* row = Named(new QWidget(parent), name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    left->setParent(row);
    right->setParent(row);
    // Equal stretch gives both panels half the width; a hidden panel takes no room in the layout,
    // so the other one then fills the row.
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

}  // namespace

// Both notifications end in the same full refresh, whichever field changed. While detached_ is set
// they are dropped, so that cancelling an edit or rewriting the records does not drive the
// controls and, through them, the selected printer.
class TtvnPrintDlg::Link : public TDataLink {
public:
    explicit Link(TtvnPrintDlg* dialog) : dialog_(dialog) {}

protected:
    void ActiveChanged() override { RecordChanged(nullptr); }
    void RecordChanged(TField*) override {
        if (!dialog_->detached_)
            dialog_->RefreshControls();
    }

private:
    TtvnPrintDlg* dialog_;
};

TtvnPrintDlg::TtvnPrintDlg(QWidget* parent)
    : TScaledLibraryForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), link_(std::make_unique<Link>(this)) {
    setObjectName(QStringLiteral("tvnPrintDlg"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    SetUseSpecialScaling(true);

    auto* root = new QHBoxLayout(this);

    // --- main area
    auto* mainArea = Named(new QWidget(this), "MainPanel");
    auto* main = new QVBoxLayout(mainArea);
    main->setContentsMargins(0, 0, 0, 0);
    EnableDebugLogAction = new QAction(QStringLiteral("Enable Debug Log"), this);
    EnableDebugLogAction->setObjectName(QStringLiteral("EnableDebugLogAction"));
    EnableDebugLogAction->setCheckable(true);
    // Set before the toggled signal is connected further down, so that showing the current state
    // does not write it back.
    EnableDebugLogAction->setChecked(TtvnPrinter::DebugLogEnabled());
    mainArea->addAction(EnableDebugLogAction);
    mainArea->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* jobRow = new QHBoxLayout;
    jobRow->addWidget(new QLabel(QStringLiteral("Job Type"), mainArea));
    JobTypeCombo = Named(new QComboBox(mainArea), "JobTypeCombo");
    jobRow->addWidget(JobTypeCombo, 1);
    main->addLayout(jobRow);

    auto* printerPanel = Panel(QStringLiteral("Printer"), "PrinterPanel", mainArea);
    auto* printerLayout = new QVBoxLayout(printerPanel);
    PrinterCombo = Named(new QComboBox(printerPanel), "PrinterCombo");
    PrinterCombo->setMaxVisibleItems(30);
    printerLayout->addWidget(PrinterCombo);
    main->addWidget(printerPanel);

    PaperSourcePanel = Panel(QStringLiteral("Paper Source"), "PaperSourcePanel", mainArea);
    auto* sourceLayout = new QVBoxLayout(PaperSourcePanel);
    PaperSourceCombo = Named(new QComboBox(PaperSourcePanel), "PaperSourceCombo");
    TractorFeedCheck = Named(new QCheckBox(QStringLiteral("Tractor Feed?"), PaperSourcePanel), "TractorFeedCheck");
    sourceLayout->addWidget(PaperSourceCombo);
    sourceLayout->addWidget(TractorFeedCheck);
    PaperSizePanel = Panel(QStringLiteral("Paper Size"), "PaperSizePanel", mainArea);
    auto* sizeLayout = new QVBoxLayout(PaperSizePanel);
    PaperSizeCombo = Named(new QComboBox(PaperSizePanel), "PaperSizeCombo");
    sizeLayout->addWidget(PaperSizeCombo);
    sizeLayout->addStretch();
    PaperRow = Row("PaperRow", mainArea, PaperSourcePanel, PaperSizePanel);
    main->addWidget(PaperRow);

    OrientationPanel = Panel(QStringLiteral("Orientation"), "OrientationPanel", mainArea);
    auto* orientationLayout = new QHBoxLayout(OrientationPanel);
    PortraitRadio = Named(new QRadioButton(QStringLiteral("Portrait"), OrientationPanel), "PortraitRadio");
    LandscapeRadio = Named(new QRadioButton(QStringLiteral("Landscape"), OrientationPanel), "LandscapeRadio");
    orientationLayout->addWidget(PortraitRadio);
    orientationLayout->addWidget(LandscapeRadio);
    CopiesPanel = Panel(QStringLiteral("Copies"), "CopiesPanel", mainArea);
    auto* copiesLayout = new QHBoxLayout(CopiesPanel);
    CopiesSpin = Named(new QSpinBox(CopiesPanel), "CopiesSpin");
    // Limited to one copy until ShowPanels asks the printer for its maximum.
    CopiesSpin->setRange(1, 1);
    copiesLayout->addWidget(CopiesSpin);
    OrientationCopiesRow = Row("OrientationCopiesRow", mainArea, OrientationPanel, CopiesPanel);
    main->addWidget(OrientationCopiesRow);

    ResolutionPanel = Panel(QStringLiteral("Resolution"), "ResolutionPanel", mainArea);
    auto* resolutionLayout = new QHBoxLayout(ResolutionPanel);
    ResolutionCombo = Named(new QComboBox(ResolutionPanel), "ResolutionCombo");
    resolutionLayout->addWidget(ResolutionCombo);
    DuplexPanel = Panel(QStringLiteral("Duplex"), "DuplexPanel", mainArea);
    auto* duplexLayout = new QHBoxLayout(DuplexPanel);
    DuplexCheck = Named(new QCheckBox(QStringLiteral("Print in Duplex Mode"), DuplexPanel), "DuplexCheck");
    duplexLayout->addWidget(DuplexCheck);
    ResolutionDuplexRow = Row("ResolutionDuplexRow", mainArea, ResolutionPanel, DuplexPanel);
    main->addWidget(ResolutionDuplexRow);

    FontPanel = Panel(QStringLiteral("Font"), "FontPanel", mainArea);
    auto* fontLayout = new QHBoxLayout(FontPanel);
    fontLayout->addWidget(new QLabel(QStringLiteral("Name"), FontPanel));
    FontNameCombo = Named(new QComboBox(FontPanel), "FontNameCombo");
    fontLayout->addWidget(FontNameCombo, 1);
    fontLayout->addWidget(new QLabel(QStringLiteral("Size"), FontPanel));
    FontSizeSpin = Named(new QSpinBox(FontPanel), "FontSizeSpin");
    FontSizeSpin->setRange(0, 999);
    fontLayout->addWidget(FontSizeSpin);
    SetFontButton = Button(QStringLiteral("Set Font ..."), "SetFontButton", FontPanel);
    fontLayout->addWidget(SetFontButton);
    main->addWidget(FontPanel);
    main->addStretch();
    root->addWidget(mainArea, 1);

    // --- side panel
    auto* side = Named(new QWidget(this), "ButtonPanel");
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // OK just accepts the dialog: an edit in progress is left open, neither posted nor cancelled
    // here.
    OKButton = Button(QStringLiteral("&OK"), "OKButton", side);
    OKButton->setDefault(true);
    CancelButton = Button(QStringLiteral("&Cancel"), "CancelButton", side);
    TestPrintButton = Button(QStringLiteral("&Test Print"), "TestPrintButton", side);
    sideLayout->addWidget(OKButton);
    sideLayout->addWidget(CancelButton);
    sideLayout->addWidget(TestPrintButton);
    AdjustGroup = Panel(QStringLiteral("Adjust (Inches)"), "AdjustGroup", side);
    auto* adjustLayout = new QVBoxLayout(AdjustGroup);
    adjustLayout->addWidget(new QLabel(QStringLiteral("From Top:"), AdjustGroup));
    TopEdit = Named(new QLineEdit(AdjustGroup), "TopEdit");
    adjustLayout->addWidget(TopEdit);
    adjustLayout->addWidget(new QLabel(QStringLiteral("From Left:"), AdjustGroup));
    LeftEdit = Named(new QLineEdit(AdjustGroup), "LeftEdit");
    adjustLayout->addWidget(LeftEdit);
    DefaultButton = Button(QStringLiteral("&Default"), "DefaultButton", AdjustGroup);
    adjustLayout->addWidget(DefaultButton);
    sideLayout->addWidget(AdjustGroup);
    CopyToAllButton = Button(QStringLiteral("Copy to All"), "CopyToAllButton", side);
    CopyToAllButton->setToolTip(QStringLiteral("Copy this printer to all job types"));
    sideLayout->addWidget(CopyToAllButton);
    auto* alwaysRow = new QHBoxLayout;
    AlwaysUseCheck = Named(new QCheckBox(QStringLiteral("Always Use"), side), "AlwaysUseCheck");
    DefaultPrtrLabel = Named(new QLabel(QStringLiteral("Default Prtr"), side), "DefaultPrtrLabel");
    alwaysRow->addWidget(AlwaysUseCheck);
    alwaysRow->addWidget(DefaultPrtrLabel);
    sideLayout->addLayout(alwaysRow);
    DebugButton = Button(QStringLiteral("Debug"), "DebugButton", side);
    // For the program's developers: shown only when the printer component asks for it (the
    // program's debug switch).
    DebugButton->hide();
    sideLayout->addWidget(DebugButton);
    sideLayout->addStretch();
    root->addWidget(side);

    // --- what the controls do
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TtvnPrintDlg::reject);
    connect(TestPrintButton, &QPushButton::clicked, this, [this] { TestPrint(); });
    connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultAdjust(); });
    connect(SetFontButton, &QPushButton::clicked, this, [this] { SetFont(); });
    connect(CopyToAllButton, &QPushButton::clicked, this, [this] { CopyToAll(); });
    connect(DebugButton, &QPushButton::clicked, this, [this] { ShowSetupFileContents(); });
    connect(EnableDebugLogAction, &QAction::toggled, this, [](bool on) { TtvnPrinter::SetDebugLogEnabled(on); });
    connect(JobTypeCombo, &QComboBox::currentIndexChanged, this, [this] { JobTypeChanged(); });
    connect(PrinterCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The signal also fires when code moves the selection, which loading_ marks, and with -1
        // when the list is cleared; neither is a choice of the person.
        if (!loading_ && !detached_ && index >= 0)
            PrinterChanged(PrinterCombo->itemText(index));
    });
    // Stores either the entry's position or the number attached to it. Choosing the third
    // resolution writes 2, while choosing a paper whose item data is 9 writes 9, wherever it
    // stands in the list. RefreshControls has to read each field back in the same way.
    auto comboToField = [this](QComboBox* combo, const char* field, bool position) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, field, position](int index) {
            if (loading_ || detached_ || index < 0)
                return;
            WriteField(field, position ? QVariant(index) : combo->itemData(index));
        });
    };
    comboToField(PaperSourceCombo, "PaperSource", false);
    comboToField(PaperSizeCombo, "PaperSize", false);
    comboToField(ResolutionCombo, "ResolutionMode", true);
    connect(FontNameCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!loading_ && !detached_ && index >= 0)
            WriteField("Text1", FontNameCombo->itemText(index));
    });
    connect(TractorFeedCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_ && !detached_)
            WriteField("Integer1", on ? 1 : 0);
    });
    connect(DuplexCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_ && !detached_)
            WriteField("DuplexMode", on ? kDuplexVertical : kDuplexSimplex);
    });
    connect(PortraitRadio, &QRadioButton::toggled, this, [this](bool on) {
        // Switching the orientation toggles both radio buttons. The one going off writes nothing,
        // so the field gets just the new value.
        if (on && !loading_ && !detached_)
            WriteField("Orientation", kOrientationPortrait);
    });
    connect(LandscapeRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !loading_ && !detached_)
            WriteField("Orientation", kOrientationLandscape);
    });
    connect(CopiesSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && !detached_)
            WriteField("Copies", value);
    });
    connect(FontSizeSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && !detached_)
            WriteField("Font", value);
    });
    // Offsets are taken over when editing finishes rather than at each keystroke, so a half-typed
    // number never reaches the record.
    auto offsetToField = [this](QLineEdit* edit, const char* field) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (loading_ || detached_)
                return;
            const QString text = edit->text().trimmed();
            bool ok = true;
            // The person's locale is tried first, so 0,25 is understood where the comma is the
            // decimal sign. The C locale attempt after it accepts the decimal point, which
            // RefreshControls writes in whatever locale.
            double value = text.isEmpty() ? 0 : QLocale().toDouble(text, &ok);
            if (!ok)
                value = QLocale::c().toDouble(text, &ok);
            // An emptied box stores null rather than 0 and is shown empty again later. Text that
            // is no number is replaced by the stored value.
            if (ok)
                WriteField(field, text.isEmpty() ? QVariant() : QVariant(value));
            else
                RefreshControls();
        });
    };
    offsetToField(TopEdit, "Top");
    offsetToField(LeftEdit, "Left");

    // Room for every panel at once, at least the designed client area; the person cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(560, 399)));
    // Connected last, because a notification from the link runs RefreshControls, which touches
    // nearly all the controls created above.
    link_->SetDataSource(&PrinterDS);
}

// Taking the link off first keeps data set notifications from reaching a dialog that is being
// destroyed.
TtvnPrintDlg::~TtvnPrintDlg() { link_->SetDataSource(nullptr); }

// PrinterDS must hold a TClientDataSet, as the cast is not checked. The result is a dereferenced
// pointer, so code that may run without a data set tests PrinterDS.DataSet() before calling this.
TClientDataSet& TtvnPrintDlg::Setup() const { return *static_cast<TClientDataSet*>(PrinterDS.DataSet()); }

TField* TtvnPrintDlg::Field(const char* name) const { return Setup().FieldByName(QString::fromLatin1(name)); }

// Leaves an edit in progress alone, so it can be called before each write without losing pending
// values.
void TtvnPrintDlg::EnsureEditing() {
    if (!Setup().IsEditing())
        Setup().Edit();
}

// The way from a control to the record. An invalid QVariant stands for null. With no record and no
// edit in progress there is nothing to write to, and the value is dropped.
void TtvnPrintDlg::WriteField(const char* name, const QVariant& value) {
    TField* field = Field(name);
    if (Setup().IsEditing() || Setup().RecordCount() > 0) {
        // An unchanged value does not open an edit. Null is compared separately, so that a null
        // field and a set value never count as equal: storing 0 in an empty offset is a change.
        if (field->Value() == value && field->IsNull() == !value.isValid())
            return;
        EnsureEditing();
        field->SetValue(value);
    }
}

// Tells whether a stored printer name can be selected here. An empty name cannot, and PDF output
// counts as present even when the printer list is empty.
bool TtvnPrintDlg::Installed(const QString& printerName) const {
    return !printerName.isEmpty() && (IsPdfPrinter(printerName) || IndexIgnoringCase(Printer().Printers(), printerName) >= 0);
}

// Until the dialog is first shown, creating_ makes JobTypeChanged ignore changes of the job type;
// from here on a new selection switches the job.
void TtvnPrintDlg::showEvent(QShowEvent* event) {
    TScaledLibraryForm::showEvent(event);
    creating_ = false;
}

// Escape and the window's close button arrive here too, since QDialog sends both through reject.
// Just the record under edit is taken back; records that JobTypeChanged has posted before stay as
// they are.
void TtvnPrintDlg::reject() {
    // The controls no longer follow the record: the printer chosen here stays the process's current
    // printer although the edit is cancelled.
    detached_ = true;
    if (PrinterDS.DataSet() && Setup().IsEditing())
        Setup().Cancel();
    QDialog::reject();
}

// Fills the printer and job type lists, then shows the given job. It may be called again, as both
// lists are cleared first. The item must not be null, because ShowJob reads its job type at once.
void TtvnPrintDlg::PrepareDialog(TtvnPrinterListItem* jobItem) {
    const bool was = loading_;
    // Clearing and filling a combo box moves its selection, which must neither write to the record
    // nor switch the job. The earlier value is put back afterwards instead of false, so that a
    // nested fill does not end the protection of an outer one.
    loading_ = true;
    PrinterCombo->clear();
    PrinterCombo->addItems(Printer().Printers());
    PrinterCombo->addItem(kPdfPrinterName);
    // Without an installed printer a job starts on the PDF printer.
    if (!privatePrinter_.HasPrinter())
        privatePrinter_.SelectPdfOutput();
    QStringList jobTypes;
    for (int i = 0; i < PrinterList->Count(); ++i)
        jobTypes << PrinterList->Items(i).JobType;
    JobTypeCombo->clear();
    JobTypeCombo->addItems(SortedIgnoringCase(jobTypes));
    loading_ = was;
    ShowJob(jobItem);
}

void TtvnPrintDlg::JobTypeChanged() {
    if (creating_ || loading_ || detached_ || JobTypeCombo->currentIndex() < 0)
        return;
    // The settings of the job being left are posted first, because ShowJob moves to another
    // record.
    if (Setup().IsEditing())
        Setup().Post();
    if (TtvnPrinterListItem* item = PrinterList->ItemByName(JobTypeCombo->currentText()))
        ShowJob(item);
}

// Makes the item's record the current one and brings the printer, the panels and the controls in
// line with it. A job without a record gets a new one, which stays in edit state. shownJob_ is set
// first because DefaultAdjust, LoadPrinter, FillDefaults and ShowPanels read it.
void TtvnPrintDlg::ShowJob(TtvnPrinterListItem* item) {
    shownJob_ = item;
    {
        // Selecting the entry by code would otherwise call JobTypeChanged, which would post the
        // record and enter this method again.
        const bool was = loading_;
        loading_ = true;
        JobTypeCombo->setCurrentIndex(JobTypeCombo->findText(item->JobType, Qt::MatchFixedString));
        loading_ = was;
    }
    TClientDataSet& setup = Setup();
    if (!setup.Locate(QStringLiteral("JobType"), item->JobType)) {
        setup.Insert();
        // The job type goes in before DefaultAdjust, which passes it to the OnDefaultAdjust
        // handler.
        Field("JobType")->SetAsString(item->JobType);
        Field("Integer1")->SetAsInteger(0);
        DefaultAdjust();
    }
    // True for a record just inserted, whose printer name is still empty, and for one whose
    // printer is no longer on this machine. Both get the private printer and its defaults, so
    // settings made for a missing printer are replaced.
    if (!Installed(Field("PrinterName")->AsString())) {
        EnsureEditing();
        const QString printerName = privatePrinter_.PrinterName();
        Field("PrinterName")->SetAsString(printerName);
        if (!printerName.isEmpty()) {
            // The lists must belong to this printer before FillDefaults runs, since it chooses the
            // paper source from binNumbers_. The comparison saves a second load when they already
            // do.
            if (listsPrinter_.compare(printerName, Qt::CaseInsensitive) != 0)
                LoadPrinter(printerName);
            FillDefaults();
        }
    }
    ShowPanels();
    RefreshControls();
}

void TtvnPrintDlg::PrinterChanged(const QString& printerName) {
    // The record is written before the lists are loaded. LoadPrinter ends in RefreshControls,
    // which follows the printer named in the record and would otherwise switch straight back to
    // the old one.
    WriteField("PrinterName", printerName);
    if (listsPrinter_ != printerName)
        LoadPrinter(printerName);
}

// Selects the printer for the private printer object and for the process's current printer alike,
// then refills the lists that depend on it. Callers outside this class therefore see the new
// printer at once, before the dialog is closed.
void TtvnPrintDlg::LoadPrinter(const QString& printerName) {
    if (IsPdfPrinter(printerName)) {
        privatePrinter_.SelectPdfOutput();
        Printer().SelectPdfOutput();
    } else {
        const int index = IndexIgnoringCase(privatePrinter_.Printers(), printerName);
        privatePrinter_.SetPrinterIndex(index);
        Printer().SetPrinterIndex(index);
    }
    // Reset between the switch and the reading of the lists below, which have to describe the
    // newly selected printer.
    PrinterHelper->ResetPrinter();
    // Must be set before RefreshControls is called at the end. That method loads the printer again
    // while this name differs from the record's, so the two would call each other without end.
    listsPrinter_ = printerName;

    const bool was = loading_;
    loading_ = true;
    PaperSizeCombo->clear();
    for (const TStringObject& paper : PrinterHelper->PaperNamesList())
        PaperSizeCombo->addItem(paper.Text, paper.Object);
    PaperSourceCombo->clear();
    // Kept in step with the entries of PaperSourceCombo, for FillDefaults to choose from.
    binNumbers_.clear();
    for (const TStringObject& bin : PrinterHelper->BinNamesList()) {
        PaperSourceCombo->addItem(bin.Text, bin.Object);
        binNumbers_ << bin.Object;
    }
    if (shownJob_ && shownJob_->ShowResolution) {
        ResolutionCombo->clear();
        for (const TStringObject& resolution : PrinterHelper->ResolutionsList())
            ResolutionCombo->addItem(resolution.Text, resolution.Object);
    }
    if (shownJob_ && shownJob_->ShowFont) {
        FontNameCombo->clear();
        FontNameCombo->addItems(SortedIgnoringCase(Printer().Fonts()));
    }
    loading_ = was;
    if (shownJob_)
        ShowPanels();
    RefreshControls();
}

// Overwrites the record's settings with starting values for the selected printer; the job type,
// printer name and offsets are not touched. LoadPrinter must have run for this printer before.
void TtvnPrintDlg::FillDefaults() {
    EnsureEditing();
    Field("Orientation")->SetAsInteger(kOrientationPortrait);
    Field("PaperSize")->SetAsInteger(PrinterHelper->PaperIndex());
    Field("DuplexMode")->SetAsInteger(kDuplexSimplex);
    Field("ResolutionMode")->SetAsInteger(PrinterHelper->ResolutionIndex());
    Field("Copies")->SetAsInteger(Printer().Copies());

    // A printer without bins leaves the paper source as it is, and a single bin is taken without
    // asking. Among several, the current bin wins if it is listed, then the automatic one, then
    // the upper one, then the first. With bins 20 and 21, a current bin of 21 gives 21; a current
    // bin of 0 gives 20 if neither is the automatic or upper bin.
    if (!binNumbers_.isEmpty()) {
        int source = binNumbers_.constFirst();
        if (binNumbers_.size() > 1) {
            int current = 0;
            try {
                current = PrinterHelper->BinIndex();
            } catch (const std::exception&) {
                current = 0;  // an unreadable bin counts as none
            }
            if (binNumbers_.contains(current))
                source = current;
            else if (binNumbers_.contains(kBinAutomatic))
                source = kBinAutomatic;
            else if (binNumbers_.contains(kBinUpper))
                source = kBinUpper;
        }
        Field("PaperSource")->SetAsInteger(source);
    }

    if (shownJob_ && shownJob_->ShowFont) {
        // The feeder of the printer decides which of the job's two default fonts applies.
        const QFont& font = PrinterHelper->TractorFeeder() ? shownJob_->DefaultDMFont : shownJob_->DefaultLaserFont;
        Field("Font")->SetAsInteger(font.pointSize());
        const QStringList fonts = Printer().Fonts();
        // A family the printer does not list is replaced by the first one it does; with an empty
        // font list the name becomes empty.
        Field("Text1")->SetAsString(IndexIgnoringCase(fonts, font.family()) >= 0 ? font.family() : fonts.value(0));
    }
}

// Shows a panel when the job item asks for it and, for orientation, copies and duplex, when the
// printer supports it too. Without capabilities these three stay hidden.
void TtvnPrintDlg::ShowPanels() {
    TtvnPrinterListItem* item = shownJob_;
    if (!item)
        return;
    const TPrinterCapabilities* caps = Printer().Capabilities();
    PaperSourcePanel->setVisible(item->ShowSource);
    PaperSizePanel->setVisible(item->ShowSize);
    PaperRow->setVisible(item->ShowSource || item->ShowSize);

    const bool orientation = item->ShowOrientation && caps && caps->CanChangeOrientation;
    const bool copies = item->ShowCopies && caps && caps->CanPrintCopies;
    OrientationPanel->setVisible(orientation);
    CopiesPanel->setVisible(copies);
    if (copies) {
        // Narrowing the range can change the value and emit valueChanged: 5 copies become 1 on a
        // printer that allows just one. With loading_ set, that does not reach the record. A
        // reported maximum below 1 counts as 1.
        const bool was = loading_;
        loading_ = true;
        CopiesSpin->setRange(1, qMax(1, PrinterHelper->GetMaxCopies()));
        loading_ = was;
    }
    // The rows are decided from the same flags and not from the panels' isVisible, which is false
    // for a child as long as the dialog itself is not shown.
    OrientationCopiesRow->setVisible(orientation || copies);

    const bool duplex = item->ShowDuplex && caps && PrinterHelper->GetDuplexSupport();
    ResolutionPanel->setVisible(item->ShowResolution);
    DuplexPanel->setVisible(duplex);
    ResolutionDuplexRow->setVisible(item->ShowResolution || duplex);

    TestPrintButton->setVisible(item->ShowTest);
    AdjustGroup->setVisible(item->ShowAdjust);
    FontPanel->setVisible(item->ShowFont);
}

// The way from the record to the controls. It does nothing without an open data set, and with no
// record it shows the controls in their empty state.
void TtvnPrintDlg::RefreshControls() {
    if (!PrinterDS.DataSet() || !Setup().Active())
        return;
    TClientDataSet& setup = Setup();
    // A record being inserted counts as well, even if the data set holds no posted one yet.
    const bool hasRecord = setup.IsEditing() || !setup.IsEmpty();
    auto value = [&](const char* name) { return hasRecord ? Field(name)->Value() : QVariant(); };

    const QString printerName = value("PrinterName").toString();
    // When the record names another printer, the lists are out of date. LoadPrinter replaces them
    // and calls this method again, and that second pass gets beyond this test because
    // listsPrinter_ then matches. An uninstalled printer keeps the present lists.
    if (Installed(printerName) && listsPrinter_.compare(printerName, Qt::CaseInsensitive) != 0) {
        LoadPrinter(printerName);  // refreshes the controls when the lists are loaded
        return;
    }

    const bool was = loading_;
    loading_ = true;
    PrinterCombo->setCurrentIndex(PrinterCombo->findText(printerName, Qt::MatchFixedString));
    // A null field leaves the box without a selection, as does a number that the current printer's
    // list does not contain.
    PaperSourceCombo->setCurrentIndex(value("PaperSource").isValid() ? PaperSourceCombo->findData(value("PaperSource"))
                                                                      : -1);
    TractorFeedCheck->setChecked(value("Integer1").toInt() == 1);
    PaperSizeCombo->setCurrentIndex(value("PaperSize").isValid() ? PaperSizeCombo->findData(value("PaperSize")) : -1);
    // Portrait is the fallback: null and any value other than landscape select it.
    const bool landscape = value("Orientation").toInt() == kOrientationLandscape;
    LandscapeRadio->setChecked(landscape);
    PortraitRadio->setChecked(!landscape);
    CopiesSpin->setValue(value("Copies").isValid() ? value("Copies").toInt() : 1);
    // The list's entries are stored by position, while filled defaults hold the vertical resolution
    // in dots per inch; a value that is no position shows the entry of that resolution.
    const int resolution = value("ResolutionMode").isValid() ? value("ResolutionMode").toInt() : -1;
    // With the entries "600 by 600" and "1200 by 1200", a stored 1 is a position and selects the
    // second. A stored 1200 is beyond the list and is matched against the endings, which gives the
    // second as well. The " by " in the search text keeps 200 from matching 1200. The first match
    // wins; without one, nothing is selected.
    int resolutionEntry = resolution >= 0 && resolution < ResolutionCombo->count() ? resolution : -1;
    if (resolutionEntry < 0 && resolution > 0)
        for (int i = 0; i < ResolutionCombo->count(); ++i)
            if (ResolutionCombo->itemText(i).endsWith(QStringLiteral(" by ") + QString::number(resolution))) {
                resolutionEntry = i;
                break;
            }
    ResolutionCombo->setCurrentIndex(resolutionEntry);
    DuplexCheck->setChecked(value("DuplexMode").toInt() == kDuplexVertical);
    FontNameCombo->setCurrentIndex(FontNameCombo->findText(value("Text1").toString(), Qt::MatchFixedString));
    FontSizeSpin->setValue(value("Font").toInt());
    // Two decimals, so 0.5 appears as 0.50; null appears as an empty box, which is different from
    // 0.00.
    auto offset = [&](const char* name) {
        const QVariant v = value(name);
        return v.isValid() ? QString::number(v.toDouble(), 'f', 2) : QString();
    };
    TopEdit->setText(offset("Top"));
    LeftEdit->setText(offset("Left"));
    loading_ = was;
}

// Sets the starting offsets, for a new record as well as for the Default button. An
// OnDefaultAdjust handler takes the place of the zeros entirely, so it has to fill both fields
// itself.
void TtvnPrintDlg::DefaultAdjust() {
    if (!PrinterDS.DataSet())
        return;
    // Comes before the handler is called, because the handler receives the fields and the data set
    // to write to.
    EnsureEditing();
    if (PrinterComponent && PrinterComponent->OnDefaultAdjust) {
        PrinterComponent->OnDefaultAdjust(Field("JobType")->AsString(), Field("Top"), Field("Left"), shownJob_,
                                          &Setup());
    } else {
        Field("Top")->SetAsFloat(0);
        Field("Left")->SetAsFloat(0);
    }
}

// Passes the record on as it stands, including changes not yet posted, so a setting can be tried
// before it is kept. Without a handler the button does nothing.
void TtvnPrintDlg::TestPrint() {
    if (PrinterComponent && PrinterComponent->OnTestPrint)
        PrinterComponent->OnTestPrint(Field("JobType")->AsString(), Field("Top"), Field("Left"), shownJob_, &Setup());
}

void TtvnPrintDlg::SetFont() {
    bool ok = false;
    // The size is raised to at least 1, since QFont does not accept a point size of 0.
    QFont chosen = QFontDialog::getFont(&ok, QFont(Field("Text1")->AsString(), qMax(1, Field("Font")->AsInteger())),
                                        this, QStringLiteral("Font"));
    if (!ok)
        return;
    // The edit is opened after the font has been confirmed, so a cancelled font dialog leaves the
    // record alone.
    EnsureEditing();
    Field("Text1")->SetAsString(chosen.family());
    Field("Font")->SetAsInteger(chosen.pointSize());
}

// Replaces the records of the data set with one per listed job type, filled from the record now
// shown. The current edit is posted first, so Cancel in the dialog no longer takes it back.
void TtvnPrintDlg::CopyToAll() {
    if (MessageDlg(QStringLiteral("You are about to copy this printer setting to all job types. Continue?"),
                   mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
        return;
    TClientDataSet& setup = Setup();
    if (setup.IsEditing())
        setup.Post();
    const QString remembered = shownJob_ ? shownJob_->JobType : Field("JobType")->AsString();

    // The loop below deletes the record being copied, so its values are kept in a separate data
    // set with the same field definitions.
    TClientDataSet scratch;
    scratch.FieldDefs() = setup.FieldDefs();
    scratch.CreateDataSet();
    scratch.Append();
    for (TField* field : setup.DataFields())
        scratch.FieldByName(field->FieldName())->SetAsString(field->AsString());
    scratch.Post();

    // Shared by the normal and the failing path, so that neither leaves the controls disabled, the
    // dialog detached or the hourglass on.
    auto restore = [&] {
        setup.EnableControls();
        detached_ = false;
        SetNormalCursor();
    };
    SetHourglassCursor();
    // Deleting and appending move the current record many times; followed by the controls, each
    // step could load another printer.
    detached_ = true;
    setup.DisableControls();
    try {
        // The old records go first, so that appending one per job type leaves no second record for
        // the same job.
        while (!setup.IsEmpty()) {
            setup.First();
            setup.Delete();
        }
        for (int i = 0; i < JobTypeCombo->count(); ++i) {
            TtvnPrinterListItem* item = PrinterList->ItemByName(JobTypeCombo->itemText(i));
            if (!item)
                continue;
            setup.Append();
            Field("JobType")->SetAsString(item->JobType);
            // Settings the target job does not offer are left unset: a job with ShowCopies off
            // gets no number of copies. Printer name, font and offsets have no such condition and
            // go to each job. JobType is skipped because it was set just above and would otherwise
            // be overwritten with the source's.
            for (TField* field : setup.DataFields()) {
                const QString name = field->FieldName();
                if (name == QLatin1String("JobType") || (name == QLatin1String("Orientation") && !item->ShowOrientation) ||
                    (name == QLatin1String("PaperSize") && !item->ShowSize) ||
                    (name == QLatin1String("PaperSource") && !item->ShowSource) ||
                    (name == QLatin1String("Copies") && !item->ShowCopies) ||
                    (name == QLatin1String("DuplexMode") && !item->ShowDuplex) ||
                    (name == QLatin1String("ResolutionMode") && !item->ShowResolution))
                    continue;
                field->SetValue(scratch.FieldByName(name)->Value());
            }
            setup.Post();
        }
        // After the appends the last job's record is current, while the dialog still shows the
        // remembered one.
        setup.Locate(QStringLiteral("JobType"), remembered);
    } catch (...) {
        // A record that was being filled when the error came is discarded before the controls are
        // enabled again.
        if (setup.IsEditing())
            setup.Cancel();
        restore();
        throw;
    }
    // Runs before the message, which would otherwise wait for an answer under the hourglass. The
    // refresh is called directly because the link was silent during the copy.
    restore();
    RefreshControls();
    ShowMessage(QStringLiteral("Printer setup was copied"));
    scratch.Close();
}

// Shows the records PrinterDS holds in memory; the file named in the title is not read here, so
// changes made in this dialog can already appear.
void TtvnPrintDlg::ShowSetupFileContents() {
    QDialog view(this);
    view.setObjectName(QStringLiteral("SetupFileContents"));
    view.setWindowTitle(QStringLiteral("Contents of Printer Setup File: ") +
                        (PrinterComponent ? PrinterComponent->SetupFilePath() : QString()));
    view.resize(700, 400);
    auto* layout = new QVBoxLayout(&view);
    auto* grid = new QTableView(&view);
    grid->setObjectName(QStringLiteral("SetupFileGrid"));
    // Lives on the stack, which is enough because exec returns after the view is closed.
    TDataSetModel model;
    model.SetDataSource(&PrinterDS);
    grid->setModel(&model);
    // Widths are set after the model, as the header has no columns to size before that.
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 300);
    layout->addWidget(grid);
    view.exec();
}
