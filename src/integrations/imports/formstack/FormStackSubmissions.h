#pragma once
// Membership applications from the online-forms service: the rows of FORMSTACK_DATA (one per
// submitted field, written outside this program) turned into a member.
//
// A member is made from one submission in one transaction: the MEMBER, MEMBER_OTHER, MEMBER_UNION
// and JOB_APPLICANT rows and the submission's mark (its rows take the new member's key), so that a
// failure anywhere leaves neither a member nor a marked submission, and a retry cannot make a second
// member. The key comes from the MEMBER_TABLE_ID generator; every value is a parameter.
#include "integrations/IntegrationsExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TDatabase;

struct OSTRIVO_INTEGRATIONS_EXPORT TFormStackField {
    QString Name;
    QString Value;
    QDate DateValue;
};

// One submission's member data.
struct OSTRIVO_INTEGRATIONS_EXPORT TFormStackDataContainer {
    QString FullName, FirstName, LastName, Prefix, Suffix, MidInitial;
    QString EncryptedSSN, PublicSSN;
    QString FullAddress, Address, Address2, City, State, Zip;
    QString Email, Gender, Ethnicity, Phone, PriorLocal;
    QDate DOB;
};

// The container of a submission's fields. A compound value (member_name, member_address) holds one
// sub-field per line, "label = value": a line belongs to the first label it contains, and a later
// line of the same label wins. Raises EDatabaseError "Cannot locate <field> in Formstack data" for a
// required field the submission lacks.
OSTRIVO_INTEGRATIONS_EXPORT TFormStackDataContainer FillDataContainer(const std::vector<TFormStackField>& fields);

struct OSTRIVO_INTEGRATIONS_EXPORT TFormStackSubmission {
    QString Id;
    QString FormName;
    QDateTime Submitted;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TFormStackSettings {
    // Member ids are kept enciphered: MEMBER_ID takes the masked number, E_MEMBER_ID the stored form.
    bool EncipheredIds = false;
    // Deciphers the number as the service stores it.
    std::function<QString(const QString& stored)> Decipher;
    QString UserId;  // CREATED_BY
};

class OSTRIVO_INTEGRATIONS_EXPORT TFormStackSubmissions {
public:
    explicit TFormStackSubmissions(TDatabase& database) : database_(database) {}

    // The submissions no member was made from yet, oldest first.
    std::vector<TFormStackSubmission> OpenSubmissions();
    std::vector<TFormStackField> Fields(const QString& submissionId);
    // Makes the member and marks the submission; returns the member's key. A submission already
    // marked (by another workstation in the meantime) is refused with EDatabaseError and nothing is
    // written.
    int CreateMember(const QString& submissionId, const TFormStackSettings& settings, TFormStackDataContainer* made = nullptr);
    void DeleteSubmission(const QString& submissionId);

private:
    TDatabase& database_;
};
