/*
 * Builds the options dialog, declares the shared options and moves their values between the
 * stores, the controls and the application shell. The constructor makes the widgets and the option
 * container, ShowSteps configures and activates that container, and OK or a mode switch reads the
 * controls back and runs ApplyOptions. The radio group and the container both hold the current
 * mode, so code that changes one brings the other into line, with a guard flag to keep such
 * changes from acting as user clicks. A second flag, editing_, tells the close steps whether there
 * are edits to drop.
 */
#include "framework/options/CustMainOption.h"

#include "db/connection/tvnDatabase.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/controls/RadioGroup.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace {

// Null means that MainOptionFormShell answers with its built-in default object.
TMainOptionFormShell* installedShell = nullptr;

// An option error carries its own text, which is preferred here; other exceptions go through the
// general ExceptionMessage.
QString MessageOf(const std::exception& e) {
    if (auto* option = dynamic_cast<const EtvnOptionError*>(&e))
        return option->Message();
    return ExceptionMessage(e);
}

const QString kLineBreak = QStringLiteral("\n\r");

// One row of the table below. The default is kept as text whatever the data type, such as "100"
// for the integer ZoomPercent, and DeclareBaseOptions converts the strings from Latin-1, so rows
// must stay within that character set.
struct BaseOption {
    const char* name;
    TtvnOptionDataType dataType;
    TtvnOptionType optionType;
    const char* factoryDefault;
    const char* group;
    bool audit;
};

// The options every edition shares; the descendants add the rest and bind them to controls.
const BaseOption kBaseOptions[] = {
    {"AllowColorScanning", odtString, otAdminOnly, "True", "PROGRAM", true},
    {"AllowFBUserManagement", odtBoolean, otPersonalOverrideOK, "False", "", true},
    {"BarCodeEnabled", odtBoolean, otPersonalOverrideOK, "False", "PROGRAM", true},
    {"CheckTVNNightly", odtBoolean, otAdminOnly, "False", "", true},
    {"DebugMode", odtBoolean, otPersonalOverrideOK, "False", "PROGRAM", true},
    {"EnableSMS", odtBoolean, otAdminOnly, "False", "", true},
    {"EncryptedSSN", odtBoolean, otTVNOnly, "False", "PROGRAM", true},
    {"ForceUniqueBatchName", odtBoolean, otAdminOnly, "False", "", true},
    {"MadExceptEnabled", odtBoolean, otPersonalOverrideOK, "False", "", true},
    {"PreventMarloxScaling", odtBoolean, otPersonalOverrideOK, "False", "PROGRAM", true},
    {"ScanningEnabled", odtBoolean, otAdminOnly, "False", "PROGRAM", true},
    {"SSNDataConversionRequired", odtBoolean, otAdminOnly, "False", "PROGRAM", true},
    {"TrackNonUnionContractors", odtBoolean, otAdminOnly, "False", "PROGRAM", false},
    {"UseCommunicationsService", odtBoolean, otTVNOnly, "False", "", true},
    {"UseCommunicationsServiceForEmail", odtBoolean, otTVNOnly, "False", "", true},
    {"UseCommunicationsServiceForPush", odtBoolean, otTVNOnly, "False", "", true},
    {"UseCountyLookupFromZip", odtBoolean, otTVNOnly, "", "", true},
    {"UseObjectAccessSecurity", odtBoolean, otTVNOnly, "False", "PROGRAM", true},
    {"UserAlwaysWantsFullSSN", odtBoolean, otPersonalOverrideOK, "False", "PROGRAM", true},
    {"UseRequestIDGenerator", odtBoolean, otAdminOnly, "False", "", true},
    {"ViewNonContractEmployers", odtBoolean, otAdminOnly, "False", "PROGRAM", false},
    {"WebDuesEnabled", odtBoolean, otPersonalOverrideOK, "FALSE", "Startup", true},
    {"WebEarlyAccessActions", odtString, otPersonalOverrideOK, "", "Startup", true},
    {"WebEmailRequired", odtBoolean, otAdminOnly, "False", "", true},
    {"WebEmployerAccountType", odtString, otPersonalOverrideOK, "", "", true},
    {"WebEmployerURL", odtString, otAdminOnly, "", "System", true},
    {"WebEnableBusinessRep", odtString, otPersonalOverrideOK, "False", "Startup", true},
    {"WebMultiSessionEnabled", odtBoolean, otPersonalOverrideOK, "False", "", true},
    {"WebPasswordCaseSensitive", odtBoolean, otAdminOnly, "False", "DataEntry", true},
    {"WebPasswordEncryptionRequired", odtBoolean, otAdminOnly, "False", "DataEntry", true},
    {"WebPasswordEncryptionValidated", odtBoolean, otAdminOnly, "False", "DataEntry", true},
    {"WebPasswordHashed", odtBoolean, otAdminOnly, "False", "DataEntry", true},
    {"WebPasswordResetBtnVisible", odtBoolean, otAdminOnly, "False", "", true},
    {"WebPaymentsAllowed", odtBoolean, otPersonalOverrideOK, "False", "", true},
    {"WebProcedureQualifiesUsers", odtString, otTVNOnly, "False", "", true},
    {"WebShowPayDuesOnline", odtBoolean, otPersonalOverrideOK, "True", "", true},
    {"WebURL", odtString, otAdminOnly, "", "System", true},
    {"WebUserEditorAccountButton", odtString, otPersonalOverrideOK,
     "Member,Employer,EmployerContact,Instructor,Staff,Apprentice", "", true},
    {"WebUserEditorAdminAccess", odtString, otPersonalOverrideOK, "Member,Staff", "", true},
    {"WebUserEditorBusinessRepAccess", odtString, otPersonalOverrideOK, "", "", true},
    {"WebUserEditorDisableAccess", odtString, otPersonalOverrideOK,
     "Member,Employer,EmployerContact,Instructor,Staff,Apprentice", "", true},
    {"WebUserEditorDisableBidding", odtString, otPersonalOverrideOK, "Member,Apprentice", "", true},
    {"WebUserEditorDisableDues", odtString, otPersonalOverrideOK, "Member", "", true},
    {"WebUserEditorEarlyAccess", odtString, otPersonalOverrideOK,
     "Member,Employer,EmployerContact,Instructor,Staff,Apprentice", "", true},
    {"WebUserEditorLoginButton", odtString, otPersonalOverrideOK, "", "", true},
    {"WebUserEditorMustChangePassword", odtString, otPersonalOverrideOK,
     "Member,Employer,EmployerContact,Instructor,Staff,Apprentice", "", true},
    {"WebUserEditorStaffAccess", odtString, otPersonalOverrideOK, "", "", true},
    {"WebUserPasswordMask", odtBoolean, otAdminOnly, "True", "", true},
    // In a group, so that the personal value is kept between starts (the main window reads it).
    {"ZoomPercent", odtInteger, otPersonalOverrideOK, "100", "DataEntry", true},
    {"ZoomSave", odtBoolean, otPersonalOverrideOK, "False", "", true},
    {"ZoomSetByUser", odtBoolean, otPersonalOverrideOK, "False", "PROGRAM", true},
};

const QString kWebUserTypesNote = QStringLiteral(
    "The value is a comma-separated list of web user types out of Member, Employer, EmployerContact, "
    "Instructor, Staff and Apprentice.");

}  // namespace

// The default object is created on the first call and lives until the program ends. Callers should
// ask again rather than keep the reference, because a later SetMainOptionFormShell changes which
// object is returned.
TMainOptionFormShell& MainOptionFormShell() {
    static TMainOptionFormShell defaults;
    return installedShell ? *installedShell : defaults;
}

// The installed shell must stay alive until it is replaced or cleared with null, since only its
// address is kept here.
void SetMainOptionFormShell(TMainOptionFormShell* shell) {
    installedShell = shell;
}

// ==================================================================================================

TCustomMainOptionForm::TCustomMainOptionForm(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("MainOptionForm"));
    setWindowTitle(QStringLiteral("Options"));
    // The components come first because BuildComponents creates Options, and DeclareBaseOptions
    // attaches every declared item to it.
    BuildComponents();
    DeclareBaseOptions();
    // Create
    OptionsInitialized = false;
    StartupInAdminMode = false;
    FormSized = false;
    // A virtual call made in a constructor reaches this class's own version, not a descendant's
    // override. A descendant with its own rule has to call it again from its own constructor or
    // later.
    SetAdministratorFlag();
}

TCustomMainOptionForm::~TCustomMainOptionForm() {
    // The saver is told here, in the destructor body, while the form's widgets still exist; Qt
    // deletes the child objects only afterwards.
    csPropertySaver1->OwnerDestroying();
}

// Creates the widgets, the option container and the property saver. They are parented to the form
// or to one of its panels, so Qt deletes them with the form. The client panel has the stretch
// factor and takes the spare height, while the legend and the button row keep theirs.
void TCustomMainOptionForm::BuildComponents() {
    auto* layout = new QVBoxLayout(this);
    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    layout->addWidget(ClientPanel, 1);

    ColorPanel = new QFrame(this);
    ColorPanel->setObjectName(QStringLiteral("ColorPanel"));
    auto* legend = new QHBoxLayout(ColorPanel);
    legend->addWidget(new QLabel(QStringLiteral("Color Codes:"), ColorPanel));
    auto legendLabel = [this, legend](const char* name, const QString& caption, const QString& hint) {
        auto* label = new QLabel(caption, ColorPanel);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(hint);
        // Needed for the legend: ShowModeLegend sets the palette's Window colour, and a label
        // paints that colour only when it fills its own background.
        label->setAutoFillBackground(true);
        legend->addWidget(label);
        return label;
    };
    AdminOnlyLabel = legendLabel("AdminOnlyLabel", QStringLiteral("Admin Only"),
                                 QStringLiteral("Colors used for options that are set by the administrator"));
    OverRiddenLabel = legendLabel("OverRiddenLabel", QStringLiteral("Allow Override"),
                                  QStringLiteral("Colors used for options that are now set by the administrator, but can "
                                                 "be changed to allow setting by users"));
    NotOverridenLabel = legendLabel("NotOverridenLabel", QStringLiteral("No Override Allowed"),
                                    QStringLiteral("Colors used for options that are now chosen by users, but can be "
                                                   "restricted to the administrator"));
    PersonalOverrideLabel = legendLabel("PersonalOverrideLabel", QStringLiteral("Any User"),
                                        QStringLiteral("Colors used for options that are always set by users"));
    legend->addStretch(1);
    layout->addWidget(ColorPanel);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(Panel1);
    ModeGroup = new TRadioGroup(Panel1);
    ModeGroup->setObjectName(QStringLiteral("ModeGroup"));
    ModeGroup->SetCaption(QStringLiteral("Mode"));
    ModeGroup->SetColumns(2);
    ModeGroup->SetItems({QStringLiteral("Set Defaults"), QStringLiteral("Set User Values")});
    ModeGroup->SetItemIndex(1);
    ModeGroup->hide();
    // The handler is attached after the first selection is made, so choosing index 1 above cannot
    // start a mode switch.
    ModeGroup->OnClick = [this](QObject*) { ModeGroupClick(); };
    buttons->addWidget(ModeGroup);
    OverRideButton = new QToolButton(Panel1);
    OverRideButton->setObjectName(QStringLiteral("OverRideButton"));
    OverRideButton->setText(QStringLiteral("Override"));
    OverRideButton->setToolTip(QStringLiteral("Change option setting"));
    OverRideButton->setFocusPolicy(Qt::NoFocus);  // the focused control is the one it acts on
    connect(OverRideButton, &QToolButton::clicked, this, [this] { OverrideButtonClick(); });
    buttons->addWidget(OverRideButton);
    buttons->addStretch(1);
    ResetButton = new QPushButton(QStringLiteral("Reset"), Panel1);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    ResetButton->setToolTip(QStringLiteral("Load original values and lose edits"));
    ResetButton->hide();
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
    buttons->addWidget(ResetButton);
    OKBitBtn = new QPushButton(QStringLiteral("OK"), Panel1);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(); });
    buttons->addWidget(OKBitBtn);
    CancelBitBtn = new QPushButton(QStringLiteral("Cancel"), Panel1);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    connect(CancelBitBtn, &QPushButton::clicked, this, [this] { CancelBitBtnClick(); });
    buttons->addWidget(CancelBitBtn);
    layout->addWidget(Panel1);

    Options = new TtvnOptions(this);
    Options->setObjectName(QStringLiteral("Options"));
    Options->SetOptionGroups({QStringLiteral("PROGRAM")});
    // A provisional value; ShowSteps replaces it with the answer of GetOptionStorageType before it
    // activates the container.
    Options->SetStorageType(stpIniFile);
    Options->SetDateValueFieldName(QStringLiteral("DATE_OPTION_VALUE"));
    // The three administrator fonts are bold and the personal one is not, which tells the option
    // kinds apart in the dialog. The size of 9 holds until ApplyOptionFonts sets the scaled size
    // at the show; the weight is kept.
    QFont adminFont = font();
    adminFont.setPointSize(9);
    adminFont.setBold(true);
    Options->SetAdminControlFont(adminFont);
    Options->SetAdminNoOverRideControlFont(adminFont);
    Options->SetAdminOverRideControlFont(adminFont);
    QFont personalFont = adminFont;
    personalFont.setBold(false);
    Options->SetPersonalControlFont(personalFont);
    Options->ValidationTimeout = 1000;

    csPropertySaver1 = new TcsPropertySaver(this);
    csPropertySaver1->setObjectName(QStringLiteral("csPropertySaver1"));
    csPropertySaver1->SetItems({QStringLiteral("MainOptionForm.ActiveControl"), QStringLiteral("MainPageControl.ActivePage")});
    // ShowSteps calls Load itself, so that a load of the options without showing the dialog can
    // leave it out.
    csPropertySaver1->SetAutoLoad(alNone);
}

// Creates one option item with the form as its parent and returns it, so that a caller can set
// more on it.
TtvnOptionItem* TCustomMainOptionForm::DeclareOption(const QString& name, TtvnOptionDataType dataType,
                                                     TtvnOptionType optionType, const QString& factoryDefault,
                                                     const QString& group, bool audit) {
    auto* item = new TtvnOptionItem(this);
    item->SetName(name);
    item->SetDataType(dataType);
    item->SetOptionType(optionType);
    item->SetFactoryDefault(factoryDefault);
    item->SetGroup(group);
    item->SetAudit(audit);
    // Attached last, so that the container receives an item whose name, type, default and group
    // are already set.
    item->SetShepherd(Options);
    return item;
}

void TCustomMainOptionForm::DeclareBaseOptions() {
    // The scope object lives to the end of the method, so the descriptions below are set inside it
    // as well as the declarations.
    TComponentLoadingScope loading(this);
    for (const BaseOption& option : kBaseOptions)
        DeclareOption(QString::fromLatin1(option.name), option.dataType, option.optionType,
                      QString::fromLatin1(option.factoryDefault), QString::fromLatin1(option.group), option.audit);
    // The lookup result is used without a null check, so a name passed to this helper must have a
    // row in kBaseOptions. Renaming a row there means changing it here too.
    auto describe = [this](const char* name, const QString& displayName, const QString& description) {
        TtvnNoFormOptionItem* item = Options->TtvnNoFormOptions::OptionByName(QString::fromLatin1(name));
        item->SetDisplayName(displayName);
        item->SetShortDescription(description);
    };
    describe("SSNDataConversionRequired", QStringLiteral("SSN Data Encyrption Required"),
             QStringLiteral("Force Encryption of SSN data"));
    describe("UseCountyLookupFromZip", QStringLiteral("Use County Lookup from Zip code"),
             QStringLiteral("Used in address verification and district lookups"));
    describe("UseObjectAccessSecurity", QString(), QStringLiteral("Allow custom security by user for OVX style security"));
    describe("WebPasswordCaseSensitive", QStringLiteral("Web Passwords Case Sensitive"),
             QStringLiteral("Web passwords are case sensitive"));
    describe("WebPasswordHashed", QStringLiteral("Web Passwords Encrypted"), QStringLiteral("Web Passwords Encrypted"));
    describe("WebUserPasswordMask", QString(), QStringLiteral("Mask the password on the applicant form"));
    describe("WebUserEditorAccountButton", QString(),
             QStringLiteral("Show the Web User Editor account button for the specified user types"));
    describe("WebUserEditorLoginButton", QString(),
             QStringLiteral("Show the Web User Editor login button for the specified user types"));
    for (const char* name : {"WebUserEditorAccountButton", "WebUserEditorLoginButton"})
        Options->TtvnNoFormOptions::OptionByName(QString::fromLatin1(name))->SetLongDescription({kWebUserTypesNote});
}

// --- virtual operations ----------------------------------------------------------------------------

QString TCustomMainOptionForm::GetAppIniFileName() {
    // The file sits next to the program: for /opt/app/main the result is /opt/app/tvnapp.ini.
    return QFileInfo(RunningProgramPath()).absolutePath() + QStringLiteral("/tvnapp.ini");
}

TtvnStorageType TCustomMainOptionForm::GetOptionStorageType() {
    return stpIniFileToRegistry;
}

// Scales the size from GetOptionFontSize by the screen's pixels per inch over 96 and writes it
// into the four option fonts. Each font is read, resized and set back, so its weight and family
// stay as they were. A null container is ignored.
void TCustomMainOptionForm::ApplyOptionFonts(TtvnOptions* options) {
    if (!options)
        return;
    // The rounding mode belongs to the whole thread, so the old one is saved here and put back
    // right after the calculation. Size 9 at 144 pixels per inch gives 13.5 and becomes 14; size
    // 10 at 120 gives 12.5 and becomes 12.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // a half goes to the even neighbour
    const int size = int(std::nearbyint(double(GetOptionFontSize()) * PixelsPerInch() / 96.0));
    std::fesetround(previous);
    QFont font = options->AdminControlFont();
    font.setPointSize(size);
    options->SetAdminControlFont(font);
    font = options->AdminNoOverRideControlFont();
    font.setPointSize(size);
    options->SetAdminNoOverRideControlFont(font);
    font = options->AdminOverRideControlFont();
    font.setPointSize(size);
    options->SetAdminOverRideControlFont(font);
    font = options->PersonalControlFont();
    font.setPointSize(size);
    options->SetPersonalControlFont(font);
}

// Both callers run this right after ReadFromOptionForm, so it sees the values just entered.
// Leaving through Abort skips the zoom check and the refresh of the report folders.
void TCustomMainOptionForm::ApplyOptions() {
    if (Options->ValidationOn && !Options->PerformValidations()) {
        const QString text =
            QStringLiteral("One or more options which identify a folder are missing or invalid. These are listed below: ") +
            kLineBreak + kLineBreak + Options->ValidationMessage + kLineBreak + kLineBreak +
            QStringLiteral("The system administrator must correct this value in:  Main menu | ") + Options->OptionsMenuName;
        // OK on this box goes on with the values as they are. Cancel raises the abort that the
        // callers catch without a further message, and the dialog stays open.
        if (MessageDlg(text, mtError, mbOKCancel) == mrCancel)
            Abort();
    }
    // Compares with the value noted at the show. Shown at 100 and now 125, the zoom is marked as
    // set by the user; still at 100, the mark is left as it was. If either option is not found,
    // nothing is marked.
    if (TtvnNoFormOptionItem* zoom = Options->TtvnNoFormOptions::OptionByName(QStringLiteral("ZoomPercent"));
        zoom && zoom->AsInteger() != InitialZoomPercent) {
        if (TtvnNoFormOptionItem* byUser = Options->TtvnNoFormOptions::OptionByName(QStringLiteral("ZoomSetByUser")))
            byUser->SetAsBoolean(true);
    }
    MainOptionFormShell().RefreshReportDirectoryOptions();
}

int TCustomMainOptionForm::GetOptionFontSize() {
    return 9;
}

bool TCustomMainOptionForm::IsAdministrator() {
    return AdministratorFlag;
}

bool TCustomMainOptionForm::GetStartupInAdminMode() {
    return false;
}

void TCustomMainOptionForm::InitializeModeGroup() {
    // While the guard is set ModeGroupClick returns at once. Without it, this change could be
    // taken for a user's click and bring up the question about saving.
    modeGroupGuard_ = true;
    ModeGroup->SetItemIndex(Options->AdminSetupMode() ? 0 : 1);
    modeGroupGuard_ = false;
}

// A hook for descendants, called with true from OK and with false from a mode switch. Both callers
// ignore the result, so an override that wants to stop them has to throw.
bool TCustomMainOptionForm::PeriodStartup(bool) {
    return true;
}

void TCustomMainOptionForm::SetUserBatchPermissionOptions() {}

// Without a database connection the flag is false. It is a snapshot: after a later login or a
// change of role this has to run again before the next show picks it up.
void TCustomMainOptionForm::SetAdministratorFlag() {
    TtvnDatabase* connection = FindApplicationDatabase();
    AdministratorFlag = connection && connection->IsAdminRole();
}

void TCustomMainOptionForm::MakeModeSettings() {
    // The mode is taken from the radio group, not from the container, so the group's index must be
    // settled before this runs. ShowSteps and ModeGroupClick both keep that order.
    const bool personal = ModeGroup->ItemIndex() == 1;
    setWindowTitle(personal ? QStringLiteral("Options: Personal Settings") : QStringLiteral("Options: System Defaults"));
    OverRideButton->setVisible(!personal);
    ColorPanel->setVisible(!personal);
}

TtvnOptionItem* TCustomMainOptionForm::OptionByName(const QString& anOption) {
    return Options->OptionByName(anOption);
}

// --- active control --------------------------------------------------------------------------------

QWidget* TCustomMainOptionForm::ActiveControl() const {
    // A widget is not its own ancestor, so when the form itself holds the focus the result is
    // null, as it is when nothing does.
    QWidget* focused = focusWidget();
    return focused && isAncestorOf(focused) ? focused : nullptr;
}

void TCustomMainOptionForm::SetActiveControl(QWidget* control) {
    // Null or a widget from outside this form leaves the focus where it is.
    if (control && isAncestorOf(control))
        control->setFocus();
}

// --- show ------------------------------------------------------------------------------------------

void TCustomMainOptionForm::FormShow() {
    TScaledLibraryForm::FormShow();
    // Errors are shown here and not passed on, so the dialog still appears, and the tab order
    // below is set even after a failed load.
    try {
        ShowSteps();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
    // Once is enough, and the first show is the time for it, as the descendants' constructors have
    // added their pages by then.
    if (!buttonsLastInTabOrder_) {
        buttonsLastInTabOrder_ = true;
        PutButtonsLastInTabOrder();
    }
}

void TCustomMainOptionForm::PutButtonsLastInTabOrder() {
    // Descendants add their pages after the base made its buttons, so Tab would reach the mode, OK
    // and Cancel before the options. A widget given a parent again joins the end of its window's
    // focus chain, so the bottom row is given its parent again, each at its place in the row.
    // (setTabOrder cannot do it here: it leaves a widget whose predecessor takes no focus in place.)
    auto* row = qobject_cast<QBoxLayout*>(Panel1->layout());
    if (!row)
        return;
    // Each widget moves to the end of the chain in turn, so the order of this list is the tab
    // order. OverRideButton is left out because it takes no focus.
    for (QWidget* w : {static_cast<QWidget*>(ModeGroup), static_cast<QWidget*>(ResetButton),
                       static_cast<QWidget*>(OKBitBtn), static_cast<QWidget*>(CancelBitBtn)}) {
        // Both are read before the widget loses its parent, because that takes it out of the row
        // and hides it. The index counts the stretch as an item: the mode group is 0, the override
        // button 1, the stretch 2 and Reset 3.
        const int index = row->indexOf(w);
        const bool hidden = w->isHidden();
        w->setParent(nullptr);
        w->setParent(Panel1);
        row->insertWidget(index, w);
        // Restored last, after the widget is back in the row. This shows OK and Cancel again and
        // keeps a hidden mode group or Reset button hidden.
        w->setHidden(hidden);
    }
}

// Leaves the tab order and its flag alone, so the first real show still arranges the buttons.
void TCustomMainOptionForm::RunShowHandler() {
    TScaledLibraryForm::FormShow();
    ShowSteps();
}

// Configures the container, activates it when needed and then brings the mode controls into line
// with it. It runs at every show, so each step must bear repeating.
void TCustomMainOptionForm::ShowSteps() {
    ApplyOptionFonts(Options);
    setWindowTitle(QStringLiteral("Options: Personal Settings"));

    TMainOptionFormShell& shell = MainOptionFormShell();
    Options->Debug = shell.DebugSwitch();
    if (Options->Debug)
        Options->OnDebug = [](QObject* sender, const QString& text) {
            if (!sender)
                MainOptionFormShell().LogDebugMessage(text);
            else
                MainOptionFormShell().LogDebugMessage(QStringLiteral("Option: ") + sender->objectName() +
                                                      QStringLiteral("Value: ") + text);
        };
    else
        Options->OnDebug = nullptr;

    Options->SetUserINIFileName(GetAppIniFileName());
    // Read back from the container, so this holds the name the container reports and not simply
    // the one passed in.
    InitializedIniFileName = Options->GetUserINIFileName();
    Options->SetStorageType(GetOptionStorageType());
    // Only the part before the first dot goes into the key: Main.exe gives Main, and Main.test.exe
    // gives Main as well.
    const QString program = QFileInfo(RunningProgramPath()).fileName();
    Options->SetRegistryKey(QStringLiteral("Software\\TVN\\Ostrivo\\") + program.section(u'.', 0, 0) +
                            QStringLiteral("\\Options"));
    // The administrator flag, the mode and the storage settings above are in place before the
    // container is first activated. A later show finds it active and skips the activation, but
    // still applies the settings again.
    Options->IsAdmin = IsAdministrator();
    Options->SetAdminSetupMode(GetStartupInAdminMode());
    if (!Options->Active())
        Options->SetActive(true);
    ModeGroup->setVisible(Options->IsAdmin);
    // Follows SetAdminSetupMode because it copies the container's mode into the radio group, which
    // MakeModeSettings then reads for the title and the legend.
    InitializeModeGroup();
    if (Options->IsAdmin)
        ShowModeLegend();
    MakeModeSettings();

    OptionsInitialized = true;
    // Stays set until OK succeeds, so closing in other ways goes through the branch of FormClose
    // that drops edits.
    editing_ = true;
    // The reference value for the zoom check in ApplyOptions, taken anew at each show.
    if (TtvnNoFormOptionItem* zoom = Options->TtvnNoFormOptions::OptionByName(QStringLiteral("ZoomPercent")))
        InitialZoomPercent = zoom->AsInteger();

    // A load without showing ends here. FormSized stays false, so the first real show still places
    // the form.
    if (Initializing)
        return;
    csPropertySaver1->Load();
    if (!FormSized)
        shell.PlaceFormFirstTime(this);
    FormSized = true;
}

// Gives each legend label the colour and font the container currently uses for that kind of
// option. It has to follow ApplyOptionFonts, or the labels would show the unscaled size.
void TCustomMainOptionForm::ShowModeLegend() {
    auto paint = [](QLabel* label, const QColor& color, const QFont& font) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, color);
        label->setPalette(palette);
        label->setFont(font);
    };
    paint(AdminOnlyLabel, Options->AdminControlColor(), Options->AdminControlFont());
    paint(OverRiddenLabel, Options->AdminOverRideControlColor(), Options->AdminOverRideControlFont());
    paint(NotOverridenLabel, Options->AdminNoOverRideControlColor(), Options->AdminNoOverRideControlFont());
    paint(PersonalOverrideLabel, Options->PersonalControlColor(), Options->PersonalControlFont());
}

// --- buttons ---------------------------------------------------------------------------------------

void TCustomMainOptionForm::OKBitBtnClick() {
    try {
        Options->ReadFromOptionForm();
        ApplyOptions();
        PeriodStartup(true);
    } catch (const EAbort&) {
        // No message here, because an abort means the user has already answered a box.
        setResult(mrNone);
        return;
    } catch (const std::exception& e) {
        // The dialog stays open with the error in front of the user.
        setResult(mrNone);
        MessageDlg(MessageOf(e), mtError, mbOK);
        return;
    }
    // The values have been read and applied by now, so an error while leaving the system-defaults
    // mode is shown but does not keep the dialog open.
    try {
        Options->SetAdminSetupMode(false);
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
    // Cleared before the dialog ends, so that close steps run from here on do not treat the
    // accepted values as unsaved edits.
    editing_ = false;
    done(mrOk);
}

void TCustomMainOptionForm::CancelBitBtnClick() {
    // Goes through close and so through closeEvent, where FormClose drops the edits.
    close();
}

void TCustomMainOptionForm::closeEvent(QCloseEvent* event) {
    // An error in the close steps is reported, but the event still reaches the base class, so it
    // cannot trap the user in the dialog.
    try {
        FormClose();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
    TScaledLibraryForm::closeEvent(event);
}

// Drops pending edits first and reads the threshold afterwards, so the shell gets the value that
// is in force and not an abandoned one. Errors are thrown: closeEvent shows them, while
// RunCloseHandler passes them to its caller.
void TCustomMainOptionForm::FormClose() {
    if (editing_) {
        // Unsaved edits are dropped: the values come back from the stores.
        if (Options->AdminSetupMode())
            Options->SetAdminSetupMode(false);
        else if (Options->Active())
            Options->RefreshOptionsData();
    }
    // This option is not among the base options, so it may be absent, and the threshold is then
    // left alone.
    if (TtvnNoFormOptionItem* minimum = Options->TtvnNoFormOptions::OptionByName(QStringLiteral("MinimumResources"))) {
        const int value = minimum->AsInteger();
        // Both ends are allowed: 0 and 65535 pass, while -1 and 65536 raise the error and the
        // shell is not called.
        if (value < 0 || value > 65535)
            throw EtvnOptionError(QStringLiteral("Range check error"));
        MainOptionFormShell().SetLowResourcesThreshold(value);
    }
}

void TCustomMainOptionForm::ModeGroupClick() {
    if (modeGroupGuard_)
        return;
    // The group already shows the new choice, while the container stays in the old mode until
    // SetAdminSetupMode. ReadFromOptionForm therefore takes the edits in the mode being left.
    const bool toDefaults = ModeGroup->ItemIndex() == 0;
    if (MessageDlg(QStringLiteral("Save settings and change modes?"), mtConfirmation, mbOKCancel) == mrOk) {
        const bool validation = Options->ValidationOn;
        // On the way to the system defaults ApplyOptions thus skips the folder check, so a bad
        // folder cannot block the switch. On the way back to the user values the check runs if it
        // was on. The earlier setting returns on success and on failure.
        if (toDefaults)
            Options->ValidationOn = false;
        try {
            Options->ReadFromOptionForm();
            ApplyOptions();
            Options->SetAdminSetupMode(toDefaults);
            PeriodStartup(false);
        } catch (const std::exception& e) {
            Options->ValidationOn = validation;
            modeGroupGuard_ = true;
            // The index comes from the container because the failure may lie on either side of the
            // switch. An error before SetAdminSetupMode returns the group to the old mode; one
            // raised by PeriodStartup after it leaves the group on the new mode.
            ModeGroup->SetItemIndex(Options->AdminSetupMode() ? 0 : 1);
            modeGroupGuard_ = false;
            if (!dynamic_cast<const EAbort*>(&e))
                MessageDlg(MessageOf(e), mtError, mbOK);
            MakeModeSettings();
            return;
        }
        Options->ValidationOn = validation;
    } else {
        modeGroupGuard_ = true;
        // The user declined, so the click is undone: a chosen 0 goes back to 1, and a chosen 1 to
        // 0.
        ModeGroup->SetItemIndex(toDefaults ? 1 : 0);
        modeGroupGuard_ = false;
    }
    MakeModeSettings();
}

void TCustomMainOptionForm::ResetButtonClick() {
    if (MessageDlg(QStringLiteral("Lose all user settings and reset all options to default values?"), mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    try {
        Options->ResetOptionsToDefaults();
    } catch (const std::exception& e) {
        MessageDlg(MessageOf(e), mtError, mbOK);
    }
}

void TCustomMainOptionForm::OverrideButtonClick() {
    TtvnOptionItem* item = nullptr;
    // The focus can rest on an inner part of a control, such as the edit field of a combo box, so
    // the search climbs through the parents. It ends at the first widget that belongs to an
    // option, or at the form, and in that case nothing is changed.
    for (QWidget* control = ActiveControl(); control && control != this && !item; control = control->parentWidget())
        item = Options->GetItemFromControl(control);
    if (!item)
        return;
    lastToggled_ = item;
    item->SetCanOverride(!item->CanOverride());
    // The caption names what the next push will do, not the present state: once override is
    // allowed, the button offers to take the option back for the administrator.
    if (item->CanOverride()) {
        OverRideButton->setText(QStringLiteral("Change to admin"));
        OverRideButton->setToolTip(QStringLiteral("Push to reserve this option for the administrator."));
    } else {
        OverRideButton->setText(QStringLiteral("Change to user"));
        OverRideButton->setToolTip(QStringLiteral("Push to allow users to change this option."));
    }
}

bool TCustomMainOptionForm::BrowseForFolder(const QString& caption, QString& folder) {
    // The picker starts in the home folder, and the text passed in is overwritten even on cancel,
    // so a caller that needs the old folder must keep a copy.
    folder = QFileDialog::getExistingDirectory(this, caption, QDir::homePath());
    if (folder.isEmpty())
        return false;
    // /data/in becomes /data/in/, while the root / stays as it is, so callers can append a file
    // name directly.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return true;
}
