/*
 * Loads the checks of a selection, turns them into interchange text and writes that text to a file
 * while marking the checks exported. The text is built by small formatting functions for name,
 * address, amount and date, which need no database. ExportChecks ties the file to the database
 * marks, so its order of steps matters: write, mark, name the file, commit.
 */
#include "activities/checks/CheckInterchangeExport.h"

#include "components/importexport/Windows1252.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <QSaveFile>
#include <QFile>
#include <algorithm>
#include <tuple>
#include <stdexcept>

namespace activities {

namespace {

// A column absent from the result reads as empty text instead of failing.
QString TextOf(const TDataSet& ds, const char* column) {
    TField* f = ds.FindField(QString::fromLatin1(column));
    return f ? f->AsString() : QString();
}

// Trimming removes the blank left when either part is empty: "Smith" with no suffix stays "Smith".
QString Joined(const QString& a, const QString& b) { return (a + u' ' + b).trimmed(); }

QString DateText(const QDateTime& d) { return d.date().toString(QStringLiteral("MM/dd/yy")); }

}  // namespace

std::vector<TExportCheck> LoadChecks(TDatabase& database, const TCheckSelection& selection) {
    // The upper bound is exclusive and is bound to the day after End. For 03/01 to 03/31 the test
    // is CHECK_DATE < 04/01, so a check stamped 03/31 14:30 is still taken.
    QString sql = QStringLiteral(
        "select MC.*, AC.CHECKING_ACCOUNT, AC.EXPENSE_ACCOUNT from MEMBER_CHECK MC left join AUTO_CHECK AC on "
        "(MC.AUTO_CHECK_CODE = AC.AUTO_CHECK_CODE) where MC.CHECK_DATE >= :S and MC.CHECK_DATE < :E");
    // A null or blank mark counts as not exported, so rows that never got an 'F' are listed too.
    if (!selection.IncludeExported)
        sql += QStringLiteral(" and (MC.EXPORTED = 'F' or MC.EXPORTED is null or MC.EXPORTED = '')");
    if (selection.OneType)
        sql += QStringLiteral(" and MC.AUTO_CHECK_CODE = :C");
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("S")).SetAsDateTime(QDateTime(selection.Start, QTime()));
    q.ParamByName(QStringLiteral("E")).SetAsDateTime(QDateTime(selection.End.addDays(1), QTime()));
    // The parameter C exists in the SQL only when the clause above was added, so both tests must
    // stay alike.
    if (selection.OneType)
        q.ParamByName(QStringLiteral("C")).SetAsString(selection.Code);
    q.Open();
    std::vector<TExportCheck> out;
    for (; !q.Eof(); q.Next()) {
        TExportCheck c;
        c.CheckTableID = q.FieldByName(QStringLiteral("CHECK_TABLE_ID"))->AsInteger();
        c.MemberTableID = q.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        c.AutoCheckCode = TextOf(q, "AUTO_CHECK_CODE");
        c.CreationDate = q.FieldByName(QStringLiteral("CREATION_DATE"))->AsDateTime();
        c.CheckDate = q.FieldByName(QStringLiteral("CHECK_DATE"))->AsDateTime();
        c.CheckAmount = q.FieldByName(QStringLiteral("CHECK_AMOUNT"))->AsCurrency();
        c.Exported = TextOf(q, "EXPORTED");
        c.TransactionTableID = q.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
        c.LastName = TextOf(q, "LAST_NAME");
        c.FirstName = TextOf(q, "FIRST_NAME");
        c.MI = TextOf(q, "MI");
        c.NameSuffix = TextOf(q, "NAME_SUFFIX");
        c.Address1 = TextOf(q, "ADDRESS_1");
        c.Address2 = TextOf(q, "ADDRESS_2");
        c.City = TextOf(q, "CITY");
        c.State = TextOf(q, "STATE");
        c.Zip = TextOf(q, "ZIP");
        c.Plus4 = TextOf(q, "PLUS_4").trimmed();
        c.Mail = TextOf(q, "MAIL");
        c.Notes = TextOf(q, "NOTES");
        c.CheckingAccount = TextOf(q, "CHECKING_ACCOUNT");
        c.ExpenseAccount = TextOf(q, "EXPENSE_ACCOUNT");
        out.push_back(std::move(c));
    }
    // The order comes from this sort, as the SQL has no "order by". QString's comparison goes by
    // character code, so capitals come before small letters. Checks with equal names keep the
    // order the query gave them.
    std::stable_sort(out.begin(), out.end(), [](const TExportCheck& a, const TExportCheck& b) {
        return std::tie(a.LastName, a.FirstName, a.MI) < std::tie(b.LastName, b.FirstName, b.MI);
    });
    return out;
}

// Last name "Smith", suffix "Jr", first name "Ann" and initial "B" give "Smith Jr, Ann B".
QString CheckName(const TMemberCheck& c) {
    return Joined(c.LastName, c.NameSuffix) + QStringLiteral(", ") + Joined(c.FirstName, c.MI);
}

std::array<QString, 4> CheckAddress(const TMemberCheck& c) {
    const QString name = Joined(c.FirstName, c.MI) + u' ' + Joined(c.LastName, c.NameSuffix);
    const QString cityLine = c.City + u' ' + c.State + u' ' + c.Zip + u'-' + c.Plus4;
    // Without a first address line the others move up, so no gap stands between name and address,
    // and ADDR4 is left empty. The array always has four entries, which keeps the columns of the
    // TRNS line in place.
    if (!c.Address1.isEmpty())
        return {name, c.Address1, c.Address2, cityLine};
    return {name, c.Address2, cityLine, QString()};
}

QString InterchangeAmount(TMoney amount) {
    QString text = amount.ToString(4);
    // Zeros are cut only after a decimal point; without this test "100" would shrink to "1".
    // "12.5000" becomes "12.5", and "25.0000" becomes "25." and then "25".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString InterchangeText(const std::vector<TExportCheck>& checks) {
    const QString crlf = QStringLiteral("\r\n");
    // The fields of each line below must follow the column order named in these headers.
    QString text = QStringLiteral("!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tTOPRINT\tADDR1\tADDR2\tADDR3\tADDR4\tMEMO") +
                   crlf + QStringLiteral("!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT") + crlf;
    for (const TExportCheck& c : checks) {
        const auto addr = CheckAddress(c);
        const QString date = DateText(c.CheckDate);
        text += QStringList{QStringLiteral("TRNS"), QStringLiteral("CHECK"), date, c.CheckingAccount, CheckName(c),
                            InterchangeAmount(-c.CheckAmount), QStringLiteral("Y"), addr[0], addr[1], addr[2], addr[3],
                            c.Notes}
                    .join(u'\t') +
                crlf;
        // The split carries the opposite sign of its check line, so the two sum to zero: a check
        // of 25 gives -25 on TRNS and 25 on SPL.
        text += QStringList{QStringLiteral("SPL"), QStringLiteral("CHECK"), date, c.ExpenseAccount,
                            InterchangeAmount(c.CheckAmount)}
                    .join(u'\t') +
                crlf;
        text += QStringLiteral("ENDTRNS") + crlf;
    }
    return text;
}

int ExportChecks(TDatabase& database, const std::vector<TExportCheck>& checks, const QString& fileName) {
    // With nothing to export the function returns before opening the file, so an existing file of
    // that name is left alone.
    if (checks.empty())
        return 0;
    // QSaveFile collects the output in a temporary file and discards it if destroyed without
    // commit(), so a throw before that point leaves the target name untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("The file " + fileName + " cannot be written: " + file.errorString()).toStdString());
    const QByteArray bytes = ToWindows1252(InterchangeText(checks));
    // A short write counts as a failure too, hence the comparison with the encoded byte count.
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(("The file " + fileName + " cannot be written: " + file.errorString()).toStdString());

    // The marks are made first and committed only once the file holds its name, so that a file is never
    // left without its marks, nor marks without the file.
    TTransactionScope scope(database, TTransactionScope::Mode::MustOwn);
    TLiteQuery mark;
    mark.SetDatabaseName(database.DatabaseName);
    mark.SetSQLText(QStringLiteral("update MEMBER_CHECK set EXPORTED = 'T' where CHECK_TABLE_ID = :ID"));
    for (const TExportCheck& c : checks) {
        mark.ParamByName(QStringLiteral("ID")).SetAsInteger(c.CheckTableID);
        mark.ExecSQL();
    }
    // A throw here leaves the marks uncommitted.
    if (!file.commit())
        throw std::runtime_error(("The file " + fileName + " cannot be written: " + file.errorString()).toStdString());
    // By now the file bears its final name, so a failed database commit has to remove it by hand
    // before passing the error on.
    try {
        scope.Commit();
    } catch (...) {
        QFile::remove(fileName);
        throw;
    }
    return int(checks.size());
}

}  // namespace activities
