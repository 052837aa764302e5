/*
 * Builds the criteria sheets of the report window, fills their lookups from the database and turns
 * the member sheet into an answers record. The constructor makes the sheets, declares the standard
 * reports and only then connects the page signals. From there a change of catalogue tab or report
 * brings a sheet to the front, and SheetShown gives it its defaults and lists. CurrentPeriod, the
 * voter code lists, the cached book numbers and the hidden book label are shared between these
 * steps. FormShow restores the remembered tab and archive choice after the base class has shown
 * the form, and FormClose stores them before the base class closes it.
 */
#include "reports/forms/ReportManager.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/viewer/MarlViewer.h"
#include "reports/catalogue/ReportFiles.h"
#include "reports/standard/StandardReportItems.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The literal is read as Latin-1 and the label belongs to its parent, so callers need not keep or
// delete it.
QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

// The order counts as much as the words: MemberAnswers hands on positions in this list, the member
// sheet preselects position 3, "Membership Type", and the voter sheet adds "Employer" after it at
// position 5. An entry put in the middle would shift all of these.
const QStringList kSortFields = {"Last Name", "SSN", "Card Number", "Membership Type", "Zip Code"};

}  // namespace

// The option is looked up only once it is known to exist, and an option that is not there reads as
// an empty string. SheetShown relies on this when it turns the text into a number, since an empty
// string gives 0.
QString TReportManagerForm::OptionText(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option ? option->AsString() : QString();
}

// An option that is not there gives an invalid QDate rather than some default day, so callers test
// isValid() before they do arithmetic on it.
QDate TReportManagerForm::OptionDate(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option ? option->AsDate() : QDate();
}

// Gives the first two columns of each row and drops the rest, so a query must select its code
// first and its description second. The code is trimmed so that a padded "A  " still equals the
// "A" held in a list or combo box. A query of one column gives empty descriptions, and without a
// database the result is empty.
std::vector<std::pair<QString, QString>> TReportManagerForm::CodeRows(const QString& sql) const {
    std::vector<std::pair<QString, QString>> rows;
    if (!ApplicationDatabase)
        return rows;
    TLiteQuery query;
    query.SetDatabaseName(ApplicationDatabase->DatabaseName);
    query.SetSQLText(sql);
    query.Open();
    while (!query.Eof()) {
        rows.emplace_back(query.Fields().Field(0)->AsString().trimmed(), query.FieldCount() > 1 ? query.Fields().Field(1)->AsString() : QString());
        query.Next();
    }
    query.Close();
    return rows;
}

// The sheets come first because the lines below set dates on their controls. DialogPageControl is
// connected after they are all added: a QTabWidget reports a change when its first tab arrives,
// and SheetShown would then run against controls not yet made.
TReportManagerForm::TReportManagerForm(QWidget* parent) : TCustomReportManagerForm(parent) {
    setObjectName(QStringLiteral("ReportManagerForm"));
    BatchGroup->setVisible(false);
    ArchiveButton->setText(QStringLiteral("PDF"));
    ArchiveButton->setVisible(false);
    SetupButton->setVisible(false);
    SheetButton->setVisible(true);
    ListButton->setText(QStringLiteral("Custom List"));
    // The menu entries are found by their visible text, so a caption changed in the base class
    // would leave its entry untouched here without any error.
    for (QAction* entry : ReportPopup->actions()) {
        if (entry->text() == u"List")
            entry->setText(QStringLiteral("Custom List"));
        else if (entry->text() == u"Add to batch")
            entry->setVisible(false);
    }
    // The printer set-up of the hidden "Setup" button.
    QAction* overridePrinter = ReportPopup->addAction(QStringLiteral("Override Printer"));
    // click() works on a hidden button but does nothing on a disabled one, so the menu entry
    // follows the enabled state of SetupButton even though nobody sees that button.
    connect(overridePrinter, &QAction::triggered, SetupButton, &QPushButton::click);

    // Stays invalid when the option is missing. The steps back from it, here and in SheetShown,
    // are then left out and the date controls keep what they had.
    CurrentPeriod = OptionDate(QStringLiteral("FirstOpenPeriod"));
    tvnReportControl1->ShowNameColumn = false;
    tvnReportControl1->ViewStyle = vsSimple;

    BuildMemberSheet();
    BuildShortCallSheet();
    BuildVoterSheet();
    BuildCustomTab();
    BuildSimpleSheets();
    DeclareStandardReports(*tvnReportControl1);
    if (CurrentPeriod.isValid()) {
        AddSSNDatePicker->setDate(CurrentPeriod);
        // Starts two monthly periods before the open one, so an open period of June offers April.
        PaidThruMinimumSpinner->setDate(IncPeriod(ptMonthly, -2, true, CurrentPeriod));
    }
    // Counts from today and not from the open period, so this sheet has a starting month even when
    // the option is missing. During March it offers February.
    WhatMonthSpinner->setDate(IncPeriod(ptMonthly, -1, true, PeriodEndDate(ptMonthly, QDate::currentDate())));

    // The name column is not shown: each list is made when its tab first shows.
    connect(tvnReportControl1, &QTabWidget::currentChanged, this, [this] {
        // A list can come into being with the tab change itself, so the column is hidden on each
        // change and not once for all tabs.
        HideNameColumn();
        // The keyboard follows to the list of the tab chosen by a key.
        QWidget* focused = QApplication::focusWidget();
        // Focus moves only when nothing has it or it is already within the catalogue, so a tab
        // change made from code does not pull the keyboard out of a criteria field. isAncestorOf()
        // is false for the widget itself, hence the separate test for the control.
        if (!focused || focused == tvnReportControl1 || tvnReportControl1->isAncestorOf(focused))
            FocusReportList();
    });
    // Ctrl+PageDown and Ctrl+PageUp turn the catalogue's tabs from anywhere in the window, and the
    // keyboard goes to the tab's list.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        // The context covers this form and its children, so the keys work from a criteria field as
        // well as from the list, but not while another window has the keyboard.
        auto* turn = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // A structured binding cannot be captured by its plain name in C++17, so step is copied
        // into the closure under the same name. Each shortcut keeps its own value, 1 or -1.
        connect(turn, &QShortcut::activated, this, [this, step = step] {
            const int count = tvnReportControl1->count();
            // With no tabs the remainder below would divide by zero.
            if (count == 0)
                return;
            // Adding count keeps the left side from going negative, so the turn wraps at both
            // ends. With five tabs, stepping back from the first gives (0 - 1 + 5) % 5 = 4, and
            // stepping on from the last gives (4 + 1 + 5) % 5 = 0.
            tvnReportControl1->setCurrentIndex((tvnReportControl1->currentIndex() + step + count) % count);
            FocusReportList();
        });
    }
    connect(DialogPageControl, &QTabWidget::currentChanged, this, [this] {
        // SheetShown runs queries, which can fail, so it goes through Guarded like the button
        // handlers of the custom tab.
        Guarded([this] { SheetShown(DialogPageControl->currentWidget()); });
    });
    // Address changes and SSN changes share one sheet and differ only in its heading, so the
    // heading is set each time the report changes. A report with another name leaves the heading
    // as it was, and so does having no current report.
    tvnReportControl1->OnChangeDialogPage = [this] {
        TtvnReportListItem* item = GetCurrentReportItem();
        // The built-ins retitle the sheet as the listing rows of the plural names do.
        if (item && (item->Name() == u"Address Changes" || item->Name() == u"Address Change"))
            AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->setText(QStringLiteral("Address Change Report"));
        else if (item && (item->Name() == u"SSN Changes" || item->Name() == u"SSN Change"))
            AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->setText(QStringLiteral("SSN Change Report"));
        // The custom tab keeps its own sheet of buttons in front, whichever sheet the chosen
        // report would bring up. UpdateRunButtons applies the same rule, so the result does not
        // depend on which of the two runs last.
        if (OnCustomTab())
            DialogPageControl->setCurrentWidget(CustomTab);
    };
    // A double click stands for the main action of the tab: editing on the custom tab, previewing
    // elsewhere. It goes through the buttons, so it takes the same path as a press on them.
    tvnReportControl1->OnDblClick = [this](QTreeWidget*) {
        if (OnCustomTab())
            EditReportButton->click();
        else if (PreviewButton->isEnabled())
            PreviewButton->click();
    };
}

// One name serves as object name and tab text. The tab control takes ownership of the sheet at
// once, and the caller fills it afterwards. A new sheet becomes the last tab, so the order of the
// Build calls is the order of the tabs.
QWidget* TReportManagerForm::AddSheet(const char* name) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    DialogPageControl->addTab(sheet, QString::fromLatin1(name));
    return sheet;
}

void TReportManagerForm::BuildMemberSheet() {
    Member = AddSheet("Member");
    auto* layout = new QVBoxLayout(Member);
    layout->addWidget(Caption("Member Reports", Member));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    ReportTypeCombo = new QComboBox(Member);
    ReportTypeCombo->setObjectName(QStringLiteral("ReportTypeCombo"));
    // ReportTypeChanged and MemberAnswers cast the combo position straight to TMemberReportType,
    // so the names must come in the order of that enumeration.
    ReportTypeCombo->addItems(MemberReportTypeNames());
    form->addRow(QStringLiteral("Select Report: "), ReportTypeCombo);
    PrimarySortCombo = new QComboBox(Member);
    PrimarySortCombo->setObjectName(QStringLiteral("PrimarySortCombo"));
    PrimarySortCombo->addItems(kSortFields);
    // Position 3 is "Membership Type". The combo stays disabled until ReportTypeChanged meets a
    // report type whose view lets the person choose the sort.
    PrimarySortCombo->setCurrentIndex(3);
    PrimarySortCombo->setEnabled(false);
    form->addRow(QStringLiteral("Primary Sort Field:"), PrimarySortCombo);
    SecondarySortCombo = new QComboBox(Member);
    SecondarySortCombo->setObjectName(QStringLiteral("SecondarySortCombo"));
    SecondarySortCombo->addItems(kSortFields);
    form->addRow(QStringLiteral("Secondary Sort Field:"), SecondarySortCombo);

    auto* format = new QHBoxLayout;
    MemberReportRadio = new QRadioButton(QStringLiteral("Report"), Member);
    MemberReportRadio->setChecked(true);
    MemberLabelsRadio = new QRadioButton(QStringLiteral("Labels"), Member);
    FirstNameFirstCheck = new QCheckBox(QStringLiteral("First Name First"), Member);
    LabelFormatCombo = new QComboBox(Member);
    LabelFormatCombo->setObjectName(QStringLiteral("LabelFormatCombo"));
    LabelFormatCombo->addItems(LabelFormatNames());
    // The controls are of different classes, so the list needs its element type spelled out: the
    // compiler cannot deduce QWidget* from a mix of derived pointers.
    for (QWidget* control : std::initializer_list<QWidget*>{MemberReportRadio, MemberLabelsRadio, FirstNameFirstCheck, LabelFormatCombo})
        format->addWidget(control);
    form->addRow(QStringLiteral("Format:"), format);

    auto* selection = new QGroupBox(QStringLiteral("Member Selection: "), Member);
    auto* selectionLayout = new QVBoxLayout(selection);
    // ReportTypeChanged uses the number of the view's page as an index into this stack. The pages
    // must therefore be added in this order: general at 0, selected members at 1, employers at 2,
    // report codes at 3.
    MemberSelectionPages = new QStackedWidget(selection);
    MemberSelectionPages->setObjectName(QStringLiteral("MemberSelectionPages"));
    selectionLayout->addWidget(MemberSelectionPages);
    auto* general = new QWidget;
    auto* generalLayout = new QFormLayout(general);
    StatusValueLabel = new QLabel(QStringLiteral("Any"), general);
    PaidThruValueLabel = new QLabel(QStringLiteral("Any"), general);
    generalLayout->addRow(QStringLiteral("Status:"), StatusValueLabel);
    generalLayout->addRow(QStringLiteral("Dues Pd Thru Date: "), PaidThruValueLabel);
    MemberSelectionPages->addWidget(general);
    auto* selected = new QWidget;
    auto* selectedLayout = new QVBoxLayout(selected);
    // Qt makes radio buttons with the same parent exclude one another. Each page of the stack is
    // the parent of its own radios, so a choice on one page does not clear the choice on another
    // or the output format above.
    SingleMemberRadio = new QRadioButton(QStringLiteral("Single Member"), selected);
    SingleMemberRadio->setChecked(true);
    CustomSelectGroupRadio = new QRadioButton(QStringLiteral("Custom Select Group"), selected);
    selectedLayout->addWidget(SingleMemberRadio);
    selectedLayout->addWidget(CustomSelectGroupRadio);
    MemberSelectionPages->addWidget(selected);
    auto* byEmployer = new QWidget;
    auto* employerLayout = new QVBoxLayout(byEmployer);
    AllEmployersRadio = new QRadioButton(QStringLiteral("All Employers"), byEmployer);
    AllEmployersRadio->setChecked(true);
    SingleEmployerRadio = new QRadioButton(QStringLiteral("Single Employer"), byEmployer);
    EmployerLookup = new QComboBox(byEmployer);
    EmployerLookup->setObjectName(QStringLiteral("EmployerLookup"));
    // Off at first because "All Employers" is checked. The connection at the end of this method
    // turns it on and off with the "Single Employer" radio.
    EmployerLookup->setEnabled(false);
    employerLayout->addWidget(AllEmployersRadio);
    employerLayout->addWidget(SingleEmployerRadio);
    employerLayout->addWidget(EmployerLookup);
    MemberSelectionPages->addWidget(byEmployer);
    auto* byCode = new QWidget;
    auto* codeLayout = new QVBoxLayout(byCode);
    ActiveMembersOnlyRadio = new QRadioButton(QStringLiteral("Active Members Only"), byCode);
    ActiveMembersOnlyRadio->setChecked(true);
    SingleReportCodeRadio = new QRadioButton(QStringLiteral("Single Report Code"), byCode);
    ReportCodeLookup = new QComboBox(byCode);
    ReportCodeLookup->setObjectName(QStringLiteral("ReportCodeLookup"));
    codeLayout->addWidget(ActiveMembersOnlyRadio);
    codeLayout->addWidget(SingleReportCodeRadio);
    codeLayout->addWidget(ReportCodeLookup);
    MemberSelectionPages->addWidget(byCode);
    layout->addWidget(selection);

    cbExcludeArchivedRecords = new QCheckBox(QStringLiteral("Exclude Archived Records"), Member);
    cbExcludeArchivedRecords->setObjectName(QStringLiteral("cbExcludeArchivedRecords"));
    cbExcludeBadAddressRecords = new QCheckBox(QStringLiteral("Exclude Bad Address Records"), Member);
    cbExcludeNoMailRecords = new QCheckBox(QStringLiteral("Exclude No Mail Records"), Member);
    for (QCheckBox* box : {cbExcludeArchivedRecords, cbExcludeBadAddressRecords, cbExcludeNoMailRecords})
        layout->addWidget(box);
    layout->addStretch();

    // Connected only after the names are in, since filling an empty combo selects its first entry
    // and would call ReportTypeChanged halfway through the build. SheetShown makes the first call
    // when the sheet comes to the front.
    connect(ReportTypeCombo, &QComboBox::currentIndexChanged, this, [this] { ReportTypeChanged(); });
    // Watching one radio of the pair is enough: choosing the other one unchecks it, which also
    // counts as a toggle.
    connect(MemberLabelsRadio, &QRadioButton::toggled, this, [this] { MemberFormatChanged(); });
    connect(SingleEmployerRadio, &QRadioButton::toggled, EmployerLookup, &QWidget::setEnabled);
    // No radio has toggled since the connection was made, so the starting state of the label
    // controls has to be set by hand.
    MemberFormatChanged();
}

// Makes the controls only. The duration label stays blank and the grace period at 0 until
// SheetShown reads the options. The three radios share the sheet as parent, so exactly one target
// is chosen at a time.
void TReportManagerForm::BuildShortCallSheet() {
    ShortCallSheet = AddSheet("ShortCallSheet");
    auto* form = new QFormLayout(ShortCallSheet);
    ShortCallDurationLabel = new QLabel(ShortCallSheet);
    ShortCallDurationLabel->setObjectName(QStringLiteral("ShortCallDurationLabel"));
    form->addRow(QStringLiteral("Maximum Short Call Duration:"), ShortCallDurationLabel);
    ShortCallGraceDaysEdit = new QSpinBox(ShortCallSheet);
    ShortCallGraceDaysEdit->setObjectName(QStringLiteral("ShortCallGraceDaysEdit"));
    // The spin box pulls a value outside its range to the nearest end, so an option of 1200 days
    // would show as 999 and a negative one as 0.
    ShortCallGraceDaysEdit->setRange(0, 999);
    ShortCallGraceDaysEdit->setToolTip(QStringLiteral("Zero means today only"));
    form->addRow(QStringLiteral("Grace Period:"), ShortCallGraceDaysEdit);
    auto* target = new QVBoxLayout;
    ShortCallAllBooksRadio = new QRadioButton(QStringLiteral("All Books"), ShortCallSheet);
    ShortCallAllBooksRadio->setChecked(true);
    ShortCallSingleBookRadio = new QRadioButton(QStringLiteral("A Single Book"), ShortCallSheet);
    ShortCallBookLookup = new QComboBox(ShortCallSheet);
    ShortCallBookLookup->setObjectName(QStringLiteral("ShortCallBookLookup"));
    ShortCallSingleNumberRadio = new QRadioButton(QStringLiteral("A Single Book #"), ShortCallSheet);
    ShortCallBookNumberLookup = new QComboBox(ShortCallSheet);
    ShortCallBookNumberLookup->setObjectName(QStringLiteral("ShortCallBookNumberLookup"));
    for (QWidget* control : std::initializer_list<QWidget*>{ShortCallAllBooksRadio, ShortCallSingleBookRadio, ShortCallBookLookup,
                                                            ShortCallSingleNumberRadio, ShortCallBookNumberLookup})
        target->addWidget(control);
    form->addRow(QStringLiteral("Target applicants on:"), target);
}

void TReportManagerForm::BuildVoterSheet() {
    VoterEligSheet = AddSheet("VoterEligSheet");
    auto* layout = new QVBoxLayout(VoterEligSheet);
    layout->addWidget(Caption("Dues Must Be Paid Thru: ", VoterEligSheet));
    DuesPaidThruPeriodSpin = new QDateEdit(VoterEligSheet);
    DuesPaidThruPeriodSpin->setObjectName(QStringLiteral("DuesPaidThruPeriodSpin"));
    DuesPaidThruPeriodSpin->setDisplayFormat(QStringLiteral("MM/yyyy"));
    layout->addWidget(DuesPaidThruPeriodSpin);
    auto* classChoice = new QHBoxLayout;
    VoterExcludeRadio = new QRadioButton(QStringLiteral("Exclude"), VoterEligSheet);
    VoterExcludeRadio->setChecked(true);
    VoterIncludeRadio = new QRadioButton(QStringLiteral("Include"), VoterEligSheet);
    classChoice->addWidget(VoterExcludeRadio);
    classChoice->addWidget(VoterIncludeRadio);
    layout->addLayout(classChoice);
    auto* voterForm = new QFormLayout;
    // A local helper with the sheet as parent. The first entry becomes the current one as soon as
    // items are added, so each of these combos starts at position 0.
    auto combo = [this](const char* name, const QStringList& items) {
        auto* made = new QComboBox(VoterEligSheet);
        made->setObjectName(QString::fromLatin1(name));
        made->addItems(items);
        return made;
    };
    // Adding at the end leaves the first five positions equal to those of the member sheet, with
    // "Employer" at position 5.
    const QStringList voterSorts = kSortFields + QStringList{QStringLiteral("Employer")};
    VoterPrimarySortCombo = combo("VoterPrimarySortCombo", voterSorts);
    VoterSecondarySortCombo = combo("VoterSecondarySortCombo", voterSorts);
    VoterMemberSelectionCombo = combo("VoterMemberSelectionCombo", {QStringLiteral("A and BA Member Types"),
                                                                   QStringLiteral("A Member Type Only"),
                                                                   QStringLiteral("BA Member Type Only")});
    VoterLabelFormatCombo = combo("VoterLabelFormatCombo", LabelFormatNames());
    VoterReportRadio = new QRadioButton(QStringLiteral("Report"), VoterEligSheet);
    VoterReportRadio->setChecked(true);
    VoterLabelsRadio = new QRadioButton(QStringLiteral("Labels"), VoterEligSheet);
    auto* output = new QHBoxLayout;
    output->addWidget(VoterReportRadio);
    output->addWidget(VoterLabelsRadio);
    voterForm->addRow(QStringLiteral("Primary Sort Field: "), VoterPrimarySortCombo);
    voterForm->addRow(QStringLiteral("Secondary Sort Field:"), VoterSecondarySortCombo);
    voterForm->addRow(QStringLiteral("Member Selection:"), VoterMemberSelectionCombo);
    voterForm->addRow(QStringLiteral("Output: "), output);
    voterForm->addRow(QStringLiteral("Format: "), VoterLabelFormatCombo);
    VoterLabelFormatCombo->setEnabled(false);
    connect(VoterLabelsRadio, &QRadioButton::toggled, VoterLabelFormatCombo, &QWidget::setEnabled);
    layout->addLayout(voterForm);
    // Both grids have the same three columns: code at 0, description at 1, tick at 2.
    // FillVoterGrids and the click handler below address them by these numbers. Typing into the
    // cells is switched off, so a tick changes only through a click or a refill.
    auto grid = [this, layout](const char* name, const char* tickColumn) {
        auto* made = new QTableWidget(0, 3, VoterEligSheet);
        made->setObjectName(QString::fromLatin1(name));
        made->setHorizontalHeaderLabels({QStringLiteral("Cd"), QStringLiteral("Description"), QString::fromLatin1(tickColumn)});
        made->verticalHeader()->hide();
        made->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(made);
        return made;
    };
    layout->addWidget(Caption("these classes:", VoterEligSheet));
    VoterClassGrid = grid("VoterClassGrid", "Ex/In");
    layout->addWidget(Caption("Include these status codes:", VoterEligSheet));
    VoterStatusGrid = grid("VoterStatusGrid", "Incl");
    // A click on a row puts its code into its list or takes it out.
    auto toggle = [this](QTableWidget* table, QStringList& list, int row) {
        // FillVoterGrids puts an item in every column of a row, which is why the results of item()
        // are used without a null test. A row added without its three items would crash here on a
        // click.
        const QString code = table->item(row, 0)->text();
        if (list.contains(code))
            list.removeAll(code);
        else
            list.append(code);
        // The string list holds the choice and the "X" only shows it, so the cell is drawn from
        // the list after the change. Clicking "A" while the list holds it removes it and blanks
        // the cell, and a second click puts both back.
        table->item(row, 2)->setText(list.contains(code) ? QStringLiteral("X") : QString());
    };
    // The helper is a local variable and is copied into the connection. Held by reference it would
    // be gone by the time someone clicks. The code lists are members, so passing those by
    // reference is sound.
    connect(VoterClassGrid, &QTableWidget::cellClicked, this,
            [this, toggle](int row, int) { toggle(VoterClassGrid, ClassStringList, row); });
    connect(VoterStatusGrid, &QTableWidget::cellClicked, this,
            [this, toggle](int row, int) { toggle(VoterStatusGrid, StatusStringList, row); });
}

// The sheet carries actions instead of criteria: each button starts an editor or the main window's
// report opening, and nothing on it is read when a report runs.
void TReportManagerForm::BuildCustomTab() {
    CustomTab = AddSheet("CustomTab");
    auto* layout = new QVBoxLayout(CustomTab);
    NewReportButton = new QPushButton(QStringLiteral("New Report"), CustomTab);
    EditReportButton = new QPushButton(QStringLiteral("Edit Report"), CustomTab);
    EditCustomListButton = new QPushButton(QStringLiteral("Edit Custom List"), CustomTab);
    EditCustomListButton->setToolTip(QStringLiteral("Edit Quick List of Custom Reports"));
    for (QPushButton* button : {NewReportButton, EditReportButton, EditCustomListButton})
        layout->addWidget(button);
    layout->addStretch();
    // The main window's report opening: a new quick report from a blank template, or a report of
    // any kind chosen to edit.
    auto openReport = [this](TtvnReportType type, TtvnReportAction action) {
        Guarded([type, action] {
            // The main window is looked up at the moment of the click, not when the button is
            // made, so this form can be built before it exists. If there is none, the exception
            // ends the action inside Guarded.
            TCustomMainForm* main = TCustomMainForm::Instance();
            if (!main)
                throw EReportRunError(QStringLiteral("Reports cannot be opened without the main window."));
            main->OpenReport(type, action, rkReport, false);
        });
    };
    connect(NewReportButton, &QPushButton::clicked, this, [openReport] { openReport(rtMarlox, raNewBlank); });
    connect(EditCustomListButton, &QPushButton::clicked, this, [this] { Guarded([this] { EditCustomReportList(false); }); });
    connect(EditReportButton, &QPushButton::clicked, this, [openReport] { openReport(rtUnknown, raEdit); });
}

namespace {

// Shows month and year only, but the control still holds a whole date with whatever day setDate
// last gave it. Until a date is set it stands at Qt's default of 1 January 2000, so a sheet that
// wants a sensible start has to set one.
QDateEdit* PeriodEdit(const char* name, QWidget* parent) {
    auto* made = new QDateEdit(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setDisplayFormat(QStringLiteral("MM/yyyy"));
    return made;
}

// Starts at today's date, taken when the form is built and not when the sheet is shown.
QDateEdit* DateEdit(const char* name, QWidget* parent) {
    auto* made = new QDateEdit(QDate::currentDate(), parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setCalendarPopup(true);
    return made;
}

// With items the first one is current from the start. With an empty list the position is -1, the
// state of the lookups that are filled from the database later.
QComboBox* Combo(const char* name, const QStringList& items, QWidget* parent) {
    auto* made = new QComboBox(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->addItems(items);
    return made;
}

// The parent decides which radios exclude one another, so at most one radio for each parent should
// be made checked: a later checked one would clear the earlier.
QRadioButton* Radio(const char* name, const char* caption, QWidget* parent, bool checked = false) {
    auto* made = new QRadioButton(QString::fromLatin1(caption), parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setChecked(checked);
    return made;
}

// Radios of one question: a group of their own, so that each sheet's choice stands alone.
QWidget* RadioRow(QWidget* parent, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        // The move to the row is what separates the questions, because Qt groups radio buttons by
        // their parent. Adding them to the row's layout while they still belonged to the sheet
        // would group them that way only once the layout takes them over, so the parent is set
        // first.
        control->setParent(row);
        layout->addWidget(control);
    }
    layout->addStretch();
    return row;
}

}  // namespace

// Each sheet is made in a block of its own, so the names sheet and layout can be used again for
// the next one while the controls that are read later go into members. The lookups made here stay
// empty until SheetShown fills them.
void TReportManagerForm::BuildSimpleSheets() {
    // Gives every simple sheet a form layout. The payment deadline added further down depends on
    // that, since it casts the sheet's layout back to QFormLayout.
    auto form = [this](const char* name) {
        QWidget* sheet = AddSheet(name);
        auto* layout = new QFormLayout(sheet);
        return std::pair<QWidget*, QFormLayout*>(sheet, layout);
    };
    {
        auto [sheet, layout] = form("AddSSNChgSheet");
        AddSSNChgSheet = sheet;
        auto* caption = new QLabel(QStringLiteral("Address Change Report"), sheet);
        // The report-change handler in the constructor finds the heading by this object name and
        // uses the result without a null test, so the name must be the same in both places.
        caption->setObjectName(QStringLiteral("AddSSNCaption"));
        layout->addRow(caption);
        AddSSNDatePicker = PeriodEdit("AddSSNDatePicker", sheet);
        layout->addRow(QStringLiteral("Period for Report: "), AddSSNDatePicker);
    }
    {
        auto [sheet, layout] = form("NotesSheet");
        NotesSheet = sheet;
        auto* group = new QGroupBox(QStringLiteral("Member Selection: "), sheet);
        group->setObjectName(QStringLiteral("MemberSelectRadioGroup"));
        auto* radios = new QVBoxLayout(group);
        NotesSingleMemberRadio = Radio("NotesSingleMemberRadio", "Single Member", group, true);
        NotesCustomGroupRadio = Radio("NotesCustomGroupRadio", "Custom Select Group", group);
        NotesAllRadio = Radio("NotesAllRadio", "All", group);
        for (QWidget* radio : {NotesSingleMemberRadio, NotesCustomGroupRadio, NotesAllRadio})
            radios->addWidget(radio);
        layout->addRow(group);
        NotesPrimarySortCombo = Combo("NotesPrimarySortCombo", {QStringLiteral("Last Name"), QStringLiteral("SSN")}, sheet);
        layout->addRow(QStringLiteral("Sort Field:"), NotesPrimarySortCombo);
    }
    {
        auto [sheet, layout] = form("WhatDateSheet");
        WhatDateSheet = sheet;
        TargetDatePicker = DateEdit("TargetDatePicker", sheet);
        layout->addRow(QStringLiteral("Enter Date for Report: "), TargetDatePicker);
        WDReportRadio = Radio("WDReportRadio", "Report", sheet, true);
        WDLabelsRadio = Radio("WDLabelsRadio", "Labels", sheet);
        layout->addRow(QStringLiteral("Format:"), RadioRow(sheet, {WDReportRadio, WDLabelsRadio}));
        WDLabelFormatCombo = Combo("WDLabelFormatCombo", LabelFormatNames(), sheet);
        // Starts disabled to match the checked "Report" radio. The toggled signal then carries the
        // state of "Labels" straight into setEnabled.
        WDLabelFormatCombo->setEnabled(false);
        layout->addRow(QString(), WDLabelFormatCombo);
        connect(WDLabelsRadio, &QRadioButton::toggled, WDLabelFormatCombo, &QWidget::setEnabled);
    }
    {
        auto [sheet, layout] = form("FinStmtSheet");
        FinStmtSheet = sheet;
        // A list of its own because the first caption here is "Name" and not "Last Name". The
        // positions still agree with the voter sheet's sort list, with "Employer" last at 5.
        FinSortCombo = Combo("FinSortCombo", {"Name", "SSN", "Card Number", "Membership Type", "Zip Code", "Employer"}, sheet);
        layout->addRow(QStringLiteral("Sort: "), FinSortCombo);
        FinSelectionCombo = Combo("FinSelectionCombo", {"Single Member", "Custom Group", "All"}, sheet);
        layout->addRow(QStringLiteral("Member Selection: "), FinSelectionCombo);
        auto* output = new QGroupBox(QStringLiteral("Output"), sheet);
        auto* outputLayout = new QFormLayout(output);
        FinLabelsRadio = Radio("FinLabelsRadio", "Labels", output);
        FinReportRadio = Radio("FinReportRadio", "Report", output, true);
        outputLayout->addRow(QStringLiteral("Format:"), RadioRow(output, {FinLabelsRadio, FinReportRadio}));
        FinLabelFormatCombo = Combo("FinLabelFormatCombo", LabelFormatNames(), output);
        FinLabelFormatCombo->setEnabled(false);
        outputLayout->addRow(QString(), FinLabelFormatCombo);
        layout->addRow(output);
        auto* range = new QGroupBox(QStringLiteral("Include Transactions"), sheet);
        auto* rangeLayout = new QFormLayout(range);
        FinAllDatesRadio = Radio("FinAllDatesRadio", "All Dates", range, true);
        FinRangeRadio = Radio("FinRangeRadio", "Range of Dates", range);
        rangeLayout->addRow(RadioRow(range, {FinAllDatesRadio, FinRangeRadio}));
        FinStartDate = DateEdit("FinStartDate", range);
        FinEndDate = DateEdit("FinEndDate", range);
        FinStartDate->setEnabled(false);
        FinEndDate->setEnabled(false);
        rangeLayout->addRow(QStringLiteral("Start Date: "), FinStartDate);
        rangeLayout->addRow(QStringLiteral("End Date:"), FinEndDate);
        layout->addRow(range);
        connect(FinLabelsRadio, &QRadioButton::toggled, FinLabelFormatCombo, &QWidget::setEnabled);
        // Connected after the radios have their starting state, so the dates are disabled by hand
        // above. The parameter hides the group box of the same name inside this handler.
        connect(FinRangeRadio, &QRadioButton::toggled, this, [this](bool range) {
            FinStartDate->setEnabled(range);
            FinEndDate->setEnabled(range);
            // Each switch to a range starts from the whole current month and overwrites dates
            // typed before. On 14 February 2024 it gives 1 to 29 February, since daysInMonth()
            // knows the leap year. Going back to "All Dates" leaves the dates standing, only
            // disabled.
            if (range) {
                const QDate today = QDate::currentDate();
                FinStartDate->setDate(QDate(today.year(), today.month(), 1));
                FinEndDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
            }
        });
    }
    {
        auto [sheet, layout] = form("RegListSheet");
        RegListSheet = sheet;
        RegListBookLookup = Combo("RegListBookLookup", {}, sheet);
        layout->addRow(QStringLiteral("Target Book: "), RegListBookLookup);
        auto* number = new QGroupBox(QStringLiteral("Target Book Number"), sheet);
        auto* numberLayout = new QVBoxLayout(number);
        RegListSingleNumberRadio = Radio("RegListSingleNumberRadio", "A Single Book #", number);
        RegListBookNumberLookup = Combo("RegListBookNumberLookup", {}, number);
        RegListAllNumbersRadio = Radio("RegListAllNumbersRadio", "All Book Numbers", number, true);
        numberLayout->addWidget(RegListSingleNumberRadio);
        numberLayout->addWidget(RegListBookNumberLookup);
        numberLayout->addWidget(RegListAllNumbersRadio);
        layout->addRow(number);
        RegListApplicantsCombo = Combo("RegListApplicantsCombo", {"All Active", "All Available", "Working", "Unemployed"}, sheet);
        layout->addRow(QStringLiteral("Applicants to Include:"), RegListApplicantsCombo);
        RegListSortCombo =
            Combo("RegListSortCombo", {"Position Number", "Name", "Registration Number", "Region", "Classification"}, sheet);
        layout->addRow(QStringLiteral("Sort Field: "), RegListSortCombo);
        // Never shown and in no layout: it is the memory of the book last used to narrow the
        // numbers. BookCloseUp compares with it and writes it, and SheetShown uses it to choose a
        // starting book on the registration-list sheet.
        InvisibleBookLabel = new QLabel(sheet);
        InvisibleBookLabel->setObjectName(QStringLiteral("InvisibleBookLabel"));
        InvisibleBookLabel->setVisible(false);
    }
    {
        auto [sheet, layout] = form("JobsAvSheet");
        JobsAvSheet = sheet;
        auto* include = new QGroupBox(QStringLiteral("Include:"), sheet);
        auto* includeLayout = new QVBoxLayout(include);
        JobsOneBookRadio = Radio("JobsOneBookRadio", "One Book:", include);
        JobsBookLookup = Combo("JobsBookLookup", {}, include);
        JobsAllBooksRadio = Radio("JobsAllBooksRadio", "All Books", include, true);
        includeLayout->addWidget(JobsOneBookRadio);
        includeLayout->addWidget(JobsBookLookup);
        includeLayout->addWidget(JobsAllBooksRadio);
        layout->addRow(include);
        // Offered as the office knows it; no report reads it.
        AssignJobIDsCheck = new QCheckBox(QStringLiteral("Assign Job IDS"), sheet);
        AssignJobIDsCheck->setObjectName(QStringLiteral("AssignJobIDsCheck"));
        layout->addRow(AssignJobIDsCheck);
    }
    {
        auto [sheet, layout] = form("ReRegSheet");
        ReRegSheet = sheet;
        ReRegNumPast = new QSpinBox(sheet);
        ReRegNumPast->setObjectName(QStringLiteral("ReRegNumPast"));
        ReRegNumPast->setRange(0, 9999);
        layout->addRow(QStringLiteral("Report of applicants who are"), ReRegNumPast);
        layout->addRow(new QLabel(QStringLiteral("days past Re-registration"), sheet));
    }
    {
        auto [sheet, layout] = form("EmpleeTabSheet");
        EmpleeTabSheet = sheet;
        ReqDlg = Combo("ReqDlg", {}, sheet);
        ReqDlg->setToolTip(QStringLiteral("Lookup"));
        layout->addRow(QStringLiteral("Employer Request: "), ReqDlg);
        ReqCaptionLabel = new QLabel(sheet);
        ReqCaptionLabel->setObjectName(QStringLiteral("ReqCaptionLabel"));
        layout->addRow(ReqCaptionLabel);
        EmpleeSort = Combo("EmpleeSort", {"Employee Name", "Start Date"}, sheet);
        layout->addRow(QStringLiteral("Sort Order: "), EmpleeSort);
        connect(ReqDlg, &QComboBox::currentIndexChanged, this, [this](int index) {
            // Position -1 means no request is chosen, and the caption then keeps its last text.
            // Otherwise it joins the number from the item's main data with the date text stored
            // one role above, so request 120 reads "Request # 120: " followed by its date.
            // FillRequestLookup must store both.
            if (index >= 0)
                ReqCaptionLabel->setText(QStringLiteral("Request # ") + ReqDlg->currentData().toString() + QStringLiteral(": ") +
                                         ReqDlg->itemData(index, Qt::UserRole + 1).toString());
        });
    }
    {
        auto [sheet, layout] = form("EmployeeSheet");
        EmployeeSheet = sheet;
        EmployeeEmployerLookup = Combo("EmployeeEmployerLookup", {}, sheet);
        layout->addRow(QStringLiteral("Employer: "), EmployeeEmployerLookup);
        EmployeeSortCombo = Combo("EmployeeSortCombo", {"Start Date", "Name"}, sheet);
        layout->addRow(QStringLiteral("Sort By:"), EmployeeSortCombo);
    }
    {
        auto [sheet, layout] = form("BetweenDatesSheet");
        BetweenDatesSheet = sheet;
        BeginDatePicker = PeriodEdit("BeginDatePicker", sheet);
        EndDatePicker = PeriodEdit("EndDatePicker", sheet);
        layout->addRow(QStringLiteral("Begin Date: "), BeginDatePicker);
        layout->addRow(QStringLiteral("End Date:"), EndDatePicker);
        ProgressBar1 = new QProgressBar(sheet);
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        // A new progress bar stands below its minimum and shows no percentage. Setting 0 makes it
        // start as an empty bar at 0%.
        ProgressBar1->setValue(0);
        layout->addRow(ProgressBar1);
    }
    {
        auto [sheet, layout] = form("HistoricalRegListSheet");
        HistoricalRegListSheet = sheet;
        HistoricalDatePicker = DateEdit("HistoricalDatePicker", sheet);
        layout->addRow(QStringLiteral("Registration List Date:"), HistoricalDatePicker);
        HistoricalTimePicker = new QTimeEdit(sheet);
        HistoricalTimePicker->setObjectName(QStringLiteral("HistoricalTimePicker"));
        // The seconds are shown because the time is entered to the second. The control starts at
        // midnight, the beginning of the chosen day.
        HistoricalTimePicker->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        layout->addRow(QStringLiteral("Registration List Time: "), HistoricalTimePicker);
        HistoricalBookLookup = Combo("HistoricalBookLookup", {}, sheet);
        layout->addRow(QStringLiteral("Target Book:"), HistoricalBookLookup);
        HistoricalBookNumberLookup = Combo("HistoricalBookNumberLookup", {}, sheet);
        layout->addRow(QStringLiteral("Target Book #: "), HistoricalBookNumberLookup);
    }
    {
        auto [sheet, layout] = form("WhatMonthSheet");
        WhatMonthSheet = sheet;
        WhatMonthSpinner = PeriodEdit("WhatMonthSpinner", sheet);
        layout->addRow(QStringLiteral("Enter Month for Summary: "), WhatMonthSpinner);
    }
    // The paid-thru sheets of the listing's own reports.
    struct PeriodSheet {
        // These point to the member pointers themselves, so the loop can store each new sheet and
        // control in the right member. For the first entry it sets BeforePaidThru and
        // BeforePaidThruSpin.
        QWidget** sheet;
        QDateEdit** period;
        const char *name, *edit, *caption;
    };
    // The entries become tabs in the order listed. A further sheet of one month and one caption
    // needs only its two members and a line here.
    for (const PeriodSheet& p :
         {PeriodSheet{&BeforePaidThru, &BeforePaidThruSpin, "BeforePaidThru", "BeforePaidThruSpin", "Members with paid thru dates Prior to:"},
          PeriodSheet{&PaidThruEqual, &PaidThruSpinner, "PaidThruEqual", "PaidThruSpinner", "Members with paid thru dates Equal to:"},
          PeriodSheet{&PaidThru, &tvnDBPeriodSpin1, "PaidThru", "tvnDBPeriodSpin1", "Target Paid Thru Mo/Year: "},
          PeriodSheet{&PaidThruThisOrAfter, &PaidThruMinimumSpinner, "PaidThruThisOrAfter", "PaidThruMinimumSpinner",
                      "Includes all members on Military leave, or members paid thru a minimum of"}}) {
        auto [sheet, layout] = form(p.name);
        *p.sheet = sheet;
        *p.period = PeriodEdit(p.edit, sheet);
        layout->addRow(QString::fromLatin1(p.caption), *p.period);
    }
    // Kept as the office knows it; no report reads the deadline.
    DeadlinePicker = DateEdit("DeadlinePicker", PaidThruEqual);
    // Has to come after the loop, which is what creates PaidThruEqual and its form layout. The row
    // then follows the period row on the same sheet.
    qobject_cast<QFormLayout*>(PaidThruEqual->layout())->addRow(QStringLiteral("Payment Deadline:"), DeadlinePicker);
    {
        // Kept as the office knows it; no report reads the year.
        auto [sheet, layout] = form("YearSheet");
        YearSheet = sheet;
        YearSpin = new QSpinBox(sheet);
        YearSpin->setObjectName(QStringLiteral("YearSpin"));
        // The range is set before the value. A spin box starts with a maximum of 99, so setting a
        // year such as 2024 first would leave it at 99, and the new range would then lift that to
        // 1900.
        YearSpin->setRange(1900, 2999);
        YearSpin->setValue(QDate::currentDate().year());
        layout->addRow(QStringLiteral("Ending Year:"), YearSpin);
    }

    // Books: choosing one on the registration-list or historical sheet narrows its numbers.
    for (QComboBox* books : {RegListBookLookup, ShortCallBookLookup, HistoricalBookLookup})
        connect(books, &QComboBox::currentIndexChanged, this, [this, books] { BookCloseUp(books); });
}

// Column 0 holds the report name. The active tab may have no list yet, and then there is nothing
// to hide. Repeating the call on the same list has no effect.
void TReportManagerForm::HideNameColumn() {
    if (QTreeWidget* view = tvnReportControl1->ActiveListView())
        view->setColumnHidden(0, true);
}

namespace {

// Loading and storing at the saver's own initiative are switched off, so only the explicit reads
// and writes of the two methods below take place. Both must get the same company, family and
// application name from here, or one would look where the other did not write.
std::unique_ptr<TcsPropertySaver> WindowSaver(QObject& owner) {
    auto saver = std::make_unique<TcsPropertySaver>(&owner);
    saver->setObjectName(QStringLiteral("csPropertySaver1"));
    saver->SetAppCompany(QStringLiteral("TVN"));
    saver->SetAppFamily(QStringLiteral("Ostrivo"));
    saver->SetAppName(QStringLiteral("General"));
    saver->SetAutoLoad(csPropertySaverEnums::alNone);
    saver->SetAutoStore(csPropertySaverEnums::asNone);
    return saver;
}

}  // namespace

// Restores the archive choice and the catalogue tab. A failure ends the restoring quietly at the
// point reached, and the form opens with whatever it has by then.
void TReportManagerForm::LoadWindowState() {
    // Made outside the try block so that the handler can still close the registry after an
    // exception.
    auto saver = WindowSaver(*this);
    try {
        saver->OpenRegistry();
        QString text;
        saver->ReadProperty(objectName(), QStringLiteral("cbExcludeArchivedRecords.Checked"), text, QStringLiteral("False"));
        // Only "True", in upper or lower case, ticks the box. Any other text clears it, including
        // the "False" passed as the fallback.
        cbExcludeArchivedRecords->setChecked(text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        // The tab is remembered by the name of its group and not by its position, so it is found
        // again when tabs have been added or moved in between.
        saver->ReadProperty(objectName(), QStringLiteral("tvnReportControl1.ActivePage"), text, QString());
        const TtvnReportGroupList& groups = tvnReportControl1->ReportGroupList();
        for (int i = 0; i < groups.Count(); ++i)
            if (groups.Items(i)->Name == text && groups.Items(i)->TabSheet()) {
                // A group can have a sheet that is not among the tabs, and indexOf() then gives
                // -1. In that case the current tab stays, as it does when no group has the
                // remembered name.
                const int page = tvnReportControl1->indexOf(groups.Items(i)->TabSheet());
                if (page >= 0)
                    tvnReportControl1->setCurrentIndex(page);
            }
        saver->CloseRegistry();
    } catch (const std::exception&) {
        // Only the remembered choices are lost.
        saver->CloseRegistry();
    }
}

// Looks for the group whose sheet is the current tab. The test for a sheet comes first because,
// with no tabs at all, the current widget is null and would equal the missing sheet of a group. If
// none matches, an empty name is stored, and a later load keeps the tab it has.
void TReportManagerForm::StoreWindowState() {
    QString active;
    const TtvnReportGroupList& groups = tvnReportControl1->ReportGroupList();
    for (int i = 0; i < groups.Count(); ++i)
        if (groups.Items(i)->TabSheet() && groups.Items(i)->TabSheet() == tvnReportControl1->currentWidget())
            active = groups.Items(i)->Name;
    auto saver = WindowSaver(*this);
    try {
        saver->OpenRegistry();
        // These words are what LoadWindowState compares with, and the form's object name is the
        // section for both, so the two methods must change together.
        saver->WriteProperty(objectName(), QStringLiteral("cbExcludeArchivedRecords.Checked"),
                             cbExcludeArchivedRecords->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        saver->WriteProperty(objectName(), QStringLiteral("tvnReportControl1.ActivePage"), active);
        saver->CloseRegistry();
    } catch (const std::exception&) {
        // An error while storing goes no further, so it cannot keep the form from closing.
        saver->CloseRegistry();
    }
}

// The state is written first, while the current tab and the check box are still as the person left
// them.
void TReportManagerForm::FormClose() {
    StoreWindowState();
    TCustomReportManagerForm::FormClose();
}

// The remembered tab is restored before the name column is hidden, so the hiding reaches the list
// that ends up in front. It is called here as well because no tab change is signalled when the
// remembered tab is already the current one. Focus goes last, to the list finally on show.
void TReportManagerForm::FormShow() {
    TCustomReportManagerForm::FormShow();
    LoadWindowState();
    HideNameColumn();
    // After the role's rights are applied, which may show controls again.
    BatchGroup->setVisible(false);
    ArchiveButton->setVisible(false);
    SetupButton->setVisible(false);
    FocusReportList();
}

void TReportManagerForm::FocusReportList() {
    // The keyboard is in the list of reports, on a report, so that a person can run it at once or
    // type the name of another.
    if (QTreeWidget* list = tvnReportControl1->ActiveListView()) {
        // A report that is already current stays so, which keeps the person's place when focus
        // returns. In an empty list nothing becomes current, but the list still takes the
        // keyboard.
        if (!list->currentItem() && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
}

// Goes by the caption of the tab, so renaming it would switch off the custom sheet and the editing
// double click. Without any tab the index is -1 and the answer is no.
bool TReportManagerForm::OnCustomTab() const {
    const int index = tvnReportControl1->currentIndex();
    return index >= 0 && tvnReportControl1->tabText(index) == u"Custom";
}

// The base class sets the buttons first and this method only switches some of them off. In the
// other order the base class could turn them on again for the yearly summary.
void TReportManagerForm::UpdateRunButtons() {
    TCustomReportManagerForm::UpdateRunButtons();
    TtvnReportListItem* item = GetCurrentReportItem();
    if (item && item->Name() == u"Yearly Summary")
        for (QPushButton* button : {TextFileButton, PDFButton, EMailButton, EditButton})
            button->setEnabled(false);
    if (OnCustomTab())
        DialogPageControl->setCurrentWidget(CustomTab);
}

void TReportManagerForm::FillLookups() {
    if (lookupsFilled_)
        return;
    // Set before the queries run, so showing the sheet again does not query again or add the same
    // entries twice.
    lookupsFilled_ = true;
    for (const auto& [code, name] : CodeRows(QStringLiteral("select employer_code, employer_name from employer")))
        EmployerLookup->addItem(code, code);
    for (const auto& [code, name] :
         CodeRows(QStringLiteral("select category_code,description from category_code")))
        ReportCodeLookup->addItem(code, code);
    // The first entry added to an empty combo becomes the current one. Clearing the position
    // leaves both lookups without a choice, so MemberAnswers gives an empty code until the person
    // picks one.
    EmployerLookup->setCurrentIndex(-1);
    ReportCodeLookup->setCurrentIndex(-1);
}

// Rebuilds both grids from the tables, while the ticks come from the code lists. Choices made
// earlier therefore survive the rebuild, though the grid rows themselves are replaced.
void TReportManagerForm::FillVoterGrids() {
    auto fill = [](QTableWidget* table, const std::vector<std::pair<QString, QString>>& rows, const QStringList& ticked) {
        // Removing the rows also deletes their items, which the table owns, so a second call does
        // not add to the first.
        table->setRowCount(0);
        for (const auto& [code, description] : rows) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(code));
            table->setItem(row, 1, new QTableWidgetItem(description));
            table->setItem(row, 2, new QTableWidgetItem(ticked.contains(code) ? QStringLiteral("X") : QString()));
        }
    };
    // Takes every column of the table, so the code and the description must be its first two
    // columns: CodeRows goes by position.
    fill(VoterClassGrid, CodeRows(QStringLiteral("select * from JOB_CLASS_CODE")), ClassStringList);
    // The active status is always offered ticked first.
    if (!StatusStringList.contains(QStringLiteral("A")))
        StatusStringList.append(QStringLiteral("A"));
    // Filled after the "A" has been put into the list, since the ticks are drawn from the list at
    // this moment.
    fill(VoterStatusGrid, CodeRows(QStringLiteral("select * from member_status_code")), StatusStringList);
}

// Runs each time a sheet comes to the front, and the branches differ in what that does to earlier
// input. Some defaults are set again on each showing, such as the grace days, the between-dates
// range and the ending year. The voter period is set on the first showing only, and the lookups
// keep their entries once filled.
void TReportManagerForm::SheetShown(QWidget* sheet) {
    if (sheet == ShortCallSheet) {
        WorkingDaysString = GetBooleanOption(QStringLiteral("Exclude_Shortcall_Weekends"), false) ? QStringLiteral("Working Days")
                                                                                                  : QStringLiteral("Days");
        // Text that is not a number, or a missing option, becomes 0. An option of " 14 " gives 14,
        // which the label then shows as "14 Working Days" or "14 Days".
        MaxShortCallDays = OptionText(QStringLiteral("Max_Shortcall_Days")).trimmed().toInt();
        ShortCallGraceDaysEdit->setValue(OptionText(QStringLiteral("ShortcallGraceDays")).trimmed().toInt());
        ShortCallDurationLabel->setText(QString::number(MaxShortCallDays) + u' ' + WorkingDaysString);
    } else if (sheet == VoterEligSheet) {
        // The mark is a dynamic property of the control itself. It limits the default to the first
        // showing, so a month the person picks is still there on coming back from another sheet.
        if (!DuesPaidThruPeriodSpin->property("shown").toBool() && CurrentPeriod.isValid())
            DuesPaidThruPeriodSpin->setDate(CurrentPeriod);
        DuesPaidThruPeriodSpin->setProperty("shown", true);
        FillVoterGrids();
    } else if (sheet == Member) {
        FillLookups();
        // Called even when the type has not changed, because on the first showing nothing has yet
        // applied the view of the preselected type.
        ReportTypeChanged();
    } else if (sheet == BeforePaidThru) {
        // Two periods before the open one, set again on each showing. Without a valid period the
        // control keeps its month.
        if (CurrentPeriod.isValid())
            BeforePaidThruSpin->setDate(IncPeriod(ptMonthly, -2, true, CurrentPeriod));
    } else if (sheet == BetweenDatesSheet) {
        // Offers July of last year to June of this year, whatever the month. On 10 March 2025 and
        // on 1 October 2025 alike the range is 07/2024 to 06/2025.
        const int year = QDate::currentDate().year();
        BeginDatePicker->setDate(QDate(year - 1, 7, 1));
        EndDatePicker->setDate(QDate(year, 6, 30));
    } else if (sheet == YearSheet) {
        YearSpin->setValue(QDate::currentDate().year());
    } else if (sheet == RegListSheet) {
        FillBookLookups();
        if (RegListBookLookup->currentIndex() < 0 && RegListBookLookup->count() > 0) {
            // The label may hold a book chosen earlier on the historical sheet, which is then
            // offered here too. findData() gives -1 when that book is not in the list, and the
            // first book is taken.
            const int remembered = RegListBookLookup->findData(InvisibleBookLabel->text());
            RegListBookLookup->setCurrentIndex(remembered >= 0 ? remembered : 0);
        }
        // Forced, because choosing the remembered book above leaves the label equal to the book,
        // and BookCloseUp would return without narrowing the list. As the numbers are made anew,
        // the choice among them starts over at the first one below.
        BookCloseUp(RegListBookLookup, true);
        if (RegListBookNumberLookup->currentIndex() < 0 && RegListBookNumberLookup->count() > 0)
            RegListBookNumberLookup->setCurrentIndex(0);
    } else if (sheet == HistoricalRegListSheet || sheet == JobsAvSheet || sheet == ShortCallSheet) {
        FillBookLookups();
    } else if (sheet == EmpleeTabSheet) {
        FillRequestLookup();
    } else if (sheet == EmployeeSheet) {
        // The entries themselves show whether the query has already been made. The text joins code
        // and name, while the item's data is the bare code.
        if (EmployeeEmployerLookup->count() == 0) {
            for (const auto& [code, name] : CodeRows(QStringLiteral("select employer_code, employer_name from employer")))
                EmployeeEmployerLookup->addItem(code + QStringLiteral(" - ") + name, code);
            EmployeeEmployerLookup->setCurrentIndex(-1);
        }
    }
}

void TReportManagerForm::FillBookLookups() {
    if (booksFilled_)
        return;
    // Set first, so the books and their numbers are read once for the form. The sheets share the
    // result, whichever of them is shown first.
    booksFilled_ = true;
    // A book without the inactive flag is an active one.
    const auto books = CodeRows(QStringLiteral("Select Book_Name, Book_Description, Flags from Book_Name "
                                                                    "WHERE coalesce(INACTIVE_RECORD, 'F') <> 'T' ORDER BY BOOK_NAME"));
    for (QComboBox* lookup : {RegListBookLookup, ShortCallBookLookup, HistoricalBookLookup, JobsBookLookup}) {
        // Adding the first entry changes the position and would call BookCloseUp for a choice
        // nobody made. The block lasts until the end of this round and so also covers the reset to
        // -1.
        const QSignalBlocker quiet(lookup);
        for (const auto& [book, description] : books)
            lookup->addItem(lookup == JobsBookLookup ? book + QStringLiteral(" - ") + description : book, book);
        lookup->setCurrentIndex(-1);
    }
    // Kept in memory so that FillBookNumbers can narrow a list without another query. CodeRows
    // trims the book name in both queries, which is what lets the names be compared for equality.
    bookNumbers_ = CodeRows(QStringLiteral("Select Book_Name, Book_Priority_Number, RULESET_CODE from Book "
                                                                "Order by Book_Name, Book_Priority_Number"));
    for (QComboBox* numbers : {RegListBookNumberLookup, ShortCallBookNumberLookup, HistoricalBookNumberLookup})
        FillBookNumbers(numbers, QString());
}

// Rebuilds a list of numbers from the cached pairs. Book "A" with numbers 1 and 2 gives "A  [1]"
// and "A  [2]", and an empty book name gives the numbers of all books. Each item's data is a list
// of name and number, so a reader need not take the text apart. No number is chosen afterwards.
void TReportManagerForm::FillBookNumbers(QComboBox* numbers, const QString& book) {
    const QSignalBlocker quiet(numbers);
    numbers->clear();
    for (const auto& [name, number] : bookNumbers_)
        if (book.isEmpty() || name == book)
            numbers->addItem(name + QStringLiteral("  [") + number + u']', QStringList{name, number});
    numbers->setCurrentIndex(-1);
}

// Narrows the numbers to the chosen book on the two sheets that pair a book with its numbers, and
// does nothing while another sheet is in front. asIfChanged makes it rebuild the list even when
// the book is the remembered one.
void TReportManagerForm::BookCloseUp(QComboBox* books, bool asIfChanged) {
    QWidget* shown = DialogPageControl->currentWidget();
    if (shown != RegListSheet && shown != HistoricalRegListSheet)
        return;
    // The sheet on show decides which numbers follow; on the historical sheet its own book does.
    QComboBox* source = shown == HistoricalRegListSheet ? HistoricalBookLookup : books;
    QComboBox* numbers = shown == HistoricalRegListSheet ? HistoricalBookNumberLookup : RegListBookNumberLookup;
    // Without a chosen book this is an empty string, which FillBookNumbers takes as all books.
    const QString book = source->currentData().toString();
    // Choosing the same book again leaves the list alone, so a number already picked is not lost.
    if (!asIfChanged && book == InvisibleBookLabel->text())
        return;
    FillBookNumbers(numbers, book);
    InvisibleBookLabel->setText(book);
}

void TReportManagerForm::FillRequestLookup() {
    // Once it has entries the list is not read again. If the query found none, the next showing of
    // the sheet tries once more.
    if (ReqDlg->count() > 0 || !ApplicationDatabase)
        return;
    // Five columns are needed, which is more than CodeRows returns, so the query is read here
    // directly. The column numbers below follow the order of the select list.
    TLiteQuery query;
    query.SetDatabaseName(ApplicationDatabase->DatabaseName);
    query.SetSQLText(QStringLiteral("select e.EMPLOYER_NAME, jr.WORKSITE_CODE, jr.JOB_REQUEST_ID, jr.REQUEST_DATE, "
                                    "jr.REQUEST_STATUS_CODE from JOB_REQUEST jr join EMPLOYER e on e.EMPLOYER_CODE = "
                                    "jr.EMPLOYER_CODE order by jr.JOB_REQUEST_ID"));
    query.Open();
    // Keeps the caption handler from describing the first request as soon as it is added. It is
    // still in force for the reset at the end, so the caption stays blank until the person
    // chooses.
    const QSignalBlocker quiet(ReqDlg);
    while (!query.Eof()) {
        const QString number = query.Fields().Field(2)->AsString();
        const QString date = DateToText(query.Fields().Field(3)->AsDateTime().date());
        ReqDlg->addItem(query.Fields().Field(0)->AsString() + QStringLiteral("  ") + query.Fields().Field(1)->AsString() +
                            QStringLiteral("  #") + number + QStringLiteral("  ") + date + QStringLiteral("  ") +
                            query.Fields().Field(4)->AsString(),
                        number);
        // The entry was added at the end, so its position is count() - 1. The date goes one role
        // above the request number, where the caption handler looks for it.
        ReqDlg->setItemData(ReqDlg->count() - 1, date, Qt::UserRole + 1);
        query.Next();
    }
    query.Close();
    ReqDlg->setCurrentIndex(-1);
}

// Brings the member sheet into line with the chosen report type: which selection page shows,
// whether the primary sort is free and what the fixed texts say. It reads nothing from the
// database, so it can be called as often as needed.
void TReportManagerForm::ReportTypeChanged() {
    // With no entry chosen the position is -1, which is no report type, so the first type stands
    // in for it. MemberAnswers does the same, so the sheet and its answers agree.
    const auto type = TMemberReportType(std::max(0, ReportTypeCombo->currentIndex()));
    const TMemberReportTypeView view = MemberReportTypeView(type, CurrentPeriod);
    cbExcludeArchivedRecords->setVisible(view.ShowExcludeArchived);
    MemberSelectionPages->setCurrentIndex(int(view.Page));
    PrimarySortCombo->setEnabled(view.PrimarySortEnabled);
    // An empty text leaves the present sort as it is.
    if (!view.PrimarySortText.isEmpty()) {
        // setCurrentText() on a combo that cannot be edited only finds existing entries, so a sort
        // name of the view's own has to be added first. It stays in the list afterwards, and the
        // search keeps it from being added twice.
        if (PrimarySortCombo->findText(view.PrimarySortText) < 0)
            PrimarySortCombo->addItem(view.PrimarySortText);
        PrimarySortCombo->setCurrentText(view.PrimarySortText);
    }
    // These labels are on the general page only. For other pages their old text stays, out of
    // sight.
    if (view.Page == mspGeneral) {
        StatusValueLabel->setText(view.StatusText);
        PaidThruValueLabel->setText(view.PaidThruText);
    }
}

// Disabling keeps the values, so they are there again when "Labels" is chosen once more.
// MemberAnswers passes them on in either case, along with the flag that says whether labels are
// wanted.
void TReportManagerForm::MemberFormatChanged() {
    const bool labels = MemberLabelsRadio->isChecked();
    LabelFormatCombo->setEnabled(labels);
    FirstNameFirstCheck->setEnabled(labels);
}

// Takes a copy of what the sheet says at the moment of the call and changes no control. The
// primary sort goes out both as text and as position, because ReportTypeChanged may have added a
// name beyond the five fixed ones.
TMemberSheetAnswers TReportManagerForm::MemberAnswers() const {
    TMemberSheetAnswers answers;
    answers.Type = TMemberReportType(std::max(0, ReportTypeCombo->currentIndex()));
    answers.Labels = MemberLabelsRadio->isChecked();
    answers.LabelFormat = LabelFormatCombo->currentIndex();
    answers.FirstNameFirst = FirstNameFirstCheck->isChecked();
    answers.PrimarySortText = PrimarySortCombo->currentText();
    answers.PrimarySortIndex = PrimarySortCombo->currentIndex();
    answers.SecondarySortIndex = SecondarySortCombo->currentIndex();
    answers.AllEmployers = AllEmployersRadio->isChecked();
    // The empty string stands for no employer chosen. It is filled from the lookup whichever radio
    // is checked, so it has to be read together with AllEmployers.
    answers.Employer = EmployerLookup->currentIndex() >= 0 ? EmployerLookup->currentData().toString() : QString();
    answers.ActiveMembersOnly = ActiveMembersOnlyRadio->isChecked();
    answers.ReportCode = ReportCodeLookup->currentIndex() >= 0 ? ReportCodeLookup->currentData().toString() : QString();
    // The box keeps its tick when the view hides it, and LoadWindowState can set it from an
    // earlier session. The second test keeps such a tick from applying to a report on selected
    // members.
    answers.ExcludeArchived = cbExcludeArchivedRecords->isChecked() && answers.Type != mrtSelectedMember;
    answers.ExcludeBadAddress = cbExcludeBadAddressRecords->isChecked();
    answers.ExcludeNoMail = cbExcludeNoMailRecords->isChecked();
    answers.CurrentPeriod = CurrentPeriod;
    // The main window may be absent. LocalNumber then keeps the value a new answers record starts
    // with.
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        answers.LocalNumber = main->LocalNumber;
    return answers;
}

QString TReportManagerForm::GetReportFileName(const QString& fileName) {
    // This one file comes from the standard report directory whatever the base class would choose,
    // and the name matches in upper or lower case. The two parts are simply joined, so the
    // directory has to end with its separator.
    if (fileName.compare(QLatin1String("YEARLY.MRW"), Qt::CaseInsensitive) == 0)
        return StandardReportDirectory + fileName;
    return TCustomReportManagerForm::GetReportFileName(fileName);
}
