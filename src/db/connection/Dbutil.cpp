/*
 * Gives screens helpers for field types, new columns, display names and lost connections. The type
 * functions share one table: a type name is turned into its code, and the code selects the SQL
 * column type. AddField finds the table and passes it to AddFieldToTable, which runs the statement
 * through genQuery_. CheckAndReconnectDatabase works apart from these, on the connection and data
 * sets that its caller hands over.
 */
#include "db/connection/Dbutil.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <array>

TDBUtility* DBUtility = nullptr;

namespace {

// One pair of code and name; both directions of the lookup read the same rows.
struct TFieldTypeRow {
    int code;
    const char* name;
};

// The type codes of the stored field descriptions (14 was never used).
constexpr std::array<TFieldTypeRow, 17> fieldTypeNames{{
    {0, "Unknown"}, {1, "String"}, {2, "SmallInt"}, {3, "Integer"}, {4, "Word"}, {5, "Boolean"},
    {6, "Float"}, {7, "Currency"}, {8, "BCD"}, {9, "Date"}, {10, "Time"}, {11, "DateTime"},
    {12, "Bytes"}, {13, "VarBytes"}, {15, "Blob"}, {16, "Memo"}, {17, "Graphic"},
}};

// The hourglass while a statement runs (only where there is a screen).
class TWaitCursor {
public:
    // Without a QGuiApplication, as in a console program, there is no cursor to set. The result is
    // kept so that the destructor restores exactly what was set here.
    TWaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TWaitCursor() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

bool IsCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

}  // namespace

TDBUtility::TDBUtility(QObject* owner) : QObject(owner), genQuery_(std::make_unique<TQuery>()) {
    setObjectName(QStringLiteral("DBUtility"));
    genQuery_->SetName(QStringLiteral("GenQuery"));
    // The query is bound to its connection by name, not by a pointer.
    genQuery_->SetDatabaseName(ProgramDatabaseName());
    genQuery_->UpdateMode = upWhereAll;
}

TDBUtility::~TDBUtility() {
    // Clears the global only when it points to this object, so destroying a second utility leaves
    // the first one reachable.
    if (DBUtility == this)
        DBUtility = nullptr;
}

bool TDBUtility::FindDataSource(const std::vector<TDataSource*>& formDataSources, const TDataSet* ADataSet,
                                TDataSource*& DataSource) const {
    // Cleared first, so the caller gets null and not an old pointer whenever the result is false.
    DataSource = nullptr;
    if (!ADataSet)
        return false;
    for (TDataSource* source : formDataSources) {
        // Compares names, not addresses: a different data set object with the same Name also
        // matches, and the first match in list order wins.
        if (source && source->DataSet() && source->DataSet()->Name() == ADataSet->Name()) {
            DataSource = source;
            return true;
        }
    }
    return false;
}

QString TDBUtility::FTypetoFStr(int typeCode) {
    for (const TFieldTypeRow& row : fieldTypeNames)
        if (row.code == typeCode)
            return QString::fromLatin1(row.name);
    return {};
}

// The result 0 is ambiguous: it stands for "Unknown" and for every name that is not in the table,
// "string" in lower case among them.
int TDBUtility::FStrtoFType(const QString& typeName) {
    for (const TFieldTypeRow& row : fieldTypeNames)
        if (typeName == QLatin1String(row.name))
            return row.code;
    return 0;
}

// Length appears only in the types that carry a size: "String" with 30 gives CHARACTER(30), while
// "Integer" gives INTEGER whatever the length. Code 0 falls to the default and gives an empty
// text.
QString TDBUtility::FStrToSQLStr(const QString& typeName, int Length) {
    const QString n = QString::number(Length);
    switch (FStrtoFType(typeName)) {
    case 1: return QStringLiteral("CHARACTER(") + n + u')';
    case 2: return QStringLiteral("SMALLINT");
    case 3:
    case 4: return QStringLiteral("INTEGER");
    case 5: return QStringLiteral("BOOLEAN");
    case 6: return QStringLiteral("FLOAT(") + n + QStringLiteral(",0)");
    case 7: return QStringLiteral("MONEY");
    case 8: return QStringLiteral("BCD");
    case 9: return QStringLiteral("DATE");
    case 10: return QStringLiteral("TIME");
    case 11: return QStringLiteral("DATE");
    case 12: return QStringLiteral("BYTES(") + n + u')';
    case 13: return QStringLiteral("VarBytes");
    case 15: return QStringLiteral("Blob");
    case 16: return QStringLiteral("BLOB(") + n + QStringLiteral(",1)");
    case 17: return QStringLiteral("BLOB(") + n + QStringLiteral(",5)");
    default: return {};
    }
}

bool TDBUtility::AddField(TtvnClientDataSet& CDS, const QString& Fieldname, const QString& Fieldtypestr,
                          int Length) {
    TtvnQuery* query = CDS.TVNQuery();
    if (!query) {
        MessageDlg(QStringLiteral("The data set has no query to add the field to."), mtError, mbOK);
        return false;
    }
    QString table;
    try {
        // Finding the main table can throw, so it has its own handler here; errors of the
        // statement itself are handled in AddFieldToTable.
        table = query->MainTableName();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return false;
    }
    return AddFieldToTable(table, &CDS, Fieldname, Fieldtypestr, Length);
}

bool TDBUtility::AddFieldToTable(const QString& tableName, TDataSet* dataSetToClose, const QString& Fieldname,
                                 const QString& Fieldtypestr, int Length) {
    TWaitCursor wait;
    try {
        QString table = tableName;
        const qsizetype dot = table.indexOf(u'.');
        // Removes the dot and up to three characters after it: "MEMBER.DB" becomes "MEMBER". What
        // remains must still pass PlainSqlIdentifier.
        if (dot >= 0)
            table.remove(dot, 4);
        // Names go into the statement text: only plain identifiers get there.
        const QString statement = QStringLiteral("ALTER TABLE ") + PlainSqlIdentifier(table.toUpper()) +
                                  QStringLiteral(" ADD ") + PlainSqlIdentifier(Fieldname) + u' ' +
                                  FStrToSQLStr(Fieldtypestr, Length);
        // Closed after the statement text is built, so a refused name leaves the data set open.
        if (dataSetToClose)
            dataSetToClose->Close();
        genQuery_->SetSQLText(statement);
        genQuery_->ExecSQL();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return false;
    }
}

bool TDBUtility::Deletefield(const QString&, const QString&) { return false; }

bool TDBUtility::CreateFieldObject(TtvnClientDataSet&, const QString&, int, int&, QString&) { return false; }

QString TDBUtility::FStrTOFDesc(const QString&) {
    throw EDatabaseError(QStringLiteral("TDBUtility.FStrTOFDesc not implemented"));
}

QString TDBUtility::MakeNiceName(const QString& Name) {
    QString result = Name;
    // Runs from the end to the start because an insertion shifts just the characters to its right,
    // which are already done. The first character is never examined, so no space is put before it.
    // In "MemberName" the N at 6 gets a space before it, giving "Member Name".
    for (qsizetype i = result.size() - 1; i >= 1; --i) {
        if (result[i] == u'_')
            result[i] = u' ';
        else if (IsCapital(result[i]))
            result.insert(i, u' ');
    }
    return result;
}

QString TDBUtility::ExtractTableName(const TDataSource* DataSource) {
    if (!DataSource)
        return {};
    TDataSet* dataSet = DataSource->DataSet();
    QString result;
    // The cast gives null for a null data set and for other kinds of data set; both then take
    // their name in the else branch.
    auto* sqlDataSet = dynamic_cast<TtvnCustomSQLDataset*>(dataSet);
    if (sqlDataSet && sqlDataSet->TableList().Count() > 0) {
        // Lower case first, so the loop below finds no capitals to split and puts capitals just at
        // the word starts.
        result = sqlDataSet->TableList().Items(0)->TableName.toLower();
    } else {
        result = dataSet ? dataSet->Name() : DataSource->Name();
        // Each ending is tried once, in this order and with exact case, so two can go:
        // "MemberTableSource" loses "Source", then "Table", and leaves "Member".
        for (const char* ending : {"Source", "Table", "Query", "SDS", "PDS", "BDS"})
            if (result.endsWith(QLatin1String(ending)))
                result.chop(qsizetype(qstrlen(ending)));
    }
    // A name such as "Query" is used up entirely; result[0] below needs at least one character.
    if (result.isEmpty())
        return result;
    result[0] = result[0].toUpper();
    for (qsizetype i = result.size() - 1; i >= 1; --i) {
        if (result[i - 1] == u'_')
            result[i - 1] = u' ';
        if (IsCapital(result[i]))
            result.insert(i, u' ');
        else if (result[i - 1] == u' ' && result[i].isLetter())
            result[i] = result[i].toUpper();
    }
    return result;
}

void TDBUtility::RefreshAll(TDataSet* DataSet) {
    // The cast leaves null for anything that is not a TTable, null itself included.
    auto* table = dynamic_cast<TTable*>(DataSet);
    if (table && table->Active())
        table->Refresh();
}

QString TDBUtility::AppName() const {
    if (ApplicationMsgName)
        return ApplicationMsgName();
    return QCoreApplication::applicationName();
}

int TDBUtility::CheckAndReconnectDatabase(TDatabase* aDatabase, const std::exception& E, bool TellUser,
                                          const std::vector<TDataSet*>& connectionDataSets) {
    // The broken connection is recognised by the message text, so any other wording gives 0 and
    // the caller must handle the error itself.
    if (!aDatabase || !ExceptionMessage(E).contains(QLatin1String("Unable to complete network request to host")))
        return 0;
    const QString appName = AppName();
    if (TellUser) {
        const QString question =
            QStringLiteral("The connection to the database has been broken and your recent changes may have been "
                           "lost. \rThis problem could have been caused by the database server being stopped or "
                           "your network connection may have been disconnected.\r\rDo you wish to try to "
                           "reconnect?  This could take several seconds.  If you choose no, you will have to close ") +
            appName + u'.';
        if (MessageDlg(question, mtError, mbYesNo) == mrNo)
            return 2;
    }
    // Noted before the first try, because the tries close these data sets and Active() would no
    // longer tell which were in use.
    std::vector<TDataSet*> wasOpen;
    for (TDataSet* dataSet : connectionDataSets)
        if (dataSet && dataSet->Active())
            wasOpen.push_back(dataSet);

    FNumberofAttempts = 0;
    bool reconnected = false;
    // Ends at the first success or after three tries; the counter is public, so others can read
    // the progress.
    while (!reconnected && FNumberofAttempts < 3) {
        ++FNumberofAttempts;
        try {
            // The inner handler keeps a failed Close from using up the try: Open is still
            // attempted.
            try {
                aDatabase->Close();
            } catch (const std::exception&) {
                // A broken attachment may not close cleanly; the driver lets it go.
            }
            aDatabase->Open();
            // Part of the same try: a data set that fails to reopen counts as a failed try, and
            // the next one starts again with closing the connection.
            for (TDataSet* dataSet : wasOpen) {
                dataSet->Close();
                dataSet->Open();
            }
            reconnected = true;
        } catch (const std::exception&) {
            // The wait follows the third failure too, so three failed tries at 4000 ms sleep 12
            // seconds in all. A negative setting is raised to 0, since as an unsigned number it
            // would become a huge wait.
            QThread::msleep(unsigned(std::max(0, ReconnectWaitMs)));
        }
    }
    if (TellUser) {
        if (reconnected)
            MessageDlg(QStringLiteral("The connection was reestablised."), mtInformation, mbOK);
        else
            MessageDlg(QStringLiteral("The connection could not be reestablised after three tries.  Please close ") +
                           appName + QStringLiteral(" and try again"),
                       mtInformation, mbOK);
    }
    // The value 2 covers both a refusal by the person and three failed tries.
    return reconnected ? 1 : 2;
}
