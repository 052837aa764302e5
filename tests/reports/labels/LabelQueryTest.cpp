// The label wizard's query: the missing-selection message, the WHERE lines each choice writes (as a
// table), every value a parameter so that a typed ZIP cannot change the statement's shape (read by
// the project's SQL parser), the bad-address rule by the address-verification options, and the
// default member query run on a fixture database.
#include "db/access/NoBDEDataSets.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/Field.h"
#include "reports/labels/LabelQuery.h"
#include "support/shell/ShellFixture.h"

namespace {

// Collects the lines from the first one that starts with "Where" to the end, leaving out any
// "Order by" line. For "From x", "Where a", "and b", "Order by c" it returns "Where a" and "and
// b"; a statement without a condition gives an empty list.
QStringList WhereLines(const TLabelQuery& q) {
    QStringList lines;
    bool on = false;
    for (const QString& line : q.SQL) {
        on = on || line.startsWith(QStringLiteral("Where"));
        if (on && !line.startsWith(QStringLiteral("Order by")))
            lines << line;
    }
    return lines;
}

// A choice counts as missing when its group or flag is set but its value is empty. The empty
// string means that nothing is missing. Once "WELD" fills the skill, the skill drops out of the
// sentence and the next two missing choices move up, in the fixed order group, status, employer.
TEST(LabelQuery, MissingChoicesAreNamedInOneSentence) {
    TLabelSelection s;
    EXPECT_EQ(MissingLabelSelection(s), QString());
    s.Group = TMemberLabelGroup::Skill;
    s.Status = true;
    EXPECT_EQ(MissingLabelSelection(s), "Before proceeding, you must select a skill and a member status");
    s.GroupValue = QStringLiteral("WELD");
    s.Employer = true;
    EXPECT_EQ(MissingLabelSelection(s), "Before proceeding, you must select a member status and a company/employer");
    TLabelSelection d;
    d.Source = TLabelSource::Directory;
    d.DirGroup = TDirectoryLabelGroup::Type;
    EXPECT_EQ(MissingLabelSelection(d), "Before proceeding, you must select a type");
}

TEST(LabelQuery, EachChoiceWritesItsConditionWithItsValuesAsParameters) {
    // `set` changes a selection that starts from its defaults, `where` holds the condition lines
    // exactly as written, and `params` holds the values in the order P1, P2 and so on.
    struct Case {
        const char* what;
        std::function<void(TLabelSelection&)> set;
        QStringList where;
        QList<QVariant> params;
    };
    // A fixed day handed over in the context keeps the office case independent of the clock,
    // because the date itself becomes a parameter.
    const QDate today(2025, 3, 14);
    // A default selection already asks for active records, mailable members and good addresses, so
    // the member cases turn these three off to leave only their own lines. The directory cases
    // leave them on and still expect no line from them. A ZIP range with both edits empty runs
    // from "00000" to "99999" instead of losing its condition.
    const std::vector<Case> cases = {
        {"the defaults", [](TLabelSelection&) {},
         {"Where (m.Inactive_Record =\"F\")", "and ((m.No_Mail =\"F\") or (m.No_Mail is Null))",
          "and ((MO.Bad_Address=\"F\") or (MO.Bad_Address is Null))"},
         {}},
        {"zip codes with both edits empty",
         [](TLabelSelection& s) { s.Zip = true; s.ActiveRecords = s.SkipNoMail = s.SkipBadAddress = false; },
         {"Where (m.Zip >=:P1)", "and (m.Zip <=:P2)"}, {"00000", "99999"}},
        {"skill and status",
         [](TLabelSelection& s) {
             // The group's condition comes before the status, so WELD is P1 and A is P2. The
             // numbers follow the order in which the conditions are written.
             s.Group = TMemberLabelGroup::Skill; s.GroupValue = "WELD"; s.Status = true; s.StatusValue = "A";
             s.ActiveRecords = s.SkipNoMail = s.SkipBadAddress = false;
         },
         {"Where (ms.Skill_code =:P1)", "and (m.Member_Status_Code =:P2)"}, {"WELD", "A"}},
        {"a union office still held today",
         [today](TLabelSelection& s) {
             // One choice uses two parameters here: the code and the day. The comparison is
             // strict, so an office that ends on the day itself no longer counts as held, while
             // one without an end date does.
             s.Group = TMemberLabelGroup::Office; s.GroupValue = "PRES";
             s.ActiveRecords = s.SkipNoMail = s.SkipBadAddress = false;
         },
         {"Where (o.Office_code =:P1)", "and ((o.End_date is null) or (o.End_date > :P2))"}, {"PRES", today}},
        {"directory category with a zip range",
         [](TLabelSelection& s) {
             // The category condition opens with the join between the two tables, and that line
             // already ends in "AND ", so the next line starts without one. Later conditions bring
             // their own "and", which gives GOV as P1 and the ZIP limits as P2 and P3.
             s.Source = TLabelSource::Directory; s.DirGroup = TDirectoryLabelGroup::Category; s.DirValue = "GOV";
             s.DirZip = true; s.DirZipFrom = "10000"; s.DirZipTo = "19999";
         },
         {"Where d.directory_table_id = dc.directory_table_id AND ", "dc.category_code =:P1", "and (d.Zip >=:P2)",
          "and (d.Zip <=:P3)"},
         {"GOV", "10000", "19999"}},
        {"directory type", [](TLabelSelection& s) { s.Source = TLabelSource::Directory; s.DirGroup = TDirectoryLabelGroup::Type; s.DirValue = "UA"; },
         {"Where d.Directory_Type_Code =:P1"}, {"UA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLabelSelection s;
        c.set(s);
        TLabelQueryContext context;
        context.Today = today;
        const TLabelQuery q = BuildLabelSQL(s, context);
        EXPECT_EQ(WhereLines(q), c.where) << q.SQL.join(u'\n').toStdString();
        QList<QVariant> values;
        // Only the values are compared, in order; the names they are bound to already show in the
        // expected lines as :P1, :P2 and so on.
        for (const auto& p : q.Params)
            values << p.second;
        EXPECT_EQ(values, c.params);
        // The count covers the whole statement and is case-sensitive, so it would also catch a
        // second "Where" that a later condition opened instead of continuing with "and".
        EXPECT_EQ(q.SQL.join(u' ').count(QStringLiteral("Where")), c.where.isEmpty() ? 0 : 1) << "one WHERE clause";
    }
}

TEST(LabelQuery, ATypedZipCannotChangeTheStatementsShape) {
    // Builds the query for a ZIP range starting at `zip` and reduces it to the parts that show its
    // structure: the WHERE clause, then the table names, then the ORDER BY clause. The query is
    // returned as well, so that its text and parameters can be compared directly.
    const auto parsed = [](const QString& zip) {
        TLabelSelection s;
        s.Zip = true;
        s.ZipFrom = zip;
        const TLabelQuery q = LabelQueryWithOrder(s, {});
        TSqlParsingService parser;
        const QString sql = q.SQL.join(u'\n');
        QStringList shape{parser.WhereClause(sql)};
        // The table names are appended to the list that already holds the WHERE clause, so the
        // order of these calls fixes the order of the shape.
        parser.FillTableList(sql, &shape, true);
        shape << parser.OrderByClause(sql);
        return std::make_pair(shape, q);
    };
    const auto [plainShape, plain] = parsed(QStringLiteral("02134"));
    const auto [hostileShape, hostile] = parsed(QStringLiteral("\" or 1=1 --"));
    EXPECT_EQ(hostileShape, plainShape);
    // One WHERE, four tables and one ORDER BY make six. Without this check two shapes that the
    // parser failed to read could be equal and still pass.
    EXPECT_EQ(plainShape.size(), 6) << plainShape.join(u'|').toStdString() << ": WHERE, four tables, ORDER BY";
    EXPECT_EQ(hostile.SQL, plain.SQL);
    EXPECT_FALSE(hostile.SQL.join(u' ').contains(QStringLiteral("1=1")));
    // With no group and no status chosen, the lower ZIP limit is the first parameter, and it holds
    // the typed characters unchanged, quote included.
    EXPECT_EQ(hostile.Params.front().second.toString(), QStringLiteral("\" or 1=1 --"));
    EXPECT_EQ(hostile.SQL.last(), QStringLiteral("Order by last_name"));
}

// The mailing option matters only while verification is on, where it picks which of the two status
// columns is read. With verification off, both of its values give the same Bad_Address condition.
TEST(LabelQuery, BadAddressesFollowTheAddressVerificationOptions) {
    const struct {
        bool verification, mailing;
        const char* condition;
    } cases[] = {{false, false, "(MO.Bad_Address=\"F\") or (MO.Bad_Address is Null)"},
                 {false, true, "(MO.Bad_Address=\"F\") or (MO.Bad_Address is Null)"},
                 {true, false, "m.Address_Status_Code=\"31\""},
                 {true, true, "m.Mailing_Address_Status_Code=\"31\""}};
    for (const auto& c : cases)
        EXPECT_EQ(BadAddressCondition(c.verification, c.mailing), QString::fromLatin1(c.condition))
            << c.verification << c.mailing;
}

class LabelQueryOnDatabase : public ShellFixture {};

TEST_F(LabelQueryOnDatabase, TheDefaultsGiveActiveMailableMembersWithGoodAddresses) {
    // Each member but ABEL and EVANS fails exactly one default: BAKER is inactive, CRANE refuses
    // mail, DOYLE has a bad address. The two that stay cover both accepted forms of the nullable
    // flags: ABEL has NO_MAIL "F" and no address flag, EVANS has a null NO_MAIL and the address
    // flag "F".
    const struct {
        int id;
        const char *last, *inactive, *noMail, *bad, *zip;
    } members[] = {{1, "ABEL", "F", "F", nullptr, "02134"}, {2, "BAKER", "T", "F", nullptr, "02135"},
                   {3, "CRANE", "F", "T", nullptr, "02136"}, {4, "DOYLE", "F", nullptr, "T", "02137"},
                   {5, "EVANS", "F", nullptr, "F", "99999"}};
    for (const auto& m : members) {
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, INACTIVE_RECORD, NO_MAIL, ZIP) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {m.id, QString::number(m.id), QString::fromLatin1(m.last), QString::fromLatin1(m.inactive),
              m.noMail ? QVariant(QString::fromLatin1(m.noMail)) : QVariant(), QString::fromLatin1(m.zip)});
        // Members without a flag get no MEMBER_OTHER row at all, so ABEL is found only if the
        // query's join keeps members that have no matching row.
        if (m.bad)
            Exec(QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID, BAD_ADDRESS) values (?, ?)"),
                 {m.id, QString::fromLatin1(m.bad)});
    }
    // Runs the query as a caller would: the statement is set first, because its parameters can be
    // looked up by name only after that, and each value is bound before the query opens. The last
    // names come back in the order of the result.
    const auto run = [](const TLabelSelection& s) {
        const TLabelQuery q = LabelQueryWithOrder(s, {});
        TQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQL(q.SQL);
        for (const auto& [name, value] : q.Params)
            query.ParamByName(name).SetValue(value);
        query.Open();
        QStringList names;
        for (; !query.Eof(); query.Next())
            names << query.FieldByName(QStringLiteral("LAST_NAME"))->AsString();
        return names;
    };
    EXPECT_EQ(run(TLabelSelection{}), (QStringList{"ABEL", "EVANS"}));
    TLabelSelection zip;
    zip.Zip = true;
    // A quote sorts before the digits, so no stored ZIP is less than or equal to this text and the
    // result is empty. Had the text become part of the statement, it could not act as a plain
    // upper limit.
    zip.ZipTo = QStringLiteral("\"or 1=1--");
    EXPECT_EQ(run(zip), QStringList{}) << "the typed text is a value compared as it stands";
    // An empty upper limit falls back to "99999". EVANS has exactly that ZIP and is still
    // returned, so the limit is inclusive.
    zip.ZipTo = QString();
    EXPECT_EQ(run(zip), (QStringList{"ABEL", "EVANS"}));
}

// Each group's join reads its own table: a skill, a committee, a current union office, a directory
// category with a ZIP range and a directory type, each run on the fixture database.
TEST_F(LabelQueryOnDatabase, EachGroupSelectsTheRecordsItNames) {
    for (int id = 1; id <= 3; ++id)
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, INACTIVE_RECORD, NO_MAIL) "
                            "values (?, ?, ?, 'F', 'F')"),
             {id, QString::number(id), QStringList{"ABEL", "BAKER", "CRANE"}.at(id - 1)});
    Exec(QStringLiteral("insert into MEMBER_SKILL (MEMBER_TABLE_ID, SKILL_CODE) values (1, 'WELD')"));
    Exec(QStringLiteral("insert into MEMBER_SKILL (MEMBER_TABLE_ID, SKILL_CODE) values (2, 'PIPE')"));
    Exec(QStringLiteral("insert into MEMBER_COMMITTEE (MEMBER_TABLE_ID, COMMITTEE_CODE) values (2, 'SAFETY')"));
    Exec(QStringLiteral("insert into MEMBER_COMMITTEE (MEMBER_TABLE_ID, COMMITTEE_CODE) values (3, 'SAFETY')"));
    Exec(QStringLiteral("insert into MEMBER_OFFICE (MEMBER_OFFICE_TABLE_ID, MEMBER_TABLE_ID, OFFICE_CODE, END_DATE) "
                        "values (1, 1, 'PRES', null)"));
    // The same office as ABEL's, but ended long ago, so CRANE must be missing from the office case
    // even though the code matches.
    Exec(QStringLiteral("insert into MEMBER_OFFICE (MEMBER_OFFICE_TABLE_ID, MEMBER_TABLE_ID, OFFICE_CODE, END_DATE) "
                        "values (2, 3, 'PRES', '2000-01-01')"));
    // DALE and EAST share a type and a category and differ in ZIP, which lets the ZIP range alone
    // separate them. FROST has no category row, so it can appear only by type or in the whole
    // directory.
    const struct {
        int id;
        const char *last, *type, *zip, *code;
    } entries[] = {{1, "DALE", "A", "02134", "PRESS"}, {2, "EAST", "A", "90210", "PRESS"},
                   {3, "FROST", "UA", "02135", nullptr}};
    for (const auto& d : entries) {
        Exec(QStringLiteral("insert into DIRECTORY (DIRECTORY_TABLE_ID, LAST_NAME, DIRECTORY_TYPE_CODE, ZIP) "
                            "values (?, ?, ?, ?)"),
             {d.id, QString::fromLatin1(d.last), QString::fromLatin1(d.type), QString::fromLatin1(d.zip)});
        if (d.code)
            Exec(QStringLiteral("insert into DIRECTORY_CODE (DIRECTORY_TABLE_ID, CATEGORY_CODE) values (?, ?)"),
                 {d.id, QString::fromLatin1(d.code)});
    }
    const auto run = [](const TLabelSelection& s) {
        const TLabelQuery q = LabelQueryWithOrder(s, {});
        TQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQL(q.SQL);
        for (const auto& [name, value] : q.Params)
            query.ParamByName(name).SetValue(value);
        query.Open();
        QStringList names;
        for (; !query.Eof(); query.Next())
            names << query.FieldByName(QStringLiteral("LAST_NAME"))->AsString();
        return names;
    };
    // The members here are all active and accept mail, so the remaining defaults let them through;
    // with the bad-address rule off as well, the result depends on the group's join alone.
    const auto member = [](TMemberLabelGroup group, const char* value) {
        TLabelSelection s;
        s.Group = group;
        s.GroupValue = QString::fromLatin1(value);
        s.SkipBadAddress = false;
        return s;
    };
    // With `zip` set, only the upper limit is given and the lower one stays empty: DALE's 02134
    // falls below 09999 and stays, EAST's 90210 is dropped.
    const auto directory = [](TDirectoryLabelGroup group, const char* value, bool zip) {
        TLabelSelection s;
        s.Source = TLabelSource::Directory;
        s.DirGroup = group;
        s.DirValue = QString::fromLatin1(value);
        s.DirZip = zip;
        s.DirZipTo = zip ? QStringLiteral("09999") : QString();
        return s;
    };
    // Each case lists the names in last-name order, since the query carries its ordering. Type "A"
    // must match the whole code: FROST, with "UA", may not show up there.
    const struct {
        const char* what;
        TLabelSelection selection;
        QStringList names;
    } cases[] = {
        {"skill", member(TMemberLabelGroup::Skill, "WELD"), {"ABEL"}},
        {"committee", member(TMemberLabelGroup::Committee, "SAFETY"), {"BAKER", "CRANE"}},
        {"office held today", member(TMemberLabelGroup::Office, "PRES"), {"ABEL"}},
        {"directory category", directory(TDirectoryLabelGroup::Category, "PRESS", false), {"DALE", "EAST"}},
        {"directory category and zip range", directory(TDirectoryLabelGroup::Category, "PRESS", true), {"DALE"}},
        {"directory type", directory(TDirectoryLabelGroup::Type, "A", false), {"DALE", "EAST"}},
        {"whole directory", directory(TDirectoryLabelGroup::All, "", false), {"DALE", "EAST", "FROST"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.selection), c.names) << c.what;
}

}  // namespace
