#pragma once
// The bits of a right's FLAGS (TVN_ROLE_DATA) as the security form shows them: fifteen check boxes,
// each for one bit, and the pages of the form with the objects their rows stand for.
//
// A change of any box rebuilds FLAGS from the fifteen boxes of the row, so that bits the form does
// not show (the auto start of a menu item, bit 10, among them) are dropped.
#include "shell/ShellExport.h"

#include <QList>
#include <QString>
#include <QStringList>

struct OSTRIVO_SHELL_EXPORT TRightFlagBox {
    int bit;
    QString name;      // the check box ("Hidden", "ReadOnly", ...)
    QString caption;   // its column title
};

// The fifteen boxes in bit order.
OSTRIVO_SHELL_EXPORT const QList<TRightFlagBox>& RightFlagBoxes();
OSTRIVO_SHELL_EXPORT const TRightFlagBox* RightFlagBoxNamed(const QString& name);

// Whether the box of `bit` is ticked for a stored FLAGS (a missing value reads as 0).
OSTRIVO_SHELL_EXPORT bool RightFlagBoxTicked(int flags, int bit);
// FLAGS after ticking or clearing the box of `bit` on a row that stored `flags`: the fifteen boxes as
// the row shows them, with that one changed; nothing else survives.
OSTRIVO_SHELL_EXPORT int RebuiltRightFlags(int flags, int bit, bool ticked);

// One page of rights rows.
struct OSTRIVO_SHELL_EXPORT TRightsPage {
    QString name;
    // The rows' object when the page fixes it ("OPTION"), else empty.
    QString objectName;
    // The rows' sub-object ("$FORM", "$MASTER", ...); empty for the Objects page.
    QString subObjectName;
    // The columns besides the flags: "Role", "Object", "Sub Object" in the page's order.
    QStringList textColumns;
    // The check boxes shown, in the page's order.
    QStringList boxes;
    // FLAGS of a new row of the page.
    int newRowFlags = 0;
    QString caption;   // the note shown above the grid, if any
};

// The eleven rights pages: Objects, Period, Batches, Forms, Tables, Fields, Auto Shutdown, Admin
// Options, Full SSN, Documents, Notes.
OSTRIVO_SHELL_EXPORT const QList<TRightsPage>& RightsPages();
OSTRIVO_SHELL_EXPORT const TRightsPage& RightsPageNamed(const QString& name);

// The sub-objects and objects that the Objects page leaves out while "Hide Special Items" is ticked.
OSTRIVO_SHELL_EXPORT bool IsSpecialRightsRow(const QString& objectName, const QString& subObjectName);
