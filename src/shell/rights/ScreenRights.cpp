/*
 * Makes a screen read-only when the user's level for its area is 1. ScreenArea maps the form's
 * class name to an area through a fixed table, and OVXDatabaseOVCustomSetDataControls then locks
 * the form's data sets and hides or disables certain buttons. Nothing here undoes those changes,
 * so a form already restricted stays so if the level rises later. OVXCustomSecurity is a separate
 * step that depends on an option, not on area or level.
 */
#include "shell/rights/ScreenRights.h"

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/rights/RoleControlProperties.h"
#include "framework/rights/TableRoleRights.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/rights/StaffSecurity.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

// The initializer_list does not own its names; they live as long as the table because the table is
// a namespace-scope constant.
struct TScreenArea {
    const char* area;
    std::initializer_list<const char*> classes;
};

// A screen takes part only if its exact class name is listed; a derived class needs its own entry.
// The first entry holding a name wins, and each area word has to be one that
// TStaffSecurity::AreaOfWord accepts, since its result becomes the answer.
const TScreenArea kScreenAreas[] = {
    {"REFERRAL",
     {"TAddCheckDlg", "TApplicantBidDlg", "TDispatchSlipDlg", "TEITOOWForm", "TEIT_OOW_DetailForm", "TJobSlipForm",
      "TJRAdminForm", "TJRApplicantBidDlg", "TJREditRegistrationForm", "TJRJobSlipForm", "TJRMainEntryForm",
      "TRegisterForm", "TJRRegListOfferForm", "TJRRequestForm", "TJRStatusChangeDlg", "TJRtvnBookSearchForm",
      "TNextRegNumDlgForm", "TRegListOfferForm", "TRegDisplayDlg", "TRequestForm", "TReRegProcessingForm",
      "TReregDialogueForm", "TShortCallProcessingForm", "TSkillConditionEntryDlg", "TEditWorksiteForm"}},
    {"EMPLOYER", {"TAdvancedContractForm", "TORVUEXPAdvancedEmployerForm", "TAccessImport", "TImportContractDlg"}},
    {"ACTIVITY",
     {"TApplyPaymentsForm", "TAutoActivityChoiceForm", "TAutoActivityEditForm", "TAutoActivityPrepareForm",
      "TBatchNewForm", "TBatchNGoForm", "TBillingStatementEditForm", "TChargeDialogForm", "TDelinquentNoticeDlg",
      "TDuesActivityForm", "TORVUEXPChargeEditForm", "TPayrollDeductGenPaymentsDlg", "TPerCapitaPrepForm",
      "TPRDImportWizardDlg", "TWorkingFeeInformationForm"}},
    {"REPORTS", {"TAutoLetterChoiceForm", "TLabelWizardForm"}},
    {"GRIEVANCE", {"TGrievanceForm"}},
    {"MEMBER", {"TORVUExpMemberForm", "TORVUOfficeEditForm", "TMemberForm", "TNewMemberEnterForm", "TOfficeEditForm"}},
    {"CODE", {"TNewJobClassAndRateForm", "TLookupEntryForm", "TJobClassAndRateForm", "TOfficersForm",
              "TIOJobClassCodesForm"}},
};

// Compares names along the meta-object chain, so derived forms match without their headers being
// included here.
bool Inherits(const QWidget* form, const char* className) {
    for (const QMetaObject* meta = form->metaObject(); meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}

// Searches at any depth and skips names the form does not have. An explicit hide() also holds when
// the form itself is shown afterwards.
void Hide(QWidget* form, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(name)))
            control->hide();
}

// The ampersand marks a shortcut key, so "&Close" and "Cl&ose" both count as Close. The object
// name serves buttons with another caption or only an icon.
bool IsCloseButton(const QAbstractButton* button) {
    QString text = button->text();
    text.remove(u'&');
    return text.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0 ||
           button->objectName().contains(QLatin1String("Close"), Qt::CaseInsensitive);
}

}  // namespace

// An unlisted class leaves area untouched, so callers may read it only after a true result.
bool ScreenArea(const QString& className, TSecurityArea& area) {
    for (const TScreenArea& entry : kScreenAreas)
        for (const char* name : entry.classes)
            if (className == QLatin1String(name))
                return TStaffSecurity::AreaOfWord(QString::fromLatin1(entry.area), area);
    return false;
}

TScreenRights::TScreenRights(TShellContext& context, TStaffSecurity& security)
    : context_(context), security_(security) {}

void TScreenRights::OVXDatabaseOVCustomSetDataControls(QWidget* Form, bool /*ClearAll*/) {
    if (!Form)
        return;
    const QString className = FormClassName(Form);
    TSecurityArea area;
    if (!ScreenArea(className, area))
        return;
    // Levels that are already open are reused; they are loaded here only when nothing has opened
    // them yet.
    if (!security_.IsOpen())
        security_.Open(context_.CurrentUserID());
    if (security_.Level(area) != 1)
        return;
    // The registered data sets are locked first; the button steps below add to this and are not
    // alternatives, so one form can match several of them.
    if (TFormDataComponents* components = TFormDataComponents::Find(Form))
        for (const TFormDataComponents::DataSetEntry& entry : components->DataSets())
            if (entry.dataSet)
                entry.dataSet->SetReadOnly(true);
    // Every button is disabled except those that close the form, so the user can still leave it.
    if (className == QLatin1String("TOfficersForm"))
        for (QAbstractButton* button : Form->findChildren<QAbstractButton*>())
            if (!IsCloseButton(button))
                button->setEnabled(false);
    if (className == QLatin1String("TReRegProcessingForm"))
        Hide(Form, {"RemoveOneButton", "RemoveAllButton", "ModifyButton"});
    // Tests the base classes instead of className, so that every entry form built on either one
    // loses its editing buttons.
    if (Inherits(Form, "TCustomOVMainEntryForm") || Inherits(Form, "TMainEntryForm"))
        Hide(Form, {"InsertButton", "DeleteButton", "CancelButton", "RevertButton", "SaveButton"});
    if (className == QLatin1String("TDuesActivityForm"))
        Hide(Form, {"NewTransButton", "QuickPaySetupButton"});
}

void TScreenRights::OVXCustomSecurity(QWidget* Form) {
    if (context_.Options().IsOn(QStringLiteral("UseObjectAccessSecurity")))
        ApplyRoleControlProperties(context_.Database(), Form);
}
