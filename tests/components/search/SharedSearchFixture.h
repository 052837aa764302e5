#pragma once
// The shared search forms against a fresh database: the application connection logged in as a
// chosen user, a few members, employers, job requests and registrations, the office's options as a
// probe option form serves them, a main window that says whether numbers are kept enciphered, and
// the search dialog run with a drive function (as SearchFormTestSupport.h runs it).
#include "components/search/SearchDialogRun.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "components/search/mtph2.h"
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/genutil/GenUtilSSN.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/OptionValueTable.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "support/FactorySecrets.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <type_traits>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}'; }

// The options the shared searches read, declared as the program's option form declares them.
class TSearchOptionsProbe : public TCustomMainOptionForm {
public:
    explicit TSearchOptionsProbe(const QString& iniFile) : iniFile_(iniFile) {
        const struct {
            const char* name;
            TtvnOptionDataType type;
            const char* value;
        } options[] = {
            {"SoundSearchEnabled", odtBoolean, "False"}, {"SoundSearchAuto", odtBoolean, "False"},
            {"MemberIDMask", odtString, "###-##-####,xxx-xx-####"}, {"CardMask", odtString, ""},
            {"AllowNewMemberRecord", odtBoolean, "False"}, {"DisplayAvailableOnly", odtBoolean, "True"},
            {"IsCanada", odtBoolean, "False"}, {"TrackNonUnionContractors", odtBoolean, "False"},
            {"ViewNonContractEmployers", odtBoolean, "False"},
        };
        for (const auto& option : options)
            DeclareOption(QString::fromLatin1(option.name), option.type, otAdminOnly, QString::fromLatin1(option.value),
                          QStringLiteral("PROGRAM"));
    }
    QString GetAppIniFileName() override { return iniFile_; }
    TtvnStorageType GetOptionStorageType() override { return stpIniFile; }

private:
    QString iniFile_;
};

class SharedSearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile);
        TRegistry::SetStoreFolder(scratch_.path() + QStringLiteral("/registry"));
        // The staff levels as the security administration keeps them.
        for (const char* column : {"MEMBER_SECURITY_LEVEL"})
            if (db_->Scalar(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'STAFF' "
                                           "and rdb$field_name = ?"),
                            {QString::fromLatin1(column)})
                    .toInt() == 0)
                db_->Exec(QStringLiteral("alter table STAFF add %1 smallint").arg(QLatin1String(column)));
        // The office's connections run under an account that may use every table; a test user gets
        // the same.
        for (const auto& row : db_->Rows(QStringLiteral(
                 "select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$system_flag, 0) = 0")))
            db_->Exec(QStringLiteral("grant all on %1 to public").arg(row[0].toString()));
        for (const auto& row : db_->Rows(QStringLiteral(
                 "select trim(rdb$procedure_name) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0")))
            db_->Exec(QStringLiteral("grant execute on procedure %1 to public").arg(row[0].toString()));
        for (const auto& row : db_->Rows(QStringLiteral(
                 "select trim(rdb$function_name) from rdb$functions where coalesce(rdb$system_flag, 0) = 0")))
            db_->Exec(QStringLiteral("grant execute on function %1 to public").arg(row[0].toString()));
        mainWindow_.setProperty("EncryptedSSN", false);
        Dlg().SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
        Dlg().DataBaseName = TestDatabaseName();
        Dlg().DataField = QStringLiteral("MEMBER_TABLE_ID");
    }
    void TearDown() override {
        if (lookup_)
            lookup_->SetDataSource(nullptr);
        // The form's query goes before the connection it reads.
        lookup_.reset();
        SetGlobalOptionForm(nullptr);
        options_.reset();
        optionTable_.reset();
        SetSSNShellHooks({});
        connection_.reset();
        TDatabase::SetDataFilePath(QString());
        TRegistry::SetStoreFolder(QString());
        db_.reset();
    }

    // The application connection of a user; the dialog's form is made only after it.
    TtvnDatabase& Login(const QString& user = QStringLiteral("JANE")) {
        db_->CloseAttachment();
        connection_ = std::make_unique<TtvnDatabase>(&owner_);
        connection_->AliasName = QStringLiteral("OVTEST");
        connection_->DatabaseName = TestDatabaseName();
        SetValueOfName(connection_->Params, QStringLiteral("User_Name"), user);
        connection_->Loaded();
        connection_->Open();
        return *connection_;
    }
    // The office's option values (the rest keep their defaults), served as the program serves them.
    void Options(const std::map<QString, QString>& values = {}) {
        for (const auto& [name, value] : values)
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?)"), {name, value});
        SetGlobalOptionForm(nullptr);
        options_ = std::make_unique<TSearchOptionsProbe>(scratch_.path() + QStringLiteral("/personal.ini"));
        optionTable_ = CreateOptionValueTable(TestDatabaseName());
        UseOptionValueTable(*options_->Options, *optionTable_);
        options_->Initializing = true;
        options_->RunShowHandler();
        SetGlobalOptionForm(options_.get());
    }
    void StaffLevel(const QString& user, int memberLevel) {
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, MEMBER_SECURITY_LEVEL) values (?, ?, ?)"),
                  {user, user.toUpper(), memberLevel});
    }
    // The office keeps the numbers enciphered; a user with or without the full-number right.
    void Encipher(bool fullSSNRight) {
        mainWindow_.setProperty("EncryptedSSN", true);
        SSNHelper().Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), connection_.get());
        SetSSNShellHooks({{}, [fullSSNRight] { return fullSSNRight; }});
    }

    void AddMember(int key, const QString& ssn, const QString& last, const QString& first, const QString& inactive = QStringLiteral("F"),
                   bool enciphered = false) {
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, "
                                 "METAPHONE_LAST_NAME, INACTIVE_RECORD, CITY, ZIP, CARRIER_ROUTE, DELIVERY_POINT) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, 'DENVER', '80202', 'C001', '12')"),
                  {key, enciphered ? MaskSSNText(ssn, false) : ssn,
                   enciphered ? QVariant(SSNHelper().CoderSetSSN(ssn)) : QVariant(), ssn.right(4), last, first,
                   Metaphone(last, 35), inactive});
    }

    // Runs the dialog; `drive` acts on the form once its loop runs.
    template <class Form>
    bool Run(std::type_identity_t<std::function<void(Form*)>> drive) {
        return RunSearchDialog<Form>(Dlg(), drive);
    }
    // The values of a column of the form's results, in row order.
    static QStringList Column(TtvnSearchForm* form, const QString& field) {
        QStringList values;
        TDataSet& rows = *form->LocalSearchQuery;
        if (!rows.Active())
            return values;
        for (rows.First(); !rows.Eof(); rows.Next())
            values << rows.FieldByName(field)->AsString();
        return values;
    }

    QTemporaryDir scratch_;
    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TtvnDatabase> connection_;
    std::unique_ptr<TSearchOptionsProbe> options_;
    std::unique_ptr<TQuery> optionTable_;
    // The main window: only its EncryptedSSN setting matters here.
    QWidget mainWindow_;
    // A test may replace the dialog (with an owner of its own) or drop it: always reach it through Dlg().
    std::unique_ptr<TtvnDBLookupDlg> lookup_ = std::make_unique<TtvnDBLookupDlg>();
    TtvnDBLookupDlg& Dlg() { return *lookup_; }
    TDialogTestScope dialogs_;
};
