#pragma once
// The label wizard's own query: what the person chose on its selection page (members by a group with
// restrictions, or directory entries by category or type, with a ZIP range) and the SELECT written
// from it. Every chosen or typed value and today's date travel as parameters of the statement, so no
// value can change its shape; the statement reads the same whatever was typed.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

enum class TLabelSource { Member, Directory };
enum class TMemberLabelGroup { All, Category, Skill, Committee, Office };
enum class TDirectoryLabelGroup { All, Category, Type };
enum class TLabelSort { LastName, Zip, MemberId };

struct OSTRIVO_REPORTS_EXPORT TLabelSelection {
    TLabelSource Source = TLabelSource::Member;
    // Members: the chosen group button and its lookup's value.
    TMemberLabelGroup Group = TMemberLabelGroup::All;
    QString GroupValue;
    bool Status = false, Type = false, Employer = false, Zip = false;
    QString StatusValue, TypeValue, EmployerValue, ZipFrom, ZipTo;
    bool ActiveRecords = true, SkipNoMail = true, SkipBadAddress = true;
    bool MailingAddress = false;
    // Directory entries.
    TDirectoryLabelGroup DirGroup = TDirectoryLabelGroup::All;
    QString DirValue;
    bool DirZip = false;
    QString DirZipFrom, DirZipTo;
    TLabelSort Sort = TLabelSort::LastName;
};

// What the statement depends on besides the choices.
struct OSTRIVO_REPORTS_EXPORT TLabelQueryContext {
    // Address verification is in use (option "InteractiveAddressEnabled" or "BatchAddressEnabled"):
    // bad addresses are those whose status is not verified ("31"), else those marked bad.
    bool AddressVerification = false;
    QDate Today = QDate::currentDate();
};

struct OSTRIVO_REPORTS_EXPORT TLabelQuery {
    QStringList SQL;
    // The statement's parameters in order of appearance: name (without the colon) and value.
    std::vector<std::pair<QString, QVariant>> Params;
    bool HasWhere = false;
};

// What is missing for the choices to select anything: "Before proceeding, you must select a skill
// and a member status." (without the full stop the wizard adds); empty when nothing is missing.
OSTRIVO_REPORTS_EXPORT QString MissingLabelSelection(const TLabelSelection& selection);

// The member or directory SELECT of the choices, without its ORDER BY.
OSTRIVO_REPORTS_EXPORT TLabelQuery BuildLabelSQL(const TLabelSelection& selection, const TLabelQueryContext& context);
// BuildLabelSQL followed by the ORDER BY line of the chosen sort.
OSTRIVO_REPORTS_EXPORT TLabelQuery LabelQueryWithOrder(const TLabelSelection& selection, const TLabelQueryContext& context);
// The bad-address condition for the address kind.
OSTRIVO_REPORTS_EXPORT QString BadAddressCondition(bool addressVerification, bool mailingAddress);
