#pragma once
// The letters of a billing run beyond the printed ones: the local union's address block the letters
// and labels carry, and the e-mailed letters. Each e-mailed letter is its own PDF written into a
// folder private to the sending, which is removed when the sending ends, so no other run's or
// user's files are touched and no statement is left behind on the workstation.
#include "entry/EntryExport.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <functional>

class TDatabase;
class IReceiptMailer;

struct OSTRIVO_ENTRY_EXPORT TLocalAddress {
    QString LocalNumber, Address1, Address2, City, State, Zip;
};

// "ORVU Local Union " and the local number without leading zeros, then the address lines.
OSTRIVO_ENTRY_EXPORT QString BillingLocalAddressText(const TLocalAddress& local);

// What a billing letter shows beside its statement rows: the local's address, the billing date, the
// title and text, and the label pairs that the definition's boxes show or leave empty.
struct OSTRIVO_ENTRY_EXPORT TBillingLetterOptions {
    TLocalAddress Local;
    QDate BillingDate;
    QString Title, Text;
    QString FinancialSecretary;  // option FinancialSecretary
    bool BasicDues = true, WorkingDues = false, ShowWorkPtd = false, IncludeFinancialSecretary = true,
         IncludeCope = false;
};

// The report's labels and memo by name; a pair a box leaves out has empty captions.
OSTRIVO_ENTRY_EXPORT QMap<QString, QString> BillingLetterLabels(const TBillingLetterOptions& options);

struct OSTRIVO_ENTRY_EXPORT TBillingMailing {
    int ReportID = -1;
    QString Title;  // the subject
    QString Text;   // the body
    QString From;   // option EMailFrom
    QString ReportFile = QStringLiteral("Billing.mrw");
    // The report's labels and memo, as the printed letters have them (title, text, local address).
    QMap<QString, QString> Labels;
};

class OSTRIVO_ENTRY_EXPORT TBillingLetterMailer {
public:
    static const QString kNoPdf;  // followed by the address

    TBillingLetterMailer(TDatabase& database, IReceiptMailer& mailer);

    // The pause between two letters, so the mail server is not flooded.
    int PauseMs = 1000;
    // Told where a letter could not be made or sent; the sending goes on with the next one. Unset:
    // the problem is only left out of the count.
    std::function<void(const QString& problem)> Problem;
    // Called with each PDF before it is sent (the folder is gone once Send returns).
    std::function<void(const QString& fileName)> Written;

    // Sends the letter of each statement of the run with an address; answers the number sent.
    int Send(const TBillingMailing& mailing);
    // "N emails sent".
    static QString SentText(int sent);

private:
    TDatabase& database_;
    IReceiptMailer& mailer_;
};
