/*
 * Turns a wizard type and a recipient kind into letter type codes, captions, address columns and
 * query needs, and keeps a person's pending message as a row of AUTO_LETTER. RebuildWorkingCopy
 * comes first, because reading, posting and saving raise an error when that row is missing.
 * ReadWorkingCopy and PostWorkingCopy carry the row to and from a plain struct, and SaveAsTemplate
 * ends it by writing it under a template name. The writing operations open a transaction scope,
 * run their statements and commit last, so an exception on the way leaves the table as it was.
 */
#include "comms/screens/AutoLetterChoiceWizardRules.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <QRegularExpression>

namespace {

// Length of AUTO_LETTER_CODE. The casts to varchar(35) further down spell out the same number, so
// the constant and the casts have to change together.
constexpr int kCodeLength = 35;
const QString kWorkingPrefix = QStringLiteral("TEMP_");

// Returns a reference, so callers need no null check: an unknown database name ends the action
// here, before a transaction is opened.
TDatabase& DatabaseOf(const QString& databaseName) {
    TDatabase* database = Session().FindDatabase(databaseName);
    if (!database)
        throw EWizardError(QStringLiteral("The database \"%1\" cannot be reached.").arg(databaseName));
    return *database;
}

// Every column of a letter but its code, as the copies between a template and a working copy take them.
QStringList CopiedColumns() {
    // The code is left out because the copy gets one of its own, which the statements below name
    // separately.
    QStringList columns = AutoLetterColumns();
    columns.removeAll(QStringLiteral("AUTO_LETTER_CODE"));
    return columns;
}

// Binds a blank text as NULL. Text() turns NULL back into an empty string, so an empty field
// survives being posted and read again.
QVariant OrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A column the row does not have reads the same as a NULL one, so a caller cannot tell the two
// apart.
QString Text(TDataSet& data, const char* name) {
    TField* field = data.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->AsString() : QString();
}

}  // namespace

// Blanks around the code are dropped but letter case counts: " M " gives Members, while "m" gives
// Other.
TBulkRecipientKind BulkRecipientKindOf(const QString& recipients) {
    const QString code = recipients.trimmed();
    if (code == QLatin1String("M"))
        return TBulkRecipientKind::Members;
    if (code == QLatin1String("E"))
        return TBulkRecipientKind::Employers;
    return TBulkRecipientKind::Other;
}

// Inverse of BulkRecipientKindOf for the two known kinds. An unknown code does not survive the
// round trip: "X" becomes Other and then an empty string.
QString BulkRecipientsCode(TBulkRecipientKind kind) {
    switch (kind) {
    case TBulkRecipientKind::Members: return QStringLiteral("M");
    case TBulkRecipientKind::Employers: return QStringLiteral("E");
    default: return QString();
    }
}

QString BulkRecipientCaption(TBulkRecipientKind kind) {
    switch (kind) {
    case TBulkRecipientKind::Members: return QStringLiteral("Members");
    case TBulkRecipientKind::Employers: return QStringLiteral("Employers");
    default: return QString();
    }
}

// With no default label, a compiler can warn when a new wizard type lacks its case; a value
// outside the enumeration reaches the empty string at the end.
QString WizardLetterTypeCode(TWizardType type) {
    switch (type) {
    case IBulkMessageWizard::wtMerge: return QStringLiteral("M");
    case IBulkMessageWizard::wtEmail: return QStringLiteral("EM");
    case IBulkMessageWizard::wtSMS: return QStringLiteral("SMS");
    case IBulkMessageWizard::wtPushNotification: return QStringLiteral("PUSH_NOTIFICATION");
    }
    return QString();
}

TWizardCaptions WizardCaptions(TWizardType type) {
    switch (type) {
    case IBulkMessageWizard::wtMerge:
        return {QStringLiteral("Merge Document Wizard"), QStringLiteral("Create Merge"),
                QStringLiteral("Create a new Merge Document Template"), QStringLiteral("Use an existing Merge Document Template"),
                QStringLiteral("Delete an existing Merge Document template"), QStringLiteral("merges?")};
    case IBulkMessageWizard::wtEmail:
        return {QStringLiteral("Bulk Email Wizard"), QStringLiteral("Send Email"), QStringLiteral("Create a new E-Mail Template"),
                QStringLiteral("Use an existing E-Mail Template"), QStringLiteral("Delete an existing E-Mail template"),
                QStringLiteral("e-mailings?")};
    case IBulkMessageWizard::wtSMS:
        return {QStringLiteral("Bulk Texting Wizard"), QStringLiteral("Send Text"), QStringLiteral("Create a new Texting Template"),
                QStringLiteral("Use an existing Texting Template"), QStringLiteral("Delete an existing Texting template"),
                QStringLiteral("Texting broadcasts?")};
    case IBulkMessageWizard::wtPushNotification:
        return {QStringLiteral("Bulk Push Notification Wizard"), QStringLiteral("Send Push"),
                QStringLiteral("Create a new Push Notification Template"),
                QStringLiteral("Use an existing Push Notification Template"),
                QStringLiteral("Delete an existing Push Notification template"), QStringLiteral("Push Notifications?")};
    }
    return {};
}

// Merge documents and e-mail have no test of their own: both fall to the last return of their
// block, the e-mail column. A kind that is neither members nor employers gets EMAIL whatever the
// wizard type.
QString WizardDestinationFieldName(TBulkRecipientKind kind, TWizardType type) {
    if (kind == TBulkRecipientKind::Members) {
        if (type == IBulkMessageWizard::wtSMS)
            return QStringLiteral("home_mobile_phone");
        if (type == IBulkMessageWizard::wtPushNotification)
            return QStringLiteral("entity_id");
        return QStringLiteral("home_e_mail");
    }
    if (kind == TBulkRecipientKind::Employers) {
        if (type == IBulkMessageWizard::wtSMS)
            return QStringLiteral("EmployerOffice.Phone");
        if (type == IBulkMessageWizard::wtPushNotification)
            return QStringLiteral("employer.employer_code");
        return QStringLiteral("EMAIL_ADDRESS");
    }
    return QStringLiteral("EMAIL");
}

// For the kind Other both lists stay empty, so nothing is demanded of the query. The field chosen
// for a wizard type corresponds to the column WizardDestinationFieldName gives for it; change the
// two together.
TRecipientQueryNeeds WizardRecipientQueryNeeds(TBulkRecipientKind kind, TWizardType type) {
    TRecipientQueryNeeds needs;
    if (kind == TBulkRecipientKind::Members) {
        needs.Tables = {QStringLiteral("Member")};
        switch (type) {
        case IBulkMessageWizard::wtMerge: needs.Fields = {QStringLiteral("Member.HOME_E_MAIL")}; break;
        case IBulkMessageWizard::wtEmail: needs.Fields = {QStringLiteral("Member.home_e_mail")}; break;
        case IBulkMessageWizard::wtSMS: needs.Fields = {QStringLiteral("Member.home_mobile_phone")}; break;
        case IBulkMessageWizard::wtPushNotification: needs.Fields = {QStringLiteral("Member.entity_id")}; break;
        }
    } else if (kind == TBulkRecipientKind::Employers) {
        needs.Tables = {type == IBulkMessageWizard::wtSMS ? QStringLiteral("Employer,Employer_Office") : QStringLiteral("Employer")};
        switch (type) {
        case IBulkMessageWizard::wtMerge:
        case IBulkMessageWizard::wtEmail: needs.Fields = {QStringLiteral("Employer.EMAIL_ADDRESS")}; break;
        case IBulkMessageWizard::wtSMS: needs.Fields = {QStringLiteral("EmployerOffice.Phone")}; break;
        case IBulkMessageWizard::wtPushNotification: needs.Fields = {QStringLiteral("employer.employer_code")}; break;
        }
    }
    return needs;
}

// The prefix takes 5 of the 35 characters, so a login of 34 characters loses its last 4.
QString WorkingCopyCode(const QString& login) {
    return kWorkingPrefix + login.trimmed().left(kCodeLength - int(kWorkingPrefix.size()));
}

// Ignores letter case, in line with the upper() in WizardTemplateListQuery, so "temp_x" counts as
// a working copy too.
bool IsWorkingCopyCode(const QString& code) { return code.trimmed().startsWith(kWorkingPrefix, Qt::CaseInsensitive); }

TTextCount TextCharacterCount(int characters) {
    TTextCount count;
    count.Text = QStringLiteral("Character Count: ") + QString::number(characters);
    if (characters > 160) {
        count.OverLimit = true;
        // Rounds up in whole numbers: 161 characters give 320 / 160 = 2 messages, 320 give 479 /
        // 160 = 2, and 321 give 480 / 160 = 3.
        count.Messages = (characters + 159) / 160;
        count.Text += QStringLiteral(" (Over 160 char limit, %1 text messages/recipient)").arg(count.Messages);
    }
    return count;
}

// The type is compared for equality, so a row whose type is NULL is not listed. The names in
// Params have to match the placeholders, because Templates binds them by name.
TAutoLetterListQuery WizardTemplateListQuery(const QString& workingCode, const QString& typeCode) {
    TAutoLetterListQuery query;
    // Working copies are private: offering one would let this person copy over or delete another's
    // pending work.
    query.Sql = QStringLiteral(
        "select auto_letter_code from auto_letter where auto_letter_code <> :WORKING_CODE and auto_letter_type_code = "
        ":TYPE_CODE and upper(auto_letter_code) not starting with 'TEMP_' order by Auto_Letter_Code");
    query.Params = {{QStringLiteral("WORKING_CODE"), workingCode}, {QStringLiteral("TYPE_CODE"), typeCode}};
    return query;
}

// Cuts out the text between the first SELECT and its own FROM and searches that. A search of the
// whole statement would also find a column used merely in a WHERE or ORDER BY, which the result
// does not contain.
bool SelectListMentions(const QString& sql, const QString& column) {
    static const QRegularExpression selectWord(QStringLiteral("\\bselect\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch select = selectWord.match(sql);
    if (!select.hasMatch() || column.isEmpty())
        return false;
    // The list runs to the first FROM outside brackets and quotes.
    int depth = 0;
    // Null while the scan is outside quotes, otherwise the mark that closes the quoted text. A
    // doubled mark closes the text and opens it again at once, so the scan keeps its place.
    QChar quote;
    const qsizetype start = select.capturedEnd();
    // Without a FROM the list runs to the end of the statement.
    qsizetype end = sql.size();
    // In "select a, (select max(b) from c) d from e" the depth is 1 at the first FROM, which is
    // passed over, and 0 at the second, where the list ends.
    for (qsizetype i = start; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && sql.mid(i, 4).compare(QLatin1String("from"), Qt::CaseInsensitive) == 0 &&
                 (i == 0 || !sql[i - 1].isLetterOrNumber()) && (i + 4 >= sql.size() || !sql[i + 4].isLetterOrNumber())) {
            end = i;
            break;
        }
    }
    // Looks for the name as part of the text, so "entity_id" is found in "Member.entity_id" with
    // its table in front.
    return sql.mid(start, end - start).contains(column, Qt::CaseInsensitive);
}

// --- the store

QStringList TBulkWizardStore::Templates(const QString& workingCode, const QString& typeCode) const {
    const TAutoLetterListQuery list = WizardTemplateListQuery(workingCode, typeCode);
    TQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(list.Sql);
    for (const auto& [name, value] : list.Params)
        query.ParamByName(name).SetValue(value);
    query.Open();
    QStringList codes;
    for (query.First(); !query.Eof(); query.Next())
        codes << query.FieldByName(QStringLiteral("AUTO_LETTER_CODE"))->AsString().trimmed();
    query.Close();
    return codes;
}

bool TBulkWizardStore::TemplateExists(const QString& code) const {
    return SelectOne(databaseName_, QStringLiteral("select count(*) from AUTO_LETTER where AUTO_LETTER_CODE = :CODE"),
                     {{QStringLiteral("CODE"), code}})
               .toInt() > 0;
}

void TBulkWizardStore::RebuildWorkingCopy(const QString& workingCode, const QString& templateCode, TWizardType type) {
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    // The old row has to go before the new one comes in, since both carry the same code.
    ExecOne(database, QStringLiteral("delete from AUTO_LETTER where AUTO_LETTER_CODE = :CODE"), {{QStringLiteral("CODE"), workingCode}});
    if (templateCode.isEmpty()) {
        // A fresh row starts with recipients 'M', so the wizard has a kind to work with. The type
        // is filled for the e-mail wizard; the other types start with NULL.
        ExecOne(database,
                QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, EMAIL_AS_ATTACHMENT, CREATE_NOTE, MERGE_TYPE, "
                               "EMAIL_ADDRESS_FIELDNAME, AUTO_LETTER_TYPE_CODE, RECIPIENTS) values (:CODE, 'F', 'F', 'B', "
                               "'E_MAIL_ADDRESS', :TYPE_CODE, 'M')"),
                {{QStringLiteral("CODE"), workingCode},
                 {QStringLiteral("TYPE_CODE"), type == IBulkMessageWizard::wtEmail ? QVariant(QStringLiteral("EM")) : QVariant()}});
    } else {
        // The list fills %1 on both the insert and the select side, which keeps the columns in
        // step. The cast is there because a parameter in a select list has no column to take its
        // type from.
        const QString columns = CopiedColumns().join(QStringLiteral(", "));
        // The template is read in the same statement that copies it: one another workstation
        // deleted since the list was filled copies nothing, and the old working copy stays.
        const int copied =
            IsWorkingCopyCode(templateCode)
                ? 0
                : ExecOne(database,
                          QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, %1) select cast(:CODE as varchar(35)), %1 "
                                         "from AUTO_LETTER where AUTO_LETTER_CODE = :TEMPLATE")
                              .arg(columns),
                          {{QStringLiteral("CODE"), workingCode}, {QStringLiteral("TEMPLATE"), templateCode}});
        // Zero stands for two cases: the template row was gone, or the code is a working copy and
        // the insert was not tried. Leaving before Commit undoes the delete above as well.
        if (copied == 0)
            throw EWizardError(QStringLiteral("Problem locating template"));
        // A template may have no recipient kind; coalesce and trim treat NULL and blanks alike,
        // and both become members. A template that names a kind keeps it.
        ExecOne(database,
                QStringLiteral("update AUTO_LETTER set RECIPIENTS = 'M' where AUTO_LETTER_CODE = :CODE and "
                               "coalesce(trim(RECIPIENTS), '') = ''"),
                {{QStringLiteral("CODE"), workingCode}});
    }
    scope.Commit();
}

TBulkWorkingCopy TBulkWizardStore::ReadWorkingCopy(const QString& workingCode) const {
    TQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("select * from AUTO_LETTER where AUTO_LETTER_CODE = :CODE"));
    query.ParamByName(QStringLiteral("CODE")).SetValue(workingCode);
    query.Open();
    // An empty result ends here, since a struct full of blanks would look like a new, unfilled
    // message.
    if (query.IsEmpty())
        throw EWizardError(QStringLiteral("The working copy \"%1\" is no longer in the letter table.").arg(workingCode));
    TBulkWorkingCopy copy;
    copy.Code = workingCode;
    copy.TypeCode = Text(query, "AUTO_LETTER_TYPE_CODE").trimmed();
    copy.QueryFile = Text(query, "QUERY_FILE").trimmed();
    // Subject and message keep their outer blanks as part of the text; the codes, file names and
    // column names around them are trimmed.
    copy.Subject = Text(query, "EMAIL_SUBJECT_LINE");
    copy.Message = Text(query, "MESSAGE_TEXT");
    copy.Recipients = Text(query, "RECIPIENTS").trimmed();
    copy.AddressField = Text(query, "EMAIL_ADDRESS_FIELDNAME").trimmed();
    copy.SourceFile = Text(query, "SOURCE_FILE").trimmed();
    query.Close();
    return copy;
}

void TBulkWizardStore::PostWorkingCopy(const TBulkWorkingCopy& copy) {
    // Holds references into `copy`, so it must not outlive this call. The numbers are the lengths
    // allowed for the values, and the captions name the field in the error.
    const struct {
        const QString& value;
        int size;
        const char* caption;
    } limits[] = {{copy.TypeCode, 35, "Type"},       {copy.QueryFile, 255, "Recipients"},
                  {copy.Subject, 50, "Subject"},     {copy.Recipients, 1, "Type of Recipients"},
                  {copy.AddressField, 80, "Email Address Field Name"}, {copy.SourceFile, 255, "Source Document File"}};
    // Runs before the transaction is opened. A subject of exactly 50 characters passes and one of
    // 51 is refused.
    for (const auto& limit : limits)
        if (limit.value.size() > limit.size)
            throw EWizardError(QStringLiteral("%1 is longer than its %2 characters: shorten it.")
                                   .arg(QString::fromLatin1(limit.caption))
                                   .arg(limit.size));
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    const int changed = ExecOne(
        database,
        QStringLiteral("update AUTO_LETTER set AUTO_LETTER_TYPE_CODE = :TYPE_CODE, QUERY_FILE = :QUERY_FILE, EMAIL_SUBJECT_LINE = "
                       ":SUBJECT, MESSAGE_TEXT = :MESSAGE, RECIPIENTS = :RECIPIENTS, EMAIL_ADDRESS_FIELDNAME = :ADDRESS, "
                       "SOURCE_FILE = :SOURCE where AUTO_LETTER_CODE = :CODE"),
        {{QStringLiteral("TYPE_CODE"), OrNull(copy.TypeCode)},
         {QStringLiteral("QUERY_FILE"), OrNull(copy.QueryFile)},
         {QStringLiteral("SUBJECT"), OrNull(copy.Subject)},
         {QStringLiteral("MESSAGE"), OrNull(copy.Message)},
         {QStringLiteral("RECIPIENTS"), OrNull(copy.Recipients)},
         {QStringLiteral("ADDRESS"), OrNull(copy.AddressField)},
         {QStringLiteral("SOURCE"), OrNull(copy.SourceFile)},
         {QStringLiteral("CODE"), copy.Code}});
    // An update that matches no row is no error to the database, so the count is what shows that
    // the row was deleted meanwhile.
    if (changed == 0)
        throw EWizardError(QStringLiteral("The working copy \"%1\" is no longer in the letter table.").arg(copy.Code));
    scope.Commit();
}

void TBulkWizardStore::DeleteTemplate(const QString& code) {
    // Keeps a person's pending work from being deleted as if it were a template. A code that no
    // longer exists passes this test and deletes no row, without an error.
    if (IsWorkingCopyCode(code))
        throw EWizardError(QStringLiteral("Problem locating template"));
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("Delete from AUTO_LETTER WHERE AUTO_LETTER_CODE = :CODE"), {{QStringLiteral("CODE"), code}});
    scope.Commit();
}

void TBulkWizardStore::DeleteWorkingCopy(const QString& workingCode) {
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("delete from AUTO_LETTER where AUTO_LETTER_CODE = :CODE"), {{QStringLiteral("CODE"), workingCode}});
    scope.Commit();
}

void TBulkWizardStore::SaveAsTemplate(const QString& workingCode, const QString& name, bool overwrite) {
    if (name.size() > kCodeLength)
        throw EWizardError(QStringLiteral("The name \"%1\" is longer than the %2 characters of a template name.").arg(name).arg(kCodeLength));
    // The template list hides names with the working prefix, so a template saved under one could
    // not be chosen again.
    if (IsWorkingCopyCode(name))
        throw EWizardError(QStringLiteral("The name \"%1\" is not allowed, please select a different name").arg(name));
    const QStringList columns = CopiedColumns();
    const QString list = columns.join(QStringLiteral(", "));
    // Both branches use the same two parameters: :NAME is the template written, :WORKING the row
    // it comes from.
    const TSqlParamValues keys = {{QStringLiteral("NAME"), name}, {QStringLiteral("WORKING"), workingCode}};
    // Built ahead because two paths need it: an insert that fails, and one that writes nothing
    // because the name is there.
    const QString takenMeanwhile =
        QStringLiteral("A template named \"%1\" was saved on another workstation meanwhile; nothing was saved. Choose another "
                       "name or save again to overwrite it.")
            .arg(name);
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    int written = 0;
    if (overwrite) {
        QStringList sets, sourced;
        // For a column X this adds "t.X = s.X" for the update and "s.X" for the insert, so both
        // halves of the MERGE cover the same columns.
        for (const QString& column : columns) {
            sets << QStringLiteral("t.%1 = s.%1").arg(column);
            sourced << QStringLiteral("s.") + column;
        }
        // A template deleted since the question is written anew.
        written = ExecOne(database,
                          QStringLiteral("merge into AUTO_LETTER t using (select %1 from AUTO_LETTER where AUTO_LETTER_CODE = "
                                         ":WORKING) s on t.AUTO_LETTER_CODE = :NAME when matched then update set %2 when not "
                                         "matched then insert (AUTO_LETTER_CODE, %1) values (:NAME, %3)")
                              .arg(list, sets.join(QStringLiteral(", ")), sourced.join(QStringLiteral(", "))),
                          keys);
    } else {
        QStringList selected;
        // A template without a description gets its name as one: nullif turns a blank into NULL,
        // and coalesce then takes :NAME. The overwriting branch copies the description as it is.
        for (const QString& column : columns)
            selected << (column == QLatin1String("DESCRIPTION")
                             ? QStringLiteral("coalesce(nullif(trim(w.DESCRIPTION), ''), cast(:NAME as varchar(50)))")
                             : QStringLiteral("w.") + column);
        try {
            written = ExecOne(database,
                              QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, %1) select cast(:NAME as varchar(35)), %2 "
                                             "from AUTO_LETTER w where w.AUTO_LETTER_CODE = :WORKING and not exists (select 1 "
                                             "from AUTO_LETTER x where x.AUTO_LETTER_CODE = :NAME)")
                                  .arg(list, selected.join(QStringLiteral(", "))),
                              keys);
        } catch (const std::exception&) {
            // Another workstation holds the name in a transaction of its own.
            throw EWizardError(takenMeanwhile);
        }
        // No row written has two causes: the name is taken, or the working copy is gone. This
        // look-up separates them, and the second case falls to the check below, which serves the
        // overwriting branch too.
        if (written == 0 && TemplateExists(name))
            throw EWizardError(takenMeanwhile);
    }
    if (written == 0)
        throw EWizardError(QStringLiteral("The working copy \"%1\" is no longer in the letter table.").arg(workingCode));
    // Part of the same transaction as the write, so the message ends up under one code or the
    // other, not under both or neither.
    ExecOne(database, QStringLiteral("delete from AUTO_LETTER where AUTO_LETTER_CODE = :CODE"), {{QStringLiteral("CODE"), workingCode}});
    scope.Commit();
}
