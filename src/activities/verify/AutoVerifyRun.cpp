/*
 * Runs one stored verification definition against the records its query selects. Run loads the
 * definition, limits its flags, asks the host for the query, reads the rows into memory and, once
 * confirmed, passes them to the address corrector in groups with one transaction per group.
 * VerifyDistricts and StoreDistrict turn the corrector's districts into member division rows. Rows
 * that fail are gathered in invalid_ and districts without a state in problems_, and both are
 * reported after the last group. The helpers read the definition and column names from members, so
 * they depend on Run having loaded these first.
 */
#include "activities/verify/AutoVerifyRun.h"

#include "activities/autocharge/AutoChargeHost.h"
#include "activities/definitions/NextSchedule.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <stdexcept>

namespace activities {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// An absent column reads as empty text, so FlagOf treats a missing flag as off.
QString TextOf(const TDataSet& ds, const char* column) {
    TField* f = ds.FindField(QString::fromLatin1(column));
    return f ? f->AsString() : QString();
}
bool FlagOf(const TDataSet& ds, const char* column) { return TextOf(ds, column).trimmed() == QLatin1String("T"); }

// Groups the digits the English way whatever the machine's locale: 12345 is shown as 12,345.
QString Count(qlonglong n) { return QLocale(QLocale::English).toString(n); }

}  // namespace

IAutoVerifyHost::~IAutoVerifyHost() = default;
TQueryPromptAnswers IAutoVerifyHost::VerifyQuery(const QString& selectQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(selectQuery, queryFile);
}
// These defaults let a run go ahead without a person: it starts unasked, but a group that cannot
// be committed is answered with no.
bool IAutoVerifyHost::Confirm(const QString&) { return true; }
bool IAutoVerifyHost::AskContinue(const QString&) { return false; }
bool IAutoVerifyHost::AskShowLog(const QString&) { return false; }
void IAutoVerifyHost::OpenLog(const QString&) {}
void IAutoVerifyHost::ShowError(const QString&) {}
void IAutoVerifyHost::ShowInformation(const QString&) {}
void IAutoVerifyHost::Progress(const QString&, int, int) {}
void IAutoVerifyHost::CloseProgress() {}

// Clears options that do not apply to the switches or the target, so later code can test an option
// alone. With districts on and all three district flags set, "M" keeps all three, "E" keeps
// FipsOption, and "C" keeps none.
void NormaliseVerifyFlags(TAutoVerifyDefinition& d) {
    if (!d.VerifyAddress)
        d.NameOption = d.AddressOption = d.ZipOption = d.StandardizeOption = false;
    if (!d.VerifyDistrict) {
        d.CongOption = d.StateLegOption = d.FipsOption = false;
    } else {
        if (d.TargetType != QLatin1String("M"))
            d.CongOption = d.StateLegOption = false;
        if (d.TargetType == QLatin1String("C"))
            d.FipsOption = false;
    }
}

bool AutoVerifyExists(TDatabase& database, const QString& code) {
    return SelectOne(database, QStringLiteral("select count(*) from AUTO_VERIFY where AUTO_VERIFY_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

TAutoVerifyRun::TAutoVerifyRun(TDatabase& database, IAutoVerifyHost& host, IBatchAddressCorrector& corrector)
    : database_(database), host_(host), corrector_(corrector) {}
TAutoVerifyRun::~TAutoVerifyRun() = default;

QString TAutoVerifyRun::LogPath() const {
    const QString folder = LogFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : LogFolder;
    return QDir(folder).filePath(QStringLiteral("InvalidAddress.log"));
}

// A full row gives a line such as "Name: Doe Jane Address: 1 Main St,Springfield,IL,62701,". The
// name part needs both name columns; an address column for which Has is false is left out together
// with its comma.
QString TAutoVerifyRun::InvalidLine(const TVerifyRecord& row) const {
    QString line;
    if (row.Has(columns_.LastName) && row.Has(columns_.FirstName))
        line += QStringLiteral("Name: ") + row.Value(columns_.LastName) + u' ' + row.Value(columns_.FirstName);
    line += QStringLiteral(" Address: ");
    for (const QString* column : {&columns_.Address1, &columns_.City, &columns_.State, &columns_.Zip})
        if (row.Has(*column))
            line += row.Value(*column) + u',';
    return line;
}

void TAutoVerifyRun::VerifyDistricts(TVerifyRecord& row) {
    if (!definition_.VerifyDistrict)
        return;
    // With address verification on, the district comes from the address the corrector has
    // verified, so VerifyDatasetAddress has to come first for this row. Otherwise the lookup goes
    // by the row's ZIP.
    auto district = [&](const QString& kind) {
        return definition_.VerifyAddress ? corrector_.DistrictFromVerifiedAddress(kind) : corrector_.DistrictFromRowZip(row, kind);
    };
    if (definition_.CongOption)
        StoreDistrict(row, QStringLiteral("C"), district(QStringLiteral("C")));
    // One option covers two division types, so a member can get two rows here, "H" and "S".
    if (definition_.StateLegOption) {
        StoreDistrict(row, QStringLiteral("H"), district(QStringLiteral("H")));
        StoreDistrict(row, QStringLiteral("S"), district(QStringLiteral("S")));
    }
}

// Brings the member's division row of one type into line with the district found: the row is
// changed, removed or added. With neither a stored row nor a district, nothing is written.
void TAutoVerifyRun::StoreDistrict(TVerifyRecord& row, const QString& type, const QString& district) {
    const QString country = QStringLiteral("USA");
    QString state = row.Value(columns_.State).trimmed();
    const TSqlParamValues byType{{QStringLiteral("Type"), type}};
    // If a division type has exactly one entry in political_division, that entry's state replaces
    // the one from the row. With no entry or several, the row's state stands.
    if (SelectOne(database_, QStringLiteral("select count(*) from political_division where division_type_code = :Type"), byType)
            .toInt() == 1)
        state = SelectOne(database_, QStringLiteral("select state_code from political_division where division_type_code = :Type"),
                          byType)
                    .toString();
    if (state.isEmpty()) {
        // The state is part of the lookup key, so nothing can be stored without it. The district
        // is remembered once for the closing message, however many rows meet this case.
        if (!district.isEmpty() && !problems_.contains(district))
            problems_ << district;
        return;
    }
    // A key that is not a whole number, an empty one included, names no member to write to.
    bool ok = false;
    const int member = row.Value(columns_.Key).toInt(&ok);
    if (!ok)
        return;
    const TSqlParamValues key{{QStringLiteral("M"), member},
                              {QStringLiteral("C"), country},
                              {QStringLiteral("S"), state},
                              {QStringLiteral("T"), type}};
    const QString where = QStringLiteral(" where MEMBER_TABLE_ID = :M and COUNTRY_CODE = :C and STATE_CODE = :S and "
                                         "DIVISION_TYPE_CODE = :T");
    const bool found =
        SelectOne(database_, QStringLiteral("select count(*) from MEMBER_DIVISION") + where, key).toInt() > 0;
    if (found && !district.isEmpty()) {
        TSqlParamValues values = key;
        values.push_back({QStringLiteral("D"), district});
        // "is distinct from" also matches a null DIVISION_CODE, which a plain <> would miss, and
        // it leaves a row that already has this district untouched.
        ExecOne(database_, QStringLiteral("update MEMBER_DIVISION set DIVISION_CODE = :D") + where +
                               QStringLiteral(" and DIVISION_CODE is distinct from :D"),
                values);
    } else if (found && corrector_.DeleteDivisionIfNoMatch()) {
        // The district is empty here, as the branch above took the other case. The stored row goes
        // only if the corrector is set to delete on no match.
        ExecOne(database_, QStringLiteral("delete from MEMBER_DIVISION") + where, key);
    } else if (!found && !district.isEmpty()) {
        TSqlParamValues values = key;
        values.push_back({QStringLiteral("D"), district});
        ExecOne(database_, QStringLiteral("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, "
                                          "DIVISION_TYPE_CODE, DIVISION_CODE) values (:M, :C, :S, :T, :D)"),
                values);
    }
}

// Run calls this inside the try that turns a failed commit into a question to the host.
void TAutoVerifyRun::CommitGroup(TTransactionScope& scope) { scope.Commit(); }

bool TAutoVerifyRun::Run(const QString& code) {
    // Results of an earlier run are dropped, so they do not mix with those of this one.
    rowsDone_ = 0;
    invalid_.clear();
    problems_.clear();
    TAutoVerifyDefinition& d = definition_;
    {
        TLiteQuery q;
        q.SetDatabaseName(database_.DatabaseName);
        q.SetSQLText(QStringLiteral("select * from AUTO_VERIFY where AUTO_VERIFY_CODE = :C"));
        q.ParamByName(QStringLiteral("C")).SetAsString(code);
        q.Open();
        if (q.Eof())
            Fail(QStringLiteral("Record missing"));
        // d refers to definition_, which VerifyDistricts reads later. The reset keeps values of a
        // previously loaded definition from lingering.
        d = TAutoVerifyDefinition();
        d.TargetType = TextOf(q, "TARGET_TYPE").trimmed();
        d.VerifyAddress = FlagOf(q, "VERIFY_ADDRESS");
        d.NameOption = FlagOf(q, "NAME_OPTION");
        d.AddressOption = FlagOf(q, "ADDRESS_OPTION");
        d.ZipOption = FlagOf(q, "ZIP_OPTION");
        d.StandardizeOption = FlagOf(q, "STANDARDIZE_OPTION");
        d.VerifyDistrict = FlagOf(q, "VERIFY_DISTRICT");
        d.CongOption = FlagOf(q, "CONG_OPTION");
        d.StateLegOption = FlagOf(q, "STATE_LEG_OPTION");
        d.FipsOption = FlagOf(q, "FIPS_OPTION");
        d.SelectQuery = TextOf(q, "SELECT_QUERY");
        d.QueryFile = TextOf(q, "QUERY_FILE");
        d.Method = TextOf(q, "METHOD").trimmed();
        d.Frequency = TextOf(q, "FREQUENCY");
        d.ReminderDay = TextOf(q, "REMINDER_DAY");
        TField* next = q.FindField(QStringLiteral("NEXT_VERIFY_DATE"));
        d.Next = next && !next->IsNull() ? next->AsDate() : QDate();
    }
    if (!d.VerifyAddress && !d.VerifyDistrict)
        Fail(QStringLiteral("You must set up this item to verify addresses or districts"));
    // A definition written elsewhere than on its screen keeps to the screen's rules as well: member
    // divisions are looked up for members' residences only.
    NormaliseVerifyFlags(d);
    // Has to follow NormaliseVerifyFlags, because the column set depends on the final FipsOption.
    if (!VerifyColumnsOf(d.TargetType, d.FipsOption, columns_))
        Fail(QStringLiteral("The target type \"") + d.TargetType + QStringLiteral("\" of this verification is not known."));
    const TQueryPromptAnswers answers = host_.VerifyQuery(d.SelectQuery, d.QueryFile);
    if (answers.parameterSql.trimmed().isEmpty())
        Fail(QStringLiteral("Query file is required."));

    // The rows are read once: the count confirmed is the count verified.
    std::vector<TVerifyRecord> rows;
    {
        // The query lives in this block alone, so it is gone before the group transactions start
        // writing.
        TLiteQuery source;
        source.SetDatabaseName(database_.DatabaseName);
        source.OwnReadOnlyTransaction = true;
        source.SetSQLText(answers.parameterSql);
        BindPromptAnswers(answers.params, source.Params());
        source.Open();
        QStringList names;
        for (int i = 0; i < source.FieldCount(); ++i)
            names << source.Fields().Field(i)->FieldName();
        for (; !source.Eof(); source.Next()) {
            TVerifyRecord row(names);
            // Values follow the order of names, so index i means the same column in both.
            for (int i = 0; i < names.size(); ++i)
                row.Values()[i] = source.Fields().Field(i)->AsString();
            rows.push_back(std::move(row));
        }
    }
    const int total = int(rows.size());
    // A refusal returns false before the corrector is configured and before this method has
    // written anything.
    if (!host_.Confirm(QStringLiteral("You are about to verify ") + Count(total) + QStringLiteral(" records. Continue?")))
        return false;

    TBatchCorrectorSetup setup;
    setup.EndiciaPassphrase = EndiciaPassphrase;
    setup.UseCountyLookupFromZip = UseCountyLookupFromZip;
    setup.UseGoogleAPI = UseGoogleAPI;
    setup.GoogleAPIKey = GoogleAPIKey;
    setup.VerifyAddress = d.VerifyAddress;
    setup.LookupDistricts = d.VerifyDistrict;
    setup.NameOption = d.NameOption;
    setup.AddressOption = d.AddressOption;
    setup.ZipOption = d.ZipOption;
    setup.StandardizeOption = d.StandardizeOption;
    setup.BatchMode = d.VerifyAddress;
    setup.CongressionalDistrict = d.VerifyDistrict && d.CongOption;
    setup.StateHouseDistrict = d.VerifyDistrict && d.StateLegOption;
    setup.Columns = columns_;
    corrector_.Configure(setup);
    corrector_.Activate();
    // Closes the progress and deactivates the corrector whether the run ends by return or by
    // exception. It is declared after Activate, so a failed activation is not followed by
    // Deactivate. Exceptions are held back because one leaving a destructor would end the program.
    // After a complete run CloseProgress is called twice, and a host has to accept that.
    struct TDeactivate {
        IBatchAddressCorrector& c;
        IAutoVerifyHost& h;
        ~TDeactivate() {
            h.CloseProgress();
            try {
                c.Deactivate();
            } catch (...) {
            }
        }
    } deactivate{corrector_, host_};

    host_.Progress(QStringLiteral("Verifying"), 0, total);
    // Can be true for target "M" alone, since NormaliseVerifyFlags has cleared both options for
    // the others.
    const bool divisions = d.VerifyDistrict && (d.CongOption || d.StateLegOption);
    // The last group may be shorter: with 250 rows and a GroupSize of 100, the groups are rows 0
    // to 99, 100 to 199 and 200 to 249.
    for (int first = 0; first < total; first += GroupSize) {
        const int end = std::min(total, first + GroupSize);
        TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
        for (int r = first; r < end; ++r) {
            // Works on a copy, so the ZIP split and the corrector's changes do not reach rows,
            // which is gone through again for its keys further down.
            TVerifyRecord row = rows[std::size_t(r)];
            const QString zip = row.Value(columns_.Zip);
            // "12345-6789" becomes ZIP "12345" and plus-4 "6789": mid(6, 4) starts just past the
            // hyphen at index 5. A five-character ZIP leaves the row's plus-4 as it is.
            if (zip.size() > 5) {
                row.SetValue(columns_.Plus4, zip.mid(6, 4));
                row.SetValue(columns_.Zip, zip.left(5));
            }
            bool invalid = false;
            if (d.VerifyAddress) {
                bool verified = false;
                // Repeats the call for transport errors whose text contains "handle"; other
                // exceptions leave the loop at once. If HandleRetries were 2, the corrector would
                // be called at most three times for a row, and the third failure would be
                // rethrown.
                for (int attempt = 0;; ++attempt) {
                    try {
                        verified = corrector_.VerifyDatasetAddress(row);
                        break;
                    } catch (const ECorrectorTransportError& e) {
                        if (!QString::fromUtf8(e.what()).contains(QStringLiteral("handle")) || attempt >= HandleRetries)
                            throw;
                    }
                }
                if (!verified) {
                    invalid = true;
                    // The row counts as invalid in either case; with status 1010 it is just not
                    // announced to the host, and the log line is its report.
                    if (corrector_.Status() != 1010)
                        host_.ShowError(corrector_.ReturnDescription() + QStringLiteral("\rStatus Code: ") +
                                        QString::number(corrector_.Status()));
                }
            }
            if (d.VerifyDistrict) {
                // The plus-4 may come from the row or from the corrector; both have to be blank
                // for it to count as missing.
                const bool noPlus4 = row.Value(columns_.Plus4).trimmed().isEmpty() && corrector_.UpdatePlus4().trimmed().isEmpty();
                // Without a plus-4, and with UseGoogleAPI off, no district is looked up. What is
                // stored is cleared instead: the member's divisions of all types and states, and
                // the FIPS value if that option is on.
                if (!corrector_.UseGoogleAPI() && noPlus4) {
                    const QString key = row.Value(columns_.Key);
                    if (divisions)
                        ExecOne(database_, QStringLiteral("DELETE FROM MEMBER_DIVISION WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
                                {{QStringLiteral("MEMBER_TABLE_ID"), key.toInt()}});
                    // Table and column names cannot be bound as SQL parameters, so they are joined
                    // in from columns_, while the key is bound.
                    if (d.FipsOption && !columns_.Fips.isEmpty())
                        ExecOne(database_, QStringLiteral("update ") + columns_.UpdateTable + QStringLiteral(" set ") +
                                               columns_.Fips + QStringLiteral(" = null where ") + columns_.Key +
                                               QStringLiteral(" = :K"),
                                {{QStringLiteral("K"), key}});
                } else {
                    try {
                        // EInvalidAddress marks the row for the log. The flag is shared with the
                        // address check above, so a row that fails both is listed once.
                        VerifyDistricts(row);
                    } catch (const EInvalidAddress&) {
                        invalid = true;
                    } catch (const std::exception&) {
                    }
                }
            }
            if (invalid)
                invalid_ << InvalidLine(row);
            ++rowsDone_;
        }
        try {
            CommitGroup(scope);
        } catch (const std::exception& e) {
            // Takes the failed group out of the count. If rows 100 to 199 of 250 cannot be
            // committed, the count goes back from 200 to 100, and the last 50 rows bring it to
            // 150.
            rowsDone_ = first;
            if (!host_.AskContinue(QStringLiteral("Unable to commit ") + QString::number(GroupSize) + QStringLiteral(" records: ") +
                                   QString::fromUtf8(e.what()) + QStringLiteral(". Continue?")))
                Abort();
        }
        // Reports full groups; a shorter last group is covered by the call at the end of the
        // method.
        if (end % GroupSize == 0)
            host_.Progress(QStringLiteral("Verifying divisions  - ") + QString::number(end) + QStringLiteral(" of ") +
                               QString::number(total) + QStringLiteral(" records"),
                           end, total);
    }

    if (!problems_.isEmpty())
        host_.ShowError(QStringLiteral("The following divisions have problems and could not be saved to the member records: ") +
                        problems_.join(QStringLiteral(", ")));
    // With no invalid rows this block is skipped, and a log from an earlier run stays as it is.
    if (!invalid_.isEmpty()) {
        const QString path = LogPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Removing the old file first means the log is created anew and does not take over the
        // earlier file's permissions.
        QFile::remove(path);
        QFile log(path);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + log.errorString());
        // Names and addresses: readable by their owner only.
        log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString& line : invalid_)
            log.write((line + QStringLiteral("\r\n")).toUtf8());
        log.close();
        if (host_.AskShowLog(QStringLiteral("There are ") + QString::number(invalid_.size()) +
                             QStringLiteral(" invalid addresses, show error report?")))
            host_.OpenLog(path);
    }

    // The ZIP and plus-4 split for the corrector are joined again in the update table, by its key.
    try {
        // One transaction covers the updates of all rows. A failure ends this step without a
        // commit, and the run still goes on to the rescheduling.
        TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
        const QString z = columns_.Zip, p = columns_.Plus4;
        const QString sql = QStringLiteral("update ") + columns_.UpdateTable + QStringLiteral(" set ") + z +
                            QStringLiteral(" = (") + z + QStringLiteral(" || \"-\" || ") + p + QStringLiteral("), ") + p +
                            QStringLiteral(" = null where char_length(") + z + QStringLiteral(" || \"-\" || ") + p +
                            QStringLiteral(") <= 10 and ") + z + QStringLiteral(" is not null and ") + p +
                            QStringLiteral(" is not null and ") + columns_.Key + QStringLiteral(" = :K");
        TLiteQuery join;
        join.SetDatabaseName(database_.DatabaseName);
        join.SetSQLText(sql);
        for (const TVerifyRecord& row : rows) {
            if (!row.Has(columns_.Key))
                break;
            join.ParamByName(QStringLiteral("K")).SetAsString(row.Value(columns_.Key));
            join.ExecSQL();
        }
        scope.Commit();
    } catch (const std::exception&) {
    }

    // With another method the stored schedule is left unchanged.
    if (d.Method == QLatin1String("R") || d.Method == QLatin1String("A")) {
        const TNextSchedule step = NextSchedule(d.Method, d.Frequency, d.ReminderDay, d.Next, Today());
        TTransactionScope scope(database_);
        // The null QTime gives midnight when the date is valid, so the column receives the date
        // without a time of day.
        ExecOne(database_,
                QStringLiteral("update AUTO_VERIFY set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_VERIFY_DATE = :N "
                               "where AUTO_VERIFY_CODE = :C"),
                {{QStringLiteral("F"), step.frequency},
                 {QStringLiteral("D"), step.day},
                 {QStringLiteral("N"), QDateTime(step.next, QTime())},
                 {QStringLiteral("C"), code}});
        scope.Commit();
    }
    // Shows rowsDone_ against the total, so rows of groups that could not be committed are visibly
    // left out.
    host_.Progress(QStringLiteral("Verifying divisions  - ") + QString::number(rowsDone_) + QStringLiteral(" of ") +
                       QString::number(total) + QStringLiteral(" records"),
                   rowsDone_, total);
    host_.CloseProgress();
    host_.ShowInformation(QStringLiteral("Verification is complete"));
    return true;
}

}  // namespace activities
