/*
 * Turns plain facts about a letter and the user's filter choices into button states and list SQL.
 * These decisions return simple structs and use neither a window nor a database. Only the schema
 * check runs queries: it looks in the system catalogue for the table first, then for each name in
 * the shared column list, and joins the gaps into one message. That constant list is the only
 * thing kept between calls.
 */
#include "comms/screens/AutoLetterRules.h"

#include "db/access/OneStatement.h"

#include <QSet>
#include <QStringList>

TAutoLetterSendState AutoLetterSendState(const TAutoLetterFacts& facts, bool hideDocument, bool hideEMailMerge,
                                         bool hideEmail) {
    TAutoLetterSendState state;
    state.DocumentVisible = !hideDocument;
    // Visible and enabled are worked out separately, so a hidden action can still be enabled. With
    // a query and an address column but no source document, both document actions are disabled,
    // while the message ignores the source and depends on HasMessage instead.
    state.DocumentEnabled = facts.HasQuery && facts.SourceExists;
    state.EmailMergeVisible = !hideDocument && !hideEMailMerge && !hideEmail;
    state.EmailMergeEnabled = state.DocumentEnabled && facts.HasAddressColumn;
    state.MessageVisible = !hideEmail;
    state.MessageEnabled = facts.HasQuery && facts.HasMessage && facts.HasAddressColumn;
    return state;
}

TAutoLetterListQuery AutoLetterListQuery(bool oneType, const QString& typeCode, TLetterMergeTypeFilter mergeType,
                                         bool hideType, bool hideMergeType) {
    TAutoLetterListQuery query;
    QStringList conditions;
    // The two flags alone decide whether the condition exists. An empty typeCode is still bound as
    // a value.
    if (!hideType && oneType) {
        conditions << QStringLiteral("Auto_Letter_Type_Code = :TYPE_CODE");
        query.Params.emplace_back(QStringLiteral("TYPE_CODE"), typeCode);
    }
    // Group and Individual each let 'B' and null through as well. Both adds no condition, just
    // like hideMergeType.
    if (!hideMergeType) {
        // A letter without a merge type serves both kinds.
        if (mergeType == TLetterMergeTypeFilter::Group)
            conditions << QStringLiteral("coalesce(Merge_Type, 'B') in ('G', 'B')");
        else if (mergeType == TLetterMergeTypeFilter::Individual)
            conditions << QStringLiteral("coalesce(Merge_Type, 'B') in ('I', 'B')");
    }
    query.Sql = QStringLiteral("Select * from Auto_Letter");
    // The first condition opens with Where and the next with and; without conditions the plain
    // select remains.
    for (qsizetype i = 0; i < conditions.size(); ++i)
        query.Sql += (i == 0 ? QStringLiteral("\nWhere ") : QStringLiteral("\nand ")) + conditions[i];
    query.Sql += QStringLiteral("\nOrder by Auto_Letter_Code");
    return query;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QStringList& AutoLetterColumns() {
    static const QStringList columns{
        QStringLiteral("AUTO_LETTER_CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("FREQUENCY"),
        QStringLiteral("REMINDER_DAY"), QStringLiteral("NEXT_PRINT_DATE"), QStringLiteral("METHOD"),
        QStringLiteral("SELECT_QUERY"), QStringLiteral("QUERY_FILE"), QStringLiteral("SOURCE_FILE"),
        QStringLiteral("DESTINATION_FILE"), QStringLiteral("AUTO_LETTER_TYPE_CODE"),
        QStringLiteral("EMAIL_ADDRESS_FIELDNAME"), QStringLiteral("EMAIL_SUBJECT_LINE"),
        QStringLiteral("EMAIL_AS_ATTACHMENT"), QStringLiteral("CREATE_NOTE"), QStringLiteral("NOTE_TYPE_CODE"),
        QStringLiteral("NOTE_TEXT"), QStringLiteral("MESSAGE_TEXT"), QStringLiteral("MERGE_TYPE"),
        QStringLiteral("RECIPIENTS")};
    return columns;
}

QString MissingAutoLetterSchema(const QString& databaseName) {
    const QString maintenance = QStringLiteral(" Database maintenance brings it; ask the database administrator to run it.");
    const QVariant table = SelectOne(databaseName,
                                     QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T"),
                                     {{QStringLiteral("T"), QStringLiteral("AUTO_LETTER")}});
    if (table.toInt() == 0)
        return QStringLiteral("The table AUTO_LETTER is missing from this database.") + maintenance;
    QStringList missing;
    for (const QString& column : AutoLetterColumns()) {
        // One query per column, so that each gap can be named. The trim removes the blanks that
        // may pad catalogue names.
        const QVariant found = SelectOne(databaseName,
                                         QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                        "RDB$RELATION_NAME = :T and trim(RDB$FIELD_NAME) = :C"),
                                         {{QStringLiteral("T"), QStringLiteral("AUTO_LETTER")}, {QStringLiteral("C"), column}});
        if (found.toInt() == 0)
            missing << column;
    }
    if (missing.isEmpty())
        return QString();
    // One gap gives "The column RECIPIENTS of the table", two give "The columns METHOD, RECIPIENTS
    // of the table".
    return (missing.size() == 1 ? QStringLiteral("The column ") + missing.first() + QStringLiteral(" of the table AUTO_LETTER is missing.")
                                : QStringLiteral("The columns ") + missing.join(QStringLiteral(", ")) +
                                      QStringLiteral(" of the table AUTO_LETTER are missing.")) +
           maintenance;
}
