/*
 * Builds the address block and labels of billing letters and e-mails the statements of a finished
 * run. Send reads the run's addresses from AUTO_BILLING_TEMP_MASTER, so the run's rows must still
 * be there. It then takes one member at a time: write a PDF, report it through Written, mail it
 * and delete it. A letter that fails is reported through Problem and does not stop the others.
 */
#include "entry/billing/BillingLetters.h"

#include "db/access/NoBDE.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/receipts/ReceiptMailer.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <utility>
#include <vector>

const QString TBillingLetterMailer::kNoPdf = QStringLiteral("Error creating PDF Billing Statement for ");

// Leading zeros go one by one, so "0045" becomes "45" and a number of zeros only becomes empty.
// The second address line is left out when empty, so the block has no blank line there.
QString BillingLocalAddressText(const TLocalAddress& local) {
    QString number = local.LocalNumber;
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    QString text = QStringLiteral("ORVU Local Union ") + number + QStringLiteral("\r\n") + local.Address1;
    if (!local.Address2.isEmpty())
        text += QStringLiteral("\r\n") + local.Address2;
    return text + QStringLiteral("\r\n") + local.City + u' ' + local.State + u' ' + local.Zip;
}

QMap<QString, QString> BillingLetterLabels(const TBillingLetterOptions& o) {
    QMap<QString, QString> labels{
        {QStringLiteral("LocalAddressLabel"), BillingLocalAddressText(o.Local)},
        {QStringLiteral("BillingDateLabel"),
         QStringLiteral("Billing Date: ") + QLocale(QLocale::English).toString(o.BillingDate, QStringLiteral("MMMM d, yyyy"))},
        {QStringLiteral("Memo1"), o.Text},
        {QStringLiteral("OptionalTitleLabel"), o.Title}};
    // Both names are entered even when the pair is not shown, with empty texts, so the report
    // receives a value for each label in either case.
    auto pair = [&labels](bool shown, const char* label, const QString& caption, const char* field, const QString& value) {
        labels.insert(QString::fromLatin1(label), shown ? caption : QString());
        labels.insert(QString::fromLatin1(field), shown ? value : QString());
    };
    // The bracketed text is handed on as it stands; it names a column and is not a value worked
    // out here.
    pair(o.BasicDues, "BasicPaidThruLabel", QStringLiteral("Basic Paid Thru Date:"), "BasicPaidThruField",
         QStringLiteral("[BASIC_DUES_PAID_THRU]"));
    // Either option is enough to show the working date, so it can appear on a letter that does not
    // bill working dues.
    pair(o.ShowWorkPtd || o.WorkingDues, "WorkingPaidThruLabel", QStringLiteral("Working Paid Thru Date:"),
         "WorkingPaidThruField", QStringLiteral("[Working_DUES_PAID_THRU]"));
    pair(o.IncludeFinancialSecretary, "SecretaryLabel", QStringLiteral("Financial Secretary"), "SecretaryField",
         o.FinancialSecretary);
    pair(o.IncludeCope, "COPELabel", QStringLiteral("COPE Amount (optional):"), "COPEField", QStringLiteral("__________"));
    return labels;
}

TBillingLetterMailer::TBillingLetterMailer(TDatabase& database, IReceiptMailer& mailer)
    : database_(database), mailer_(mailer) {}

QString TBillingLetterMailer::SentText(int sent) { return QString::number(sent) + QStringLiteral(" emails sent"); }

int TBillingLetterMailer::Send(const TBillingMailing& mailing) {
    std::vector<std::pair<int, QString>> letters;
    {
        // All addresses are read and the query is closed before the first letter, so it does not
        // stay open through the pauses and the mailing.
        TQuery q;
        q.SetDatabaseName(database_.DatabaseName);
        q.SetSQLText(QStringLiteral("select MEMBER_TABLE_ID, EMAIL_ADDRESS from AUTO_BILLING_TEMP_MASTER where "
                                    "REPORT_ID = :R and EMAIL_ADDRESS is not null and EMAIL_ADDRESS <> '' "
                                    "order by SORT_FIELD, MEMBER_TABLE_ID"));
        q.ParamByName(QStringLiteral("R")).SetValue(mailing.ReportID);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            letters.emplace_back(q.Fields().Field(0)->AsInteger(), q.Fields().Field(1)->AsString());
        q.Close();
    }
    if (letters.empty())
        return 0;
    // Calling an unset std::function would throw, so the callback is tested in this one place.
    auto problem = [this](const QString& text) {
        if (Problem)
            Problem(text);
    };
    // Qt replaces the X's with characters that make the name unique and removes the folder when
    // this object goes out of scope, on early returns too.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ostrivo-billing-XXXXXX"));
    if (!folder.isValid()) {
        problem(QStringLiteral("The folder for the e-mailed statements could not be made: ") + folder.errorString());
        return 0;
    }
    int sent = 0;
    bool first = true;
    for (const auto& [member, address] : letters) {
        // The pause comes before each letter but the first, also when the letter before it failed.
        if (!first && PauseMs > 0)
            QThread::msleep(PauseMs);
        first = false;
        const QString fileName = folder.filePath(QStringLiteral("Billing_%1.pdf").arg(member));
        TArrearsReportRequest request;
        request.ReportFile = mailing.ReportFile;
        // The two filters together narrow the report to one member's statement in this run;
        // without the second, the PDF would not be limited to the addressee.
        request.Filters << QStringLiteral("Report_ID = %1").arg(mailing.ReportID)
                        << QStringLiteral("Member_Table_ID = %1").arg(member);
        request.Labels = mailing.Labels;
        request.MemberKeys = {member};
        request.FilterOnMembers = true;
        request.Preview = false;
        // Success needs both a good answer from the report and a file on disk, since the mailer is
        // given only the file's name.
        if (!WriteArrearsReportPdf(request, fileName) || !QFileInfo::exists(fileName)) {
            problem(kNoPdf + address);
            continue;
        }
        if (Written)
            Written(fileName);
        try {
            mailer_.SendEmailWithAttachment(address, mailing.From, mailing.Title, mailing.Text, fileName);
            // Counted only after the mailer returns without throwing, so a refused address is
            // reported but not counted.
            ++sent;
        } catch (const std::exception& e) {
            problem(address + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        }
        // Each PDF is removed right after its sending, whether that worked or not, instead of
        // waiting for the folder to go.
        QFile::remove(fileName);
    }
    return sent;
}
