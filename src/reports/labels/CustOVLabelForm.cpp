/*
 * Runs a wizard that picks address records, a sort order and a label layout, then previews or
 * prints labels or a plain record list. The pages share one stacked widget; btnNextClick and
 * btnPrevClick choose the page and EnterPage sets its buttons. In the wizard's own run, PrintClick
 * opens LabelSDS from the choices or a saved query, and PrintLabels hands the statement and
 * lastParams_ to the report viewer. RunLabel can instead let a screen supply its rows through
 * labelData_, with callerMode_ set to bypass the selection. Handlers report failures by throwing,
 * and the button connections turn the exception into a message.
 */
#include "reports/labels/CustOVLabelForm.h"
#include "platform/printing/PrintDialog.h"

#include "components/controls/tvnRadioGroup.h"
#include "components/printing/tvnPrinter.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/sql/SqlParsingService.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/document/QueryPage.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/RecordListPrint.h"
#include "querywriter/report/Report.h"
#include "reports/labels/LabelRun.h"
#include "querywriter/viewer/MarlViewer.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Holds the one set-up function shared by the wizards of the process. It starts empty, which
// PrinterSetupClick and PrintList answer by using AskPrinter. As a function-local static it is
// built on first use, so it does not depend on the start-up order of other globals.
TLabelPrinterSetup& PrinterSetup() {
    static TLabelPrinterSetup setup;
    return setup;
}

// The default set-up: it shows the print dialog for the given printer and returns the answer,
// which PrintList takes as leave to go on. The preview flag is part of the signature but makes no
// difference here, so the dialog comes up before a list preview too.
bool AskPrinter(QPrinter& printer, bool /*preview*/) {
    TPrintPages pages;
    return RunPrintDialog(printer, 0, false, pages);
}

// A missing option reads as empty text. Existence is asked first, so FindOption is called just for
// a name that is there, and the null test covers a lookup that still finds nothing.
QString OptionText(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option ? option->AsString() : QString();
}

// A missing option counts as off.
bool OptionOn(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option && option->AsBoolean();
}

// Folder and file names are joined by plain concatenation later, so the separator is added here:
// "/data/labels" becomes "/data/labels/", while a folder ending in either kind of slash stays as
// it is. An empty folder must stay empty; with a separator it would turn into "/", the root, and
// the refresh methods would list that instead of skipping it.
QString WithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

// A code lookup: the codes of `sql`'s first column, shown with their description.
void FillLookup(QComboBox* lookup, const QString& sql) {
    // The chosen code is remembered before clear() and looked up again at the end, so going back
    // and forth in the wizard keeps the choice as long as the code is still in the table.
    const QString current = lookup->currentData().toString();
    lookup->clear();
    // Row 0 is a blank entry with empty data and stands for no choice; Code() returns an empty
    // string for it.
    lookup->addItem(QString(), QString());
    TLiteQuery query;
    query.SetDatabaseName(ProgramDatabaseName());
    query.SetSQLText(sql);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString code = query.Fields().Field(0)->AsString().trimmed();
        // The second column is optional: code "A1" with the text "Active" shows as "A1 - Active",
        // and without a description as "A1". The item data is the bare code in both cases, so a
        // selection does not carry the description.
        const QString text = query.FieldCount() > 1 ? query.Fields().Field(1)->AsString().trimmed() : QString();
        lookup->addItem(text.isEmpty() ? code : code + QStringLiteral(" - ") + text, code);
    }
    query.Close();
    // findData gives -1 for a code that is no longer in the table; qMax turns that into row 0, the
    // blank entry.
    lookup->setCurrentIndex(qMax(0, lookup->findData(current)));
}

// A lookup starts disabled; EnableChoices turns it on when the button or box beside it is checked.
QComboBox* Lookup(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEnabled(false);
    return combo;
}

// Reads the code from the item data, not from the shown text. A lookup that has not been filled
// has no current item and gives an empty string.
QString Code(const QComboBox* lookup) { return lookup->currentData().toString(); }

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression without a cast.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Swaps in another set-up function for the whole process and returns the one before, so a caller
// can put it back later. Passing an empty one brings AskPrinter back.
TLabelPrinterSetup SetLabelPrinterSetup(TLabelPrinterSetup setup) {
    TLabelPrinterSetup previous = PrinterSetup();
    PrinterSetup() = std::move(setup);
    return previous;
}

TCustOVLabelWizardForm::TCustOVLabelWizardForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("CustOVLabelWizardForm"));
    setWindowTitle(QStringLiteral("Custom Label Wizard"));
    // LabelSDS has no owner, so the destructor deletes it. labelData_ merely points at the rows to
    // print: LabelSDS at first, perhaps a screen's data set after RunLabel. Nothing may be deleted
    // through that pointer.
    LabelSDS = new TQuery;
    LabelSDS->SetDatabaseName(ProgramDatabaseName());
    labelData_ = LabelSDS;
    // The folders are read once, before the code that uses them: the builders get a copy of
    // queryFolder_ and the two refresh calls list the files. BuildPages has to come before those
    // refreshes, since it creates the list boxes.
    queryFolder_ = WithSeparator(OptionText(QStringLiteral("QueryDirectory")));
    labelFolder_ = WithSeparator(OptionText(QStringLiteral("LabelTemplateDirectory")));
    standardFolder_ = WithSeparator(OptionText(QStringLiteral("StandardReportDirectory")));
    BuildPages();
    // The builders take full file names: a saved query is opened from the query folder by its path.
    const auto bind = [this](TtvnQueryBuilder& builder, QStringList tables, QStringList fields) {
        builder.RequiredTables = std::move(tables);
        builder.RequiredFields = std::move(fields);
        builder.AutoSetup = builder.AutoValidate = builder.UsePathInFilename = true;
        builder.DatabaseName = ProgramDatabaseName();
        builder.QueryFolder = queryFolder_;
    };
    bind(tvnQueryBuilderM, {QStringLiteral("MEMBER")},
         {QStringLiteral("MEMBER.LAST_NAME"), QStringLiteral("MEMBER.FIRST_NAME"), QStringLiteral("MEMBER.ADDRESS_1"),
          QStringLiteral("MEMBER.ADDRESS_2"), QStringLiteral("MEMBER.CITY"), QStringLiteral("MEMBER.STATE"),
          QStringLiteral("MEMBER.ZIP")});
    bind(tvnQueryBuilderD, {QStringLiteral("DIRECTORY")},
         {QStringLiteral("DIRECTORY.ADDRESS_1"), QStringLiteral("DIRECTORY.ADDRESS_2"), QStringLiteral("DIRECTORY.CITY"),
          QStringLiteral("DIRECTORY.STATE"), QStringLiteral("DIRECTORY.ZIP")});
    // A custom query has no required tables or fields; BuilderForQuery uses this builder for
    // statements that name neither of the two tables above.
    bind(tvnQueryBuilderC, {}, {});
    RefreshLabelTypes();
    RefreshQueries();
    // The first page is already on top of the stack, but this call is still needed: it runs
    // EnterPage, which turns Previous off.
    ShowPage(LabelsFor);
}

TCustOVLabelWizardForm::~TCustOVLabelWizardForm() { delete LabelSDS; }

// Creates the widgets of the pages and connects them. It runs once, from the constructor. Lookups
// and file lists are still empty when it ends; they are filled by PrepareSelectPage and the
// refresh methods.
void TCustOVLabelWizardForm::BuildPages() {
    PageControl2 = Named(new QStackedWidget(this), "PageControl2");
    const auto page = [this](const char* name) {
        auto* w = Named(new QWidget(PageControl2), name);
        PageControl2->addWidget(w);
        return w;
    };
    // The creation order fixes the stack indexes, from LabelsFor at 0 to PrintOptions at 5.
    // btnPrevClick falls back on the index minus one, for example from LabelTypeSheet at 4 to
    // SortBy at 3, so a page added or moved here changes where Previous leads.
    LabelsFor = page("LabelsFor");
    Select = page("Select");
    CustomQuery = page("CustomQuery");
    SortBy = page("SortBy");
    LabelTypeSheet = page("LabelTypeSheet");
    PrintOptions = page("PrintOptions");

    // The source.
    rgLabelsFor = Named(new TtvnRadioGroup(LabelsFor), "rgLabelsFor");
    rgLabelsFor->setTitle(QStringLiteral("Labels For:"));
    // The item order matters: 0 is member, 1 directory and 2 custom query, and the page changes,
    // Selection() and OpenLabelQuery test those numbers.
    rgLabelsFor->SetItems({QStringLiteral("Member"), QStringLiteral("Directory"), QStringLiteral("Custom Query")});
    rgLabelsFor->SetItemIndex(0);
    rgLabelsFor->setToolTip(QStringLiteral("Choose source of labels: member table, directory table, or custom query"));
    (new QVBoxLayout(LabelsFor))->addWidget(rgLabelsFor);

    // The member selection.
    MemberSelectPanel = Named(new QWidget(Select), "MemberSelectPanel");
    auto* groups = new QFormLayout;
    CategoryRB = Named(new QRadioButton(QStringLiteral("&Category"), MemberSelectPanel), "CategoryRB");
    SkillRB = Named(new QRadioButton(QStringLiteral("&Skill"), MemberSelectPanel), "SkillRB");
    CommitteeRB = Named(new QRadioButton(QStringLiteral("&Co&mmittee"), MemberSelectPanel), "CommitteeRB");
    OfficeRB = Named(new QRadioButton(QStringLiteral("Union &Office"), MemberSelectPanel), "OfficeRB");
    AllRB = Named(new QRadioButton(QStringLiteral("&All"), MemberSelectPanel), "AllRB");
    AllRB->setChecked(true);
    MemberCategoryLookup = Lookup("MemberCategoryLookup", MemberSelectPanel);
    SkillLookup = Lookup("SkillLookup", MemberSelectPanel);
    CommitteeLookup = Lookup("CommitteeLookup", MemberSelectPanel);
    OfficeLookup = Lookup("OfficeLookup", MemberSelectPanel);
    groups->addRow(CategoryRB, MemberCategoryLookup);
    groups->addRow(SkillRB, SkillLookup);
    groups->addRow(CommitteeRB, CommitteeLookup);
    groups->addRow(OfficeRB, OfficeLookup);
    groups->addRow(AllRB);
    auto* restrictions = new QFormLayout;
    // These are check boxes because the restrictions can be combined with one another and with the
    // group chosen on the left.
    StatusCB = Named(new QCheckBox(QStringLiteral("Member Status:"), MemberSelectPanel), "StatusCB");
    TypeCB = Named(new QCheckBox(QStringLiteral("Member Type:"), MemberSelectPanel), "TypeCB");
    EmployerCB = Named(new QCheckBox(QStringLiteral("Employer:"), MemberSelectPanel), "EmployerCB");
    ZipCB = Named(new QCheckBox(QStringLiteral("Zip Codes:"), MemberSelectPanel), "ZipCB");
    StatusLookup = Lookup("StatusLookup", MemberSelectPanel);
    TypeLookup = Lookup("TypeLookup", MemberSelectPanel);
    EmployerLookup = Lookup("EmployerLookup", MemberSelectPanel);
    ZipFromEdit = Named(new QLineEdit(MemberSelectPanel), "ZipFromEdit");
    ZipToEdit = Named(new QLineEdit(MemberSelectPanel), "ZipToEdit");
    auto* zips = new QHBoxLayout;
    zips->addWidget(ZipFromEdit);
    zips->addWidget(new QLabel(QStringLiteral("to"), MemberSelectPanel));
    zips->addWidget(ZipToEdit);
    restrictions->addRow(StatusCB, StatusLookup);
    restrictions->addRow(TypeCB, TypeLookup);
    restrictions->addRow(EmployerCB, EmployerLookup);
    restrictions->addRow(ZipCB, zips);
    ActiveRecordsCB = Named(new QCheckBox(QStringLiteral("Active Records"), MemberSelectPanel), "ActiveRecordsCB");
    SkipNoMailCB = Named(new QCheckBox(QStringLiteral("Skip No Mail Records"), MemberSelectPanel), "SkipNoMailCB");
    SkipBadAddressCB = Named(new QCheckBox(QStringLiteral("Skip Bad Addresses"), MemberSelectPanel), "SkipBadAddressCB");
    for (QCheckBox* box : {ActiveRecordsCB, SkipNoMailCB, SkipBadAddressCB})
        box->setChecked(true);
    restrictions->addRow(ActiveRecordsCB);
    restrictions->addRow(SkipNoMailCB);
    restrictions->addRow(SkipBadAddressCB);
    MemberAddressTypeGroup = Named(new TtvnRadioGroup(MemberSelectPanel), "MemberAddressTypeGroup");
    MemberAddressTypeGroup->setTitle(QStringLiteral("Address Type:"));
    MemberAddressTypeGroup->SetItems({QStringLiteral("Residence"), QStringLiteral("Mailing")});
    MemberAddressTypeGroup->SetItemIndex(0);
    // The group is hidden with Residence selected, so Selection() reports no mailing address
    // unless code sets the index to 1.
    MemberAddressTypeGroup->hide();
    auto* memberLayout = new QHBoxLayout(MemberSelectPanel);
    memberLayout->addLayout(groups);
    memberLayout->addLayout(restrictions);

    // The directory selection.
    DirectorySelectPanel = Named(new QWidget(Select), "DirectorySelectPanel");
    DirAllRB = Named(new QRadioButton(QStringLiteral("&All"), DirectorySelectPanel), "DirAllRB");
    DirCategoryRB = Named(new QRadioButton(QStringLiteral("&Category"), DirectorySelectPanel), "DirCategoryRB");
    DirTypeRB = Named(new QRadioButton(QStringLiteral("&Type"), DirectorySelectPanel), "DirTypeRB");
    DirAllRB->setChecked(true);
    DirectoryCategoryLookup = Lookup("DirectoryCategoryLookup", DirectorySelectPanel);
    DirectoryTypeLookup = Lookup("DirectoryTypeLookup", DirectorySelectPanel);
    DirZipCB = Named(new QCheckBox(QStringLiteral("Zip Codes:"), DirectorySelectPanel), "DirZipCB");
    DirZipFromEdit = Named(new QLineEdit(DirectorySelectPanel), "DirZipFromEdit");
    DirZipToEdit = Named(new QLineEdit(DirectorySelectPanel), "DirZipToEdit");
    auto* dirZips = new QHBoxLayout;
    dirZips->addWidget(DirZipFromEdit);
    dirZips->addWidget(new QLabel(QStringLiteral("to"), DirectorySelectPanel));
    dirZips->addWidget(DirZipToEdit);
    auto* dirLayout = new QFormLayout(DirectorySelectPanel);
    dirLayout->addRow(DirAllRB);
    dirLayout->addRow(DirCategoryRB, DirectoryCategoryLookup);
    dirLayout->addRow(DirTypeRB, DirectoryTypeLookup);
    dirLayout->addRow(DirZipCB, dirZips);
    auto* selectLayout = new QVBoxLayout(Select);
    selectLayout->addWidget(MemberSelectPanel);
    selectLayout->addWidget(DirectorySelectPanel);

    // The saved queries.
    QueryListBox = Named(new QListWidget(CustomQuery), "QueryListBox");
    btnQueryEdit = Named(new QPushButton(QStringLiteral("Edit"), CustomQuery), "btnQueryEdit");
    btnQueryEdit->setEnabled(false);
    tbQueryNew = Named(new QToolButton(CustomQuery), "tbQueryNew");
    tbQueryNew->setText(QStringLiteral("New"));
    // The button has two parts: a click on the main part starts a member query, and the arrow
    // opens the menu with the three kinds.
    tbQueryNew->setPopupMode(QToolButton::MenuButtonPopup);
    PopupMenu1 = Named(new QMenu(tbQueryNew), "PopupMenu1");
    member1 = PopupMenu1->addAction(QStringLiteral("Member"));
    member1->setObjectName(QStringLiteral("member1"));
    dir1 = PopupMenu1->addAction(QStringLiteral("Directory"));
    dir1->setObjectName(QStringLiteral("dir1"));
    custom1 = PopupMenu1->addAction(QStringLiteral("Custom Query"));
    custom1->setObjectName(QStringLiteral("custom1"));
    tbQueryNew->setMenu(PopupMenu1);
    auto* queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnQueryEdit);
    queryButtons->addWidget(tbQueryNew);
    queryButtons->addStretch();
    auto* queryLayout = new QVBoxLayout(CustomQuery);
    queryLayout->addWidget(QueryListBox);
    queryLayout->addLayout(queryButtons);

    // The sort order.
    MemberSortOrderGroup = Named(new QGroupBox(QStringLiteral("Sort By"), SortBy), "MemberSortOrderGroup");
    MemberLastNameRB = Named(new QRadioButton(QStringLiteral("Last Name"), MemberSortOrderGroup), "MemberLastNameRB");
    MemberZipRB = Named(new QRadioButton(QStringLiteral("Zip Code"), MemberSortOrderGroup), "MemberZipRB");
    MemberSSNRB = Named(new QRadioButton(QStringLiteral("Member SSN"), MemberSortOrderGroup), "MemberSSNRB");
    MemberLastNameRB->setChecked(true);
    auto* memberSort = new QVBoxLayout(MemberSortOrderGroup);
    for (QRadioButton* b : {MemberLastNameRB, MemberZipRB, MemberSSNRB})
        memberSort->addWidget(b);
    DirSortOrderGroup = Named(new QGroupBox(QStringLiteral("Sort By"), SortBy), "DirSortOrderGroup");
    DirLastNameRB = Named(new QRadioButton(QStringLiteral("Last Name"), DirSortOrderGroup), "DirLastNameRB");
    DirZipRB = Named(new QRadioButton(QStringLiteral("Zip Code"), DirSortOrderGroup), "DirZipRB");
    DirLastNameRB->setChecked(true);
    auto* dirSort = new QVBoxLayout(DirSortOrderGroup);
    dirSort->addWidget(DirLastNameRB);
    dirSort->addWidget(DirZipRB);
    auto* sortLayout = new QVBoxLayout(SortBy);
    sortLayout->addWidget(MemberSortOrderGroup);
    sortLayout->addWidget(DirSortOrderGroup);

    // The label type.
    LabelTypeListBox = Named(new QListWidget(LabelTypeSheet), "LabelTypeListBox");
    LabelFormatEditButton = Named(new QPushButton(QStringLiteral("Edit"), LabelTypeSheet), "LabelFormatEditButton");
    LabelFormatEditButton->setToolTip(QStringLiteral("Edit this label format file"));
    LabelFormatEditButton->setEnabled(false);
    UpdateFormatButton = Named(new QPushButton(QStringLiteral("Update"), LabelTypeSheet), "UpdateFormatButton");
    UpdateFormatButton->setToolTip(QStringLiteral("Update display of label formats"));
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(LabelFormatEditButton);
    typeButtons->addWidget(UpdateFormatButton);
    typeButtons->addStretch();
    auto* typeLayout = new QVBoxLayout(LabelTypeSheet);
    typeLayout->addWidget(LabelTypeListBox);
    typeLayout->addLayout(typeButtons);

    // The print options.
    TypeLabel = Named(new QLabel(PrintOptions), "TypeLabel");
    btnPrinterSetup = Named(new QPushButton(QStringLiteral("Set&up"), PrintOptions), "btnPrinterSetup");
    CopiesSpinner = Named(new QSpinBox(PrintOptions), "CopiesSpinner");
    // A new QSpinBox holds 0 and stops at 99. Setting the range lifts the value to 1 and allows up
    // to 999; the two spinners below need the same.
    CopiesSpinner->setRange(1, 999);
    CollatedCB = Named(new QCheckBox(QStringLiteral("Collated"), PrintOptions), "CollatedCB");
    CollatedCB->setChecked(true);
    // Collating has no meaning for a single copy. The box is disabled by hand because valueChanged
    // does not fire until the number changes.
    CollatedCB->setEnabled(false);
    QuantityCB = Named(new QCheckBox(QStringLiteral("Use Label Quantity"), PrintOptions), "QuantityCB");
    StartAtSpinEdit = Named(new QSpinBox(PrintOptions), "StartAtSpinEdit");
    StartAtSpinEdit->setRange(1, 999);
    RepeatSpinEdit = Named(new QSpinBox(PrintOptions), "RepeatSpinEdit");
    RepeatSpinEdit->setRange(1, 999);
    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Copies"), CopiesSpinner);
    options->addRow(CollatedCB);
    options->addRow(QuantityCB);
    options->addRow(QStringLiteral("Start at Label #"), StartAtSpinEdit);
    auto* repeat = new QHBoxLayout;
    repeat->addWidget(RepeatSpinEdit);
    repeat->addWidget(new QLabel(QStringLiteral("time(s)"), PrintOptions));
    options->addRow(QStringLiteral("Repeat each"), repeat);
    auto* optionsGroup = new QGroupBox(QStringLiteral("Print Options"), PrintOptions);
    // setLayout moves the widgets created with PrintOptions as parent under the group box.
    optionsGroup->setLayout(options);
    LabelMethodrg = Named(new TtvnRadioGroup(PrintOptions), "LabelMethodrg");
    LabelMethodrg->setTitle(QStringLiteral("Print Label(s) For:"));
    // Index 0 stands for the caller's current record and 1 for its whole set; PrintLabels tests
    // for 0. RunLabel sets the index and decides whether the group is shown.
    LabelMethodrg->SetItems({QStringLiteral("Current Record Only"), QStringLiteral("Currently Selected Records ")});
    LabelMethodrg->SetItemIndex(1);
    LabelMethodrg->hide();
    LabelsGroup = Named(new QGroupBox(QStringLiteral("Labels"), PrintOptions), "LabelsGroup");
    btnPrintPreview = Named(new QPushButton(QStringLiteral("Pre&view"), LabelsGroup), "btnPrintPreview");
    btnPrint = Named(new QPushButton(QStringLiteral("&Print"), LabelsGroup), "btnPrint");
    auto* labelsRow = new QHBoxLayout(LabelsGroup);
    labelsRow->addWidget(btnPrintPreview);
    labelsRow->addWidget(btnPrint);
    ListGroup = Named(new QGroupBox(QStringLiteral("List"), PrintOptions), "ListGroup");
    btnPrintListPreview = Named(new QPushButton(QStringLiteral("Pre&view"), ListGroup), "btnPrintListPreview");
    btnPrintList = Named(new QPushButton(QStringLiteral("&Print"), ListGroup), "btnPrintList");
    auto* listRow = new QHBoxLayout(ListGroup);
    listRow->addWidget(btnPrintListPreview);
    listRow->addWidget(btnPrintList);
    auto* printLayout = new QVBoxLayout(PrintOptions);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(TypeLabel, 1);
    typeRow->addWidget(btnPrinterSetup);
    printLayout->addLayout(typeRow);
    printLayout->addWidget(optionsGroup);
    printLayout->addWidget(LabelMethodrg);
    printLayout->addWidget(LabelsGroup);
    printLayout->addWidget(ListGroup);

    btnPrev = Named(new QPushButton(QStringLiteral("<< Previous"), this), "btnPrev");
    btnNext = Named(new QPushButton(QStringLiteral("Next >>"), this), "btnNext");
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl2);
    layout->addLayout(buttons);

    // A failure is shown and the wizard stays on its page.
    const auto guarded = [this](std::function<void()> handler) {
        return [handler] {
            try {
                handler();
            } catch (const std::exception& e) {
                MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            }
        };
    };
    connect(btnNext, &QPushButton::clicked, this, guarded([this] { btnNextClick(); }));
    connect(btnPrev, &QPushButton::clicked, this, guarded([this] { btnPrevClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(btnPrintPreview, &QPushButton::clicked, this, guarded([this] { PrintClick(false, true); }));
    connect(btnPrint, &QPushButton::clicked, this, guarded([this] { PrintClick(false, false); }));
    connect(btnPrintListPreview, &QPushButton::clicked, this, guarded([this] { PrintClick(true, true); }));
    connect(btnPrintList, &QPushButton::clicked, this, guarded([this] { PrintClick(true, false); }));
    connect(UpdateFormatButton, &QPushButton::clicked, this, guarded([this] { RefreshLabelTypes(); }));
    connect(LabelFormatEditButton, &QPushButton::clicked, this, guarded([this] { LabelFormatEditButtonClick(); }));
    // The row is -1 when nothing is selected, which turns the button off again.
    connect(LabelTypeListBox, &QListWidget::currentRowChanged, this,
            [this](int row) { LabelFormatEditButton->setEnabled(row >= 0); });
    // The saved query in the query builder.
    connect(btnQueryEdit, &QPushButton::clicked, this, guarded([this] { EditQueryClick(); }));
    connect(tbQueryNew, &QToolButton::clicked, this, guarded([this] { NewQuery(tvnQueryBuilderM); }));
    connect(member1, &QAction::triggered, this, guarded([this] { NewQuery(tvnQueryBuilderM); }));
    connect(dir1, &QAction::triggered, this, guarded([this] { NewQuery(tvnQueryBuilderD); }));
    connect(custom1, &QAction::triggered, this, guarded([this] { NewQuery(tvnQueryBuilderC); }));
    connect(btnPrinterSetup, &QPushButton::clicked, this, guarded([this] { PrinterSetupClick(); }));
    connect(QueryListBox, &QListWidget::currentRowChanged, this, [this](int row) { btnQueryEdit->setEnabled(row >= 0); });
    connect(CopiesSpinner, &QSpinBox::valueChanged, this, [this](int copies) { CollatedCB->setEnabled(copies > 1); });
    // The element type is spelled out because radio buttons and check boxes have different pointer
    // types, from which no common type could be deduced. toggled fires for the button switched off
    // as well as for the one switched on, so changing a radio choice runs EnableChoices twice,
    // with the same final result.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{CategoryRB, SkillRB, CommitteeRB, OfficeRB, AllRB,
                                                                       StatusCB, TypeCB, EmployerCB, ZipCB, DirAllRB,
                                                                       DirCategoryRB, DirTypeRB, DirZipCB})
        connect(b, &QAbstractButton::toggled, this, [this] { EnableChoices(); });
    // The defaults were checked before the connections existed, so the first state is set by hand.
    EnableChoices();
}

// Works out the states afresh from the buttons, so it does not matter which one changed or how
// often this runs. A disabled field keeps its contents, and Selection() still copies them beside
// the flag that says whether they count.
void TCustOVLabelWizardForm::EnableChoices() {
    MemberCategoryLookup->setEnabled(CategoryRB->isChecked());
    SkillLookup->setEnabled(SkillRB->isChecked());
    CommitteeLookup->setEnabled(CommitteeRB->isChecked());
    OfficeLookup->setEnabled(OfficeRB->isChecked());
    StatusLookup->setEnabled(StatusCB->isChecked());
    TypeLookup->setEnabled(TypeCB->isChecked());
    EmployerLookup->setEnabled(EmployerCB->isChecked());
    ZipFromEdit->setEnabled(ZipCB->isChecked());
    ZipToEdit->setEnabled(ZipCB->isChecked());
    DirectoryCategoryLookup->setEnabled(DirCategoryRB->isChecked());
    DirectoryTypeLookup->setEnabled(DirTypeRB->isChecked());
    DirZipFromEdit->setEnabled(DirZipCB->isChecked());
    DirZipToEdit->setEnabled(DirZipCB->isChecked());
}

void TCustOVLabelWizardForm::RefreshQueries() {
    // The selection is kept as text because clear() deletes the item objects; a saved item pointer
    // would dangle.
    const QString current = QueryListBox->currentItem() ? QueryListBox->currentItem()->text() : QString();
    QueryListBox->clear();
    // An empty folder is skipped because QDir takes an empty path as the current directory and
    // would list unrelated files.
    if (!queryFolder_.isEmpty())
        QueryListBox->addItems(QDir(queryFolder_).entryList({QStringLiteral("*.mrw"), QStringLiteral("*.mpq")}, QDir::Files,
                                                            QDir::Name));
    const auto found = QueryListBox->findItems(current, Qt::MatchExactly);
    if (!current.isEmpty() && !found.isEmpty())
        QueryListBox->setCurrentItem(found.first());
}

// Picks the builder by the tables in the statement. MEMBER is asked first, so a statement naming
// both tables opens in the member builder. What is left, including text the parser rejects, goes
// to the custom builder, which requires nothing.
TtvnQueryBuilder& TCustOVLabelWizardForm::BuilderForQuery(const QString& sql) {
    TSqlParsingService parser;
    const auto names = [&](const QString& table) {
        try {
            return parser.TablePresent(sql, table, false);
        } catch (const std::exception&) {
            return false;  // a statement the parser cannot read names no table it knows
        }
    };
    if (names(QStringLiteral("MEMBER")))
        return tvnQueryBuilderM;
    if (names(QStringLiteral("DIRECTORY")))
        return tvnQueryBuilderD;
    return tvnQueryBuilderC;
}

void TCustOVLabelWizardForm::EditQueryClick() {
    if (!QueryListBox->currentItem())
        throw std::runtime_error("Please select a Query before proceeding.");
    TMarlViewerForm* viewer = MarlViewerForm();
    // The main window creates the viewer on demand. MarlViewerForm() has to be asked again
    // afterwards, as the first answer was null; without a main window the pointer stays null and
    // the error below is raised.
    if (!viewer)
        if (TCustomMainForm* main = TCustomMainForm::Instance()) {
            main->InitializeMarloxForm(false);
            viewer = MarlViewerForm();
        }
    if (!viewer)
        throw std::runtime_error("Queries are read through the quick report viewer, which is not open.");
    const QString name = QueryListBox->currentItem()->text();
    // The statement is read first because it decides which builder opens the file.
    const QString sql = viewer->GetSQLFromQueryFile(queryFolder_ + name, true);
    TtvnQueryBuilder& builder = BuilderForQuery(sql);
    builder.SetFileName(queryFolder_ + name);
    builder.Activate(queryFolder_ + name);
    RefreshQueries();
}

void TCustOVLabelWizardForm::NewQuery(TtvnQueryBuilder& builder) {
    // Clearing the name first keeps FileName() below from reporting the file of an earlier edit
    // when nothing is saved this time.
    builder.SetFileName(QString());
    builder.Activate(QString());
    RefreshQueries();
    // The designer's save names the file; a new query in the query folder is chosen in the list.
    const QString saved = builder.FileName();
    if (saved.isEmpty())
        return;
    // List items are bare file names, so the folder is cut off: "/queries/Dues.mrw" selects
    // "Dues.mrw". RefreshQueries has to run before this, otherwise a newly saved file would not be
    // in the list yet.
    const auto found = QueryListBox->findItems(QFileInfo(saved).fileName(), Qt::MatchExactly);
    if (!found.isEmpty())
        QueryListBox->setCurrentItem(found.first());
}

// Sets up the printer of the viewer's preview, the same object on which PrintLabels later sets the
// copies, so the set-up made here is there for the labels. The list does not use it; PrintList
// makes a printer of its own. A missing main window, viewer or preview raises an error.
void TCustOVLabelWizardForm::PrinterSetupClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw std::runtime_error("Labels are printed through the main window, which is not open.");
    if (!MarlViewerForm())
        main->InitializeMarloxForm(false);
    TMarlViewerForm* viewer = MarlViewerForm();
    if (!viewer || !viewer->mrwPreview)
        throw std::runtime_error("Labels are printed through the quick report viewer, which is not open.");
    // The conditional yields a value here, not a reference, so setup is bound to a copy that lives
    // until the end of the method. This keeps the temporary made from AskPrinter alive for the
    // call below.
    const TLabelPrinterSetup& setup = PrinterSetup() ? PrinterSetup() : TLabelPrinterSetup(AskPrinter);
    setup(viewer->mrwPreview->Printer(), false);
}

// Reads the layout files from disk again and keeps the selection by name. It runs at the start,
// from the Update button and after a layout was edited. Having had no selection needs no extra
// test, as no file has an empty name.
void TCustOVLabelWizardForm::RefreshLabelTypes() {
    const QString current = LabelTypeListBox->currentItem() ? LabelTypeListBox->currentItem()->text() : QString();
    LabelTypeListBox->clear();
    if (!labelFolder_.isEmpty())
        LabelTypeListBox->addItems(
            QDir(labelFolder_).entryList({QStringLiteral("*.mrw"), QStringLiteral("*.rtm")}, QDir::Files, QDir::Name));
    const auto found = LabelTypeListBox->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        LabelTypeListBox->setCurrentItem(found.first());
}

// Gathers the page settings into one record for MissingLabelSelection and LabelQueryWithOrder.
// Values are copied even when their box is off, so a reader has to look at a flag such as Status
// before using StatusValue. With All checked, none of the group branches runs and the record keeps
// its default group.
TLabelSelection TCustOVLabelWizardForm::Selection() const {
    TLabelSelection s;
    // Index 2 would read as member here, but the custom query path does not ask for a selection:
    // it skips the Select page and BuildLabelSQL.
    s.Source = rgLabelsFor->ItemIndex() == 1 ? TLabelSource::Directory : TLabelSource::Member;
    if (CategoryRB->isChecked()) {
        s.Group = TMemberLabelGroup::Category;
        s.GroupValue = Code(MemberCategoryLookup);
    } else if (SkillRB->isChecked()) {
        s.Group = TMemberLabelGroup::Skill;
        s.GroupValue = Code(SkillLookup);
    } else if (CommitteeRB->isChecked()) {
        s.Group = TMemberLabelGroup::Committee;
        s.GroupValue = Code(CommitteeLookup);
    } else if (OfficeRB->isChecked()) {
        s.Group = TMemberLabelGroup::Office;
        s.GroupValue = Code(OfficeLookup);
    }
    s.Status = StatusCB->isChecked();
    s.StatusValue = Code(StatusLookup);
    s.Type = TypeCB->isChecked();
    s.TypeValue = Code(TypeLookup);
    s.Employer = EmployerCB->isChecked();
    s.EmployerValue = Code(EmployerLookup);
    s.Zip = ZipCB->isChecked();
    s.ZipFrom = ZipFromEdit->text();
    s.ZipTo = ZipToEdit->text();
    s.ActiveRecords = ActiveRecordsCB->isChecked();
    s.SkipNoMail = SkipNoMailCB->isChecked();
    s.SkipBadAddress = SkipBadAddressCB->isChecked();
    s.MailingAddress = MemberAddressTypeGroup->ItemIndex() == 1;
    if (DirCategoryRB->isChecked()) {
        s.DirGroup = TDirectoryLabelGroup::Category;
        s.DirValue = Code(DirectoryCategoryLookup);
    } else if (DirTypeRB->isChecked()) {
        s.DirGroup = TDirectoryLabelGroup::Type;
        s.DirValue = Code(DirectoryTypeLookup);
    }
    s.DirZip = DirZipCB->isChecked();
    s.DirZipFrom = DirZipFromEdit->text();
    s.DirZipTo = DirZipToEdit->text();
    // Both sort groups have a button checked whatever the source is, so the source decides which
    // group counts. Last name is what remains when no other order is checked; the order by member
    // id exists for members alone.
    if (s.Source == TLabelSource::Member)
        s.Sort = MemberZipRB->isChecked() ? TLabelSort::Zip : MemberSSNRB->isChecked() ? TLabelSort::MemberId : TLabelSort::LastName;
    else
        s.Sort = DirZipRB->isChecked() ? TLabelSort::Zip : TLabelSort::LastName;
    return s;
}

// Joins items into one sentence: with an empty MessageText, "Skill" gives "Before proceeding, you
// must select a Skill", and a following "Status" adds " and a Status". No full stop is added,
// because btnNextClick appends it.
void TCustOVLabelWizardForm::AddMissingSelection(const QString& item) {
    MessageText += (MessageText.isEmpty() ? QStringLiteral("Before proceeding, you must select a ") : QStringLiteral(" and a ")) + item;
}

// Leaves MessageText empty when the selection is complete, which btnNextClick takes as leave to go
// on. The text is cleared first, so an earlier complaint does not block a corrected page.
void TCustOVLabelWizardForm::CheckSelections() {
    MessageText.clear();
    const QString missing = MissingLabelSelection(Selection());
    if (!missing.isEmpty())
        MessageText = missing;
}

TLabelQuery TCustOVLabelWizardForm::BuildLabelSQL() {
    TLabelQueryContext context;
    // One of the two options, interactive or batch, is enough to turn this on for the query.
    context.AddressVerification =
        OptionOn(QStringLiteral("InteractiveAddressEnabled")) || OptionOn(QStringLiteral("BatchAddressEnabled"));
    TLabelQuery query = LabelQueryWithOrder(Selection(), context);
    HasWhere = query.HasWhere;
    return query;
}

// Fills the lookups of the chosen source alone, and does so on each pass from the first page, so
// codes changed in the database show up. btnNextClick calls it before ShowPage: if a lookup query
// throws, the wizard stays on the first page. The custom query path does not come here, so an
// index other than 0 means directory.
void TCustOVLabelWizardForm::PrepareSelectPage() {
    const bool member = rgLabelsFor->ItemIndex() == 0;
    if (member) {
        FillLookup(MemberCategoryLookup, QStringLiteral("select category_code, description from category_code order by 1"));
        FillLookup(SkillLookup, QStringLiteral("select skill_code, description from skill order by 1"));
        FillLookup(TypeLookup, QStringLiteral("select member_type_code, description from member_type_code order by 1"));
        FillLookup(StatusLookup, QStringLiteral("select member_status_code, description from member_status_code order by 1"));
        FillLookup(CommitteeLookup, QStringLiteral("select committee_code, description from committee order by 1"));
        FillLookup(OfficeLookup, QStringLiteral("select office_code, description from office order by 1"));
        FillLookup(EmployerLookup, QStringLiteral("select employer_code, employer_name from employer order by 1"));
    } else {
        FillLookup(DirectoryCategoryLookup, QStringLiteral("select category_code, description from category_code order by 1"));
        FillLookup(DirectoryTypeLookup,
                   QStringLiteral("select directory_type_code, description from directory_type_code order by 1"));
    }
    MemberSelectPanel->setVisible(member);
    DirectorySelectPanel->setVisible(!member);
}

// Selects the first layout just when nothing is selected, so an earlier choice survives. With an
// empty list it does nothing, and btnNextClick then stops on the label page.
void TCustOVLabelWizardForm::SelectFirstLabelType() {
    if (LabelTypeListBox->count() > 0 && !LabelTypeListBox->currentItem())
        LabelTypeListBox->setCurrentRow(0);
}

// Change pages through this method: setCurrentWidget alone would leave Previous and Next as the
// page before had set them.
void TCustOVLabelWizardForm::ShowPage(QWidget* page) {
    PageControl2->setCurrentWidget(page);
    EnterPage(page);
}

void TCustOVLabelWizardForm::EnterPage(QWidget* page) {
    if (page == LabelsFor) {
        btnPrev->setEnabled(false);
        btnNext->setEnabled(true);
    } else if (page == Select || page == CustomQuery || page == SortBy) {
        btnPrev->setEnabled(true);
        btnNext->setEnabled(true);
        if (page == SortBy) {
            // Custom queries skip this page, so the index is 0 or 1 and one of the two groups is
            // shown.
            MemberSortOrderGroup->setVisible(rgLabelsFor->ItemIndex() == 0);
            DirSortOrderGroup->setVisible(rgLabelsFor->ItemIndex() == 1);
        }
    } else if (page == LabelTypeSheet) {
        // In a screen's run the label page is the earliest one the user can reach, so there is
        // nothing to go back to.
        btnPrev->setEnabled(!callerMode_);
        btnNext->setEnabled(true);
    } else if (page == PrintOptions) {
        btnNext->setEnabled(false);
        btnPrev->setEnabled(true);
        // completeBaseName cuts off just the last suffix, so "Badge.large.mrw" is shown as
        // "Badge.large".
        TypeLabel->setText(QFileInfo(ChosenLabelType()).completeBaseName());
    }
}

// The selected list entry wins; without one, the file remembered by RunLabel is used. If there is
// neither, the result is empty, and PrintClick and LabelFormatEditButtonClick refuse to go on.
QString TCustOVLabelWizardForm::ChosenLabelType() const {
    if (QListWidgetItem* item = LabelTypeListBox->currentItem())
        return labelFolder_ + item->text();
    return FileNameSave;
}

// Two paths lead to the label page: through Select and SortBy for members and directory, and
// through CustomQuery for saved queries. Select and LabelTypeSheet throw before ShowPage when a
// choice is missing, so the wizard stays where it is. A missing saved query is reported later, by
// OpenLabelQuery when printing starts.
void TCustOVLabelWizardForm::btnNextClick() {
    QWidget* page = PageControl2->currentWidget();
    if (page == LabelsFor) {
        if (rgLabelsFor->ItemIndex() == 2) {
            ShowPage(CustomQuery);
        } else {
            PrepareSelectPage();
            ShowPage(Select);
        }
    } else if (page == Select) {
        CheckSelections();
        if (!MessageText.isEmpty())
            throw std::runtime_error((MessageText + u'.').toStdString());
        ShowPage(SortBy);
    } else if (page == CustomQuery || page == SortBy) {
        SelectFirstLabelType();
        ShowPage(LabelTypeSheet);
    } else if (page == LabelTypeSheet) {
        if (!LabelTypeListBox->currentItem())
            throw std::runtime_error("Please select a Label Type before proceeding.");
        ShowPage(PrintOptions);
    }
}

// Stepping back by index would be wrong for some pages, so those come first: from LabelTypeSheet
// at 4 a custom query returns to CustomQuery, not to SortBy at 3, and SortBy skips CustomQuery at
// 2. What is left goes back one index, as from PrintOptions at 5 to LabelTypeSheet at 4 in the
// wizard's own run.
void TCustOVLabelWizardForm::btnPrevClick() {
    QWidget* page = PageControl2->currentWidget();
    if (page == PrintOptions && callerMode_) {
        ShowPage(LabelTypeSheet);
        btnPrev->setEnabled(false);
    } else if (page == LabelTypeSheet && rgLabelsFor->ItemIndex() == 2) {
        ShowPage(CustomQuery);
    } else if (page == SortBy) {
        ShowPage(Select);
    } else if (page == CustomQuery) {
        ShowPage(LabelsFor);
    } else if (page != LabelsFor) {
        ShowPage(PageControl2->widget(PageControl2->currentIndex() - 1));
    }
}

// Prepares the wizard for a run started by other code; it does not show the form. With autoMode
// false the rows come from the caller and the selection pages stay out of reach. The data set is
// not taken over, so it has to stay alive as long as the wizard may print from it.
void TCustOVLabelWizardForm::RunLabel(TDataSet* dataSet, bool single, const QString& templateName,
                                      bool showSingleMultipleChoice, bool autoMode) {
    // Set before ShowPage, because EnterPage reads it when the label page opens.
    callerMode_ = !autoMode;
    LabelMethodrg->SetItemIndex(single ? 0 : 1);
    LabelMethodrg->setVisible(showSingleMultipleChoice);
    ListGroup->setVisible(!callerMode_);
    const QString file = labelFolder_ + templateName;
    // An existing layout leads straight to the print page; an empty or missing one leads to the
    // label page, where the user chooses. FileNameSave keeps the path for ChosenLabelType in case
    // nothing is selected in the list, which shows just the two suffixes it filters for.
    if (!templateName.isEmpty() && QFileInfo(file).isFile()) {
        const auto found = LabelTypeListBox->findItems(templateName, Qt::MatchExactly);
        if (!found.isEmpty())
            LabelTypeListBox->setCurrentItem(found.first());
        FileNameSave = file;
        ShowPage(PrintOptions);
    } else {
        ShowPage(LabelTypeSheet);
    }
    // Without the printer the labels cannot print: the caller does not show the wizard.
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main || !main->PrinterControl || !main->PrinterControl->SetCurrentPrinter(QStringLiteral("Individual Labels"), false))
        throw std::runtime_error("The printer for \"Individual Labels\" could not be selected.");
    // A null data set stands for the wizard's own query.
    labelData_ = dataSet ? dataSet : LabelSDS;
    // This has to follow ShowPage, because EnterPage turns Previous on for the print page. Once
    // the user moves between the pages, EnterPage decides again.
    btnPrev->setEnabled(false);
}

// Rebuilds LabelSDS from the current choices. The statement and lastParams_ are emptied first, so
// a custom query run after a member run does not inherit values for parameters its statement does
// not have, and a failure on the way leaves no old statement behind.
void TCustOVLabelWizardForm::OpenLabelQuery() {
    LabelSDS->Close();
    LabelSDS->SetSQL({});
    lastParams_.clear();
    if (rgLabelsFor->ItemIndex() == 2) {
        if (!QueryListBox->currentItem())
            throw std::runtime_error("Please select a Query before proceeding.");
        TMarlViewerForm* viewer = MarlViewerForm();
        if (!viewer)
            throw std::runtime_error("Queries are read through the quick report viewer, which is not open.");
        LabelSDS->SetSQLText(viewer->GetSQLFromQueryFile(QueryListBox->currentItem()->text(), true));
    } else {
        const TLabelQuery query = BuildLabelSQL();
        lastParams_ = query.Params;
        // The statement goes in before the values, because ParamByName looks up parameters that
        // belong to it. lastParams_ keeps the same values for PrintLabels, which runs the
        // statement through the viewer's query.
        LabelSDS->SetSQL(query.SQL);
        for (const auto& [name, value] : query.Params)
            LabelSDS->ParamByName(name).SetValue(value);
    }
    LabelSDS->Open();
}

// The query is opened anew on each click, so changes made on earlier pages count. In a screen's
// run this is skipped, as the rows are already in labelData_ and the wizard's choices do not
// apply. The list prints those rows directly; labels also need a layout file.
void TCustOVLabelWizardForm::PrintClick(bool list, bool preview) {
    if (!callerMode_)
        OpenLabelQuery();
    if (list) {
        PrintList(preview);
        return;
    }
    const QString file = ChosenLabelType();
    if (file.isEmpty())
        throw std::runtime_error("No Type selected");
    PrintLabels(file, preview);
}

void TCustOVLabelWizardForm::PrintLabels(const QString& file, bool preview) {
    // Layouts with this suffix appear in the list but are refused here, before the viewer is
    // touched. The test ignores case, so "Badge.RTM" is caught as well.
    if (file.endsWith(QStringLiteral(".rtm"), Qt::CaseInsensitive))
        throw std::runtime_error((u'"' + QFileInfo(file).fileName() + QStringLiteral("\" is an advanced report label type. ") +
                                  NotAvailableText(QStringLiteral("Advanced reports are")))
                                     .toStdString());
    // A screen's rows print through a query of their own statement and parameters.
    auto* rows = dynamic_cast<TQuery*>(labelData_);
    // The cast gives null for a data set that is not a TQuery. Such rows have no statement that
    // the report could run for itself.
    if (!rows)
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("Printing labels for rows that are not a query's")));
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main)
        throw std::runtime_error("Labels are printed through the main window, which is not open.");
    // The layout is loaded first because the settings below are made on the report it fills. A
    // false result ends the print without a further message.
    if (!main->InitializeUserMarloxReport(file, QStringLiteral("Individual Labels")))
        return;
    TMarlViewerForm* viewer = MarlViewerForm();
    if (!viewer)
        return;
    TmrwReport& report = viewer->mrwReport1;
    // A report without active labels is turned away before its statement is replaced.
    if (!report.Labels.Active)
        throw std::runtime_error((u'"' + QFileInfo(file).fileName() + QStringLiteral("\" is not a label report.")).toStdString());

    // The report runs the wizard's own label query, its values bound as parameters when it opens.
    report.UserSQL = true;
    report.SQL = rows->SQL();
    // The wizard's own run takes its values from the last OpenLabelQuery; for a screen's query
    // they are replaced below by that query's own parameters.
    std::vector<std::pair<QString, QVariant>> params = lastParams_;
    int current = 0;
    if (rows != LabelSDS) {
        params.clear();
        for (int i = 0; i < rows->Params().Count(); ++i)
            params.emplace_back(rows->Params()[i].Name, rows->Params()[i].Value());
        // 0 means no single record was asked for. Record number 7 stays 7, while a number of 0 or
        // below becomes 1, so that a wish for the current record does not turn into a run over the
        // whole set.
        if (LabelMethodrg->ItemIndex() == 0)
            current = std::max(1, rows->RecNo());
    }
    TDataSetNotifyEvent beforeOpen = viewer->Query1.BeforeOpen;
    // The values are bound at the moment Query1 opens, after any handler that was there before, so
    // its work is kept. The hook holds copies of both and does not depend on the locals of this
    // method. The static_cast holds because the hook is set on Query1, which is a TQuery.
    viewer->Query1.BeforeOpen = [params, beforeOpen](TDataSet& opening) {
        if (beforeOpen)
            beforeOpen(opening);
        auto& query = static_cast<TQuery&>(opening);
        for (const auto& [name, value] : params)
            query.ParamByName(name).SetValue(value);
    };

    TLabelRun run;
    run.StartAt = StartAtSpinEdit->value();
    run.Repeat = RepeatSpinEdit->value();
    run.UseQuantity = QuantityCB->isChecked();
    run.OnlyRecord = callerMode_ ? current : 0;
    const auto restore = InstallLabelRun(report, run);
    // Undoes the hook on Query1 and the installed label run when the method is left, by return or
    // by exception. Without it, the viewer's next report would still have these parameters bound
    // and these label settings applied.
    struct TRestore {
        TQuery& query;
        TDataSetNotifyEvent beforeOpen;
        std::function<void()> restore;
        ~TRestore() {
            query.BeforeOpen = beforeOpen;
            restore();
        }
    } restoreAfter{viewer->Query1, beforeOpen, restore};
    // For a real print, the numbers on the page replace what the printer set-up left for copies
    // and collating. A preview leaves the printer as it is.
    if (!preview) {
        viewer->mrwPreview->Printer().setCopyCount(CopiesSpinner->value());
        viewer->mrwPreview->Printer().setCollateCopies(CollatedCB->isChecked());
    }
    main->DisplayOrPrintMRWReport(preview, false, true, false, false);
    // A screen's labels are done once they went to the printer.
    if (callerMode_ && !preview)
        QTimer::singleShot(0, this, [this] { close(); });
}

// Opens the chosen layout in the report editor, with the same two refusals as printing: no layout
// chosen, or a layout of the advanced kind.
void TCustOVLabelWizardForm::LabelFormatEditButtonClick() {
    const QString file = ChosenLabelType();
    if (file.isEmpty())
        throw std::runtime_error("No Type selected");
    if (file.endsWith(QStringLiteral(".rtm"), Qt::CaseInsensitive))
        throw std::runtime_error((u'"' + QFileInfo(file).fileName() + QStringLiteral("\" is an advanced report label type. ") +
                                  NotAvailableText(QStringLiteral("Advanced reports are")))
                                     .toStdString());
    ReportWriter().EditQuickReport(file, false);
    // The folder is read again because editing may have added or renamed layout files.
    RefreshLabelTypes();
}

// Prints the records themselves, without a label layout, straight from labelData_. The printer is
// local to the method, so the set-up runs on each call, for a preview too, and its settings do not
// reach the label printer.
void TCustOVLabelWizardForm::PrintList(bool preview) {
    TmpqPage page;
    page.TitleCaption = QStringLiteral("Label Record List");
    QPrinter printer;
    const TLabelPrinterSetup& setup = PrinterSetup() ? PrinterSetup() : TLabelPrinterSetup(AskPrinter);
    // A false answer means the set-up was not confirmed, so the method ends without a message.
    if (!setup(printer, preview))
        return;
    // These come after the set-up, so the copies and collating chosen in the wizard win over those
    // from the dialog.
    printer.setCopyCount(CopiesSpinner->value());
    printer.setCollateCopies(CollatedCB->isChecked());
    if (!PrintRecordList(*labelData_, page, printer))
        throw std::runtime_error("The record list could not be printed.");
}
