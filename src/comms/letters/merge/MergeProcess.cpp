/*
 * Turns a letter's record into printed, previewed or mailed letters, or opens it for editing.
 * SetupQueries prepares the queries, SetAutoLetterInfo loads the letter into the form's fields,
 * and one of the merge query setups opens MergeQuery and sets MergeType. RunMerge then reads those
 * fields together with Option and MergeMethod, so they must be set before it is called. Where the
 * letter asks for notes, the member keys are checked before any output and the notes are written
 * after it. SendEMailMessage stands apart: it does its own setup and sends one mail to many
 * addresses.
 */
#include "comms/letters/merge/MergeProcess.h"

#include "comms/forms/CustOVEmail.h"
#include "comms/letters/editor/RTFEditor.h"
#include "comms/letters/merge/LetterMailText.h"
#include "comms/letters/merge/MergeFolder.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "comms/letters/wordmerge/msWordMerge.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "framework/genutil/GenUtilFiles.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace {

// A column the table does not have reads as empty text, so letter tables without the optional
// columns still load.
QString Text(TDataSet& data, const QString& column) {
    TField* field = data.FindField(column);
    return field ? field->AsString().trimmed() : QString();
}

bool Flag(TDataSet& data, const QString& column) { return Text(data, column).toUpper() == QStringLiteral("T"); }

// The letter's SQL is the author's text: it may be one SELECT and nothing after it.
void RequireOneSelect(const QString& sql) {
    QString text = sql.trimmed();
    // Closing semicolons are allowed, so "select A from B;" passes. Any semicolon left after that
    // is refused, also one inside a quoted text, and so is a query that begins with "with".
    while (text.endsWith(u';'))
        text.chop(1);
    if (!text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) || text.contains(u';'))
        throw EMergeError(QStringLiteral("The merge query must be one SELECT statement."));
}

}  // namespace

// The current row of `data` alone, so that a letter merged over it is that row's letter whatever its
// values hold.
void CopyCurrentRow(TDataSet& data, TClientDataSet& row) {
    row.Close();
    row.FieldDefs() = data.FieldDefs();
    // The copy must take the row as it is, and a joined row can hold a null in a column its table
    // declares as required.
    for (int i = 0; i < row.FieldDefs().Count(); ++i)
        row.FieldDefs()[i].Required = false;
    row.CreateDataSet();
    row.Append();
    for (int i = 0; i < data.FieldCount(); ++i) {
        TField* field = data.Fields().Field(i);
        // Fields are matched by name, and one without a counterpart in the copy is passed over.
        if (TField* target = row.FindField(field->FieldName()))
            target->SetValue(field->Value());
    }
    row.Post();
}

// The controls come first because SetupIndividualMergeQuery reads ForceMergeCheck. SetupQueries
// comes last, when MergeQuery has its settings.
TMergeProcessForm::TMergeProcessForm() {
    setObjectName(QStringLiteral("MergeProcessForm"));
    setWindowTitle(QStringLiteral("Merge Process Form"));
    BuildLetterChoiceControls();
    MergeQuery.SetName(QStringLiteral("MergeQuery"));
    // The letter's SQL comes from its author: it reads where it can change nothing.
    MergeQuery.LiteQuery().OwnReadOnlyTransaction = true;
    // With parameter checking off, a colon in the author's SQL is left as text and not taken for a
    // parameter to fill.
    MergeQuery.SetParamCheck(false);
    MergeSource.SetDataSet(&MergeQuery);
    SetupQueries();
}

TMergeProcessForm::~TMergeProcessForm() = default;

void TMergeProcessForm::SetDocumentDirectory(const QString& folder) {
    DocumentDirectory = folder;
    // FullName joins folder and file by plain concatenation, so "D:/letters" must become
    // "D:/letters/". An empty folder stays empty and does not turn into the root.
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

// Points the queries at the current database and letter table. It closes them first, so an open
// letter list or merge result is lost and must be opened again.
void TMergeProcessForm::SetupQueries() {
    for (TQuery* query : {&AutoLetterQuery, &AutoLetterListQuery, &MergeQuery}) {
        query->Close();
        query->SetDatabaseName(DatabaseName);
    }
    // Only a plain table name is taken; it is written as its owner spelt it.
    const QString table = LetterTableName.trimmed();
    // A table name cannot be passed as a parameter, so it is checked before it becomes part of the
    // SQL.
    PlainSqlIdentifier(table);
    AutoLetterQuery.SetSQLText(QStringLiteral("Select * from ") + table + QStringLiteral(" Where Auto_Letter_Code=:Auto_Letter_Code"));
    // The position of each line matters: SetupAutoLetterList replaces the second and third by
    // index, and the sort order has to stay last.
    AutoLetterListQuery.SetSQL({QStringLiteral("Select * FROM ") + table,
                                QStringLiteral("Where Auto_Letter_Type_Code = :Auto_Letter_Type_Code "), QString(),
                                QString(), QStringLiteral("Order by Auto_Letter_Code")});
}

QString TMergeProcessForm::QuotedCode() const { return u'"' + AutoLetterCode + u'"'; }

QString TMergeProcessForm::TemporaryFolder() { return MergeTemporaryFolder(); }

// Gives the path of an existing file or an empty string, so callers need one test for both a blank
// name and a missing file. With folder "D:/letters/", "welcome.rtf" becomes
// "D:/letters/welcome.rtf", while "old/welcome.rtf" holds a separator and is taken as it stands.
QString TMergeProcessForm::FullName(const QString& name, const QString& folder) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QString full = trimmed;
    if (!trimmed.contains(u'/') && !trimmed.contains(u'\\'))
        full = folder + trimmed;
    return QFileInfo::exists(full) ? full : QString();
}

// Loads one letter's record into the form's fields, which the query setups and the merges read
// from then on. AutoLetterCode changes before the lookup, so the error names the code asked for,
// and it stays changed when the lookup fails.
void TMergeProcessForm::SetAutoLetterInfo(const QString& code) {
    AutoLetterCode = code.trimmed();
    AutoLetterQuery.Close();
    AutoLetterQuery.ParamByName(QStringLiteral("Auto_Letter_Code")).SetAsString(AutoLetterCode);
    AutoLetterQuery.Open();
    // A code found twice is refused just like a missing one, since there would be no telling which
    // letter is meant.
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
    // The query and, further down, the message text are not trimmed; the message goes out with its
    // own spacing.
    QueryText = select ? select->AsString() : QString();
    // Home_E_Mail stands in when the table has no such column. A column that is there but blank
    // gives an empty name, and an email merge is then refused.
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

// Opens the letter's query for one record, with a condition such as Member_Table_ID=42 added to
// the author's SQL. SetAutoLetterInfo must have run, as the query text and file come from its
// fields.
void TMergeProcessForm::SetupIndividualMergeQuery(const QString& whereCondition) {
    SetSQLText(false);
    if (SQLText.isEmpty())
        throw EMergeError(QStringLiteral("Query File or Custom Query must be set for ") + QuotedCode() + u'.');
    QString sql = SQLText;
    // Without a condition the SQL runs as written and Force Merge has no effect; UpdatePreview
    // counts the letter's rows this way.
    if (!whereCondition.trimmed().isEmpty()) {
        try {
            RequireOneSelect(sql);
            TSqlParsingService parser;
            // The author's own conditions go before the record's key is added. The other way round
            // the key would be cleared too, and the letter would go to everyone in the query.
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

// Opens the query and proves it usable: it must run, return a row and, for a direct email, hold
// the address column. Each failure is raised as EMergeError naming the letter.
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
    // UpdatePreview reads this count to see whether exactly one row qualifies.
    FRowsInQuery = MergeQuery.RecordCount();
    if (Option == fmsEmail && (AddressFieldName.isEmpty() || !MergeQuery.FindField(AddressFieldName)))
        throw EMergeError(QStringLiteral("Email merge ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Auto Letter record."));
}

void TMergeProcessForm::SetupGroupMergeQuery(bool limitToOneRecordResult) {
    SetupGroupMergeQuery(QString(), limitToOneRecordResult);
}

// Opens the letter's query for the whole group, asking the person for parameters where the
// individual merge does not. MergeType is set at the very end, so a failed setup leaves the
// earlier type standing.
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
            // Extra fields go in before the row limit, so the parser works on the author's
            // statement without the "First 1".
            sql = parser.AddFields(fieldsToAdd);
        }
        if (limitToOneRecordResult) {
            static const QRegularExpression firstSelect(QStringLiteral("select "),
                                                        QRegularExpression::CaseInsensitiveOption);
            // The first match is the statement's opening word: "select Name from Member" becomes
            // "Select First 1 Name from Member".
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
    // An empty result has an exception type of its own, so a caller can tell "nobody qualifies"
    // from a query that does not run.
    if (MergeQuery.IsEmpty())
        throw ENoRecordsInQuery(QStringLiteral("Merge query for ") + QuotedCode() +
                                QStringLiteral(" returns no records. Edit query before printing or editing merge letter."));
    FRowsInQuery = MergeQuery.RecordCount();
    if (Option == fmsEmail && (AddressFieldName.isEmpty() || !MergeQuery.FindField(AddressFieldName)))
        throw EMergeError(QStringLiteral("Email merge for ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Auto Letter record."));
    MergeType = mtGroup;
}

// Needs an open MergeQuery and a chosen Option. The RTF merge makes its own file names, so saveAs
// concerns the Word merge alone.
void TMergeProcessForm::RunMerge(const QString& saveAs) {
    if (MergeMethod == mmWord)
        RunWord(saveAs);
    else
        RunRTF();
}

void TMergeProcessForm::RunWord(const QString& saveAs) {
    // The Word merge object is made at first use and kept for later runs, so the options below are
    // set again on each run.
    if (!Merge) {
        Merge = std::make_unique<TmsWordMerge>();
        Merge->DataSource = &MergeSource;
    }
    Merge->fSaveMergedDocToTempPath = !saveAs.isEmpty();
    Merge->MergeOption = Option;
    Merge->CloseWord = CloseWordOnExit;
    const QString temp = TemporaryFolder();
    switch (Option) {
    case fmsNoMerge:
        if (SourceFile.isEmpty())
            throw EMergeError(QStringLiteral("Letter Source File cannot be blank"));
        Merge->WordMergeDocument = SourceFile;
        Merge->OutputFile = temp + QStringLiteral("/MergeDataEdit.txt");
        break;
    case fmsNew:
        // A new main document from the word processor's normal template: nothing is merged.
        Merge->WordMergeDocument = Merge->WordTemplatePath() + QStringLiteral("/Normal.dot");
        Merge->OutputFile = temp + QStringLiteral("/MergeDataNew.txt");
        return;
    default:
        if (SourceFile.isEmpty())
            throw EMergeError(QStringLiteral("Letter Source File for ") + QuotedCode() + QStringLiteral(" cannot be blank"));
        Merge->WordMergeDocument = SourceFile;
        // Email merges need the address column and subject; the other merges need a data file,
        // named after the letter's type.
        if (Option == fmsEmail || Option == fmsEmailPreview) {
            Merge->EMailAsAttachment = AsAttachment;
            Merge->EmailAddressFieldName = AddressFieldName;
            Merge->EmailSubjectLine = SubjectLine;
        } else {
            Merge->OutputFile = temp + QStringLiteral("/MergeData") + LetterTypeCode + QStringLiteral(".txt");
        }
    }
    // The keys are read before the output, so a query without Member_Table_ID stops the merge
    // before a letter is printed or sent.
    const std::vector<int> members = CreateNote ? MemberKeys() : std::vector<int>();
    bool merged = false;
    try {
        // A refusal by Word's merge arrives as an exception and is passed on as EMergeError; a
        // plain false means that this merge cannot be done here, and the reason is asked for.
        merged = Merge->Execute();
    } catch (const EWordMergeRefusal& e) {
        throw EMergeError(e.Message());
    }
    if (!merged)
        throw ENotAvailableHere(Merge->NotAvailableReason());
    // The notes follow the output.
    if (CreateNote && (MergeType == mtIndividual || Option == fmsPrint || Option == fmsEmail))
        WriteNotes(members);
}

// Sends the RTF letter the way Option says. Printing and preview run one report over the whole
// query, while email goes row by row in RunEmail.
void TMergeProcessForm::RunRTF() {
    if (SourceFile.isEmpty())
        throw EMergeError(QStringLiteral("Letter Source File cannot be blank"));
    switch (Option) {
    case fmsPreview:
    case fmsPrint: {
        // Read ahead of the report for the same reason as in RunWord. A group preview writes no
        // notes, yet its query must still hold the member key when the letter asks for notes.
        const std::vector<int> members = CreateNote ? MemberKeys() : std::vector<int>();
        TRTFReport2 report;
        report.ReportFile = SourceFile;
        // A new name for each merge keeps a letter still open in a viewer from being overwritten.
        report.OutputFile = NewMergeFile(QStringLiteral("MergeData"), QStringLiteral(".rtf"));
        report.ActionAfter = Option == fmsPreview ? aaShow : aaPrint;
        MergeQuery.First();
        try {
            report.Execute({&MergeQuery});
        } catch (const ERTFReportError& e) {
            throw EMergeError(e.Message());
        }
        // The notes follow the output: a merge that failed has written none.
        if (CreateNote && (Option == fmsPrint || MergeType == mtIndividual))
            WriteNotes(members);
        break;
    }
    case fmsNoMerge:
    case fmsNew:
        RunEditor();
        break;
    case fmsEmail:
        RunEmail(false);
        break;
    case fmsEmailPreview:
        RunEmail(true);
        break;
    }
}

void TMergeProcessForm::RunEditor() {
    TRTFEditorForm editor(this, QApplication::activeWindow());
    editor.SetDataset(&MergeQuery);
    editor.SetFileName(SourceFile);
    editor.ShowEditor();
}

// Sends one mail for each row that has an address, with the letter attached or as the mail's text,
// and remembers the members whose mail was not refused so that they get notes.
void TMergeProcessForm::RunEmail(bool preview) {
    // Checked again here because the query setups test the address column for fmsEmail and not for
    // a previewed email.
    if (AddressFieldName.isEmpty() || !MergeQuery.FindField(AddressFieldName))
        throw EMergeError(QStringLiteral("Email merge ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Auto Letter record."));
    // The notes need the member of every row; a query without it fails before anything is sent.
    if (CreateNote)
        MemberKeys();
    // The letter travels as an attachment, or (and never when previewed) as the mail's own text.
    const bool attach = AsAttachment || preview;
    // The letter is read once, before the first mail, so an unreadable file stops the run while
    // nothing has been sent; the tags are then filled for each row.
    QString bodyTemplate;
    if (!attach) {
        QFile source(SourceFile);
        if (!source.open(QIODevice::ReadOnly))
            throw EMergeError(QStringLiteral("The letter ") + SourceFile + QStringLiteral(" cannot be read."));
        bodyTemplate = LetterBodyTemplate(source.readAll());
    }
    const std::unique_ptr<TCusttvnEmailForm> form = NewEmailForm();
    TCusttvnEmailForm& mail = *form;
    // A mail the server refused is reported here, and gets no note.
    bool refused = false;
    // The handler holds a reference to a local flag, so the mail form must not call it after this
    // method has ended.
    const TMailStatusEvent status = [this, &refused](const QString& address, const QString& message, const QString& state,
                                                     const QString& name) {
        refused = true;
        EmailError(address, message, state, name);
    };
    std::vector<int> sent;
    // Notes for the mails that went, also when the run stops part way.
    auto noteSent = [&] {
        if (CreateNote && !sent.empty())
            WriteNotes(sent);
    };
    // Counts the letters made, not the rows: when the second of three rows has no address, the
    // files are Attachment 1 and Attachment 2.
    int attachmentNumber = 0;
    try {
        for (MergeQuery.First(); !MergeQuery.Eof(); MergeQuery.Next()) {
            const QString address = Text(MergeQuery, AddressFieldName);
            // A row without an address gets neither a mail nor a note.
            if (address.isEmpty())
                continue;
            // A fresh copy for each row; adding to one shared list would send each person the
            // letters of those before.
            QStringList attachments = AdditionalAttachmentList;
            QString body;
            if (attach) {
                ++attachmentNumber;
                // The report gets a one-row copy, so it writes this person's letter alone and
                // cannot move MergeQuery, whose place the loop depends on.
                TClientDataSet row;
                CopyCurrentRow(MergeQuery, row);
                TRTFReport2 report;
                report.ReportFile = SourceFile;
                report.OutputFile = TemporaryFolder() + QStringLiteral("/Attachment ") + QString::number(attachmentNumber) +
                                    QStringLiteral(".rtf");
                report.ActionAfter = aaNone;
                try {
                    report.Execute({&row});
                } catch (const ERTFReportError& e) {
                    throw EMergeError(e.Message());
                }
                attachments << report.OutputFile;
            } else {
                body = FillBodyTags(bodyTemplate, MergeQuery);
            }
            // A previewed mail opens "Create EMail" on the row's letter.
            refused = false;
            // A preview forces the editable form, whatever the default for user editing is.
            mail.tvnSendEmail(address, EMailFrom, SubjectLine, body, QString(), QString(), &attachments, status,
                              preview || DefaultAllowUserEdit, DefaultReadReceipt, DefaultDeliveryReceipt);
            if (CreateNote && !refused)
                sent.push_back(MergeQuery.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger());
        }
    } catch (...) {
        // If the fifth mail throws after four went out, those four members get their notes and the
        // error still reaches the caller.
        noteSent();
        throw;
    }
    noteSent();
}

// Uses the caller's factory when one is set, and the standard form otherwise. The caller owns the
// form and gives it up when the unique_ptr goes.
std::unique_ptr<TCusttvnEmailForm> TMergeProcessForm::NewEmailForm() {
    std::unique_ptr<TCusttvnEmailForm> form =
        EmailFormFactory ? EmailFormFactory() : std::make_unique<TtvnEmailForm>(QApplication::activeWindow());
    if (EmailFormHost)
        form->SetHost(EmailFormHost);
    return form;
}

// Sends the letter's message text, without merging, as one mail to all addresses of its query, and
// writes no notes. Despite its name, typeCode is looked up as the letter's own code.
void TMergeProcessForm::SendEMailMessage(const QString& typeCode, bool allowEmailEdit, bool useBCC, bool html) {
    SetupQueries();
    SetAutoLetterInfo(typeCode);
    SetupGroupMergeQuery(false);
    if (!AutoLetterQuery.FindField(QStringLiteral("EMAIL_ADDRESS_FIELDNAME")) || AddressFieldName.isEmpty() ||
        !MergeQuery.FindField(AddressFieldName))
        throw EMergeError(QStringLiteral("Bulk Email for ") + QuotedCode() + QStringLiteral(" requires valid address field ") +
                          QStringLiteral("in query and in Communications/Auto Letter record."));
    const std::unique_ptr<TCusttvnEmailForm> form = NewEmailForm();
    TCusttvnEmailForm& mail = *form;
    mail.UseBCCMode = useBCC;
    // The attachments travel through the form's property, which is why the call below passes a
    // null list.
    mail.AdditionalAttachmentList = AdditionalAttachmentList;
    QStringList addresses;
    for (MergeQuery.First(); !MergeQuery.Eof(); MergeQuery.Next()) {
        const QString address = Text(MergeQuery, AddressFieldName);
        if (!address.isEmpty())
            addresses << address;
    }
    // Addresses are joined with a comma and a space in query order; one that occurs in two rows is
    // listed twice.
    mail.tvnSendEmail(addresses.join(QStringLiteral(", ")), QString(), SubjectLine, MessageText, QString(), QString(),
                      nullptr,
                      [this](const QString& address, const QString& message, const QString& state, const QString& name) {
                          EmailError(address, message, state, name);
                      },
                      allowEmailEdit, false, false, html);
}

void TMergeProcessForm::EmailError(const QString& recipientAddress, const QString& message, const QString& status,
                                   const QString& recipientName) {
    MessageDlg(QStringLiteral("E-mail error: ") + message + QStringLiteral("\r\nStatus: ") + status +
                   QStringLiteral("\r\nSent to address: ") + recipientAddress + QStringLiteral("\r\nRecipient Name: ") +
                   recipientName,
               mtError, TMsgDlgButtons(mbOK));
}

// Returns one key for each row in query order, repeats included, so a member with two rows gets
// two notes. RunEmail also calls it just for the check that the column is there.
std::vector<int> TMergeProcessForm::MemberKeys() {
    if (!MergeQuery.Active() || !MergeQuery.FindField(QStringLiteral("Member_Table_ID")))
        throw EMergeError(QStringLiteral("Merge query for ") + QuotedCode() + QStringLiteral(" must include Member_Table_ID field ") +
                          QStringLiteral(" when using Create Notes option."));
    std::vector<int> members;
    // Reading the keys walks the whole query, so the current row is marked first and taken up
    // again afterwards.
    const TBookmark place = MergeQuery.GetBookmark();
    for (MergeQuery.First(); !MergeQuery.Eof(); MergeQuery.Next())
        members.push_back(MergeQuery.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger());
    if (MergeQuery.BookmarkValid(place))
        MergeQuery.GotoBookmark(place);
    return members;
}

void TMergeProcessForm::CreateNotes() { WriteNotes(MemberKeys()); }

// Writes one note for each key given. Option must still be that of the merge, since it decides
// whether the note speaks of an email or a letter.
void TMergeProcessForm::WriteNotes(const std::vector<int>& members) {
    const bool mailed = Option == fmsEmail || Option == fmsEmailPreview;
    // For a printed letter with description "Welcome" and note text "First contact" this gives
    // "Letter sent: Welcome. First contact".
    const QString note = (mailed ? QStringLiteral("Email") : QStringLiteral("Letter")) +
                         QStringLiteral(" sent: ") + Description + QStringLiteral(". ") + NoteText;
    // The database is taken from the letter query, as MergeQuery is bound to a transaction that
    // can only read.
    TDatabase* database = AutoLetterQuery.LiteQuery().Database();
    if (!database)
        throw EMergeError(QStringLiteral("The database ") + DatabaseName + QStringLiteral(" is not open."));
    // One transaction spans the notes, and its commit is reached only when every insert has
    // succeeded.
    TTransactionScope scope(*database);
    // Taken once, so the notes of one merge carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    for (const int member : members) {
        // Keys from the generator: two workstations writing notes at once never meet.
        const QVariant key = SelectOneKept(*database, QStringLiteral("select gen_id(NOTE_TABLE_ID, 1) from rdb$database"));
        // The values go in as parameters, so quotes in a description or note text need no care. An
        // empty type or staff code is stored as null, not as blank text.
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
    // Raised after the commit, so notes that failed are not counted; the number adds up over
    // several calls.
    NotesWritten += static_cast<int>(members.size());
}
