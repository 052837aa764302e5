/*
 * Drives the option form: the constructor declares the product's options with their controls, adds
 * the buttons and labels that belong to no option, and then wires the handlers. ShowSteps
 * refreshes rights and values at each showing, ApplyControlRules works out from the controls'
 * current state which of them are usable, and OKBitBtnClick passes a changed scaling to the main
 * window. Period, permission and rights work goes to helper objects created on first use; the
 * period and permission helpers work on the form's own option store.
 */
#include "shell/options/CustOVMainOption.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/controls/RadioGroup.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/options/OptionValueTable.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/properties/tvnSheep.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/settings/SecretSettings.h"
#include "shell/options/AutoStart.h"
#include "shell/options/OptionFormMainWindow.h"
#include "shell/options/OptionPages.h"
#include "shell/options/OptionRights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The generic items that get a control on this layer.
const QStringList kProductGenericControls = {
    "AllowFBUserManagement", "DebugMode", "PreventMarloxScaling", "UseCommunicationsService",
    "UseCommunicationsServiceForEmail", "UserAlwaysWantsFullSSN", "ZoomPercent", "ZoomSave"};

// Runs parallel to the first four entries of ZoomShortcutGroup. Index 4 there is the custom size
// and has no value here, which is why the code below tests against 4; a new size means changing
// both lists and those tests.
const int kZoomShortcuts[] = {100, 115, 125, 150};

QString MessageOf(const std::exception& e) {
    if (auto* option = dynamic_cast<const EtvnOptionError*>(&e))
        return option->Message();
    return ExceptionMessage(e);
}

}  // namespace

// The order matters. The value table is attached before options are declared, the page builder
// needs the tab control, and ConnectHandlers comes last because it uses the fixed buttons directly
// and looks the option controls up by name.
TCustomOVMainOptionForm::TCustomOVMainOptionForm(TDatabase& database, QWidget* parent)
    : TCustomMainOptionForm(parent), database_(database) {
    optionTable_ = CreateOptionValueTable(database.DatabaseName);
    UseOptionValueTable(*Options, *optionTable_);

    MainPageControl = new QTabWidget(ClientPanel);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    auto* layout = new QVBoxLayout(ClientPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageControl);
    pages_ = std::make_unique<TOptionPageBuilder>(MainPageControl);

    DeclareLayer(olProduct, kProductGenericControls);
    BuildFixedControls();
    ConnectHandlers();
    resize(980, 700);
}

TCustomOVMainOptionForm::~TCustomOVMainOptionForm() = default;

// --- the user ---------------------------------------------------------------------------------------

QString TCustomOVMainOptionForm::UserId() const {
    // The form accepts a plain TDatabase. When the connection is not a TtvnDatabase the cast gives
    // null, and the user, like the two roles below, comes back empty.
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    return connection ? connection->CurrentUserID() : QString();
}

QString TCustomOVMainOptionForm::CurrentRole() const {
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    return connection ? connection->CurrentRole() : QString();
}

QString TCustomOVMainOptionForm::MasterRole() const {
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    return connection ? connection->CurrentMasterRole() : QString();
}

bool TCustomOVMainOptionForm::UserIsSysdba() const {
    return IsDatabaseAdminUser(UserId());
}

// A connection that is not a TtvnDatabase never counts as an administrator's.
void TCustomOVMainOptionForm::SetAdministratorFlag() {
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    AdministratorFlag = connection && connection->IsAdminRole();
}

// --- declarations and controls ------------------------------------------------------------------

TtvnOptionItem* TCustomOVMainOptionForm::Item(const QString& name) const {
    // The qualified call names the base class's lookup explicitly. The cast turns an item of
    // another type into null, so callers need one test for both a missing and an unsuitable
    // option.
    return qobject_cast<TtvnOptionItem*>(Options->TtvnNoFormOptions::OptionByName(name));
}

QWidget* TCustomOVMainOptionForm::ControlOf(const QString& optionName) const {
    return pages_->Control(optionName);
}

// Null when the option has no control or its control is not a period spin; callers test for this
// because hidden options have no control.
TtvnDBPeriodSpin* TCustomOVMainOptionForm::PeriodSpin(const QString& name) const {
    return qobject_cast<TtvnDBPeriodSpin*>(ControlOf(name));
}

// Adds one layer of the catalogue to the form. Groups are registered first, then the layer's
// options are declared with their controls, and last the generic options get the layer's defaults
// and, where listed, a control. A call for a further layer adds to what is there: an option
// already declared keeps its control and changes only its factory default.
void TCustomOVMainOptionForm::DeclareLayer(TOptionLayer layer, const QStringList& genericControls) {
    QStringList groups = Options->OptionGroups();
    for (const QString& group : OptionGroupsOf(layer))
        if (!groups.contains(group, Qt::CaseInsensitive))
            groups << group;
    Options->SetOptionGroups(groups);

    TComponentLoadingScope loading(this);
    for (const TOptionDeclaration& declaration : OptionCatalogue()) {
        if (declaration.layer != layer)
            continue;
        if (TtvnOptionItem* earlier = Item(declaration.Name())) {
            // A re-declaration changes the default only.
            earlier->SetFactoryDefault(declaration.FactoryDefault());
            continue;
        }
        TtvnOptionItem* item = DeclareOption(declaration.Name(), declaration.dataType, declaration.kind,
                                             declaration.FactoryDefault(), declaration.Group(),
                                             !declaration.Has(ofNotAudited));
        // The validation type set here is also what later gives the option's browse button its
        // handler, since ConnectHandlers passes over items with ovtNone.
        if (declaration.Has(ofFolder))
            item->SetValidationType(declaration.Has(ofMayBeBlank) ? ovtFolderAllowBlank : ovtFolder);
        item->SetSecret(declaration.Has(ofSecret));
        // A hidden option can still be read and written by name; it simply gets no control, so
        // ControlOf has nothing to return for it.
        if (!declaration.Has(ofHidden))
            pages_->AddControl(*item);
    }
    for (const TGenericOptionDefault& generic : GenericOptionDefaults())
        if (generic.layer == layer)
            if (TtvnOptionItem* item = Item(QString::fromLatin1(generic.name)))
                item->SetFactoryDefault(QString::fromLatin1(generic.factoryDefault));
    for (const QString& name : genericControls)
        if (TtvnOptionItem* item = Item(name))
            pages_->AddControl(*item);
}

// Creates the controls that stand for no option. Their object names are set by hand, and group
// captions such as "Zoom" and "Auto E-mail Options" are used again later to find the groups, so a
// caption changed here must be changed in those lookups too.
void TCustomOVMainOptionForm::BuildFixedControls() {
    TOptionPageBuilder& pages = *pages_;
    auto button = [](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ChangeRootButton = button("ChangeRootButton", QStringLiteral("Change Root of Path"));
    pages.AddRow(pages.Group(OptionPage::FileLocations, QStringLiteral("File Locations")), ChangeRootButton);
    QGroupBox* program = pages.Group(OptionPage::UserOptions, QStringLiteral("Program"));
    ResetFormSizesButton = button("ResetFormSizesButton", QStringLiteral("Reset Saved Form Sizes to Default"));
    pages.AddRow(program, ResetFormSizesButton);
    ClearReportItemsButton = button("ClearReportItemsButton", QStringLiteral("Clear previous report menu items"));
    pages.AddRow(program, ClearReportItemsButton);
    EmailConfigureButton = button("EmailConfigureButton", QStringLiteral("Configure"));
    pages.AddRow(pages.Group(OptionPage::UserOptions, QStringLiteral("E-mail")), EmailConfigureButton,
                 QStringLiteral("&E-mail settings:"));
    AutoEmailConfigureButton = button("AutoEmailConfigureButton", QStringLiteral("Configure"));
    pages.AddRow(pages.Group(OptionPage::General, QStringLiteral("Auto E-mail Options")), AutoEmailConfigureButton,
                 QStringLiteral("Automatic e-mail:"));
    CommunicationsConfigureButton = button("CommunicationsConfigureButton", QStringLiteral("Configure"));
    pages.AddRow(pages.Group(OptionPage::UserOptions, QStringLiteral("Communications Options")),
                 CommunicationsConfigureButton, QStringLiteral("Communications:"));

    QGroupBox* zoom = pages.Group(OptionPage::ScreenResolution, QStringLiteral("Zoom"));
    ZoomShortcutGroup = new TRadioGroup;
    ZoomShortcutGroup->setObjectName(QStringLiteral("ZoomShortcutGroup"));
    ZoomShortcutGroup->SetCaption(QStringLiteral("Size"));
    ZoomShortcutGroup->SetItems({QStringLiteral("Small (100%)"), QStringLiteral("Standard (115%)"),
                                 QStringLiteral("Medium (125%)"), QStringLiteral("Large (150%)"),
                                 QStringLiteral("Custom:")});
    pages.AddRow(zoom, ZoomShortcutGroup);
    SampleTextLabel = new QLabel(QStringLiteral("Sample Text"));
    SampleTextLabel->setObjectName(QStringLiteral("SampleTextLabel"));
    pages.AddRow(zoom, SampleTextLabel);

    // Left empty here; ApplyControlRules writes the text whenever the year mode is evaluated.
    TwoDigitYearLabel = new QLabel;
    TwoDigitYearLabel->setObjectName(QStringLiteral("TwoDigitYearLabel"));
    TwoDigitYearLabel->setWordWrap(true);
    pages.AddRow(pages.Group(OptionPage::UserOptions, QStringLiteral("Entry of Two-Digit Years")), TwoDigitYearLabel);

    auto warning = [](const char* name) {
        auto* label = new QLabel(QStringLiteral("These values are the defaults of every user who has not chosen "
                                                "a value of their own."));
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
        return label;
    };
    UserOptionsWarning = warning("UserOptionsWarning");
    // Relies on the page's outer layout holding a vertical box as its first item, and places the
    // warning above everything in it. The casts are unchecked, so a change to how the builder lays
    // out a page has to be matched here and below.
    static_cast<QVBoxLayout*>(static_cast<QLayout*>(pages.Page(OptionPage::UserOptions)->layout())->itemAt(0)->layout())
        ->insertWidget(0, UserOptionsWarning);
    ScreenResolutionWarning = warning("ScreenResolutionWarning");
    static_cast<QVBoxLayout*>(static_cast<QLayout*>(pages.Page(OptionPage::ScreenResolution)->layout())->itemAt(0)->layout())
        ->insertWidget(0, ScreenResolutionWarning);
}

void TCustomOVMainOptionForm::ConnectHandlers() {
    connect(ChangeRootButton, &QPushButton::clicked, this, [this] { ChangeRootOfPathClick(); });
    connect(ResetFormSizesButton, &QPushButton::clicked, this, [this] { ResetFormSizesClick(); });
    connect(ClearReportItemsButton, &QPushButton::clicked, this, [this] { ClearReportItemsClick(); });
    connect(EmailConfigureButton, &QPushButton::clicked, this, [this] { OpenRegisteredDialog(QStringLiteral("TCustOVEmailForm")); });
    connect(AutoEmailConfigureButton, &QPushButton::clicked, this,
            [this] { OpenRegisteredDialog(QStringLiteral("TCustomOVAutoEmailForm")); });
    connect(CommunicationsConfigureButton, &QPushButton::clicked, this,
            [this] { OpenRegisteredDialog(QStringLiteral("TCustTvnCommunicationsGateway")); });

    // These helpers pass over a name without a matching control, so the form still works when an
    // option is hidden or shown with another kind of control.
    auto onToggle = [this](const char* name, auto handler) {
        if (auto* box = qobject_cast<QCheckBox*>(ControlOf(QString::fromLatin1(name))))
            connect(box, &QCheckBox::toggled, this, handler);
    };
    auto onRadio = [this](const char* name) {
        if (auto* group = qobject_cast<TRadioGroup*>(ControlOf(QString::fromLatin1(name))))
            group->OnClick = [this](QObject*) { ApplyControlRules(); };
    };
    for (const char* name : {"AreaCodeMode", "PostalCodeMode", "TwoDigitYearMode", "DocumentStorageMode"})
        onRadio(name);
    // These boxes enable or disable other controls, so any toggle has the complete set of rules
    // worked out again.
    for (const char* name : {"USE_NT_AUTHENTICATION", "AddedAutoHeader", "AttendanceEntryDaysRestriction"})
        onToggle(name, [this](bool) { ApplyControlRules(); });
    onToggle("SoundSearchEnabled", [this](bool on) { SoundSearchToggled(on); });

    ZoomShortcutGroup->OnClick = [this](QObject*) { ApplyZoomShortcut(ZoomShortcutGroup->ItemIndex()); };
    if (auto* spin = qobject_cast<QSpinBox*>(ControlOf(QStringLiteral("ZoomPercent")))) {
        // Shows the sample at 9 points times the zoom, rounded: 125 percent gives 11.25 and so 11
        // points, 150 percent gives 13.5 and so 14.
        connect(spin, &QSpinBox::valueChanged, this, [this](int value) {
            SampleTextLabel->setFont([&] {
                QFont font = SampleTextLabel->font();
                font.setPointSize(int(std::lround(value * 9 / 100.0)));
                return font;
            }());
        });
        spin->installEventFilter(this);
    }
    if (auto* scaling = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("ZoomMode"))))
        scaling->OnClick = [this](QObject*) { ApplyControlRules(); };
    if (TtvnDBPeriodSpin* first = PeriodSpin(QStringLiteral("FirstOpenPeriod")))
        connect(first, &QLineEdit::editingFinished, this, [this] { FirstOpenPeriodChange(); });
    // The activated signal comes only from a choice made by the user, so filling the box from the
    // store does not convert the periods.
    if (auto* type = qobject_cast<QComboBox*>(ControlOf(QStringLiteral("PeriodTypeStr"))))
        connect(type, &QComboBox::activated, this, [this](int) { PeriodTypeChange(); });
    // Each folder edit's button picks a folder.
    for (int i = 0; i < Options->OptionCount(); ++i) {
        auto* item = qobject_cast<TtvnOptionItem*>(Options->OptionAt(i));
        if (!item || item->ValidationType() == ovtNone)
            continue;
        // The button is found by naming convention, the option's object name followed by "Browse".
        // An option whose button or line edit is absent is left without a handler.
        auto* browse = findChild<QToolButton*>(item->objectName() + QStringLiteral("Browse"));
        auto* edit = qobject_cast<QLineEdit*>(item->WinControl());
        if (!browse || !edit)
            continue;
        connect(browse, &QToolButton::clicked, this, [this, edit] {
            QString folder;
            const QString title = edit->toolTip().isEmpty() ? QStringLiteral("Select directory: ") : edit->toolTip();
            // The edit changes only when a folder was picked; cancelling leaves its text alone.
            if (BrowseForFolder(title, folder))
                edit->setText(folder);
        });
    }
}

// --- creation and show -------------------------------------------------------------------------------

void TCustomOVMainOptionForm::FormCreate() {
    // The flag is cleared after wrapping, so the pages are not wrapped a second time if creation
    // runs again.
    if (AutoAddScrollBoxes)
        pages_->WrapPagesInScrollBoxes();
    AutoAddScrollBoxes = false;
    PermissionRecord.Initialized = false;
    // Makes the first ShowSteps leave out PeriodStartup; later showings run it without warnings.
    IsFirstTime = true;
    FSuperAdminUser = IsDatabaseAdminUser(UserId());
    // The batch screens read the permissions soon after start-up, once the store has been loaded.
    QTimer::singleShot(1000, this, [this] {
        // Does nothing when the record has been filled in the meantime. Because the form is the
        // timer's context object, the call is dropped if the form is destroyed within the second.
        if (!PermissionRecord.Initialized)
            SetBatchPermissionVariables();
    });
}

void TCustomOVMainOptionForm::ShowSteps() {
    // Personal values of passwords and keys stay out of the shared folders.
    const QString user = UserId();
    // The name is put in upper case, so mary and Mary share the file MARY.ini. Without a user
    // there is no personal file, and the name is set to empty.
    Options->SetSecretStoreFileName(user.isEmpty() ? QString()
                                                   : TSecretSettings::Folder() + QStringLiteral("/users/") +
                                                         user.toUpper() + QStringLiteral(".ini"));
    // Both sets of rights are read again at each showing, ahead of the inherited steps, so changes
    // to the role's rows made since the last showing are picked up.
    Rights().ReopenOptionRights();
    Rights().ReopenMenuRights();
    TCustomMainOptionForm::ShowSteps();
    ZoomShortcutGroup->SetItemIndex(-1);  // chosen again from the stored zoom
    ApplyControlRules();
    // Runs after the inherited steps and the control rules, and is left out the first time the
    // form is shown.
    if (!IsFirstTime)
        PeriodStartup(false);
    IsFirstTime = false;
    // The zoom and mode at showing time are kept, so that OKBitBtnClick can tell whether the user
    // changed the scaling.
    if (TtvnOptionItem* percent = Item(QStringLiteral("ZoomPercent"))) {
        QFont font = SampleTextLabel->font();
        font.setPointSize(int(std::lround(percent->AsInteger() * 9 / 100.0)));
        SampleTextLabel->setFont(font);
        OldZoomValue = percent->AsInteger();
    }
    if (TtvnOptionItem* mode = Item(QStringLiteral("ZoomMode")))
        OldDPIMode = mode->AsInteger();
    UpdateCommunicationsOptions();
    if (QGroupBox* services = pages_->FindGroup(QStringLiteral("Communication Services")))
        services->setVisible(FSuperAdminUser);
    if (QGroupBox* ssn = pages_->FindGroup(QStringLiteral("Secure SSN"))) {
        TOptionFormMainWindow& main = OptionFormMainWindow();
        // The group appears only when numbers are kept enciphered, and then for administrator mode
        // or a user who may see them in full.
        ssn->setVisible(main.KeepsSSNEnciphered() && (Options->AdminSetupMode() || main.UserMaySeeFullSSN()));
    }
}

// Both conditions are needed: the first entry of the mode group counts as system defaults only
// while the store is in administrator set-up mode.
bool TCustomOVMainOptionForm::SystemDefaultsMode() const {
    return ModeGroup->ItemIndex() == 0 && Options->AdminSetupMode();
}

// For the administrator user nothing is hidden, whatever the service option says. For others the
// group and its button follow the option, and a missing option counts as off.
void TCustomOVMainOptionForm::UpdateCommunicationsOptions() {
    if (FSuperAdminUser)
        return;
    TtvnOptionItem* service = Item(QStringLiteral("UseCommunicationsService"));
    const bool on = service && service->AsBoolean();
    if (QGroupBox* group = pages_->FindGroup(QStringLiteral("Communications Options")))
        group->setVisible(on);
    CommunicationsConfigureButton->setVisible(on);
}

// Works from what the controls show, not from stored values, so a choice takes effect on its
// dependent controls before it is saved. It can be called at any time: each run starts from the
// options' own state again. A missing radio group reads as -1 and a missing box as unchecked.
void TCustomOVMainOptionForm::ApplyControlRules() {
    const bool defaults = SystemDefaultsMode();
    auto radioIndex = [this](const char* name) {
        auto* group = qobject_cast<TRadioGroup*>(ControlOf(QString::fromLatin1(name)));
        return group ? group->ItemIndex() : -1;
    };
    auto checked = [this](const char* name) {
        auto* box = qobject_cast<QCheckBox*>(ControlOf(QString::fromLatin1(name)));
        return box && box->isChecked();
    };
    // Each rule narrows what the option's own type and mode allow; it never opens a control the
    // user may not change.
    auto allow = [this](const char* name, bool on) {
        QWidget* control = ControlOf(QString::fromLatin1(name));
        if (!control)
            return;
        // SetControl first returns the control to the state its option allows, and the rule may
        // then disable it. Without that first step, a control disabled by one choice would stay
        // disabled after the choice is reversed.
        if (TtvnOptionItem* item = Item(QString::fromLatin1(name)))
            item->SetControl();
        if (!on)
            control->setEnabled(false);
    };
    allow("DefaultAreaCode", radioIndex("AreaCodeMode") > 0);
    // Only index 1 hides this control; with no postal code group the index is -1 and it stays
    // visible.
    if (QWidget* plusFour = ControlOf(QStringLiteral("PlusFourMode")))
        plusFour->setVisible(radioIndex("PostalCodeMode") != 1);
    allow("AllowFBUserManagement", !checked("USE_NT_AUTHENTICATION"));
    const int yearMode = radioIndex("TwoDigitYearMode");
    allow("TwoDigitYearWindow", yearMode == 1);
    // In window mode the pivot is the current year less the window: in 2025 a window of 50 gives
    // 1975. In the other modes integer division finds the century, so 2025 gives 2000.
    if (TwoDigitYearLabel) {
        const int year = QDate::currentDate().year();
        auto* window = qobject_cast<QSpinBox*>(ControlOf(QStringLiteral("TwoDigitYearWindow")));
        TwoDigitYearLabel->setText(
            yearMode == 1 && window
                ? QStringLiteral("Two-digit years will be converted to a year beginning from the pivot year of ") +
                      QString::number(year - window->value()) + u'.'
                : QStringLiteral("Two-digit years will be converted to the current century of ") +
                      QString::number(year / 100 * 100) + u'.');
    }
    allow("SoundSearchAuto", checked("SoundSearchEnabled"));
    // Allowed only while system defaults are edited, even if the box is checked; the storage field
    // name below has the same limit.
    allow("AddedAutoHeaderType", defaults && checked("AddedAutoHeader"));
    allow("DocumentStorageFieldname", defaults && radioIndex("DocumentStorageMode") == 1);
    allow("AttendanceEntryDays", checked("AttendanceEntryDaysRestriction"));
    // The zoom group follows the scaling choice.
    const bool zoomed = radioIndex("ZoomMode") > 1;
    if (QGroupBox* zoom = pages_->FindGroup(QStringLiteral("Zoom"))) {
        zoom->setVisible(zoomed);
        zoom->setEnabled(zoomed);
    }
    if (auto* spin = qobject_cast<QSpinBox*>(ControlOf(QStringLiteral("ZoomPercent")))) {
        // The size chosen stays unless it no longer matches the spin (or none was chosen yet).
        int index = ZoomShortcutGroup->ItemIndex();
        // A spin value of 125 selects index 2, while 130 matches no size and selects the custom
        // entry. A custom entry already chosen is kept even when the number equals one of the
        // sizes, so typing such a number does not move the choice.
        if (index < 0 || (index < 4 && kZoomShortcuts[index] != spin->value())) {
            index = 4;
            for (int i = 0; i < 4; ++i)
                if (kZoomShortcuts[i] == spin->value())
                    index = i;
            ZoomShortcutGroup->SetItemIndex(index);
        }
        // The percentage can be edited only under the custom entry; the fixed sizes supply their
        // own number.
        allow("ZoomPercent", index == 4);
    }
}

// Focus on the percentage counts as choosing the custom size. The event is not consumed, because
// the inherited filter still receives it and decides the result.
bool TCustomOVMainOptionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == ControlOf(QStringLiteral("ZoomPercent")))
        ZoomShortcutGroup->SetItemIndex(4);
    return TCustomMainOptionForm::eventFilter(watched, event);
}

// Index 4 has no preset, so the percentage stays and only the rules run again, which then leave
// the spin open for editing.
void TCustomOVMainOptionForm::ApplyZoomShortcut(int index) {
    auto* spin = qobject_cast<QSpinBox*>(ControlOf(QStringLiteral("ZoomPercent")));
    if (!spin)
        return;
    if (index >= 0 && index < 4)
        spin->setValue(kZoomShortcuts[index]);
    ApplyControlRules();
}

// Looks for the database function only when the box is switched on during editing, so switching it
// off needs no query.
void TCustomOVMainOptionForm::SoundSearchToggled(bool on) {
    if (on && Editing()) {
        int functions = 0;
        try {
            TQuery query;
            query.SetDatabaseName(database_.DatabaseName);
            query.SetSQL({QStringLiteral("Select RDB$FUNCTION_NAME from"), QStringLiteral("RDB$FUNCTIONS"),
                          QStringLiteral("Where RDB$FUNCTION_NAME='F_METAPHONE'")});
            query.Open();
            for (; !query.Eof(); query.Next())
                ++functions;
            query.Close();
        } catch (const std::exception&) {
            // A query that fails counts as a missing function, so the feature stays off when its
            // support cannot be confirmed.
            functions = 0;
        }
        if (functions != 1) {
            MessageDlg(QStringLiteral("Sound search cannot be enabled.  Database function not installed. Contact "
                                      "Technical Support."),
                       mtError, mbOK);
            // Unchecking fires the toggle signal again with false. That nested call skips the test
            // and only applies the rules, so there is no loop.
            if (auto* box = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("SoundSearchEnabled"))))
                box->setChecked(false);
        }
    }
    ApplyControlRules();
}

// --- periods and permissions -------------------------------------------------------------------------

std::unique_ptr<TPeriodStartup> TCustomOVMainOptionForm::MakePeriodStartup() {
    return std::make_unique<TPeriodStartup>(*Options, OptionFormMainWindow());
}

std::unique_ptr<TBatchPermissions> TCustomOVMainOptionForm::MakeBatchPermissions() {
    return std::make_unique<TBatchPermissions>(*Options, UserId());
}

// Created on first use, with the current and master role read from the connection at that moment.
// The same object serves from then on; its rows are refreshed through the Reopen methods.
TOptionRights& TCustomOVMainOptionForm::Rights() {
    if (!rights_)
        rights_ = std::make_unique<TOptionRights>(database_, CurrentRole(), MasterRole());
    return *rights_;
}

// Also created once, with the user known at the first call, so it should not be asked for before
// the login is complete.
TBatchPermissions& TCustomOVMainOptionForm::Permissions() {
    if (!permissions_)
        permissions_ = MakeBatchPermissions();
    return *permissions_;
}

// Both hooks are attached before the object is handed out, so even its first period start-up can
// recompute the rights and set the limits of the working period edit.
TPeriodStartup& TCustomOVMainOptionForm::Periods() {
    if (!periods_) {
        periods_ = MakePeriodStartup();
        periods_->SetUserBatchPermissionOptions = [this] { SetUserBatchPermissionOptions(); };
        periods_->ApplyWorkingPeriodLimits = [this](const TWorkingPeriodLimits& limits) {
            TtvnDBPeriodSpin* spin = PeriodSpin(QStringLiteral("WorkingPeriod"));
            if (!spin)
                return;
            // Disabled limits without a valid minimum only lock the edit and leave its old bounds
            // in place.
            if (!limits.Enabled && !limits.Minimum.isValid()) {
                spin->setEnabled(false);
                return;
            }
            // Clear both first, so that the new pair is never checked against an old bound.
            spin->SetMinValue(QString());
            spin->SetMaxValue(QString());
            spin->SetMinValue(PeriodToString(spin->PeriodType(), limits.Minimum));
            spin->SetMaxValue(PeriodToString(spin->PeriodType(), limits.Maximum));
            // Limits may be valid and still not enabled; the edit then has the new bounds but
            // cannot be changed.
            spin->setEnabled(limits.Enabled);
        };
    }
    return *periods_;
}

bool TCustomOVMainOptionForm::PeriodStartup(bool giveWarnings) {
    return Periods().PeriodStartup(giveWarnings);
}

void TCustomOVMainOptionForm::SetWorkingPeriodLimits() {
    Periods().SetWorkingPeriodLimits(Periods().PeriodType());
}

// Reads the role's rows again and turns them into the UserIs options. It must run before
// SetBatchPermissionVariables, which builds the record from those options.
void TCustomOVMainOptionForm::SetUserBatchPermissionOptions() {
    Rights().ReopenOptionRights();
    Permissions().SetUserBatchPermissionOptions(Rights().OptionFlags(QStringLiteral("$PERIOD")),
                                                Rights().OptionFlags(QStringLiteral("$BATCH")));
}

void TCustomOVMainOptionForm::SetBatchDateRange(const QDate& workingPeriod) {
    Permissions().SetBatchDateRange(PermissionRecord, workingPeriod);
}

void TCustomOVMainOptionForm::SetBatchPermissionVariables() {
    Permissions().SetBatchPermissionVariables(PermissionRecord);
}

// The leading colons select the free function; without them the name would mean this method, which
// takes no arguments.
void TCustomOVMainOptionForm::AutoStart() {
    ::AutoStart(OptionFormMainWindow().MainMenuItems(), Rights());
}

// A connection of another type is passed on as not an administrator and with an empty role, so the
// free function then decides by the rights row.
void TCustomOVMainOptionForm::ShutdownSetup() {
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    ::ShutdownSetup(*Options, Rights(), connection && connection->IsAdminRole(), CurrentRole());
}

// A mode of 2 passes false and true, a higher mode passes true and false, and modes 0 and 1 or a
// missing option pass false twice.
void TCustomOVMainOptionForm::ApplyZoomMenuVisibility() {
    TtvnOptionItem* mode = Item(QStringLiteral("ZoomMode"));
    const int value = mode ? mode->AsInteger() : 0;
    OptionFormMainWindow().SetZoomControlsVisible(value > 2, value == 2);
}

// --- period edits ------------------------------------------------------------------------------------

void TCustomOVMainOptionForm::FirstOpenPeriodChange() {
    TtvnDBPeriodSpin* first = PeriodSpin(QStringLiteral("FirstOpenPeriod"));
    TtvnDBPeriodSpin* last = PeriodSpin(QStringLiteral("LastOpenPeriod"));
    TtvnDBPeriodSpin* byDefault = PeriodSpin(QStringLiteral("DefaultPeriod"));
    // The guard is needed because a message box takes the focus from the edit, which makes Qt
    // report the end of editing again and would start this check inside itself.
    if (!first || !last || !byDefault || checkingPeriods_)
        return;
    checkingPeriods_ = true;
    const QString reset = QStringLiteral(" Resetting to legal value.");
    try {
        // The first period is corrected before the default is compared with it. With first June,
        // last April and default March, the first period becomes April and the default is then
        // raised to April as well.
        if (first->PeriodDate().isValid() && last->PeriodDate().isValid() && first->PeriodDate() > last->PeriodDate()) {
            MessageDlg(QStringLiteral("The First Open Period cannot be after the Last Open Period.") + reset, mtWarning, mbOK);
            first->SetValue(last->Value());
        }
        // Qt orders an invalid date before every valid one, so an empty default is also raised to
        // the first period.
        if (byDefault->PeriodDate() < first->PeriodDate()) {
            MessageDlg(QStringLiteral("The Default Period cannot be before the First Open Period.") + reset, mtWarning,
                       mbOK);
            byDefault->SetValue(first->Value());
        }
        if (last->PeriodDate().isValid() && byDefault->PeriodDate() > last->PeriodDate()) {
            MessageDlg(QStringLiteral("The Default Period cannot be after the Last Open Period.") + reset, mtWarning, mbOK);
            byDefault->SetValue(last->Value());
        }
        for (const char* name : {"DefaultPeriod", "WorkingPeriod"}) {
            if (TtvnDBPeriodSpin* spin = PeriodSpin(QString::fromLatin1(name))) {
                // Old bounds are removed before the new pair is set, so that moving both does not
                // test a new bound against an old one.
                spin->SetMinValue(QString());
                spin->SetMaxValue(QString());
                spin->SetMinValue(first->Value());
                spin->SetMaxValue(last->Value());
            }
        }
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
    // Reached after a reported error too, so one failed check does not switch off the later ones.
    checkingPeriods_ = false;
}

void TCustomOVMainOptionForm::PeriodTypeChange() {
    auto* box = qobject_cast<QComboBox*>(ControlOf(QStringLiteral("PeriodTypeStr")));
    auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
    // The type is changed only while system defaults are edited, and never for the apprentice
    // application.
    if (!box || !SystemDefaultsMode() || (connection && connection->ApplicationType == atApprentice))
        return;
    TtvnPeriodType type = ptMonthly;
    try {
        type = PeriodTypeFromString(box->currentData().toString());
    } catch (const std::exception&) {
        return;
    }
    for (const char* name : {"FirstOpenPeriod", "LastOpenPeriod", "DefaultPeriod", "WorkingPeriod"}) {
        TtvnDBPeriodSpin* spin = PeriodSpin(QString::fromLatin1(name));
        if (!spin)
            continue;
        try {
            // The date is taken before the type changes and put back afterwards, so each edit
            // shows the same date in the new type.
            const QDate period = spin->PeriodDate();
            spin->SetPeriodType(type);
            spin->SetPeriodDate(period);
        } catch (const std::exception&) {
            // a period that does not convert keeps the edit as it is
        }
    }
    // The four periods may have moved in the conversion, so their order and the bounds of the
    // edits are worked out again.
    FirstOpenPeriodChange();
}

// --- buttons -------------------------------------------------------------------------------------------

void TCustomOVMainOptionForm::OKBitBtnClick() {
    // Read before the inherited click, together with the scaling choices below, because that click
    // saves and closes and the controls may then show other values.
    const bool personal = !Options->AdminSetupMode();
    // The choices as the user left them: the store shows its values again when it closes.
    auto* scaling = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("ZoomMode")));
    auto* spin = qobject_cast<QSpinBox*>(ControlOf(QStringLiteral("ZoomPercent")));
    // isHidden looks only at the control's own state. A visibility test would be false whenever
    // another tab is in front, and the user's choice would then be ignored.
    const bool scalingShown = scaling && !scaling->isHidden();
    const int mode = scaling ? scaling->ItemIndex() : 0;
    const int percent = spin ? spin->value() : 100;
    TCustomMainOptionForm::OKBitBtnClick();
    // Scaling belongs to the user's own settings, so nothing is applied when the click did not end
    // in OK or when administrator mode was on.
    if (result() != mrOk || !personal)
        return;
    if (scalingShown) {
        NewDPIMode = mode;
        if (mode == 0) {
            NewZoomValue = 100;
        } else if (mode == 1) {
            const QScreen* screen = QApplication::primaryScreen();
            // Windows' standard of 96 dots per inch counts as 100 percent, so a screen of 120
            // gives 125 and one of 144 gives 150.
            NewZoomValue = screen ? int(std::lround(screen->logicalDotsPerInch() * 100.0 / 96.0)) : 100;
        } else {
            // Every remaining choice takes the percentage from the spin and is passed on as mode
            // 2.
            NewZoomValue = percent;
            NewDPIMode = 2;
        }
        // The main window is rescaled only for a real difference from the values kept at showing
        // time; the zoom menu below is updated in either case.
        if (NewDPIMode != OldDPIMode || NewZoomValue != OldZoomValue) {
            OptionFormMainWindow().SetScaling(NewDPIMode, NewZoomValue);
            OptionFormMainWindow().RefreshTopMenu();
        }
    }
    ApplyZoomMenuVisibility();
}

// The rules run after the inherited switch, since the mode decides which controls they may leave
// enabled. The two buttons belong to no option, so no rule covers them and they are set here by
// hand.
void TCustomOVMainOptionForm::ModeGroupClick() {
    TCustomMainOptionForm::ModeGroupClick();
    ApplyControlRules();
    const bool defaults = SystemDefaultsMode();
    ChangeRootButton->setEnabled(defaults);
    if (QGroupBox* autoEmail = pages_->FindGroup(QStringLiteral("Auto E-mail Options")))
        autoEmail->setVisible(true);
    AutoEmailConfigureButton->setEnabled(defaults);
}

void TCustomOVMainOptionForm::FormClose() {
    TCustomMainOptionForm::FormClose();
    TtvnOptionItem* maximized = Item(QStringLiteral("ShowMaximized"));
    // The choice is left as bit 15 in the application object's tag, where code without access to
    // this form can read it. A missing option clears the bit.
    if (qApp) {
        if (maximized && maximized->AsBoolean())
            SetComponentTagBit(qApp, 15);
        else
            ClearComponentTagBit(qApp, 15);
    }
}

// Only the texts of the folder edits change here.
void TCustomOVMainOptionForm::ChangeRootOfPathClick() {
    if (!SystemDefaultsMode())
        return;
    QString root = OptionFormMainWindow().DevelopmentEnvironmentOpen() ? DeveloperRootPath : OnSiteRootPath;
    if (!InputQuery(QStringLiteral("Set New Root Path "), QStringLiteral("Enter root path up to \"Reports\""), root))
        return;
    // Trailing separators are cut because the part appended below brings its own; otherwise the
    // path would contain a doubled one.
    while (root.endsWith(u'\\') || root.endsWith(u'/'))
        root.chop(1);
    for (const char* name : {"StandardReportDirectory", "CustomReportDirectory", "AddedReportDirectory", "LabelDirectory",
                             "LabelTemplateDirectory", "DocumentStorageDirectory", "DocumentSearchDirectory",
                             "PhotoStorageDirectory", "QueryDirectory", "ReportDataTemplateDirectory",
                             "MergeDocTemplateDirectory", "ImportExportDirectory", "ExportFormatDirectory"}) {
        auto* edit = qobject_cast<QLineEdit*>(ControlOf(QString::fromLatin1(name)));
        if (!edit)
            continue;
        const QString path = edit->text();
        // With the root D:\Union\Reports, C:\Old\Reports\Labels becomes D:\Union\Reports\Labels:
        // the 7 skips the word itself. C:\Old\Export\Forms has no such word, so it becomes
        // D:\Union\Reports\Export\Forms. An empty edit gets the bare root, and a path with neither
        // word is left alone.
        const qsizetype reports = path.indexOf(QStringLiteral("REPORTS"), 0, Qt::CaseInsensitive);
        const qsizetype exports = path.indexOf(QStringLiteral("\\EXPORT"), 0, Qt::CaseInsensitive);
        if (path.isEmpty())
            edit->setText(root);
        else if (reports >= 0)
            edit->setText(root + path.mid(reports + 7));
        else if (exports >= 0)
            edit->setText(root + path.mid(exports));
    }
}

void TCustomOVMainOptionForm::ResetFormSizesClick() {
    if (MessageDlg(QStringLiteral("You are about to erase all saved form sizes/positions and revert to the defaults. "
                                  "Continue?"),
                   mtConfirmation, mbOKCancel) == mrOk)
        OptionFormMainWindow().ResetSavedFormSizes();
}

void TCustomOVMainOptionForm::ClearReportItemsClick() {
    OptionFormMainWindow().ClearRecentReportItems();
}

// Creates the form by its registered class name, so this file needs no header of the dialogs. The
// pointer owns the form and destroys it after the modal run; a registered form that is not a
// dialog is destroyed without being shown. Errors end in a message and leave the option form open.
void TCustomOVMainOptionForm::OpenRegisteredDialog(const QString& className) {
    try {
        std::unique_ptr<QWidget> form(CreateRegisteredForm(className));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
    } catch (const EFormClassNotFound& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
}

// --- services ------------------------------------------------------------------------------------------

bool TCustomOVMainOptionForm::MemberHasCodeFlag(int memberTableId, const QString& code) {
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQL({QStringLiteral("Select Category_Code from Member_Code"),
                  QStringLiteral("where Member_Table_ID = :member_table_id"), QStringLiteral("and category_code = :MyCode")});
    query.ParamByName(QStringLiteral("member_table_id")).SetAsInteger(memberTableId);
    query.ParamByName(QStringLiteral("MyCode")).SetAsString(code);
    query.Open();
    // One row is enough for a yes, so nothing is counted; both values go in as parameters.
    const bool found = !query.Eof();
    query.Close();
    return found;
}

// Reads the stored row directly instead of asking the option store, so an edit not yet saved is
// not seen. A code without a row gives an empty string, the same as a row with an empty value.
QString TCustomOVMainOptionForm::GetReferralOption(const QString& optionName) {
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQL({QStringLiteral("Select Optionvalue from Options where optioncode = :optioncode")});
    query.ParamByName(QStringLiteral("optioncode")).SetAsString(optionName);
    query.Open();
    const QString value = query.Eof() ? QString() : query.FieldByName(QStringLiteral("OPTIONVALUE"))->AsString();
    query.Close();
    return value;
}

QString TCustomOVMainOptionForm::GetLabelTemplateReportName(const QString& customTypeSuffix) {
    return OptionFormMainWindow().MemberLabelReportName() + customTypeSuffix + QStringLiteral(".mrw");
}

// Either option alone is enough, and one that is not declared counts as off.
bool TCustomOVMainOptionForm::IsWebEnabled() {
    TtvnOptionItem* dues = Item(QStringLiteral("WebDuesEnabled"));
    TtvnOptionItem* referral = Item(QStringLiteral("UseWebReferral"));
    return (dues && dues->AsBoolean()) || (referral && referral->AsBoolean());
}
