#include "reports/forms/ReportManager.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/viewer/MarlViewer.h"
#include "reports/dialogs/CustomMemberSelect.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "reports/standard/StandardReportItems.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString OptionText(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option ? option->AsString() : QString();
}

QDate OptionDate(const QString& name) {
    TtvnOptionItem* option = OptionExists(name) ? FindOption(name) : nullptr;
    return option ? option->AsDate() : QDate();
}

// The first two columns of each row of a code list.
std::vector<std::pair<QString, QString>> CodeRows(TtvnDatabase* database, const QString& sql) {
    std::vector<std::pair<QString, QString>> rows;
    if (!database)
        return rows;
    TLiteQuery query;
    query.SetDatabaseName(database->DatabaseName);
    query.SetSQLText(sql);
    query.Open();
    while (!query.Eof()) {
        rows.emplace_back(query.Fields().Field(0)->AsString().trimmed(), query.FieldCount() > 1 ? query.Fields().Field(1)->AsString() : QString());
        query.Next();
    }
    query.Close();
    return rows;
}

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

const QStringList kSortFields = {"Last Name", "SSN", "Card Number", "Membership Type", "Zip Code"};

}  // namespace

TReportManagerForm::TReportManagerForm(QWidget* parent) : TCustomReportManagerForm(parent) {
    setObjectName(QStringLiteral("ReportManagerForm"));
    BatchGroup->setVisible(false);
    ArchiveButton->setText(QStringLiteral("PDF"));
    ArchiveButton->setVisible(false);
    SetupButton->setVisible(false);
    SheetButton->setVisible(true);
    ListButton->setText(QStringLiteral("Custom List"));

    CurrentPeriod = OptionDate(QStringLiteral("FirstOpenPeriod"));
    tvnReportControl1->ShowNameColumn = false;
    tvnReportControl1->ViewStyle = vsSimple;

    BuildMemberSheet();
    BuildShortCallSheet();
    BuildVoterSheet();
    BuildCustomTab();
    BuildSimpleSheets();
    DeclareStandardReports(*tvnReportControl1);

    // The name column is not shown: each list is made when its tab first shows.
    connect(tvnReportControl1, &QTabWidget::currentChanged, this, [this] { HideNameColumn(); });
    connect(DialogPageControl, &QTabWidget::currentChanged, this, [this] {
        Guarded([this] { SheetShown(DialogPageControl->currentWidget()); });
    });
    tvnReportControl1->OnChangeDialogPage = [this] {
        TtvnReportListItem* item = GetCurrentReportItem();
        // The built-ins retitle the sheet as the listing rows of the plural names do.
        if (item && (item->Name() == u"Address Changes" || item->Name() == u"Address Change"))
            AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->setText(QStringLiteral("Address Change Report"));
        else if (item && (item->Name() == u"SSN Changes" || item->Name() == u"SSN Change"))
            AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->setText(QStringLiteral("SSN Change Report"));
        if (OnCustomTab())
            DialogPageControl->setCurrentWidget(CustomTab);
    };
    tvnReportControl1->OnDblClick = [this](QTreeWidget*) {
        if (OnCustomTab())
            EditReportButton->click();
        else if (PreviewButton->isEnabled())
            PreviewButton->click();
    };
}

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
    ReportTypeCombo->addItems(MemberReportTypeNames());
    form->addRow(QStringLiteral("Select Report: "), ReportTypeCombo);
    PrimarySortCombo = new QComboBox(Member);
    PrimarySortCombo->setObjectName(QStringLiteral("PrimarySortCombo"));
    PrimarySortCombo->addItems(kSortFields);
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
    for (QWidget* control : std::initializer_list<QWidget*>{MemberReportRadio, MemberLabelsRadio, FirstNameFirstCheck, LabelFormatCombo})
        format->addWidget(control);
    form->addRow(QStringLiteral("Format:"), format);

    auto* selection = new QGroupBox(QStringLiteral("Member Selection: "), Member);
    auto* selectionLayout = new QVBoxLayout(selection);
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

    connect(ReportTypeCombo, &QComboBox::currentIndexChanged, this, [this] { ReportTypeChanged(); });
    connect(MemberLabelsRadio, &QRadioButton::toggled, this, [this] { MemberFormatChanged(); });
    connect(SingleEmployerRadio, &QRadioButton::toggled, EmployerLookup, &QWidget::setEnabled);
    MemberFormatChanged();
}

void TReportManagerForm::BuildShortCallSheet() {
    ShortCallSheet = AddSheet("ShortCallSheet");
    auto* form = new QFormLayout(ShortCallSheet);
    ShortCallDurationLabel = new QLabel(ShortCallSheet);
    ShortCallDurationLabel->setObjectName(QStringLiteral("ShortCallDurationLabel"));
    form->addRow(QStringLiteral("Maximum Short Call Duration:"), ShortCallDurationLabel);
    ShortCallGraceDaysEdit = new QSpinBox(ShortCallSheet);
    ShortCallGraceDaysEdit->setObjectName(QStringLiteral("ShortCallGraceDaysEdit"));
    ShortCallGraceDaysEdit->setRange(0, 999);
    ShortCallGraceDaysEdit->setToolTip(QStringLiteral("Zero means today only"));
    form->addRow(QStringLiteral("Grace Period:"), ShortCallGraceDaysEdit);
    auto* target = new QVBoxLayout;
    target->addWidget(new QRadioButton(QStringLiteral("All Books"), ShortCallSheet));
    target->addWidget(new QRadioButton(QStringLiteral("A Single Book"), ShortCallSheet));
    target->addWidget(new QRadioButton(QStringLiteral("A Single Book #"), ShortCallSheet));
    qobject_cast<QRadioButton*>(target->itemAt(0)->widget())->setChecked(true);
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
    auto combo = [this](const char* name, const QStringList& items) {
        auto* made = new QComboBox(VoterEligSheet);
        made->setObjectName(QString::fromLatin1(name));
        made->addItems(items);
        return made;
    };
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
        const QString code = table->item(row, 0)->text();
        if (list.contains(code))
            list.removeAll(code);
        else
            list.append(code);
        table->item(row, 2)->setText(list.contains(code) ? QStringLiteral("X") : QString());
    };
    connect(VoterClassGrid, &QTableWidget::cellClicked, this,
            [this, toggle](int row, int) { toggle(VoterClassGrid, ClassStringList, row); });
    connect(VoterStatusGrid, &QTableWidget::cellClicked, this,
            [this, toggle](int row, int) { toggle(VoterStatusGrid, StatusStringList, row); });
}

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
    connect(NewReportButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { Run().Settings().Viewer().OpenCustomMRWReport(QStringLiteral("New"), false, QString()); }); });
    connect(EditReportButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { Run().Settings().Viewer().OpenCustomMRWReport(QStringLiteral("Edit"), false, QString()); }); });
}

void TReportManagerForm::BuildSimpleSheets() {
    struct Simple {
        QWidget** sheet;
        const char *name, *caption;
    };
    for (const Simple& simple : {Simple{&AddSSNChgSheet, "AddSSNChgSheet", "Period for Report: "},
                                 Simple{&NotesSheet, "NotesSheet", "Member Selection: "},
                                 Simple{&WhatDateSheet, "WhatDateSheet", "Enter Date for Report: "},
                                 Simple{&FinStmtSheet, "FinStmtSheet", "Sort: "},
                                 Simple{&RegListSheet, "RegListSheet", "Target Book: "},
                                 Simple{&JobsAvSheet, "JobsAvSheet", "Include:"},
                                 Simple{&ReRegSheet, "ReRegSheet", "Report of applicants who are"},
                                 Simple{&EmpleeTabSheet, "EmpleeTabSheet", "Employer Request: "},
                                 Simple{&EmployeeSheet, "EmployeeSheet", "Employer: "},
                                 Simple{&BetweenDatesSheet, "BetweenDatesSheet", "Begin Date: "},
                                 Simple{&HistoricalRegListSheet, "HistoricalRegListSheet", "Registration List Date:"},
                                 Simple{&WhatMonthSheet, "WhatMonthSheet", "Enter Month for Summary: "}}) {
        *simple.sheet = AddSheet(simple.name);
        auto* layout = new QVBoxLayout(*simple.sheet);
        layout->addWidget(Caption(simple.caption, *simple.sheet));
        layout->addStretch();
    }
    TargetDatePicker = new QDateEdit(QDate::currentDate(), WhatDateSheet);
    TargetDatePicker->setObjectName(QStringLiteral("TargetDatePicker"));
    TargetDatePicker->setCalendarPopup(true);
    qobject_cast<QVBoxLayout*>(WhatDateSheet->layout())->insertWidget(1, TargetDatePicker);
    auto* caption = new QLabel(QStringLiteral("Address Change Report"), AddSSNChgSheet);
    caption->setObjectName(QStringLiteral("AddSSNCaption"));
    qobject_cast<QVBoxLayout*>(AddSSNChgSheet->layout())->insertWidget(0, caption);
}

void TReportManagerForm::HideNameColumn() {
    if (QTreeWidget* view = tvnReportControl1->ActiveListView())
        view->setColumnHidden(0, true);
}

void TReportManagerForm::FormShow() {
    TCustomReportManagerForm::FormShow();
    HideNameColumn();
    // After the role's rights are applied, which may show controls again.
    BatchGroup->setVisible(false);
    ArchiveButton->setVisible(false);
    SetupButton->setVisible(false);
}

bool TReportManagerForm::OnCustomTab() const {
    const int index = tvnReportControl1->currentIndex();
    return index >= 0 && tvnReportControl1->tabText(index) == u"Custom";
}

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
    lookupsFilled_ = true;
    for (const auto& [code, name] : CodeRows(ApplicationDatabase, QStringLiteral("select employer_code, employer_name from employer")))
        EmployerLookup->addItem(code, code);
    for (const auto& [code, name] :
         CodeRows(ApplicationDatabase, QStringLiteral("select category_code,description from category_code")))
        ReportCodeLookup->addItem(code, code);
    EmployerLookup->setCurrentIndex(-1);
    ReportCodeLookup->setCurrentIndex(-1);
}

void TReportManagerForm::FillVoterGrids() {
    auto fill = [](QTableWidget* table, const std::vector<std::pair<QString, QString>>& rows, const QStringList& ticked) {
        table->setRowCount(0);
        for (const auto& [code, description] : rows) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(code));
            table->setItem(row, 1, new QTableWidgetItem(description));
            table->setItem(row, 2, new QTableWidgetItem(ticked.contains(code) ? QStringLiteral("X") : QString()));
        }
    };
    fill(VoterClassGrid, CodeRows(ApplicationDatabase, QStringLiteral("select * from JOB_CLASS_CODE")), ClassStringList);
    // The active status is always offered ticked first.
    if (!StatusStringList.contains(QStringLiteral("A")))
        StatusStringList.append(QStringLiteral("A"));
    fill(VoterStatusGrid, CodeRows(ApplicationDatabase, QStringLiteral("select * from member_status_code")), StatusStringList);
}

void TReportManagerForm::SheetShown(QWidget* sheet) {
    if (sheet == ShortCallSheet) {
        WorkingDaysString = GetBooleanOption(QStringLiteral("Exclude_Shortcall_Weekends"), false) ? QStringLiteral("Working Days")
                                                                                                  : QStringLiteral("Days");
        MaxShortCallDays = OptionText(QStringLiteral("Max_Shortcall_Days")).trimmed().toInt();
        ShortCallGraceDaysEdit->setValue(OptionText(QStringLiteral("ShortcallGraceDays")).trimmed().toInt());
        ShortCallDurationLabel->setText(QString::number(MaxShortCallDays) + u' ' + WorkingDaysString);
    } else if (sheet == VoterEligSheet) {
        if (!DuesPaidThruPeriodSpin->property("shown").toBool() && CurrentPeriod.isValid())
            DuesPaidThruPeriodSpin->setDate(CurrentPeriod);
        DuesPaidThruPeriodSpin->setProperty("shown", true);
        FillVoterGrids();
    } else if (sheet == Member) {
        FillLookups();
        ReportTypeChanged();
    }
}

void TReportManagerForm::ReportTypeChanged() {
    const auto type = TMemberReportType(std::max(0, ReportTypeCombo->currentIndex()));
    const TMemberReportTypeView view = MemberReportTypeView(type, CurrentPeriod);
    cbExcludeArchivedRecords->setVisible(view.ShowExcludeArchived);
    MemberSelectionPages->setCurrentIndex(int(view.Page));
    PrimarySortCombo->setEnabled(view.PrimarySortEnabled);
    if (!view.PrimarySortText.isEmpty()) {
        if (PrimarySortCombo->findText(view.PrimarySortText) < 0)
            PrimarySortCombo->addItem(view.PrimarySortText);
        PrimarySortCombo->setCurrentText(view.PrimarySortText);
    }
    if (view.Page == mspGeneral) {
        StatusValueLabel->setText(view.StatusText);
        PaidThruValueLabel->setText(view.PaidThruText);
    }
}

void TReportManagerForm::MemberFormatChanged() {
    const bool labels = MemberLabelsRadio->isChecked();
    LabelFormatCombo->setEnabled(labels);
    FirstNameFirstCheck->setEnabled(labels);
}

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
    answers.Employer = EmployerLookup->currentIndex() >= 0 ? EmployerLookup->currentData().toString() : QString();
    answers.ActiveMembersOnly = ActiveMembersOnlyRadio->isChecked();
    answers.ReportCode = ReportCodeLookup->currentIndex() >= 0 ? ReportCodeLookup->currentData().toString() : QString();
    answers.ExcludeArchived = cbExcludeArchivedRecords->isChecked() && answers.Type != mrtSelectedMember;
    answers.ExcludeBadAddress = cbExcludeBadAddressRecords->isChecked();
    answers.ExcludeNoMail = cbExcludeNoMailRecords->isChecked();
    answers.CurrentPeriod = CurrentPeriod;
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        answers.LocalNumber = main->LocalNumber;
    return answers;
}

QString TReportManagerForm::OpenSwitchedReport(TReportRun& run, const QString& fileName) {
    const QString full = GetReportFileName(fileName);
    if (!run.Settings().Viewer().OpenMarloxReport(full, QStringLiteral("Reports"), true, false))
        return QString();
    return full;
}

QString TReportManagerForm::SetupReport(TReportRun& run, const QString& fullName) {
    TtvnReportListItem* item = run.CurrentReportListItem;
    if (item && item->Name() == u"Yearly Summary")
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The per-capita preparation of the yearly summary")));
    QString result = TCustomReportManagerForm::SetupReport(run, fullName);
    if (result.isEmpty() || run.CurrentReportType != rtMarlox)
        return result;
    const QString file = QFileInfo(result).fileName().toUpper();
    TMarlViewerForm& viewer = run.Settings().Viewer();
    const QString periodType = OptionText(QStringLiteral("PeriodTypeStr")).trimmed();
    viewer.EditReportLabel(QStringLiteral("PeriodLabel"),
                           QStringLiteral("Period: ") +
                               PeriodToString(periodType.isEmpty() ? ptMonthly : PeriodTypeFromString(periodType), CurrentPeriod));
    if (file == u"SERVPIN.MRW") {
        const QString local = TCustomMainForm::Instance() ? TCustomMainForm::Instance()->LocalNumber : QString();
        ApplyServicePinCriteria(viewer, TargetDatePicker->date(), local);
    } else if (file == u"VOTEELIG.MRW") {
        TVoterSheetAnswers answers;
        answers.Labels = VoterLabelsRadio->isChecked();
        if (answers.Labels) {
            result = OpenSwitchedReport(run, LabelFormatFile(VoterLabelFormatCombo->currentIndex()));
            if (result.isEmpty())
                return result;
        }
        answers.DuesPaidThru = PeriodEndDate(ptMonthly, DuesPaidThruPeriodSpin->date());
        answers.IncludeClasses = VoterIncludeRadio->isChecked();
        answers.Classes = ClassStringList;
        answers.Statuses = StatusStringList;
        answers.MemberSelection = VoterMemberSelectionCombo->currentIndex();
        answers.PrimarySort = VoterPrimarySortCombo->currentIndex();
        answers.SecondarySort = VoterSecondarySortCombo->currentIndex();
        ApplyVoterCriteria(viewer, answers);
        ApplyVoterSorts(viewer, answers);
        if (!answers.Labels && TCustomMainForm::Instance())
            viewer.EditReportLabel(QStringLiteral("LocalLabel"),
                                   QStringLiteral("Local Union: ") + TCustomMainForm::Instance()->LocalNumber);
    } else if (file == u"MEMBER.MRW") {
        const TMemberSheetAnswers answers = MemberAnswers();
        const QString switched = MemberReportFile(answers);
        if (!switched.isEmpty()) {
            result = OpenSwitchedReport(run, switched);
            if (result.isEmpty())
                return result;
        }
        TMemberSheetAnswers applied = answers;
        if (answers.Type == mrtSelectedMember) {
            if (!answers.Labels && SingleMemberRadio->isChecked())
                throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The member search of a single member's report")));
            TCustomMemberSelectForm dialog(this);
            const bool ok = RunMemberSelect ? RunMemberSelect(dialog) : dialog.exec() == QDialog::Accepted;
            if (!ok)
                return QString();
            TCustomMemberSelection selection;
            selection.Status = dialog.cbStatus->isChecked();
            selection.Statuses = dialog.StatusComboDlg->MarloxFilterArray();
            selection.Local = dialog.cbLocal->isChecked();
            selection.LocalText = dialog.LocalNumberEdit->text();
            selection.Type = dialog.cbType->isChecked();
            selection.Types = dialog.TypeComboDlg->MarloxFilterArray();
            selection.PaidThru = dialog.cbPTD->isChecked();
            selection.PaidThruOperator = dialog.Values().PaidThruOperator;
            selection.PaidThruPeriod = dialog.Values().PaidThruPeriod;
            selection.Zip = dialog.cbZip->isChecked();
            selection.ZipThru = dialog.cbZipThru->isChecked();
            selection.ZipFrom = dialog.ZipFromEdit->text();
            selection.ZipTo = dialog.ZipToEdit->text();
            selection.Employer = dialog.cbEmployer->isChecked();
            selection.Employers = dialog.EmpComboDlg->MarloxFilterArray();
            selection.Class = dialog.cbClass->isChecked();
            selection.Classes = dialog.ClassComboDlg->MarloxFilterArray();
            selection.ReportCode = dialog.cbReportCode->isChecked();
            if (selection.ReportCode)
                selection.ReportCodeCondition = dialog.ReportCodeComboDlg->WhereCondition();
            ApplyCustomMemberSelection(viewer, selection);
            applied.ExcludeArchived = dialog.cbExcludeArchivedRecords->isChecked();
        }
        ApplyMemberReportCriteria(viewer, applied);
    }
    return result;
}

QString TReportManagerForm::GetReportFileName(const QString& fileName) {
    if (fileName.compare(QLatin1String("YEARLY.MRW"), Qt::CaseInsensitive) == 0)
        return StandardReportDirectory + fileName;
    return TCustomReportManagerForm::GetReportFileName(fileName);
}
