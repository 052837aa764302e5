#include "components/entry/LookupEntry.h"

#include "components/grid/tvnDBNav.h"

#include <QVBoxLayout>

namespace {
// The navigator's record and editing buttons.
TtvnButtonSet EditingNavButtons() { return {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel}; }
TtvnButtonSet BrowsingNavButtons() { return {nbFirst, nbPrior, nbNext, nbLast}; }

TtvnDBNavigator* MakeNavigator(const QString& name, QWidget* parent) {
    auto* navigator = new TtvnDBNavigator(parent);
    navigator->setObjectName(name);
    navigator->SetVisibleButtons(EditingNavButtons());
    navigator->SetEnabledButtons(EditingNavButtons());
    navigator->setFixedSize(9 * 25, 25);
    return navigator;
}
}  // namespace

TLookupEntryForm::TLookupEntryForm(QWidget* owner)
    : TORVUEXPLookupEntryForm(owner),
      navigator_(MakeNavigator(QStringLiteral("LookupNavigator"), MasterPanel())),
      detailNavigator_(MakeNavigator(QStringLiteral("LookupDetailNavigator"), DetailPanel())) {
    setObjectName(QStringLiteral("LookupEntryForm"));
    MasterPanelLayout()->addWidget(navigator_);
    DetailPanelLayout()->addWidget(detailNavigator_);
    AddDesignedTree(DesignedTree());
}

QStringList TLookupEntryForm::DesignedTree() {
    return {
        QStringLiteral("#General"),
        QStringLiteral("  Ethnic Code(Ethnic_Code)"),
        QStringLiteral("  Relationship Type(Relationship_Type)"),
        QStringLiteral("#Address"),
        QStringLiteral("  State(State)"),
        QStringLiteral("#Union"),
        QStringLiteral("  System Council(SYSTEM_COUNCIL)"),
        QStringLiteral("  Committee(COMMITTEE)"),
        QStringLiteral("  Event(UNION_EVENT)"),
        QStringLiteral("#Financial"),
        QStringLiteral("  Batch Type(Transaction_Batch_Type)"),
        QStringLiteral("  Payment Group(Payment_Type_Group)"),
        QStringLiteral("  Payment Type(Payment_Type)"),
        QStringLiteral("  Payment Source(PAYMENT_SOURCE)"),
        QStringLiteral("#Employer"),
        QStringLiteral("  Bond Type(Bond_Type_Code)"),
        QStringLiteral("  Contract"),
        QStringLiteral("  Type Flag (Employer_Flag_Code)"),
        QStringLiteral("  Office Type(OFFICE_TYPE)"),
        QStringLiteral("  Job Title(OFFICE_TITLE)"),
        QStringLiteral("  Business Agents(BUSINESS_REP)"),
        QStringLiteral("#Misc"),
        QStringLiteral("  Document Type (Document_Type)"),
        QStringLiteral("  Letter Type(Auto_Letter_Type)"),
        QStringLiteral("  Note Type Code (Note_Type_Code)"),
        QStringLiteral("  Report Code (Category_Code)"),
        QStringLiteral("  Bank Code (Bank_Code)"),
        QStringLiteral("#Grievance"),
        QStringLiteral("  Outcome(Grievance_Outcome_Code)"),
        QStringLiteral("  Status(Grievance_Status_Code)"),
        QStringLiteral("  Remedy Code(Grievance_Remedy)"),
        QStringLiteral("  Violation Code(GRIEVANCE_VIOLATION)"),
        QStringLiteral("  Category(Grievance_Category)"),
        QStringLiteral("  Step/Event Status(Grievance_Event_Status)"),
        QStringLiteral("#Education"),
        QStringLiteral("  Course(Class)"),
        QStringLiteral("  Instructor"),
        QStringLiteral("  Institution(Meeting_Location)"),
    };
}


void TLookupEntryForm::RebindNavigators() {
    navigator_->SetDataSource(nullptr);
    navigator_->SetDataSource(&LookupSource());
    detailNavigator_->SetDataSource(nullptr);
    detailNavigator_->SetDataSource(&LookupDetailSource());
}

void TLookupEntryForm::SetMainGridEditable(bool editable) {
    TORVUEXPLookupEntryForm::SetMainGridEditable(editable);
    navigator_->SetEnabledButtons(editable ? EditingNavButtons() : BrowsingNavButtons());
}
