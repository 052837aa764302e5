#include "shell/security/RightFlags.h"

#include <stdexcept>

const QList<TRightFlagBox>& RightFlagBoxes() {
    static const QList<TRightFlagBox> boxes = {
        {0, QStringLiteral("Hidden"), QStringLiteral("Hidden")},
        {1, QStringLiteral("ReadOnly"), QStringLiteral("Read Only")},
        {2, QStringLiteral("NoSelect"), QStringLiteral("No Select")},
        {3, QStringLiteral("NoUpdate"), QStringLiteral("No Update")},
        {4, QStringLiteral("NoInsert"), QStringLiteral("No Insert")},
        {5, QStringLiteral("NoDelete"), QStringLiteral("No Delete")},
        {7, QStringLiteral("Disabled"), QStringLiteral("Disabled")},
        {8, QStringLiteral("SearchControls"), QStringLiteral("Search Controls")},
        {20, QStringLiteral("ClosedBatch"), QStringLiteral("Closed Batch")},
        {21, QStringLiteral("NonOwnedBatch"), QStringLiteral("Non-Owned Batch")},
        {22, QStringLiteral("ClosedPeriodBatch"), QStringLiteral("Closed Period Batch")},
        {27, QStringLiteral("MultiplePeriods"), QStringLiteral("Multiple Periods")},
        {28, QStringLiteral("NonDefaultPeriod"), QStringLiteral("Non-Default Period")},
        {29, QStringLiteral("TabHidden"), QStringLiteral("Tab Hidden")},
        {30, QStringLiteral("TabDisabled"), QStringLiteral("Tab Disabled")},
    };
    return boxes;
}

const TRightFlagBox* RightFlagBoxNamed(const QString& name) {
    for (const TRightFlagBox& box : RightFlagBoxes())
        if (box.name == name)
            return &box;
    return nullptr;
}

bool RightFlagBoxTicked(int flags, int bit) { return bit >= 0 && bit < 31 && (flags & (1 << bit)) != 0; }

int RebuiltRightFlags(int flags, int bit, bool ticked) {
    int rebuilt = 0;
    for (const TRightFlagBox& box : RightFlagBoxes()) {
        const bool on = box.bit == bit ? ticked : RightFlagBoxTicked(flags, box.bit);
        if (on)
            rebuilt |= 1 << box.bit;
    }
    return rebuilt;
}

const QList<TRightsPage>& RightsPages() {
    const QString role = QStringLiteral("Role");
    static const QList<TRightsPage> pages = {
        {QStringLiteral("Objects"), {}, {}, {role, QStringLiteral("Object"), QStringLiteral("Sub Object")},
         {QStringLiteral("Disabled"), QStringLiteral("ReadOnly"), QStringLiteral("Hidden"), QStringLiteral("TabDisabled"),
          QStringLiteral("TabHidden"), QStringLiteral("SearchControls")},
         0, {}},
        {QStringLiteral("Period"), QStringLiteral("OPTION"), QStringLiteral("$PERIOD"), {role},
         {QStringLiteral("NonDefaultPeriod"), QStringLiteral("MultiplePeriods")}, 0, {}},
        {QStringLiteral("Batches"), QStringLiteral("OPTION"), QStringLiteral("$BATCH"), {role},
         {QStringLiteral("ClosedBatch"), QStringLiteral("NonOwnedBatch"), QStringLiteral("ClosedPeriodBatch")}, 0, {}},
        {QStringLiteral("Forms"), {}, QStringLiteral("$FORM"), {role, QStringLiteral("Form Name")},
         {QStringLiteral("NoUpdate"), QStringLiteral("NoInsert"), QStringLiteral("NoDelete")}, 8 | 16 | 32, {}},
        {QStringLiteral("Tables"), {}, QStringLiteral("$MASTER"), {QStringLiteral("Table Name"), role},
         {QStringLiteral("NoSelect"), QStringLiteral("NoUpdate"), QStringLiteral("NoDelete"), QStringLiteral("NoInsert"),
          QStringLiteral("ReadOnly")},
         0, {}},
        {QStringLiteral("Fields"), {}, QStringLiteral("$FIELD"), {QStringLiteral("Table and Field"), role},
         {QStringLiteral("Hidden"), QStringLiteral("ReadOnly")}, 0,
         QStringLiteral("This page is normally used to restrict single fields of tables that are not restricted. Lifting "
                        "a table's update restriction for single fields may not work on every form; support can help.")},
        {QStringLiteral("Auto Shutdown"), QStringLiteral("OPTION"), QStringLiteral("$SHUTDOWN"), {role},
         {QStringLiteral("Disabled")}, 0, {}},
        {QStringLiteral("Admin Options"), QStringLiteral("OPTION"), QStringLiteral("$ADMINOPTION"), {role}, {}, 0,
         QStringLiteral("List roles that are authorized to access administrative options")},
        {QStringLiteral("Full SSN"), QStringLiteral("OPTION"), QStringLiteral("$MEMBER_ID"), {role}, {}, 0, {}},
        {QStringLiteral("Documents"), QStringLiteral("OPTION"), QStringLiteral("$DOCUMENT_DELETE"), {role}, {}, 0, {}},
        {QStringLiteral("Notes"), QStringLiteral("OPTION"), QStringLiteral("$NOTE_AUTHOR_OVERRIDE"), {role}, {}, 0,
         QStringLiteral("Please note: This security only applies when the option for \"Use Note Author Security\" is "
                        "turned on (See Tools, Options, Data Entry, Notes)")},
        {QStringLiteral("Dues Rule Exception"), QStringLiteral("OPTION"), QStringLiteral("$DUES_RULE_EXCEPTION"), {role},
         {}, 0,
         QStringLiteral("List roles that may allow a rule exception on a dues transaction (the international office's "
                        "rules on arrears and dues payments suspended for that transaction)")},
    };
    return pages;
}

const TRightsPage& RightsPageNamed(const QString& name) {
    for (const TRightsPage& page : RightsPages())
        if (page.name == name)
            return page;
    throw std::out_of_range("no rights page " + name.toStdString());
}

bool IsSpecialRightsRow(const QString& objectName, const QString& subObjectName) {
    static const QStringList subObjects = {QStringLiteral("$PERIOD"), QStringLiteral("$MASTER"), QStringLiteral("$FORM"),
                                           QStringLiteral("$AUTOSTART"), QStringLiteral("$FIELD"), QStringLiteral("$BATCH"),
                                           QStringLiteral("$ATTENDA"), QStringLiteral("$ATTENDN")};
    const QString object = objectName.trimmed().toUpper();
    return subObjects.contains(subObjectName.trimmed().toUpper()) || object == QStringLiteral("TMAINFORM") ||
           object == QStringLiteral("OPTION");
}
