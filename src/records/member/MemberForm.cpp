/*
 * Builds the member screen's controls in code and ties them to the form's data sources. Small
 * helpers make the named and bound controls, and BuildMemberFormLayout calls them page by page,
 * storing many of the results in the form. Values pass between a control and its data source by
 * field name, while buttons, menus and pop-ups call methods of the form or of its page objects.
 * The order matters: tabs stand in the order they are made, and some page objects are given
 * controls or layouts built before them. Both screen classes at the end run the same layout on
 * their own form.
 */
#include "records/member/MemberForm.h"
#include "records/member/MemberWebPage.h"

#include "records/controls/SpareFieldBoxes.h"
#include "records/controls/DBLookupCombo.h"
#include "records/member/MemberLookupDisplay.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/member/MemberChargesPanel.h"
#include "records/member/MemberHistoryPage.h"
#include "records/helper/CustomFieldColumns.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberLookupValues.h"
#include "records/member/MemberOrganizingPage.h"
#include "records/member/MemberPageParts.h"
#include "records/member/MemberOutputsMenu.h"
#include "records/member/MemberReferralPage.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "records/controls/DBControls.h"
#include "records/member/MemberEntryMasks.h"
#include "records/photos/tvnImage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One labelled form row of a group box.
class TRows {
public:
    // QFormLayout(box) installs itself as the layout of box, so a box can have only one TRows. The
    // TRows object may go out of scope, because the controls and the layout belong to the box and
    // not to it.
    TRows(QGroupBox* box, TDataSource* source) : box_(box), source_(source), layout_(new QFormLayout(box)) {}

    // A source given in the call wins over the one of the group, which lets a box mix fields of
    // several data sources. A caller that needs another source but no mask has to pass an empty
    // picture, as the source is the last argument.
    TDBPictureEdit* Edit(const QString& name, const QString& caption, const QString& field,
                         const QString& picture = QString(), TDataSource* source = nullptr) {
        auto* edit = new TDBPictureEdit(box_);
        edit->setObjectName(name);
        edit->SetDataSource(source ? source : source_);
        edit->SetDataField(field);
        if (!picture.isEmpty())
            edit->SetPicture(picture);
        Add(caption, edit);
        return edit;
    }
    TDBCheckBox* Check(const QString& name, const QString& caption, const QString& field, TDataSource* source = nullptr) {
        auto* box = new TDBCheckBox(caption, box_);
        box->setObjectName(name);
        box->SetDataSource(source ? source : source_);
        box->SetDataField(field);
        layout_->addRow(QString(), box);
        return box;
    }
    TDBComboBox* Combo(const QString& name, const QString& caption, const QString& field,
                       const QList<QPair<QString, QString>>& items, TDataSource* source = nullptr) {
        auto* combo = new TDBComboBox(box_);
        combo->setObjectName(name);
        combo->MapList = true;
        // Each item shows the text and carries the stored value as its data, so GENDER holds M
        // where the clerk reads Male. The items are added before the field is bound, so the list
        // is complete when the control first has a value to match.
        for (const auto& [value, text] : items)
            combo->addItem(text, value);
        combo->SetDataSource(source ? source : source_);
        combo->SetDataField(field);
        Add(caption, combo);
        return combo;
    }
    void Add(const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, box_);
        label->setBuddy(control);
        layout_->addRow(label, control);
    }
    // For rows that are not a caption with a control, such as the phone grid, which spans the
    // whole box.
    QFormLayout* Layout() const { return layout_; }

private:
    QGroupBox* box_;
    TDataSource* source_;
    QFormLayout* layout_;
};

// A control made with its object name, which the rules find it by.
template <class W, class... Args>
W* Named(const QString& name, Args&&... args) {
    // The arguments go to the constructor of W. The parent among them owns the widget, so the
    // caller gets a plain pointer that it does not have to delete.
    auto* widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

QGroupBox* Box(QWidget* page, const QString& name, const QString& caption) {
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(name);
    return box;
}

// Each column string holds the field name, the width and the heading, parted by tabs: PHONE_TYPE,
// 12 and Type make a column headed Type. Loaded is called last, when the source and the columns
// are already set.
TtvnDBGrid* Grid(QWidget* parent, const QString& name, TDataSource* source, const QStringList& columns) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetSelected(columns);
    grid->Loaded();
    return grid;
}

// The insert, delete, post and cancel buttons of a detail grid.
TtvnDBNavigator* Navigator(QWidget* parent, const QString& name, TDataSource* source) {
    auto* navigator = Named<TtvnDBNavigator>(name, parent);
    navigator->SetVisibleButtons(TtvnButtonSet{nbInsert, nbDelete, nbPost, nbCancel});
    navigator->SetDataSource(source);
    return navigator;
}

// Inserts the page before the tab that is last at the time, so that tab keeps its place at the
// end. With the tabs Basic and X, Local goes in at 1 and Notes then at 2, giving Basic, Local,
// Notes, X. The page is made without a parent; insertTab hands it to the tab widget.
QWidget* Page(QTabWidget* pages, const QString& name, const QString& caption) {
    auto* page = new QWidget();
    page->setObjectName(name);
    pages->insertTab(pages->count() - 1, page, caption);
    return page;
}

}  // namespace

// Expects a form whose base constructor has made the tab control, the basic page, the data
// sources, the side panels and the main grid, and uses them without a test. It may run only once
// for a form, as a second run would make the controls again and overwrite the pointers to the
// first set.
void BuildMemberFormLayout(TORVUExpMemberForm& form) {
    QTabWidget* pages = form.MainPageControl;
    // The basic page exists already and is only retitled, so it is found by its widget rather than
    // by a fixed index. The ampersand makes Alt+B its shortcut.
    pages->setTabText(pages->indexOf(form.TabSheet1), QStringLiteral("&Basic"));
    TDataSource* member = form.PrimaryDataSource;

    // --- the basic page
    auto* basicLayout = new QGridLayout(form.TabSheet1);
    form.gbBasic = Box(form.TabSheet1, QStringLiteral("gbBasic"), QStringLiteral("Basic"));
    TRows basic(form.gbBasic, member);
    basic.Edit(QStringLiteral("FirstNameEdit"), QStringLiteral("First Name"), QStringLiteral("FIRST_NAME_MIXED"),
               MemberEntryMasks::kName);
    basic.Edit(QStringLiteral("MIEdit"), QStringLiteral("MI"), QStringLiteral("MI"));
    basic.Edit(QStringLiteral("LastNameEdit"), QStringLiteral("Last Name"), QStringLiteral("LAST_NAME_MIXED"),
               MemberEntryMasks::kName);
    basic.Edit(QStringLiteral("SuffixEdit"), QStringLiteral("Suffix"), QStringLiteral("NAME_SUFFIX_MIXED"));
    // The mask fixes where the dashes stand: in 000-12-3456 the last four digits begin at position
    // 7, counted from 0. The detail caption in TMemberChargesPanel cuts them out at that position,
    // so a change of this mask has to be followed there.
    form.SSNEdit = basic.Edit(QStringLiteral("SSNEdit"), QStringLiteral("SSN"), QStringLiteral("MEMBER_ID"),
                              QStringLiteral("###-##-####"));
    basic.Combo(QStringLiteral("GenderCombo"), QStringLiteral("Gender"), QStringLiteral("GENDER"),
                {{QStringLiteral("M"), QStringLiteral("Male")},
                 {QStringLiteral("F"), QStringLiteral("Female")},
                 {QStringLiteral("N"), QStringLiteral("None")}});
    basic.Edit(QStringLiteral("BirthdateEdit"), QStringLiteral("Birthdate"), QStringLiteral("BIRTHDATE"));
    basic.Edit(QStringLiteral("EthnicEdit"), QStringLiteral("Ethnic"), QStringLiteral("ETHNIC_CODE"));
    // PARTY_CODE is read from MemberOtherSource, unlike the other fields of this box, hence the
    // source as the last argument.
    basic.Combo(QStringLiteral("PartyCombo"), QStringLiteral("Party"), QStringLiteral("PARTY_CODE"),
                {{QStringLiteral("D"), QStringLiteral("Democrat")},
                 {QStringLiteral("R"), QStringLiteral("Republican")},
                 {QStringLiteral("O"), QStringLiteral("Other")},
                 {QStringLiteral("L"), QStringLiteral("Libertarian")},
                 {QStringLiteral("G"), QStringLiteral("Green")},
                 {QStringLiteral("N"), QStringLiteral("None")},
                 {QStringLiteral("I"), QStringLiteral("Independent")}},
                form.MemberOtherSource);
    basic.Check(QStringLiteral("InactiveCheck"), QStringLiteral("Archived"), QStringLiteral("INACTIVE_RECORD"));
    basic.Check(QStringLiteral("VeteranCheck"), QStringLiteral("Veteran"), QStringLiteral("VETERAN"));
    basic.Check(QStringLiteral("VoterCheck"), QStringLiteral("Registered Voter"), QStringLiteral("REGISTERED_VOTER"));

    form.gbContact = Box(form.TabSheet1, QStringLiteral("gbContact"), QStringLiteral("Contact Information"));
    TRows contact(form.gbContact, member);
    // Both address lines start with the same mask, which fits the action below starting out
    // checked. The second has an empty caption, so it reads as a continuation of the first.
    form.Address1Edit = contact.Edit(QStringLiteral("Address1Edit"), QStringLiteral("Address"),
                                     QStringLiteral("ADDRESS_1_MIXED"), MemberEntryMasks::kAddressLine);
    form.Address2Edit = contact.Edit(QStringLiteral("Address2Edit"), QString(), QStringLiteral("ADDRESS_2_MIXED"),
                                     MemberEntryMasks::kAddressLine);
    contact.Edit(QStringLiteral("CityEdit"), QStringLiteral("City"), QStringLiteral("CITY_MIXED"), MemberEntryMasks::kCity);
    form.EnforceAddressFormat = new QAction(QStringLiteral("Enforce Address Format Restrictions"), &form);
    form.EnforceAddressFormat->setObjectName(QStringLiteral("EnforceAddressFormat"));
    form.EnforceAddressFormat->setCheckable(true);
    form.EnforceAddressFormat->setChecked(true);
    // Connected after setChecked, so the initial check does not call EnforceAddressFormatToggled;
    // the masks set above already match it.
    QObject::connect(form.EnforceAddressFormat, &QAction::toggled, &form,
                     [&form](bool enforce) { form.EnforceAddressFormatToggled(enforce); });
    for (TDBPictureEdit* line : {form.Address1Edit, form.Address2Edit}) {
        line->setContextMenuPolicy(Qt::CustomContextMenu);
        // The line is captured by value, as the loop variable is gone when the signal comes. The
        // position arrives in the edit's own coordinates and has to be mapped to the screen for
        // the pop-up.
        QObject::connect(line, &QWidget::customContextMenuRequested, &form, [&form, line](const QPoint& at) {
            QMenu* menu = form.AddressLineMenu(line);
            // popup returns at once while the menu is still open, so the menu cannot be deleted
            // here and deletes itself on closing. AddressLineMenu therefore has to return a new
            // menu each time.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(line->mapToGlobal(at));
        });
    }
    contact.Edit(QStringLiteral("StateEdit"), QStringLiteral("State"), QStringLiteral("STATE"));
    // Two shapes are taken: letters and digits in turn, as in K1A 0B1, or five digits with an
    // optional dash and four more, as in 12345 or 12345-6789. In the mask, ? stands for a letter
    // and # for a digit; braces hold alternatives and brackets an optional part.
    contact.Edit(QStringLiteral("ZipEdit"), QStringLiteral("Zip"), QStringLiteral("ZIP"),
                 QStringLiteral("{?#? #?#,#####[-####]}"));
    contact.Edit(QStringLiteral("CountryEdit"), QStringLiteral("Country"), QStringLiteral("COUNTRY"));
    contact.Check(QStringLiteral("BadAddressCheck"), QStringLiteral("Bad Address"), QStringLiteral("BAD_ADDRESS"),
                  form.MemberOtherSource);
    contact.Edit(QStringLiteral("EmailEdit"), QStringLiteral("E-mail"), QStringLiteral("HOME_E_MAIL"));
    // Home and mobile numbers may be typed as (555) 555-0100 or as 555-555-0100.
    form.HomePhoneEdit = contact.Edit(QStringLiteral("HomePhoneEdit"), QStringLiteral("Home Phone"),
                                      QStringLiteral("HOME_PHONE"), QStringLiteral("{(###) ###-####,###-###-####}"));
    form.MobilePhoneEdit = contact.Edit(QStringLiteral("MobilePhoneEdit"), QStringLiteral("Mobile Phone"),
                                        QStringLiteral("HOME_MOBILE_PHONE"), QStringLiteral("{(###) ###-####,###-###-####}"));
    // The work number takes an extension as well: a blank, an x and one to five digits, so
    // 555-555-0100 x7 and 555-555-0100 x12345 both fit. The first digit after the x is required,
    // the other four are optional.
    form.WorkPhoneEdit =
        contact.Edit(QStringLiteral("WorkPhoneEdit"), QStringLiteral("Work Phone"), QStringLiteral("WORK_PHONE"),
                     QStringLiteral("{(###) ###-####,###-###-####}[ x#[#][#][#][#]]"));
    contact.Combo(QStringLiteral("PreferredPhoneCombo"), QStringLiteral("Preferred"), QStringLiteral("PREFERRED_PHONE_TYPE"),
                  {{QStringLiteral("H"), QStringLiteral("Home")}, {QStringLiteral("C"), QStringLiteral("Cell")}});
    contact.Check(QStringLiteral("NoMailCheck"), QStringLiteral("No Mail"), QStringLiteral("NO_MAIL"));
    form.PhonesGrid = Grid(form.gbContact, QStringLiteral("PhonesGrid"), form.MemberPhoneSource,
                           {QStringLiteral("PHONE_TYPE\t12\tType"), QStringLiteral("PHONE_NUMBER\t14\tNumber"),
                            QStringLiteral("PHONE_COMMENT\t20\tComment")});
    form.PhonesGrid->setMinimumHeight(80);
    form.PhonesGrid->setMaximumHeight(140);
    contact.Layout()->addRow(form.PhonesGrid);
    form.PhonesNavigator = Navigator(form.gbContact, QStringLiteral("PhonesNavigator"), form.MemberPhoneSource);
    contact.Layout()->addRow(form.PhonesNavigator);

    form.gbEmployment = Box(form.TabSheet1, QStringLiteral("gbEmployment"), QStringLiteral("Employment"));
    TRows employment(form.gbEmployment, member);
    // JOB_CLASS_START_DATE comes from MemberUnionSource; the empty text before the source stands
    // for no mask.
    employment.Edit(QStringLiteral("JobClassStartEdit"), QStringLiteral("Job Class Start"),
                    QStringLiteral("JOB_CLASS_START_DATE"), QString(), form.MemberUnionSource);
    // The employer and job class are looked up; their pop-ups choose which column leads the list.
    const auto lookup = [&](const QString& comboName, const QString& editName, const QString& table, const QString& code) {
        // The first argument names the table and the second its code column; the job class uses
        // one name for both. The combo's inner edit is what gets bound to the member, so the
        // chosen code goes into the member's column of the same name.
        auto* combo = new TDBLookupCombo(table, code, QString(), form.gbEmployment);
        combo->setObjectName(comboName);
        combo->Edit()->setObjectName(editName);
        combo->Edit()->SetDataSource(member);
        combo->Edit()->SetDataField(code);
        return combo;
    };
    form.EmployerLookupComboDlg =
        lookup(QStringLiteral("EmployerLookupComboDlg"), QStringLiteral("EmployerEdit"), QStringLiteral("EMPLOYER"),
               QStringLiteral("EMPLOYER_CODE"));
    employment.Add(QStringLiteral("Employer"), form.EmployerLookupComboDlg);
    {
        // The edit and its button share one row, so they sit in a plain widget whose layout has no
        // margins, which keeps it in line with the other rows. The edit takes the spare width and
        // the button stays 28 pixels wide. Its click is connected further down, next to the job
        // history page that handles it.
        auto* worksite = new QWidget(form.gbEmployment);
        auto* line = new QHBoxLayout(worksite);
        line->setContentsMargins(0, 0, 0, 0);
        auto* edit = new TDBPictureEdit(worksite);
        edit->setObjectName(QStringLiteral("WorksiteEdit"));
        edit->SetDataSource(member);
        edit->SetDataField(QStringLiteral("WORKSITE_CODE"));
        line->addWidget(edit, 1);
        form.BasicWorksiteButton = Named<QPushButton>(QStringLiteral("BasicWorksiteButton"), QStringLiteral("..."), worksite);
        form.BasicWorksiteButton->setToolTip(QStringLiteral("Choose a worksite of the member's employer"));
        form.BasicWorksiteButton->setFixedWidth(28);
        line->addWidget(form.BasicWorksiteButton);
        employment.Add(QStringLiteral("Worksite"), worksite);
    }
    form.JobClassLookupComboDlg =
        lookup(QStringLiteral("JobClassLookupComboDlg"), QStringLiteral("JobClassEdit"), QStringLiteral("JOB_CLASS_CODE"),
               QStringLiteral("JOB_CLASS_CODE"));
    employment.Add(QStringLiteral("Job Class"), form.JobClassLookupComboDlg);
    form.LookupDisplay = new TMemberLookupDisplay(form.EmployerLookupComboDlg, form.JobClassLookupComboDlg, &form);
    employment.Edit(QStringLiteral("EmployeeIDEdit"), QStringLiteral("Employee ID"), QStringLiteral("EMPLOYEE_ID"));
    employment.Edit(QStringLiteral("BankEdit"), QStringLiteral("Bank"), QStringLiteral("BANK_CODE"));

    form.gbFinancial = Box(form.TabSheet1, QStringLiteral("gbFinancial"), QStringLiteral("Financial "));
    TRows financial(form.gbFinancial, member);
    financial.Edit(QStringLiteral("CreditBalanceEdit"), QStringLiteral("Credit Balance"), QStringLiteral("CREDIT_BALANCE"))
        ->SetReadOnly(true);
    // The charge status: changed only through the dues screens and the field-change dialog.
    TDataSource* status = form.MemberChargeStatusSource;
    form.BasicPaidThruDBEdit = financial.Edit(QStringLiteral("BasicPaidThruDBEdit"), QStringLiteral("Dues Paid Thru"),
                                              QStringLiteral("DUES_PAID_THRU_DATE"), QString(), status);
    form.WorkPaidThruDBEdit = financial.Edit(QStringLiteral("WorkPaidThruDBEdit"), QStringLiteral("Work Paid Thru"),
                                             QStringLiteral("WORK_PAID_THRU_DATE"), QString(), status);
    form.DBCountEdit =
        financial.Edit(QStringLiteral("DBCountEdit"), QStringLiteral("DB Count"), QStringLiteral("DB_COUNT"), QString(), status);
    form.InitFeeEdit = financial.Edit(QStringLiteral("InitFeeEdit"), QStringLiteral("Init Fee Paid"),
                                      QStringLiteral("INIT_PAID"), QString(), status);
    form.DiffFeeEdit = financial.Edit(QStringLiteral("DiffFeeEdit"), QStringLiteral("Diff Fee Paid"),
                                      QStringLiteral("DIFF_PAID"), QString(), status);
    // Locked in one loop; a status edit added above has to be listed here too, or it can be typed
    // into.
    for (TDBPictureEdit* edit :
         {form.BasicPaidThruDBEdit, form.WorkPaidThruDBEdit, form.DBCountEdit, form.InitFeeEdit, form.DiffFeeEdit})
        edit->SetReadOnly(true);
    // When the option UseNewDBParticipantField is on, the charges panel reads a column of this
    // name to decide on death benefits, and reports an error if it is absent.
    financial.Check(QStringLiteral("DBParticipantCheck"), QStringLiteral("DB Participant"), QStringLiteral("DB_PARTICIPANT"));

    form.gbORVU = Box(form.TabSheet1, QStringLiteral("gbORVU"), QStringLiteral("ORVU International"));
    TRows orvu(form.gbORVU, member);
    orvu.Edit(QStringLiteral("LocalCodeEdit"), QStringLiteral("Local"), QStringLiteral("LOCAL_CODE"), QStringLiteral("####"));
    orvu.Edit(QStringLiteral("CardNumberEdit"), QStringLiteral("Card Number"), QStringLiteral("CARD_NUMBER"));
    orvu.Edit(QStringLiteral("InitiationEdit"), QStringLiteral("Initiation"), QStringLiteral("INITIATION_DATE"));
    orvu.Edit(QStringLiteral("SeniorityEdit"), QStringLiteral("Seniority"), QStringLiteral("SENIORITY_DATE"));
    orvu.Edit(QStringLiteral("StatusEdit"), QStringLiteral("Status"), QStringLiteral("MEMBER_STATUS_CODE"));
    orvu.Edit(QStringLiteral("CouncilEdit"), QStringLiteral("System Council"), QStringLiteral("SYSTEM_COUNCIL_ID"));
    orvu.Edit(QStringLiteral("TypeEdit"), QStringLiteral("Type"), QStringLiteral("MEMBER_TYPE_CODE"));

    // Column 0 holds the basic box above the international one, and the contact box fills both
    // rows beside them. Employment and financial share row 2.
    basicLayout->addWidget(form.gbBasic, 0, 0);
    basicLayout->addWidget(form.gbContact, 0, 1, 2, 1);
    basicLayout->addWidget(form.gbORVU, 1, 0);
    basicLayout->addWidget(form.gbEmployment, 2, 0);
    basicLayout->addWidget(form.gbFinancial, 2, 1);
    // The panel keeps a reference to the form and reads the member from it at each refresh, so it
    // can be made here without data. IMHRefreshCurrentCharges fills it later. It spans both
    // columns under the other boxes.
    form.ChargesPanel = new TMemberChargesPanel(form, form.TabSheet1);
    form.ChargesPanel->CurrentChargesGrid->setMinimumHeight(150);
    basicLayout->addWidget(form.ChargesPanel, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, so the boxes stay together at the top.
    basicLayout->setRowStretch(4, 1);

    // --- the local page
    form.LocalTab = Page(pages, QStringLiteral("LocalTab"), QStringLiteral("&Local"));
    auto* localLayout = new QGridLayout(form.LocalTab);
    QGroupBox* prior = Box(form.LocalTab, QStringLiteral("PriorLocalPanel"), QStringLiteral("Prior Local"));
    TRows priorRows(prior, form.MemberUnionSource);
    priorRows.Edit(QStringLiteral("PriorLocalEdit"), QStringLiteral("Prior Local"), QStringLiteral("PRIOR_LOCAL_CODE"));
    priorRows.Edit(QStringLiteral("PriorPaidThruEdit"), QStringLiteral("Prior Paid Thru"),
                   QStringLiteral("PRIOR_LOCAL_PAID_THRU_DATE"));
    QGroupBox* relations = Box(form.LocalTab, QStringLiteral("gbRelations"), QStringLiteral("Relations"));
    auto* relationsLayout = new QVBoxLayout(relations);
    form.RelationsGrid = Grid(relations, QStringLiteral("RelationsGrid"), form.MemberRelationSource,
                              {QStringLiteral("FIRST_NAME\t12\tFirst Name"), QStringLiteral("LAST_NAME\t16\tLast Name"),
                               QStringLiteral("RELATIONSHIP_TYPE\t12\tRelationship"),
                               QStringLiteral("BIRTHDATE\t10\tBirthdate"), QStringLiteral("PHONE\t14\tPhone")});
    relationsLayout->addWidget(form.RelationsGrid);
    QGroupBox* codes = Box(form.LocalTab, QStringLiteral("gbCodes"), QStringLiteral("Report Codes"));
    auto* codesLayout = new QVBoxLayout(codes);
    form.CodeGrid = Grid(codes, QStringLiteral("CodeGrid"), form.MemberCodeSource, {QStringLiteral("CATEGORY_CODE\t20\tCode")});
    // The codes are changed through the form's editor instead of in the cells; the button and a
    // double-click on the grid both call EditCodesButtonClick.
    form.CodeGrid->SetReadOnly(true);
    codesLayout->addWidget(form.CodeGrid);
    form.EditCodesButton = Named<QPushButton>(QStringLiteral("EditCodesButton"), QStringLiteral("Edit Codes..."), codes);
    codesLayout->addWidget(form.EditCodesButton);
    QObject::connect(form.EditCodesButton, &QPushButton::clicked, &form, [&form] { form.EditCodesButtonClick(); });
    QObject::connect(form.CodeGrid, &QAbstractItemView::doubleClicked, &form, [&form] { form.EditCodesButtonClick(); });
    QGroupBox* divisions = Box(form.LocalTab, QStringLiteral("pnlPoliticalAction"), QStringLiteral("Political Divisions"));
    auto* divisionsLayout = new QVBoxLayout(divisions);
    form.DivisionGrid = Grid(divisions, QStringLiteral("DivisionGrid"), form.MemberDivisionSource,
                             {QStringLiteral("STATE_CODE\t6\tState"), QStringLiteral("DIVISION_TYPE_CODE\t8\tType"),
                              QStringLiteral("DIVISION_CODE\t10\tDistrict")});
    // Read-only, so on this page the districts change through the two buttons below. Both clicks
    // hand their form method to RunPageCommand instead of calling it directly.
    form.DivisionGrid->SetReadOnly(true);
    divisionsLayout->addWidget(form.DivisionGrid);
    auto* divisionButtons = new QHBoxLayout();
    form.DivisionEditButton = Named<QPushButton>(QStringLiteral("DivisionEditButton"), QStringLiteral("District..."), divisions);
    form.DivisionClearButton = Named<QPushButton>(QStringLiteral("DivisionClearButton"), QStringLiteral("Clear"), divisions);
    divisionButtons->addWidget(form.DivisionEditButton);
    divisionButtons->addWidget(form.DivisionClearButton);
    divisionButtons->addStretch();
    divisionsLayout->addLayout(divisionButtons);
    QObject::connect(form.DivisionEditButton, &QPushButton::clicked, &form,
                     [&form] { RunPageCommand([&form] { form.IMHEditMemberDivision(); }); });
    QObject::connect(form.DivisionClearButton, &QPushButton::clicked, &form,
                     [&form] { RunPageCommand([&form] { form.IMHClearPoliticalDivision(); }); });
    localLayout->addWidget(prior, 0, 0);
    localLayout->addWidget(relations, 1, 0, 1, 2);
    localLayout->addWidget(codes, 0, 1);
    localLayout->addWidget(divisions, 2, 0, 1, 2);

    // --- the notes page
    form.NoteSheet = Page(pages, QStringLiteral("NoteSheet"), QStringLiteral("&Notes"));
    auto* notesLayout = new QVBoxLayout(form.NoteSheet);
    auto* filters = new QHBoxLayout();
    filters->addWidget(new QLabel(QStringLiteral("Note Type:"), form.NoteSheet));
    form.NotesFilterCombo = Named<QComboBox>(QStringLiteral("NotesFilterCombo"), form.NoteSheet);
    form.NotesFilterCombo->setMinimumWidth(200);
    filters->addWidget(form.NotesFilterCombo);
    form.cbPriorityNotes = Named<QCheckBox>(QStringLiteral("cbPriorityNotes"), QStringLiteral("Priority"), form.NoteSheet);
    form.cbHotNoteFilter = Named<QCheckBox>(QStringLiteral("cbHotNoteFilter"), QStringLiteral("Hot"), form.NoteSheet);
    filters->addWidget(form.cbPriorityNotes);
    filters->addWidget(form.cbHotNoteFilter);
    filters->addStretch();
    notesLayout->addLayout(filters);
    form.NotesGrid = Grid(form.NoteSheet, QStringLiteral("NotesGrid"), form.MemberNoteSource,
                          {QStringLiteral("NOTE_DATE\t10\tDate"), QStringLiteral("NOTE_TYPE_CODE\t10\tType"),
                           QStringLiteral("STAFF_CODE\t10\tStaff"), QStringLiteral("PRIORITY\t3\tPri"),
                           QStringLiteral("HOT\t3\tHot"), QStringLiteral("NOTE\t70\tNote")});
    // The factors 2 here and 1 for the note box divide the spare height: of 300 spare pixels the
    // grid gets about 200.
    notesLayout->addWidget(form.NotesGrid, 2);
    form.NotesNavigator = Navigator(form.NoteSheet, QStringLiteral("NotesNavigator"), form.MemberNoteSource);
    notesLayout->addWidget(form.NotesNavigator);
    QGroupBox* note = Box(form.NoteSheet, QStringLiteral("gbNote"), QStringLiteral("Note"));
    // The grid and this box share MemberNoteSource, so the box shows the note that is current in
    // the grid, and a change in either reaches the same row.
    TRows noteRows(note, form.MemberNoteSource);
    noteRows.Edit(QStringLiteral("NoteTypeEdit"), QStringLiteral("Type"), QStringLiteral("NOTE_TYPE_CODE"));
    noteRows.Edit(QStringLiteral("NoteStaffEdit"), QStringLiteral("Staff"), QStringLiteral("STAFF_CODE"));
    form.NoteMemo = new TDBMemo(note);
    form.NoteMemo->setObjectName(QStringLiteral("NoteMemo"));
    form.NoteMemo->SetDataSource(form.MemberNoteSource);
    form.NoteMemo->SetDataField(QStringLiteral("NOTE"));
    noteRows.Add(QStringLiteral("Note"), form.NoteMemo);
    notesLayout->addWidget(note, 1);

    // --- the payment history page
    form.HistorySheet = Page(pages, QStringLiteral("HistorySheet"), QStringLiteral("P&ayment History"));
    auto* historyLayout = new QVBoxLayout(form.HistorySheet);
    form.TransHistoryGrid =
        Grid(form.HistorySheet, QStringLiteral("TransHistoryGrid"), form.MemberTransSource,
             {QStringLiteral("TRANSACTION_DATE\t10\tDate"), QStringLiteral("TRANSACTION_NUMBER\t8\tTrans #"),
              QStringLiteral("ACTIVITY_CODE\t5\tActivity"), QStringLiteral("DESCRIPTION\t16\tDescription"),
              QStringLiteral("DISPLAY_CODE\t4\tIO"), QStringLiteral("EFFECTIVE_DATE\t10\tEffective"),
              QStringLiteral("BATCH_CODE\t10\tBatch"), QStringLiteral("PAYMENT_AMOUNT\t9\tAmount"),
              QStringLiteral("BASIC_MONTHS\t6\tMonths"), QStringLiteral("BASIC_PAID_THRU_DATE\t10\tDues Paid Thru"),
              QStringLiteral("DB_PAID_COUNT\t4\tDBs"), QStringLiteral("USER_CODE\t8\tUser")});
    form.TransHistoryGrid->SetReadOnly(true);
    historyLayout->addWidget(form.TransHistoryGrid, 1);
    auto* lastActivityBox = Box(form.HistorySheet, QStringLiteral("gbLastActivity"), QStringLiteral("Last Membership Activity"));
    TRows lastActivity(lastActivityBox, form.LastActivitySource);
    form.LastActivityEdit = lastActivity.Edit(QStringLiteral("LastActivityEdit"), QStringLiteral("Last Activity"),
                                              QStringLiteral("ActivityCodeAndDate"));
    form.LastActivityEdit->SetReadOnly(true);
    historyLayout->addWidget(lastActivityBox);
    // It is handed the page's layout by reference, so whatever it appends comes after the grid and
    // the box already there. For that order it has to be made after them.
    form.HistoryPage = new TMemberHistoryPage(form, *historyLayout);

    // --- the number of custom-field columns on the basic and local pages (pop-ups of the pages)
    const auto columnCount = [&form](QWidget* page, const char* name, const QString& caption, int TORVUExpMemberForm::*count,
                                     const QString& option) {
        // The action belongs to the page, and ActionsContextMenu makes Qt show a widget's own
        // actions as its pop-up, so no menu is built. A further action added to the page would
        // appear in the same pop-up.
        auto* action = new QAction(QStringLiteral("Change number of Custom field Columns..."), page);
        action->setObjectName(QString::fromLatin1(name));
        page->addAction(action);
        page->setContextMenuPolicy(Qt::ActionsContextMenu);
        // count is a pointer to a member: it picks the counter of this page, and form.*count
        // reaches it when the action is triggered. It is captured by value with the caption and
        // the option, as the outer lambda's parameters are gone by then. The columns are placed
        // again only if ChangeColumnCountOnTab returns true.
        QObject::connect(action, &QAction::triggered, &form, [&form, caption, count, option] {
            if (ChangeColumnCountOnTab(form.*count, caption, option))
                form.PlaceLocalColumns();
        });
    };
    columnCount(form.TabSheet1, "ChangeLocalColumnsonBasicTab1", QStringLiteral("Basic"), &TORVUExpMemberForm::LocalColumnsOnBasic,
                QStringLiteral("LocalColumnsOnBasic"));
    // The names differ here: the counter in the form is LocalColumnsOnSecondary, while the option
    // is LocalColumnsOnLocal, so a search for one does not find the other.
    columnCount(form.LocalTab, "ChangeLocalColumnCountonLocalTab1", QStringLiteral("Local"),
                &TORVUExpMemberForm::LocalColumnsOnSecondary, QStringLiteral("LocalColumnsOnLocal"));

    // --- the custom fields' own page; the boxes are built and placed when the screen first shows
    form.Sparetab = Page(pages, QStringLiteral("Sparetab"), QStringLiteral("Sp&are"));
    // The layout installs itself on the page, which owns it; the pointer is not kept, as the
    // page's layout() returns it.
    new QHBoxLayout(form.Sparetab);
    form.CustomFields = new TSpareFieldBoxes(&form, QStringLiteral("MEMBER_CUSTOM"), form.MemberCustomSource, 11);

    // --- the referral page
    form.ReferralSheet = Page(pages, QStringLiteral("ReferralSheet"), QStringLiteral("&Referral"));
    form.ReferralPage = new TMemberReferralPage(form, *form.ReferralSheet);
    form.JobHistorySheet = Page(pages, QStringLiteral("JobHistorySheet"), QStringLiteral("&Job History"));
    form.JobHistoryPage = new TMemberJobHistoryPage(form, *form.JobHistorySheet);
    form.OutputsMenu = new TMemberOutputsMenu(form);
    // Connected only now, although the button is on the basic page, because the handler belongs to
    // the job history page. The lambda reads form.JobHistoryPage at the click and not at the
    // connection.
    QObject::connect(form.BasicWorksiteButton, &QPushButton::clicked, &form,
                     [&form] { RunPageCommand([&form] { form.JobHistoryPage->IMHBasicWorksiteCustomEditButtonClick(); }); });
    form.LookupValues = new TMemberLookupValues(form);
    // CodeGrid comes from the local page and SkillCustomEdit from the referral page object, so
    // both have to be made before these calls.
    form.LookupValues->Attach(form.CodeGrid);
    form.LookupValues->Attach(form.ReferralPage->SkillCustomEdit);

    // --- the organising page
    form.OrgTab = Page(pages, QStringLiteral("OrgTab"), QStringLiteral("&Organizing"));
    form.OrganizingPage = new TMemberOrganizingPage(form, *form.OrgTab);

    // --- work hours and grievances: their buttons name what is not in this build yet
    form.HoursTab = Page(pages, QStringLiteral("HoursTab"), QStringLiteral("Work &Hours"));
    {
        auto* layout = new QVBoxLayout(form.HoursTab);
        form.bbWrkHrsRpt = Named<QPushButton>(QStringLiteral("bbWrkHrsRpt"), QStringLiteral("Report"), form.HoursTab);
        QObject::connect(form.bbWrkHrsRpt, &QPushButton::clicked, &form,
                         [&form] { form.WorkHoursReportClick(); });
        layout->addWidget(form.bbWrkHrsRpt, 0, Qt::AlignLeft);
        // The report button is already in the layout, so what SetupHoursPage appends goes below
        // it.
        form.SetupHoursPage(*layout);
    }
    form.GrievanceSheet = Page(pages, QStringLiteral("GrievanceSheet"), QStringLiteral("Grievances"));
    {
        auto* layout = new QHBoxLayout(form.GrievanceSheet);
        form.GrievanceFormButton =
            Named<QPushButton>(QStringLiteral("GrievanceFormButton"), QStringLiteral("Grievance Form"), form.GrievanceSheet);
        form.NewGrievanceButton =
            Named<QPushButton>(QStringLiteral("NewGrievanceButton"), QStringLiteral("New Grievance"), form.GrievanceSheet);
        QObject::connect(form.GrievanceFormButton, &QPushButton::clicked, &form,
                         [&form] { form.GrievanceFormClick(); });
        QObject::connect(form.NewGrievanceButton, &QPushButton::clicked, &form,
                         [&form] { form.NewGrievanceClick(); });
        layout->addWidget(form.GrievanceFormButton, 0, Qt::AlignTop);
        layout->addWidget(form.NewGrievanceButton, 0, Qt::AlignTop);
        layout->addStretch();
    }

    // --- the photo page: the picture is placed by hand (fitted to the page)
    form.FormStackSheet = Page(pages, QStringLiteral("FormStackSheet"), QStringLiteral("Online Forms"));
    {
        auto* layout = new QVBoxLayout(form.FormStackSheet);
        form.FormStackGrid = new QTableWidget(0, 4, form.FormStackSheet);
        form.FormStackGrid->setObjectName(QStringLiteral("FormStackGrid"));
        form.FormStackGrid->setHorizontalHeaderLabels({QStringLiteral("Form"), QStringLiteral("Field"),
                                                       QStringLiteral("Field Value"), QStringLiteral("Submitted")});
        form.FormStackGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(form.FormStackGrid);
        // Hidden to start with. The tab stays in the control while hidden, so the indexes of the
        // other tabs do not shift, and setTabVisible can show it again. Its index is asked for
        // because it depends on the pages inserted before.
        pages->setTabVisible(pages->indexOf(form.FormStackSheet), false);
    }
    form.WebSheet = Page(pages, QStringLiteral("WebSheet"), QStringLiteral("Web"));
    new QVBoxLayout(form.WebSheet);
    // The tab shows only when a factory for the web page is set at this moment; setting one after
    // the form is built does not reveal it by itself.
    pages->setTabVisible(pages->indexOf(form.WebSheet), bool(MemberWebPageFactory()));
    form.PhotoIDTabSheet = Page(pages, QStringLiteral("PhotoIDTabSheet"), QStringLiteral("PhotoID"));
    // The page has no layout, so the label and the buttons keep the position given by move. The
    // image is made first and therefore lies under them, which leaves them visible and clickable
    // where they overlap.
    form.PhotoID = new TtvnImage(form.PhotoIDTabSheet);
    form.PhotoID->setObjectName(QStringLiteral("PhotoID"));
    form.NoValidPhotoLabel = new QLabel(QStringLiteral("No valid photo on file"), form.PhotoIDTabSheet);
    form.NoValidPhotoLabel->setObjectName(QStringLiteral("NoValidPhotoLabel"));
    form.NoValidPhotoLabel->move(12, 12);
    form.AddPhotoButton = Named<QPushButton>(QStringLiteral("AddPhotoButton"), QStringLiteral("Add Photo"), form.PhotoIDTabSheet);
    form.RemovePhotoButton =
        Named<QPushButton>(QStringLiteral("RemovePhotoButton"), QStringLiteral("Remove Photo"), form.PhotoIDTabSheet);
    form.AddPhotoButton->move(12, 40);
    form.RemovePhotoButton->move(12, 72);
    // Without this Qt sends the page no drag or drop events, so nothing could be dropped on it.
    form.PhotoIDTabSheet->setAcceptDrops(true);

    // --- the documents page
    form.DocumentsSheet = Page(pages, QStringLiteral("DocumentsSheet"), QStringLiteral("&Documents"));
    {
        auto* layout = new QVBoxLayout(form.DocumentsSheet);
        form.DocumentManager = new TtvnDocumentManager(form.DocumentsSheet);
        form.DocumentManager->setObjectName(QStringLiteral("DocumentManager"));
        layout->addWidget(form.DocumentManager);
        // The three actions go to the end of the manager's own pop-up, after the entries it
        // already has, so the manager has to be constructed first.
        QMenu* popup = form.DocumentManager->PopupMenu;
        form.LinkDocumentAction = popup->addAction(QStringLiteral("Link This Document To Last Membership Activity"));
        form.LinkDocumentAction->setObjectName(QStringLiteral("LinkDocumentAction"));
        form.UnlinkDocumentAction = popup->addAction(QStringLiteral("Unlink this Document from Membership Activity"));
        form.UnlinkDocumentAction->setObjectName(QStringLiteral("UnlinkDocumentAction"));
        form.EmailDocumentAction = popup->addAction(QStringLiteral("Email This Document"));
        form.EmailDocumentAction->setObjectName(QStringLiteral("EmailDocumentAction"));
    }
    // Made late, yet placed in the basic box: addRow puts it below the last check box. The TRows
    // object of that box is still in scope here and gives access to its layout.
    form.SmallImage = new TtvnImage(form.gbBasic);
    form.SmallImage->setObjectName(QStringLiteral("SmallImage"));
    // Stretching fits the picture to the fixed 64 by 80 pixels, so a large photo does not widen
    // the box.
    form.SmallImage->SetStretch(true);
    form.SmallImage->setFixedSize(64, 80);
    basic.Layout()->addRow(form.SmallImage);

    // --- buttons of the right panel
    auto* buttons = static_cast<QVBoxLayout*>(form.Panel1->layout());
    form.bbEdit = Named<QPushButton>(QStringLiteral("bbEdit"), QStringLiteral("Edit"), form.Panel1);
    form.bbEdit->setToolTip(QStringLiteral("Allow changes to this member"));
    // Index 0 puts Edit above the buttons the panel already has, while Prev, Next and Audit are
    // appended below them.
    buttons->insertWidget(0, form.bbEdit);
    form.PrevButton = Named<QPushButton>(QStringLiteral("PrevButton"), QStringLiteral("Prev"), form.Panel1);
    form.NextButton = Named<QPushButton>(QStringLiteral("NextButton"), QStringLiteral("Next"), form.Panel1);
    buttons->addWidget(form.PrevButton);
    buttons->addWidget(form.NextButton);
    form.AuditButton = Named<QPushButton>(QStringLiteral("AuditButton"), QStringLiteral("Audit"), form.Panel1);
    form.AuditButton->setToolTip(QStringLiteral("The member's change history"));
    // setMenu does not take ownership of the menu, so the button is made its parent. With a menu
    // set, a click on the button opens it instead of running a command.
    auto* audit = new QMenu(form.AuditButton);
    audit->setObjectName(QStringLiteral("AuditMenu"));
    QObject::connect(audit->addAction(QStringLiteral("Member Field Changes")), &QAction::triggered, &form,
                     [&form] { form.FieldChangesClick(); });
    // Both paid-thru histories use one handler; the letter, D or W, tells it which history is
    // wanted.
    QObject::connect(audit->addAction(QStringLiteral("Dues Paid Thru History")), &QAction::triggered, &form,
                     [&form] { form.PaidThruHistoryClick(QStringLiteral("D"), QStringLiteral("Dues Paid Thru")); });
    QObject::connect(audit->addAction(QStringLiteral("Working Dues Paid Thru History")), &QAction::triggered, &form,
                     [&form] { form.PaidThruHistoryClick(QStringLiteral("W"), QStringLiteral("Working Dues Paid Thru")); });
    QObject::connect(audit->addAction(QStringLiteral("Payment Codes for Tax Statements")), &QAction::triggered, &form,
                     [&form] { form.PaymentCodesClick(); });
    form.AuditButton->setMenu(audit);
    buttons->addWidget(form.AuditButton);
    // One menu serves both buttons and is kept for the form's life, so it does not delete itself
    // on closing as the address pop-up does.
    form.SortPopup = new QMenu(&form);
    form.SortPopup->setObjectName(QStringLiteral("SortPopup"));
    form.SortLastName = form.SortPopup->addAction(QStringLiteral("Sort By Last Name"));
    form.SortLastName->setObjectName(QStringLiteral("SortLastName"));
    form.SortSSN = form.SortPopup->addAction(QStringLiteral("Sort By SSN"));
    form.SortSSN->setObjectName(QStringLiteral("SortSSN"));
    form.SortEmployeeID = form.SortPopup->addAction(QStringLiteral("Sort By Employee ID"));
    form.SortEmployeeID->setObjectName(QStringLiteral("SortEmployeeID"));
    // The items are checkable but not joined in a QActionGroup, so checking one does not by itself
    // clear the other two.
    for (QAction* item : {form.SortLastName, form.SortSSN, form.SortEmployeeID})
        item->setCheckable(true);
    form.SortLastName->setChecked(true);
    for (QPushButton* button : {form.PrevButton, form.NextButton}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(button, &QWidget::customContextMenuRequested, &form,
                         [&form, button](const QPoint& at) { form.SortPopup->popup(button->mapToGlobal(at)); });
    }
    // The cast is unchecked: QueryPanel, like Panel1 above, must have a QVBoxLayout. Without one
    // the calls below would work on a null or wrong pointer.
    auto* query = static_cast<QVBoxLayout*>(form.QueryPanel->layout());
    form.cbGridView = Named<QCheckBox>(QStringLiteral("cbGridView"), QStringLiteral("Grid View"), form.QueryPanel);
    form.cbMultiSelect =
        Named<QCheckBox>(QStringLiteral("cbMultiSelect"), QStringLiteral("Highlite Selected Row"), form.QueryPanel);
    query->insertWidget(0, form.cbGridView);
    query->addWidget(form.cbMultiSelect);
    // The grid view lists the members by what a clerk reads, never the key or the enciphered numbers.
    form.MainGrid->SetSelected(
        {QStringLiteral("LAST_NAME_MIXED\t18\tLast Name"), QStringLiteral("FIRST_NAME_MIXED\t14\tFirst Name"),
         QStringLiteral("MI\t2\tMI"), QStringLiteral("NAME_SUFFIX_MIXED\t4\tSuffix"), QStringLiteral("MEMBER_ID\t11\tSSN"),
         QStringLiteral("CARD_NUMBER\t10\tCard Number"), QStringLiteral("LOCAL_CODE\t5\tLocal"),
         QStringLiteral("MEMBER_STATUS_CODE\t10\tStatus"), QStringLiteral("MEMBER_TYPE_CODE\t10\tType"),
         QStringLiteral("ADDRESS_1_MIXED\t24\tAddress"), QStringLiteral("CITY_MIXED\t14\tCity"),
         QStringLiteral("STATE\t3\tState"), QStringLiteral("ZIP\t10\tZip"), QStringLiteral("HOME_PHONE\t14\tHome Phone"),
         QStringLiteral("EMPLOYER_CODE\t12\tEmployer")});
    // The grid view's check box drives the table box; the table box itself is not offered.
    form.QueryCB->hide();
    form.bbPhoto->show();
}

// The base constructor runs first and provides the pages, panels and data sources that
// BuildMemberFormLayout relies on. The layout comes last, when the size and the packet limit are
// set.
TMemberForm::TMemberForm(QWidget* owner) : TORVUExpMemberForm(owner) {
    setWindowTitle(QStringLiteral("Member Information"));
    resize(980, 700);
    // Rows are fetched 25 at a time, so a query that finds 60 members needs three packets, of 25,
    // 25 and 10.
    MemberSDS->PacketRecords = 25;
    BuildMemberFormLayout(*this);
}

// A second class with the same screen and its own title. A change in BuildMemberFormLayout reaches
// both, but the size and the packet limit are written in each constructor and have to be changed
// in both.
TMemberForm2::TMemberForm2(QWidget* owner) : TORVUExpMemberForm(owner) {
    setWindowTitle(QStringLiteral("Member Information 2"));
    resize(980, 700);
    MemberSDS->PacketRecords = 25;
    BuildMemberFormLayout(*this);
}
