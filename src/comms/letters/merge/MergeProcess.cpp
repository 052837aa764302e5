#include "comms/letters/merge/MergeProcess.h"

#include "comms/letters/rtf/RTFReport2.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/sql/SqlParsingService.h"
#include "framework/genutil/GenUtilFiles.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace {

QString Text(TDataSet& data, const QString& column) {
    TField* field = data.FindField(column);
    return field ? field->AsString().trimmed() : QString();
}

bool Flag(TDataSet& data, const QString& column) { return Text(data, column).toUpper() == QStringLiteral("T"); }

// The letter's SQL is the author's text: it may be one SELECT and nothing after it.
void RequireOneSelect(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(u';'))
        text.chop(1);
    if (!text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) || text.contains(u';'))
        throw EMergeError(QStringLiteral("The merge query must be one SELECT statement."));
}

}  // namespace

TMergeProcessForm::TMergeProcessForm() {
    setObjectName(QStringLiteral("MergeProcessForm"));
    setWindowTitle(QStringLiteral("Merge Process Form"));
    BuildLetterChoiceControls();
    MergeQuery.SetName(QStringLiteral("MergeQuery"));
    // The letter's SQL comes from its author: it reads where it can change nothing.
    MergeQuery.LiteQuery().OwnReadOnlyTransaction = true;
    MergeQuery.SetParamCheck(false);
    SetupQueries();
}

TMergeProcessForm::~TMergeProcessForm() = default;

void TMergeProcessForm::SetDocumentDirectory(const QString& folder) {
    DocumentDirectory = folder;
    if (!DocumentDirectory.isEmpty() && !DocumentDirectory.endsWith(u'/') && !DocumentDirectory.endsWith(u'\\'))
        DocumentDirectory += u'/';
}

void TMergeProcessForm::SetDatabaseName(const QString& alias) {
    DatabaseName = alias;
    SetupQueries();
}

void TMergeProcessForm::SetLetterTableName(const QString& table) {
    LetterTableName = table;
    SetupQueries();
}

void TMergeProcessForm::SetupQueries() {
    for (TQuery* query : {&AutoLetterQuery, &AutoLetterListQuery, &MergeQuery}) {
        query->Close();
        query->SetDatabaseName(DatabaseName);
    }
    const QString table = PlainSqlIdentifier(LetterTableName);
    AutoLetterQuery.SetSQLText(QStringLiteral("Select * from ") + table + QStringLiteral(" Where Auto_Letter_Code=:Auto_Letter_Code"));
    AutoLetterListQuery.SetSQL({QStringLiteral("Select * FROM ") + table,
                                QStringLiteral("Where Auto_Letter_Type_Code = :Auto_Letter_Type_Code "), QString(),
                                QString(), QStringLiteral("Order by Auto_Letter_Code")});
}

QString TMergeProcessForm::QuotedCode() const { return u'"' + AutoLetterCode + u'"'; }

QString TMergeProcessForm::TemporaryFolder() { return QDir::cleanPath(GetTempDirectory()); }

QString TMergeProcessForm::FullName(const QString& name, const QString& folder) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QString full = trimmed;
    if (!trimmed.contains(u'/') && !trimmed.contains(u'\\'))
        full = folder + trimmed;
    return QFileInfo::exists(full) ? full : QString();
}

void TMergeProcessForm::SetAutoLetterInfo(const QString& code) {
    AutoLetterCode = code.trimmed();
    AutoLetterQuery.Close();
    AutoLetterQuery.ParamByName(QStringLiteral("Auto_Letter_Code")).SetAsString(AutoLetterCode);
    AutoLetterQuery.Open();
    if (AutoLetterQuery.RecordCount() != 1)
        throw EMergeError(QStringLiteral("Auto Letter code ") + QuotedCode() + QStringLiteral(" not found"));
    TDataSet& row = AutoLetterQuery;
    Description = Text(row, QStringLiteral("DESCRIPTION"));
    LetterTypeCode = Text(row, QStringLiteral("AUTO_LETTER_TYPE_CODE"));
    SourceFile = FullName(Text(row, QStringLiteral("SOURCE_FILE")), DocumentDirectory);
    QString queryFolder = QueryDirectory;
    if (!queryFolder.isEmpty() && !queryFolder.endsWith(u'/') && !queryFolder.endsWith(u'\\'))
        queryFolder += u'/';
    QueryFile = FullName(Text(row, QStringLiteral("QUERY_FILE")), queryFolder);
    TField* select = row.FindField(QStringLiteral("SELECT_QUERY"));
    QueryText = select ? select->AsString() : QString();
    AddressFieldName = row.FindField(QStringLiteral("EMAIL_ADDRESS_FIELDNAME"))
                           ? Text(row, QStringLiteral("EMAIL_ADDRESS_FIELDNAME"))
                           : QStringLiteral("Home_E_Mail");
    SubjectLine = Text(row, QStringLiteral("EMAIL_SUBJECT_LINE"));
    AsAttachment = Flag(row, QStringLiteral("EMAIL_AS_ATTACHMENT"));
    CreateNote = Flag(row, QStringLiteral("CREATE_NOTE"));
    NoteTypeCode = Text(row, QStringLiteral("NOTE_TYPE_CODE"));
    NoteText = Text(row, QStringLiteral("NOTE_TEXT"));
    TField* message = row.FindField(QStringLiteral("MESSAGE_TEXT"));
    MessageText = message ? message->AsString() : QString();
}

void TMergeProcessForm::SetSQLText(bool askForParams) {
    SQLText = ReportWriter().SQLFromQueryFields(QueryText, QueryFile, askForParams).trimmed();
}

void TMergeProcessForm::SetupIndividualMergeQuery(const QString& whereCondition) {
    SetSQLText(false);
    if (SQLText.isEmpty())
        throw EMergeError(QStringLiteral("Query File or Custom Query must be set for ") + QuotedCode() + u'.');
    QString sql = SQLText;
    if (!whereCondition.trimmed().isEmpty()) {
        try {
            RequireOneSelect(sql);
            TSqlParsingService parser;
            if (ForceMergeCheck->isChecked())
                sql = parser.ClearWhere(sql);
            sql = parser.AddCriteria(sql, whereCondition, whereAnd);
        } catch (const std::exception& e) {
            throw EMergeError(QStringLiteral("Illegal SQL statement for ") + QuotedCode() + QStringLiteral(" . ") +
                              QString::fromUtf8(e.what()) + QStringLiteral("\r\rSQL Statement:\r") + sql);
        }
    }
    MergeType = mtIndividual;
    SetAndTestMergeQuery(sql);
}

void TMergeProcessForm::SetAndTestMergeQuery(const QString& querySql) {
    try {
        RequireOneSelect(querySql);
        MergeQuery.Close();
        MergeQuery.SetSQLText(querySql);
        MergeQuery.Open();
    } catch (const std::exception& e) {
        throw EMergeError(QStringLiteral("Illegal SQL statement for ") + QuotedCode() + QStringLiteral(" . ") +
                          QString::fromUtf8(e.what()) + QStringLiteral("\r\rSQL Statement:\r") + querySql);
    }
    if (MergeQuery.IsEmpty())
        throw EMergeError(QStringLiteral("Merge query for ") + QuotedCode() + QStringLiteral(" returns ") +
                          QStringLiteral("no records. Edit query before printing or editing merge letter."));
    FRowsInQuery = MergeQuery.RecordCount();
    if (Option == fmsEmail && (AddressFieldName.isEmpty() || !MergeQuery.FindField(AddressFieldName)))
        throw EMergeError(QStringLiteral("Email merge ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Auto Letter record."));
}

void TMergeProcessForm::SetupGroupMergeQuery(bool limitToOneRecordResult) {
    SetupGroupMergeQuery(QString(), limitToOneRecordResult);
}

void TMergeProcessForm::SetupGroupMergeQuery(const QString& fieldsToAdd, bool limitToOneRecordResult) {
    SetSQLText(true);
    if (SQLText.isEmpty())
        throw EMergeError(QStringLiteral("Query File or Custom Query must be set for ") + QuotedCode());
    QString sql = SQLText;
    try {
        RequireOneSelect(sql);
        if (!fieldsToAdd.trimmed().isEmpty()) {
            TSqlParsingService parser;
            parser.SetSql(sql);
            sql = parser.AddFields(fieldsToAdd);
        }
        if (limitToOneRecordResult) {
            static const QRegularExpression firstSelect(QStringLiteral("select "),
                                                        QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = firstSelect.match(sql);
            if (match.hasMatch())
                sql.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("Select First 1 "));
        }
        MergeQuery.Close();
        MergeQuery.SetSQLText(sql);
        MergeQuery.Open();
    } catch (const std::exception& e) {
        throw EMergeError(QStringLiteral("Illegal SQL statement in merge query for \"") + AutoLetterCode +
                          QStringLiteral(". ") + QString::fromUtf8(e.what()));
    }
    if (MergeQuery.IsEmpty())
        throw ENoRecordsInQuery(QStringLiteral("Merge query for ") + QuotedCode() +
                                QStringLiteral(" returns no records. Edit query before printing or editing merge letter."));
    FRowsInQuery = MergeQuery.RecordCount();
    if (Option == fmsEmail && (AddressFieldName.isEmpty() || !MergeQuery.FindField(AddressFieldName)))
        throw EMergeError(QStringLiteral("Email merge for ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Auto Letter record."));
    MergeType = mtGroup;
}

void TMergeProcessForm::RunMerge(const QString& /*saveAs*/) {
    if (MergeMethod == mmWord)
        throw ENotAvailableHere(NotAvailableText(QStringLiteral("Merging letters into Microsoft Word documents is")));
    RunRTF();
}

void TMergeProcessForm::RunRTF() {
    if (SourceFile.isEmpty())
        throw EMergeError(QStringLiteral("Letter Source File cannot be blank"));
    switch (Option) {
    case fmsPreview:
    case fmsPrint: {
        TRTFReport2 report;
        report.ReportFile = SourceFile;
        report.OutputFile = TemporaryFolder() + QStringLiteral("/MergeData.rtf");
        report.ActionAfter = Option == fmsPreview ? aaShow : aaPrint;
        MergeQuery.First();
        try {
            report.Execute({&MergeQuery});
        } catch (const ERTFReportError& e) {
            throw EMergeError(e.Message());
        }
        // The notes follow the output: a merge that failed has written none.
        if (CreateNote && (Option == fmsPrint || MergeType == mtIndividual))
            CreateNotes();
        break;
    }
    case fmsNoMerge:
    case fmsNew:
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The letter editor")));
    case fmsEmail:
    case fmsEmailPreview:
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("E-mailing merged letters")));
    }
}

void TMergeProcessForm::CreateNotes() {
    if (!MergeQuery.Active() || !MergeQuery.FindField(QStringLiteral("Member_Table_ID")))
        throw EMergeError(QStringLiteral("Merge query for ") + QuotedCode() + QStringLiteral(" must include Member_Table_ID field ") +
                          QStringLiteral(" when using Create Notes option."));
    std::vector<int> members;
    for (MergeQuery.First(); !MergeQuery.Eof(); MergeQuery.Next())
        members.push_back(MergeQuery.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger());
    const QString note = (Option == fmsEmail ? QStringLiteral("Email") : QStringLiteral("Letter")) +
                         QStringLiteral(" sent: ") + Description + QStringLiteral(". ") + NoteText;
    TDatabase* database = AutoLetterQuery.LiteQuery().Database();
    if (!database)
        throw EMergeError(QStringLiteral("The database ") + DatabaseName + QStringLiteral(" is not open."));
    TTransactionScope scope(*database);
    const QDateTime now = QDateTime::currentDateTime();
    for (const int member : members) {
        // Keys from the generator: two workstations writing notes at once never meet.
        const QVariant key = SelectOneKept(*database, QStringLiteral("select gen_id(NOTE_TABLE_ID, 1) from rdb$database"));
        ExecOne(*database,
                QStringLiteral("insert into Member_Note (Note_Table_ID, Member_Table_ID, Note_Date, Note_Type_Code, Note, "
                               "Staff_Code) values (:ID, :MEMBER, :WHEN, :TYPE, :NOTE, :STAFF)"),
                {{QStringLiteral("ID"), key.toInt()},
                 {QStringLiteral("MEMBER"), member},
                 {QStringLiteral("WHEN"), now},
                 {QStringLiteral("TYPE"), NoteTypeCode.isEmpty() ? QVariant() : QVariant(NoteTypeCode)},
                 {QStringLiteral("NOTE"), note},
                 {QStringLiteral("STAFF"), NoteStaffCode.isEmpty() ? QVariant() : QVariant(NoteStaffCode)}});
    }
    scope.Commit();
}
