#pragma once
// What the job slip and the dispatch board's reports need of the report writer and the mail
// component, which the referral library cannot name: the program installs both at start-up (tests install their own). Without a report
// road the slip says that the report writer is not in this build; without a mailer, that mailing is
// not. Failures are raised with their messages.
#include "referral/ReferralExport.h"

#include <QString>
#include <QStringList>
#include <memory>

class OSTRIVO_REFERRAL_EXPORT IJobSlipReports {
public:
    virtual ~IJobSlipReports();
    // Opens the report from the report folders (the custom folder first) with the local-number
    // label, for the printer job named; false when it cannot be opened.
    virtual bool Open(const QString& fileName, const QString& printerJob = QStringLiteral("Job Slip Printer")) = 0;
    // Filter 1 of the field: equal to the value (not equal with `notEqual`); the value
    // "@blank_or_null" stands for a blank or empty field.
    virtual void SetFilter(const QString& field, const QString& value, bool notEqual = false) = 0;
    // Removes the report's filters on the field.
    virtual void DeleteFilter(const QString& field) = 0;
    // Previews, or prints without asking for a printer.
    virtual void PreviewOrPrint(bool toScreen) = 0;
    // Prints the open report to the PDF file; false when no file resulted.
    virtual bool PrintToPdf(const QString& fileName) = 0;
    // Whether the open report has a component (label or memo) of that name; none by default.
    virtual bool HasComponent(const QString& name);
    // Prints the component, or leaves it out (with its band when nothing shown is left in it), in the
    // open report's next run.
    virtual void ShowComponent(const QString& name, bool visible);
    // The text of a label of the open report; ignored when it has none of that name.
    virtual void SetLabel(const QString& name, const QString& text);
};

class OSTRIVO_REFERRAL_EXPORT IJobSlipMailer {
public:
    virtual ~IJobSlipMailer();
    // Plain text, on the configured mail method; `to` may name several addresses separated by ", ".
    virtual void Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                      const QString& body, const QStringList& attachments) = 0;
};

OSTRIVO_REFERRAL_EXPORT void InstallJobSlipReports(std::shared_ptr<IJobSlipReports> reports);
OSTRIVO_REFERRAL_EXPORT std::shared_ptr<IJobSlipReports> JobSlipReports();
OSTRIVO_REFERRAL_EXPORT void InstallJobSlipMailer(std::shared_ptr<IJobSlipMailer> mailer);
OSTRIVO_REFERRAL_EXPORT std::shared_ptr<IJobSlipMailer> JobSlipMailer();
