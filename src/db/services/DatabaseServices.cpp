/*
 * Each operation here is a lambda that fills a start block for Firebird's services manager, and
 * Run carries it out. Run attaches to the service manager, starts the action, collects its output
 * line by line until the service has finished, and detaches. The constructor splits the connection
 * string into the service manager's name and the database path, and every operation puts that path
 * in its block. No attachment is kept between calls, so the operations need no order among
 * themselves. Status is the header page's printout put through FromHeaderText.
 */
#include "db/services/DatabaseServices.h"

#include "db/access/NoBDEErrors.h"
#include "db/fb/FbCore.h"
#include "platform/process/TerminationSignals.h"

#include <QRegularExpression>
#include <functional>

using namespace ostrivo::fb;

namespace {

// The host part of a connection string: "host" of "host:path" and "host/port" of "host/port:path";
// empty for a bare path (a drive letter, "C:\...", is a path too).
QString ServerPartOf(const QString& connectionString) {
    // Only the first colon counts: "db1/3051:C:\data\a.fdb" gives "db1/3051", and the drive's
    // colon stays in the path.
    const qsizetype colon = connectionString.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {};
    // A single letter before the colon is a drive only when a slash or backslash follows, so
    // "C:\a.fdb" has no server part.
    if (colon == 1 && connectionString.size() > 2 &&
        (connectionString[2] == QLatin1Char('\\') || connectionString[2] == QLatin1Char('/')))
        return {};
    return connectionString.left(colon);
}

// Service replies carry lengths as two bytes, low byte first, whatever the machine's byte order:
// 0x2C 0x01 is 44 + 256 = 300.
unsigned ReadLength(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

}  // namespace

// Keeps Firebird's builder types out of the header. The lambdas capture by reference, which holds
// because the Action is a temporary that lives until Run returns.
class TDatabaseServices::Action {
public:
    using Fill = std::function<void(Firebird::IXpbBuilder*, Firebird::ThrowStatusWrapper&)>;
    explicit Action(Fill fill) : fill_(std::move(fill)) {}
    void FillStart(Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) const { fill_(spb, st); }

private:
    Fill fill_;
};

TDatabaseServerStatus TDatabaseServerStatus::FromHeaderText(const QString& text) {
    TDatabaseServerStatus status;
    status.text = text;
    // The match is case-sensitive, and without a match sweepInterval keeps its default 0.
    static const QRegularExpression sweep(QStringLiteral("Sweep interval:\\s*(\\S+)"));
    const QRegularExpressionMatch match = sweep.match(text);
    if (match.hasMatch()) {
        bool ok = false;
        const int value = match.captured(1).toInt(&ok);
        status.sweepInterval = ok ? value : 0;
    }
    status.forcedWrites = text.contains(QStringLiteral("force write"));
    status.shutdown = text.contains(QStringLiteral("maintenance")) || text.contains(QStringLiteral("shutdown"));
    return status;
}

TDatabaseServices::TDatabaseServices(const QString& connectionString, const QString& userName, const QString& password)
    : serviceManager_(ServiceManagerOf(connectionString)), databaseFile_(DatabaseFileOf(connectionString)),
      userName_(userName), password_(password) {}

QString TDatabaseServices::ServiceManagerOf(const QString& connectionString) {
    const QString server = ServerPartOf(connectionString.trimmed());
    return server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr");
}

QString TDatabaseServices::DatabaseFileOf(const QString& connectionString) {
    const QString text = connectionString.trimmed();
    const QString server = ServerPartOf(text);
    // The extra 1 skips the colon: for "db1:/data/a.fdb" the server part has 3 characters and the
    // path starts at 4.
    return server.isEmpty() ? text : text.mid(server.size() + 1);
}

QStringList TDatabaseServices::Run(const Action& action) {
    QStringList lines;
    // As after a database attachment: the program's signal handlers take the signals back.
    struct TReclaimSignals {
        // As a destructor this also runs when an exception leaves Run.
        ~TReclaimSignals() { TTerminationSignals::Reclaim(); }
    } reclaimSignals;
    try {
        Call([&](Firebird::ThrowStatusWrapper& st) {
            Firebird::IUtil* util = Util();
            // Builders are not freed by scope, so each one is disposed on both the normal and the
            // failing path.
            Firebird::IXpbBuilder* attach = util->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
            Firebird::IService* service = nullptr;
            try {
                // An empty name or password is left out of the block instead of being sent as an
                // empty value.
                if (!userName_.isEmpty())
                    attach->insertString(&st, isc_spb_user_name, userName_.toUtf8().constData());
                if (!password_.isEmpty())
                    attach->insertString(&st, isc_spb_password, password_.toUtf8().constData());
                Firebird::IProvider* provider = Master()->getDispatcher();
                try {
                    service = provider->attachServiceManager(&st, serviceManager_.toUtf8().constData(),
                                                             attach->getBufferLength(&st), attach->getBuffer(&st));
                } catch (...) {
                    provider->release();
                    throw;
                }
                // The provider is needed only for attaching; the service holds its own reference.
                provider->release();
            } catch (...) {
                attach->dispose();
                throw;
            }
            attach->dispose();

            try {
                Firebird::IXpbBuilder* start = util->getXpbBuilder(&st, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
                try {
                    // The action's tag must be inserted first, because it decides how the items
                    // after it are read.
                    action.FillStart(start, st);
                    service->start(&st, start->getBufferLength(&st), start->getBuffer(&st));
                } catch (...) {
                    start->dispose();
                    throw;
                }
                start->dispose();

                // One line per call until the service has nothing more to say; a failure of the action
                // itself arrives through one of these calls.
                const unsigned char items[] = {isc_info_svc_line};
                std::vector<unsigned char> buffer(32768);
                for (;;) {
                    service->query(&st, 0, nullptr, sizeof items, items, unsigned(buffer.size()), buffer.data());
                    const unsigned char* p = buffer.data();
                    if (*p != isc_info_svc_line)
                        break;
                    // A reply is the item code, two length bytes, then the text: with lengths 5
                    // and 0, five bytes are read from p + 3.
                    const unsigned length = ReadLength(p + 1);
                    if (length == 0)
                        break;
                    lines << QString::fromUtf8(reinterpret_cast<const char*>(p + 3), int(length));
                }
            } catch (...) {
                // The failing path releases without detaching, so a second error cannot replace
                // the first.
                service->release();
                throw;
            }
            // A successful detach also gives up the reference, so no release follows.
            service->detach(&st);
        });
    } catch (const FbError& e) {
        throw EDBEngineError::FromDriver(e);
    }
    return lines;
}

namespace {

// The temporary array lives until the calling statement ends, long enough for insertString to copy
// its bytes.
QByteArray Utf8(const QString& text) { return text.toUtf8(); }

}  // namespace

QStringList TDatabaseServices::Backup(const QString& backupFile) {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_backup);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        spb->insertString(&st, isc_spb_bkp_file, Utf8(backupFile).constData());
        // Without the verbose tag the service would report no progress lines for Run to collect.
        spb->insertTag(&st, isc_spb_verbose);
    }));
}

QStringList TDatabaseServices::Validate() {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_repair);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // Validation is an option of the repair action; the full bit extends the page check to
        // records.
        spb->insertInt(&st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
    }));
}

QStringList TDatabaseServices::Sweep() {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_repair);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // The sweep bit goes alone, so no validation runs with it.
        spb->insertInt(&st, isc_spb_options, isc_spb_rpr_sweep_db);
    }));
}

QStringList TDatabaseServices::Shutdown(int waitSeconds) {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_properties);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // Multi mode still admits SYSDBA and the database owner. If transactions outlast the wait,
        // the shutdown fails and the error comes through Run.
        spb->insertBytes(&st, isc_spb_prp_shutdown_mode, "\x01", 1);   // isc_spb_prp_sm_multi
        spb->insertInt(&st, isc_spb_prp_transactions_shutdown, waitSeconds);
    }));
}

QStringList TDatabaseServices::BringOnline() {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_properties);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // The explicit length 1 is needed because the value is a zero byte, which would end a C
        // string.
        spb->insertBytes(&st, isc_spb_prp_online_mode, "\x00", 1);     // isc_spb_prp_sm_normal
    }));
}

QStringList TDatabaseServices::SetSweepInterval(int interval) {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_properties);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // An interval of 0 turns automatic sweeping off.
        spb->insertInt(&st, isc_spb_prp_sweep_interval, interval);
    }));
}

QStringList TDatabaseServices::SetForcedWrites(bool on) {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_properties);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // Sync makes each write reach the disk before it counts as done; async leaves that to the
        // operating system's cache.
        const char mode = on ? char(isc_spb_prp_wm_sync) : char(isc_spb_prp_wm_async);
        spb->insertBytes(&st, isc_spb_prp_write_mode, &mode, 1);
    }));
}

QStringList TDatabaseServices::HeaderPage() {
    return Run(Action([&](Firebird::IXpbBuilder* spb, Firebird::ThrowStatusWrapper& st) {
        spb->insertTag(&st, isc_action_svc_db_stats);
        spb->insertString(&st, isc_spb_dbname, Utf8(databaseFile_).constData());
        // This option limits the statistics to the header, so the data pages are not walked.
        spb->insertInt(&st, isc_spb_options, isc_spb_sts_hdr_pages);
    }));
}

TDatabaseServerStatus TDatabaseServices::Status() {
    return TDatabaseServerStatus::FromHeaderText(HeaderPage().join(QLatin1Char('\n')));
}
