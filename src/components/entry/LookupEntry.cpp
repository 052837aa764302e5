/*
 * Adds record navigators and a fixed tree of code tables to the base lookup editor. The
 * constructor places the navigators in panels the base has already made, then hands over the tree.
 * The two overrides pass the base's current sources and its editable flag on to the navigators.
 */
#include "components/entry/LookupEntry.h"

// The panels and layouts given to navigators_ come from base class accessors, which works because
// the base is constructed before any member.
TLookupEntryForm::TLookupEntryForm(QWidget* owner)
    : TORVUEXPLookupEntryForm(owner),
      navigators_(MasterPanel(), MasterPanelLayout(), DetailPanel(), DetailPanelLayout()) {
    setObjectName(QStringLiteral("LookupEntryForm"));
    AddDesignedTree(DesignedTree());
}

// Order matters: an indented line belongs to the nearest "#" line above it, so "  State(State)"
// sits under "#Address". Moving a line moves it to another category.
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


// The sources are asked for on each call, so no binding is remembered here.
void TLookupEntryForm::RebindNavigators() { navigators_.Bind(LookupSource(), LookupDetailSource()); }

// The base call must stay, since the second line changes only which navigator buttons are enabled.
// The detail navigator is not affected.
void TLookupEntryForm::SetMainGridEditable(bool editable) {
    TORVUEXPLookupEntryForm::SetMainGridEditable(editable);
    navigators_.SetMainEditable(editable);
}
