/*
 * Creates the three tables with their rows, describes them in a data model joined from Member to
 * Dues to Employer, and opens an empty query document over that model. The helpers then work on
 * the document's first step, which is created on first use: Add places a table and its joins, and
 * Value places a column from that table. Tests change the model or the returned values directly
 * before they build or inspect the query.
 */
#pragma once
// A data model of three tables made for the generator's tests (members, their dues, employers), on
// a fresh database holding a few rows of each, and a query document over it.
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"
#include "support/NoBDEFixture.h"

class QueryFixture : public NoBDEFixture {
public:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table QW_MEMBER (MEMBER_ID integer not null, LAST_NAME varchar(30), "
                            "FIRST_NAME varchar(30), STATUS char(1), BORN date, RATE integer)"));
        Exec(QStringLiteral("create table QW_DUES (DUES_ID integer not null, MEMBER_ID integer, EMPLOYER_ID integer, "
                            "AMOUNT numeric(9,2), PAID date)"));
        Exec(QStringLiteral("create table QW_EMPLOYER (EMPLOYER_ID integer not null, NAME varchar(40))"));
        // The rows hold the edge cases the tests count on: Smith has two dues, O'Brien a quote in
        // the name, Jones no birth date and dues without an employer, and Kim an empty last name,
        // a null status and no dues. Changing a row changes the row counts expected by the SQL
        // tests.
        const char* rows[] = {
            "insert into QW_MEMBER values (1, 'Smith', 'Ann', 'A', '1970-05-01', 10)",
            "insert into QW_MEMBER values (2, 'O''Brien', 'Pat', 'A', '1980-01-02', 20)",
            "insert into QW_MEMBER values (3, 'Jones', 'Lee', 'I', null, 30)",
            "insert into QW_MEMBER values (4, '', 'Kim', null, '2055-12-31', 40)",
            "insert into QW_EMPLOYER values (1, 'Acme')",
            "insert into QW_EMPLOYER values (2, 'Birch')",
            "insert into QW_DUES values (1, 1, 1, 10.50, '2024-01-31')",
            "insert into QW_DUES values (2, 1, 1, 12.00, '2024-02-29')",
            "insert into QW_DUES values (3, 2, 2, 20.00, '2024-01-31')",
            "insert into QW_DUES values (4, 3, null, 5.00, '2024-03-31')",
        };
        for (const char* row : rows)
            Exec(QString::fromUtf8(row));
        // This type matches the test database, so the statements can be run on it. Tests that
        // switch to another type can only compare the text.
        model_.SetDatabaseType(mpqInterBase);
        // The order fixes the model indexes at Member 0, Dues 1 and Employer 2. Tests rely on it,
        // both by index and in the order of the choices offered.
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_MEMBER"), QStringLiteral("Member"), false);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_DUES"), QStringLiteral("Dues"), false);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_EMPLOYER"), QStringLiteral("Employer"), false);
        // AddJoin returns an index, and the join says nothing about columns until AddField gives
        // it the pair to compare.
        model_.Join(model_.AddJoin(QStringLiteral("Member"), mpqJoinInner, QStringLiteral("Dues"), 0, QString(), false))
            ->AddField(QStringLiteral("MEMBER_ID"), mpqJoinEqual, QStringLiteral("MEMBER_ID"));
        model_.Join(model_.AddJoin(QStringLiteral("Dues"), mpqJoinInner, QStringLiteral("Employer"), 0, QString(), false))
            ->AddField(QStringLiteral("EMPLOYER_ID"), mpqJoinEqual, QStringLiteral("EMPLOYER_ID"));
        NewDocument();
    }

    // A new, empty query document over the model.
    void NewDocument() {
        // The old document is destroyed here, so references to its steps and values end with it.
        // The model is kept, with any renames and the database type a test has set.
        document_ = std::make_unique<TmpqPowerQuery>();
        document_->DataModel = &model_;
        document_->DatabaseName = TestDatabaseName();
    }

    // A new first step of the document.
    TmpqQuery& Step() { return document_->GetQueryCount() ? *document_->Query(0) : document_->AddQuery(); }
    // Adds a model table under the step's own alias, with the model's joins to the tables already there.
    QString Add(const char* modelAlias) {
        TmpqQuery& step = Step();
        // The empty second argument leaves the choice of alias to the step. "Member" becomes
        // Member_1, so the alias is read back below instead of being assumed.
        const int index = step.AddTable(QString::fromLatin1(modelAlias), QString(), false);
        const QString alias = step.Table(index)->TableAlias();
        // Joins are made only to tables added earlier, so the order of the Add calls decides which
        // joins exist and which table stands on the left.
        step.AutoJoinTables(QString::fromLatin1(modelAlias), alias);
        return alias;
    }
    // Returns the step's own value, so setting Show, Sort or a filter through the reference
    // changes the query. An empty header lets the step make one from the field name.
    TmpqQueryValue& Value(const QString& table, const char* field, const char* header = "") {
        TmpqQuery& step = Step();
        return *step.Value(step.AddValue(table, QString::fromLatin1(field), QString::fromUtf8(header)));
    }

    // Declared before the document, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the model outlives the document.
    TmpqDataModel model_;
    std::unique_ptr<TmpqPowerQuery> document_;
};
