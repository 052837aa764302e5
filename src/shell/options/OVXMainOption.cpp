/*
 * Finishes the option screen: decides which pages a user sees, runs the set-up lists behind them,
 * and lets a lookup's values be edited from a pop-up menu. MakeModeSettings derives page
 * visibility from the chosen mode, the two admin flags and the SYSDBA check, then opens the set-up
 * lists that fit. The grievance lists follow the tabs: PageChanged rebuilds them on entry and
 * writes them on leaving, and OKBitBtnClick writes them before the form closes. GrievanceMode has
 * to be current before its page is entered.
 */
#include "shell/options/OVXMainOption.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/hooks/HookMouseUniversal.h"
#include "components/prompts/EditLookupDlg.h"
#include "framework/controls/RadioGroup.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/OptionFormMainWindow.h"
#include "shell/options/OptionPages.h"
#include "shell/options/OptionSetupPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

TOVXMainOptionForm::TOVXMainOptionForm(TDatabase& database, QWidget* parent) : TORVUMainOptionForm(database, parent) {
    DeclareLayer(olEdition, {QStringLiteral("CheckTVNNightly")});
    ModeGroup->SetItems({QStringLiteral("Set Admin Defaults"), QStringLiteral("Set User Values")});
    Options->DisableControlColors = true;
    Options->ValidationOn = false;
    // Plain calls rather than a table of member-function pointers: GCC's vptr check misreads such a
    // call in a derived constructor and reports this (whole) form as not of its own base type.
    const auto controlFont = [](QFont font) {
        font.setPixelSize(13);
        font.setBold(false);
        return font;
    };
    Options->SetAdminControlFont(controlFont(Options->AdminControlFont()));
    Options->SetAdminNoOverRideControlFont(controlFont(Options->AdminNoOverRideControlFont()));
    Options->SetAdminOverRideControlFont(controlFont(Options->AdminOverRideControlFont()));
    Options->SetPersonalControlFont(controlFont(Options->PersonalControlFont()));
    if (auto* rates = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("PayRateSource"))))
        rates->OnClick = [this](QObject*) { PayRateSourceChange(); };
    // Made before the signals below are connected, since their handlers use setup_.
    setup_ = std::make_unique<TOptionSetupPages>(database, Pages(), this);
    if (auto* mode = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("GrievanceMode"))))
        mode->OnClick = [this](QObject*) { GrievanceModeClick(); };
    if (auto* rereg = qobject_cast<QComboBox*>(ControlOf(QStringLiteral("ReregMethod"))))
        connect(rereg, &QComboBox::currentIndexChanged, this, [this](int) { UpdateResignButton(); });
    connect(MainPageControl, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
    // `clicked` reports the user's own clicks and not a setChecked from code, so loading the
    // options does not overwrite AutoPayAmtReceived.
    if (auto* autoFill = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("AnyPayAddsAmountReceived"))))
        connect(autoFill, &QCheckBox::clicked, this, [this](bool on) {
            if (auto* autoPay = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("AutoPayAmtReceived"))))
                autoPay->setChecked(on);
        });
}

// The tab widget is not destroyed here and may still change its page while the form is torn down.
// Disconnecting first keeps PageChanged from reaching setup_ after it is gone.
TOVXMainOptionForm::~TOVXMainOptionForm() {
    disconnect(MainPageControl, nullptr, this, nullptr);
    setup_.reset();
}

void TOVXMainOptionForm::FormCreate() {
    MakeGrievanceActive = false;
    TORVUMainOptionForm::FormCreate();
    // The lookup under the mouse, for the pop-up that edits lookup values.
    new TMouseControlHooker(this, [this](QWidget* control, Qt::MouseButton) {
        TargetControl = control;
        targetLookup_ = nullptr;
        // A click may land on an inner part of a lookup, such as its edit, so the search climbs
        // the parents and stops at the form. With no lookup on the way the target stays null.
        for (QWidget* part = control; part && part != this; part = part->parentWidget())
            if (dynamic_cast<ItvnLookupCombo*>(part)) {
                targetLookup_ = part;
                break;
            }
    });
    LookupTablePopup = new QMenu(this);
    LookupTablePopup->setObjectName(QStringLiteral("LookupTablePopup"));
    EnterEditLookupValues1 = LookupTablePopup->addAction(QStringLiteral("Enter/Edit Lookup Values"));
    EnterEditLookupValues1->setObjectName(QStringLiteral("EnterEditLookupValues1"));
    connect(EnterEditLookupValues1, &QAction::triggered, this, [this] { EnterEditLookupValues(); });
    StartupInAdminMode = false;
    ReferralAdminMode = false;
    GrievanceAdminMode = false;
    // The user's financial options join the other user options.
    if (QGroupBox* financial = Pages().FindGroup(QStringLiteral("Financial Options"))) {
        QWidget* userPage = Pages().Page(OptionPage::UserOptions);
        // Relies on the page's layout: its second item must be a layout, and that layout a
        // QVBoxLayout. The static_cast does not test this, so a change to the page's structure has
        // to be matched here.
        auto* column = static_cast<QVBoxLayout*>(userPage->layout()->itemAt(1)->layout());
        financial->setParent(userPage);
        column->insertWidget(0, financial);
    }
    FillOptionalFieldList();
}

// Adds the columns of MEMBER_CUSTOM to the combo's fixed entries, read from the database's system
// tables. The conditions leave out views and system tables.
void TOVXMainOptionForm::FillOptionalFieldList() {
    auto* list = qobject_cast<QComboBox*>(ControlOf(QStringLiteral("OptionalFieldName")));
    if (!list)
        return;
    try {
        TQuery query;
        query.SetDatabaseName(Database().DatabaseName);
        query.SetSQL({QStringLiteral("select f.rdb$field_name from rdb$relation_fields f"),
                      QStringLiteral("join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name"),
                      QStringLiteral("where r.rdb$view_blr is null and (r.rdb$system_flag is null or r.rdb$system_flag = 0)"),
                      QStringLiteral("and f.rdb$relation_name = 'MEMBER_CUSTOM'"), QStringLiteral("order by 1")});
        query.Open();
        for (; !query.Eof(); query.Next()) {
            // Names in the system tables are padded with blanks; untrimmed they would not equal
            // the plain column name.
            const QString column = query.Fields().Field(0)->AsString().trimmed();
            list->addItem(column, column);
        }
        query.Close();
    } catch (const std::exception&) {
        // without the table the list keeps its fixed fields
    }
}

// With main directory /srv/app and user U1 the result is /srv/app/Users/U1.ini. A missing closing
// separator is added, and without a main directory the name is empty.
QString TOVXMainOptionForm::GetAppIniFileName() {
    QString folder = OptionFormMainWindow().MainDirectory();
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QStringLiteral("Users/") + UserId() + QStringLiteral(".ini");
}

std::unique_ptr<TPeriodStartup> TOVXMainOptionForm::MakePeriodStartup() {
    return std::make_unique<TOVXPeriodStartup>(*Options, OptionFormMainWindow());
}

std::unique_ptr<TBatchPermissions> TOVXMainOptionForm::MakeBatchPermissions() {
    // The level is read here, when the rule object is made, and passed as a plain number, so a
    // later change in the Staff table does not reach that object.
    return std::make_unique<TOVXBatchPermissions>(*Options, UserId(), StaffSecurityLevel());
}

// Returns 0, meaning no rights, when the level cannot be had: no matching row, no such column, or
// a failing query.
int TOVXMainOptionForm::StaffSecurityLevel() {
    try {
        TQuery query;
        query.SetDatabaseName(Database().DatabaseName);
        query.SetSQL({QStringLiteral("Select * from Staff where UserName = :UserName")});
        query.ParamByName(QStringLiteral("UserName")).SetAsString(UserId().toUpper());
        query.Open();
        // A table without the level column leaves the level unknown: no rights.
        TField* level = query.FindField(QStringLiteral("ACTIVITY_SECURITY_LEVEL"));
        const int value = !query.Eof() && level ? level->AsInteger() : 0;
        query.Close();
        return value;
    } catch (const std::exception&) {
        return 0;
    }
}

void TOVXMainOptionForm::SetBatchPermissionVariables() {
    Permissions().SetBatchPermissionVariables(PermissionRecord);
}

void TOVXMainOptionForm::SetPageVisible(const QString& page, bool visible) {
    const int index = Pages().PageIndex(page);
    if (index >= 0)
        MainPageControl->setTabVisible(index, visible);
}

void TOVXMainOptionForm::SetPageCaption(const QString& page, const QString& caption) {
    const int index = Pages().PageIndex(page);
    if (index >= 0)
        MainPageControl->setTabText(index, caption);
}

// Sets up the screen for d (system defaults are edited), r (referral administration), g (grievance
// administration) and s (the user is SYSDBA). For a user who is not SYSDBA, these rules offer the
// user options and screen resolution pages when d, r and g are all false, the two referral pages
// with r alone, and the grievance page with g alone.
void TOVXMainOptionForm::MakeModeSettings() {
    TORVUMainOptionForm::MakeModeSettings();
    // Closed before the pages change; the end of the method opens again what the new mode needs.
    setup_->CloseLists();
    const bool d = ModeGroup->ItemIndex() == 0;
    const bool r = ReferralAdminMode;
    const bool g = GrievanceAdminMode;
    const bool s = UserIsSysdba();
    ModeGroup->setVisible(s);
    UserOptionsWarning->setVisible(d);
    ScreenResolutionWarning->setVisible(d);
    for (const QString& page : {OptionPage::General, OptionPage::Financial, OptionPage::Receipts})
        SetPageVisible(page, d && !r);
    SetPageVisible(OptionPage::FileLocations, d && !r && s);
    SetPageVisible(OptionPage::DataEntry, d && !r && s);
    if (QGroupBox* generator = Pages().FindGroup(QStringLiteral("Generator code for grievance records:")))
        generator->setVisible(d && !r && s);
    SetPageVisible(OptionPage::Referral, d || r);
    SetPageVisible(OptionPage::ReferralBooks, d || r);
    // r outranks the others here: with d and r both set the grievance page stays hidden.
    SetPageVisible(OptionPage::Grievance, (d || g) && !r);
    SetPageVisible(OptionPage::UserOptions, !r && !g);
    SetPageVisible(OptionPage::ScreenResolution, !r && !g);
    SetPageVisible(OptionPage::Verification, s);
    if (QWidget* backup = ControlOf(QStringLiteral("CheckTVNNightly")))
        backup->setVisible(s);

    if (d) {
        if (QGroupBox* services = Pages().FindGroup(QStringLiteral("Communication Services")))
            services->setVisible(s);
        // The maker's own line of "Other System Options" is for SYSDBA only.
        if (QWidget* version = ControlOf(QStringLiteral("DBVersion"))) {
            version->setVisible(s);
            // The label is hidden along with its control, or the row would keep a caption with
            // nothing beside it.
            if (QGroupBox* other = Pages().FindGroup(QStringLiteral("Other System Options")))
                if (auto* form = qobject_cast<QFormLayout*>(other->layout()))
                    if (QWidget* label = form->labelForField(version))
                        label->setVisible(s);
        }
        SetPageCaption(OptionPage::UserOptions, QStringLiteral("Default User Options"));
        SetPageCaption(OptionPage::ScreenResolution, QStringLiteral("Default Screen Resolution"));
        CardNumberChangeMade = false;
        MainPageControl->setCurrentIndex(Pages().PageIndex(OptionPage::General));
        TtvnOptionItem* first = Item(QStringLiteral("FirstOpenPeriod"));
        // Remembered as the value to compare with at OK. The empty date set in the other branch
        // turns that comparison off for user values.
        FirstOpenPeriodSetting = first ? first->AsDate() : QDate();
    } else {
        SetPageCaption(OptionPage::UserOptions, QStringLiteral("User Options"));
        SetPageCaption(OptionPage::ScreenResolution, QStringLiteral("Screen Resolution"));
        FirstOpenPeriodSetting = QDate();
        // The page shown before may just have been hidden; user options takes over then.
        if (!MainPageControl->isTabVisible(MainPageControl->currentIndex()))
            MainPageControl->setCurrentIndex(Pages().PageIndex(OptionPage::UserOptions));
    }
    // The set-up lists are open only while their pages are offered.
    try {
        // d goes before r: when both hold, the system defaults are opened and OpenBooks is not
        // called.
        if (d)
            setup_->OpenSystemDefaults(s);
        else if (r)
            setup_->OpenBooks(s);
        CardNumberChangeMade = false;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    // Comes last, so that it also overrides the General page chosen above when d holds too.
    if (r)
        MainPageControl->setCurrentIndex(Pages().PageIndex(OptionPage::Referral));
}

void TOVXMainOptionForm::ShowSteps() {
    TORVUMainOptionForm::ShowSteps();
    // Read before the page may be switched, because PageChanged passes GrievanceMode to the
    // rebuild.
    if (TtvnOptionItem* mode = Item(QStringLiteral("GrievanceMode")))
        GrievanceMode = mode->AsInteger();
    if (MakeGrievanceActive)
        MainPageControl->setCurrentIndex(Pages().PageIndex(OptionPage::Grievance));
    if (QWidget* update = ControlOf(QStringLiteral("PRDUpdatePayRate"))) {
        auto* rates = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("PayRateSource")));
        if (rates && rates->ItemIndex() != 1)
            update->setEnabled(false);
    }
    SetPageVisible(OptionPage::Verification, UserIsSysdba());
    UpdateResignButton();
    GiveLookupsThePopup();
}

// Null when the last reported mouse click was not inside a lookup.
ItvnLookupCombo* TOVXMainOptionForm::TargetLookup() const { return dynamic_cast<ItvnLookupCombo*>(targetLookup_.data()); }

void TOVXMainOptionForm::GiveLookupsThePopup() {
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!dynamic_cast<ItvnLookupCombo*>(widget))
            continue;
        // The inner parts get the menu too, as a right click may land on one of them. A part that
        // already has a menu keeps it, so running this again at the next showing changes nothing
        // for it.
        QList<QWidget*> parts = widget->findChildren<QWidget*>();
        parts.prepend(widget);
        for (QWidget* part : parts)
            if (!ControlPopupMenu(part))
                SetControlPopupMenu(part, LookupTablePopup);
    }
}

void TOVXMainOptionForm::EnterEditLookupValues() {
    ItvnLookupCombo* lookup = TargetLookup();
    if (!lookup)
        return;
    try {
        EditLookupValues(lookup, nullptr);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TOVXMainOptionForm::UpdateResignButton() {
    // Method 1: scheduled re-sign periods.
    auto* rereg = qobject_cast<QComboBox*>(ControlOf(QStringLiteral("ReregMethod")));
    // Compares the entry's data and not its caption. A missing combo counts as another method.
    setup_->ResignMethodChanged(rereg && rereg->currentData().toString() == QLatin1String("1"));
}

void TOVXMainOptionForm::GrievanceModeClick() {
    // A change while the form is hidden rebuilds nothing; PageChanged does it when the page is
    // entered.
    if (!isVisible())
        return;
    auto* mode = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("GrievanceMode")));
    if (!mode)
        return;
    GrievanceMode = mode->ItemIndex() == 1 ? 1 : 0;
    try {
        setup_->RebuildGrievance(GrievanceMode);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TOVXMainOptionForm::PageChanged(int index) {
    const int grievance = Pages().PageIndex(OptionPage::Grievance);
    const int previous = currentPage_;
    // Recorded before the work, so that an error below does not leave the old page as the current
    // one.
    currentPage_ = index;
    try {
        // Leaving writes the grievance lists, entering reads them again for the current mode.
        // Moving between two other pages does neither.
        if (previous == grievance && index != grievance)
            setup_->ApplyGrievance();
        if (index == grievance && previous != grievance && isVisible())
            setup_->RebuildGrievance(GrievanceMode);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TOVXMainOptionForm::ApplyOptions() {
    TORVUMainOptionForm::ApplyOptions();
    // The set-up pages' own changes are written after the options, and in admin mode only.
    // CardNumberChangeMade is copied after ApplyChanges, so it reflects that call.
    if (Options->AdminSetupMode()) {
        setup_->ApplyChanges();
        CardNumberChangeMade = setup_->CardRanges().CardNumberChangeMade;
    }
}

void TOVXMainOptionForm::PayRateSourceChange() {
    auto* rates = qobject_cast<TRadioGroup*>(ControlOf(QStringLiteral("PayRateSource")));
    auto* update = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("PRDUpdatePayRate")));
    if (!rates || !update)
        return;
    const bool fromIndividual = rates->ItemIndex() == 1;
    if (!fromIndividual && update->isChecked()) {
        MessageDlg(QStringLiteral("Update payrate option will be disabled:  this option requires payrates determined "
                                  "from individual."),
                   mtInformation, mbOK);
        update->setChecked(false);
    }
    if (TtvnOptionItem* item = Item(QStringLiteral("PRDUpdatePayRate")))
        item->SetControl();
    // Comes after SetControl, so the box ends up disabled whatever state that call gave it.
    if (!fromIndividual)
        update->setEnabled(false);
}

void TOVXMainOptionForm::OKBitBtnClick() {
    // The remembered date is valid only in defaults mode, so users setting their own values are
    // not asked. Answering no returns before the log entry and the writes, and keeps the form
    // open.
    if (FirstOpenPeriodSetting.isValid()) {
        auto* spin = qobject_cast<TtvnDBPeriodSpin*>(ControlOf(QStringLiteral("FirstOpenPeriod")));
        const QDate edited = spin ? spin->PeriodDate() : QDate();
        if (edited.isValid() && edited != FirstOpenPeriodSetting) {
            if (MessageDlg(QStringLiteral("The \"first open period\" has been changed.  This is normally handled by "
                                          "processing the month-end percapita report.  Continue anyway?"),
                           mtConfirmation, mbYesNo) != mrYes)
                return;
            MainOptionFormShell().LogDebugMessage(QStringLiteral("Update period option (manual): FirstOpenPeriod to ") +
                                                  edited.toString(QStringLiteral("MM/yyyy")));
        }
    }
    // The grievance set-up is written before the form closes, so an error leaves it open.
    try {
        setup_->ApplyGrievance();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return;
    }
    TORVUMainOptionForm::OKBitBtnClick();
    // The base step can end without accepting the form; the menus then keep their state.
    if (result() != mrOk)
        return;
    TtvnOptionItem* grievances = Item(QStringLiteral("GrievanceEnabled"));
    // Read after the base step has run, so the menu follows the new setting at once.
    const bool on = grievances && grievances->AsBoolean();
    OptionFormMainWindow().SetMenuItemVisible(QStringLiteral("Grievances1"), on);
    OptionFormMainWindow().SetMenuItemVisible(QStringLiteral("GRievanceSummary1"), on);
}

void TOVXMainOptionForm::hideEvent(QHideEvent* event) {
    // Referral administration lasts for one showing of the form; the next one starts without it
    // unless the flag is set again.
    ReferralAdminMode = false;
    setup_->CloseLists();
    OptionFormMainWindow().RefreshReportHeaderTypes();
    TORVUMainOptionForm::hideEvent(event);
}
