/*
 * Gives each test a fresh database filled with sample rows, then opens the application connection
 * to it under the clerk's role. The test writes through db_, while the screens use application_,
 * which is null until Login and again after TearDown. Rights are plain rows in the database that
 * Login reads at its end, so a test calls AddRight first and Login after.
 */
#include "support/screens/ScreenStage.h"

#include "support/FactorySecrets.h"
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "framework/rights/TableRoleRights.h"
#include "platform/StringListValues.h"
#include "platform/data/FormatSettings.h"
#include "platform/ini/IniFile.h"

void TScreenStage::SetUp() {
    UseFactorySecrets();
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    InstallTableRoleRights();
    db_ = std::make_unique<TestDatabase>();
    const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
    // Login knows the database only by its alias; this entry leads from the alias to the path of
    // the database just made.
    TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QString::fromLatin1(kAlias), db_->Path());
    TDatabase::SetDataFilePath(dataFile);
    AddSampleRows();
}

void TScreenStage::TearDown() {
    // The application connection goes before the database it is open on. When the test never
    // logged in, the pointer is null and the reset does nothing.
    application_.reset();
    TDatabase::SetDataFilePath(QString());
    db_.reset();
}

// The names are bound as parameters, so they need no SQL quoting. The flags add up by bit: 2 is
// read-only, 3 is hidden and read-only, 128 is disabled.
void TScreenStage::AddRight(const QString& object, const QString& subObject, int flags) {
    db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
                             "values (?, 'DUES', ?, ?, ?)"),
              {QString::fromLatin1(kClerkRole), object, subObject, flags});
}

void TScreenStage::Login() {
    db_->CloseAttachment();
    // A second Login replaces the connection. application_ is declared after owner_, so it is
    // destroyed before its parent.
    application_ = std::make_unique<TtvnDatabase>(&owner_);
    TtvnDatabase& db = *application_;
    db.AliasName = QString::fromLatin1(kAlias);
    db.DatabaseName = QString::fromLatin1(kDatabaseName);
    SetValueOfName(db.Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    SetValueOfName(db.Params, QStringLiteral("RoleName"), QString::fromLatin1(kClerkRole));
    // The alias, the database name and both parameters must be in place by now, since the
    // connection is opened with them.
    db.Loaded();
    db.Open();
    QString master;
    db.LoadRoles(QString::fromLatin1(kClerkRole), master);
}

void TScreenStage::AddSampleRows() {
    // Members with the long names, addresses and numbers a real roll has.
    const char* members[] = {
        "1, '123-45-1234', '1234', 'MARTINEZ-ALVARADO', 'MARIA', 'T', 'MRTNSLFRT', NULL, '1250 GRANT ST APT 4B', "
        "'DENVER', 'CO', '80203', 'A', 'ACTIVE'",
        "2, '234-56-6789', '6789', 'SMITH', 'JOHN', 'Q', 'SM0', 'JR', '77 COLFAX AVE', 'AURORA', 'CO', '80010', 'A', "
        "'ACTIVE'",
        "3, '345-67-1111', '1111', 'SMITHERS', 'WAYLON', NULL, 'SM0RS', NULL, '4100 BROADWAY', 'BOULDER', 'CO', "
        "'80304', 'R', 'RETIRED'",
        "4, '456-78-2222', '2222', 'KNIGHT', 'ANN', 'L', 'NFT', NULL, '9 LAKE RD', 'GOLDEN', 'CO', '80401', 'A', "
        "'ACTIVE'",
        "5, '567-89-3333', '3333', 'OKONKWO-WASHINGTON', 'CHRISTOPHER', 'B', 'OKNKWXNKTN', 'III', "
        "'15800 E MISSISSIPPI AVE UNIT 210', 'AURORA', 'CO', '80017', 'A', 'SUSPENDED'",
    };
    // Each row is pasted into the statement as SQL text, so it must hold 14 values in the column
    // order below, with its own quotes and NULLs. LAST4 repeats the end of MEMBER_ID:
    // '123-45-1234' goes with '1234'.
    for (const char* row : members)
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, MI, "
                                 "METAPHONE_LAST_NAME, NAME_SUFFIX, ADDRESS_1, CITY, STATE, ZIP, MEMBER_TYPE_CODE, "
                                 "MEMBER_STATUS_CODE) values (%1)")
                      .arg(QString::fromLatin1(row)));
    // The ZIP code of every sample member has its row here; the Canadian code has no ZIP5.
    const char* zips[] = {
        "'80203', 'DENVER', 'CO', 'USA', '80203'",      "'80010', 'AURORA', 'CO', 'USA', '80010'",
        "'80017', 'AURORA', 'CO', 'USA', '80017'",      "'80304', 'BOULDER', 'CO', 'USA', '80304'",
        "'80401', 'GOLDEN', 'CO', 'USA', '80401'",      "'80501', 'LONGMONT', 'CO', 'USA', '80501'",
        "'80631', 'GREELEY', 'CO', 'USA', '80631'",     "'80903', 'COLORADO SPRINGS', 'CO', 'USA', '80903'",
        "'81001', 'PUEBLO', 'CO', 'USA', '81001'",      "'82001', 'CHEYENNE', 'WY', 'USA', '82001'",
        "'K1A 0B1', 'OTTAWA', 'ON', 'CANADA', NULL",    "'87101', 'ALBUQUERQUE', 'NM', 'USA', '87101'",
    };
    for (const char* row : zips)
        db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTRY, ZIP5) values (%1)")
                      .arg(QString::fromLatin1(row)));
    const char* ethnic[] = {"'H', 'Hispanic or Latino'", "'W', 'White'", "'B', 'Black or African American'",
                            "'A', 'Asian'", "'N', 'American Indian or Alaska Native'"};
    for (const char* row : ethnic)
        db_->Exec(QStringLiteral("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values (%1)").arg(QString::fromLatin1(row)));
    // The doubled quotes store the filter as MEMBER_STATUS_CODE = 'ACTIVE', which holds for sample
    // members 1, 2 and 4.
    db_->Exec(QStringLiteral(
        "insert into NOTICE_TYPE (NOTICE_CODE, NOTICE_GROUP_CODE, NOTICE_TYPE, DISPLAY_TYPE, NOTICE_TITLE, "
        "MESSAGE_TEXT, FILTER_EXPRESSION) values ('ARREARS', 'M', 'E', 'M', 'Arrears', "
        "'Member is 3 months in arrears -- collect dues before dispatch', 'MEMBER_STATUS_CODE = ''ACTIVE''')"));
    // This filter holds for member 1 alone, who therefore meets the conditions of both notices.
    db_->Exec(QStringLiteral(
        "insert into NOTICE_TYPE (NOTICE_CODE, NOTICE_GROUP_CODE, NOTICE_TYPE, DISPLAY_TYPE, NOTICE_TITLE, "
        "MESSAGE_TEXT, FILTER_EXPRESSION) values ('BADADDR', 'M', 'E', 'M', 'Returned mail', "
        "'Mail returned -- confirm the address with the member', 'CITY = ''DENVER''')"));
}
