/*
 * Keeps the one host that the record screens reach through RecordScreenHost(), and supplies the
 * default answers used when none is installed. An installed host that derives from this class can
 * fall back on the same defaults.
 */
#include "records/entry/RecordScreenHost.h"

#include <QCoreApplication>

#include "db/connection/tvnDatabase.h"
#include "framework/printing/ReportPrinting.h"
#include "records/entry/HostJobPrinter.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

namespace {
// Not owned: whoever installed the host must set null or another one before destroying it, or
// RecordScreenHost() returns a dangling reference.
TRecordScreenHost* installed = nullptr;
}  // namespace

QString TRecordScreenHost::StaffCode() {
    TDataForm* data = DataForm();
    if (!data)
        return QString();
    const QString user = data->CurrentUserID();
    TStaffSecurity& security = data->Security();
    if (!user.isEmpty())
        security.Open(user.toUpper());
    // No open query, no row, no STAFF_CODE field or an empty code each lead to the user id as the
    // answer.
    if (security.IsOpen() && !security.SecurityQuery.IsEmpty())
        if (TField* code = security.SecurityQuery.FindField(QStringLiteral("STAFF_CODE")))
            if (!code->AsString().isEmpty())
                return code->AsString();
    return user;
}

void TRecordScreenHost::KeepMemberAndDuesReconciled(QWidget*, bool, bool, int) {}

void TRecordScreenHost::PrintIndividualLabel(TDataSet&) {
    ShowMessage(QStringLiteral("Labels are printed through the main window, which is not open."));
}

void TRecordScreenHost::PrintAddressLabel(const QStringList& lines, const QString& jobType, const QString& fontName, int fontSize) {
    QStringList shown;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            shown << line;
    // The call below reads shown[0] to shown[5], so the list is filled up to six: three lines get
    // three empty ones. Lines after the sixth are not printed.
    while (shown.size() < 6)
        shown << QString();
    THostJobPrinter printer;
    PrintQuickAddressLabel(printer, shown[0], shown[1], shown[2], shown[3], false, shown[4], shown[5], jobType, false, fontName,
                           fontSize, false);
}

QString TRecordScreenHost::GetCountyFromLookupTable(const QString&, const QString&) { return QString(); }
QString TRecordScreenHost::GetCountyFromZip(const QString&) { return QString(); }

TRecordScreenHost& RecordScreenHost() {
    static TRecordScreenHost fallback;
    return installed ? *installed : fallback;
}

void SetRecordScreenHost(TRecordScreenHost* host) { installed = host; }

QString TRecordScreenHost::ApplicationMsgName() { return QCoreApplication::applicationName(); }
