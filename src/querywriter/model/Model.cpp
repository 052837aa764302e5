/*
 * Holds the settings by which SQL is written for one kind of database, together with the tables
 * and joins, and moves them to and from a text file. Choosing a database type fills the dialect
 * settings, which can then be changed one by one and are saved beside the type. Loading reads into
 * a second model and copies it over only on success. AutoLoad is the frame for filling a model
 * from a database: this class supplies empty hooks and a failing AddTable, and a derived class
 * puts the real ones in.
 */
#include "querywriter/model/Model.h"

#include "querywriter/schema/EnumProperty.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"
#include "querywriter/vocabulary/SystemFiles.h"
#include "querywriter/vocabulary/TextCompare.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// This one file name is ignored in any letter case and the current HelpFile stays; reading a saved
// model passes through here as well.
void TmpqAbout::SetHelpFile(const QString& file) {
    if (file.compare(u"MLXUSER.CHM", Qt::CaseInsensitive) != 0)
        HelpFile = file;
}

TmpqModel::TmpqModel() {
    // A local static is initialised once, so the class names are registered with the first model
    // and not again for later ones.
    static const bool registered = [] {
        for (const char* name : {"TmpqModel", "TmpqDataModel", "TmpqDataModelTable", "TmpqDataModelField", "TmpqJoin",
                                 "TmpqJoinField"})
            RegisterClassName(QString::fromLatin1(name));
        return true;
    }();
    (void)registered;
    // Gives the dialect settings their starting values, which a file or a later choice of type
    // then replaces.
    SetDatabaseType(mpqUnknown);
}

// Order 1 puts the day first, 2 the year, and any other value the month. With "/" as separator,
// order 1 gives "dd/mm/yyyy".
QString UserOrderDateFormat() {
    const QChar sep = LocaleDateSeparator();
    switch (LocaleDateOrder()) {
    case 1: return QStringLiteral("dd") + sep + QStringLiteral("mm") + sep + QStringLiteral("yyyy");
    case 2: return QStringLiteral("yyyy") + sep + QStringLiteral("mm") + sep + QStringLiteral("dd");
    default: return QStringLiteral("mm") + sep + QStringLiteral("dd") + sep + QStringLiteral("yyyy");
    }
}

void TmpqModel::SetDatabaseType(TmpqDatabase type) {
    databaseType_ = type;
    // While a file is read only the type is stored. AliasAs, AliasByTable and BooleanQuote are
    // written ahead of DatabaseType, so refilling the settings here would wipe out the values just
    // read.
    if (reading_)
        return;
    // The rows below fill this by position, so the order of the members is the order of the
    // values. Two neighbouring flags or quote types that change places would still compile and
    // silently alter the dialect.
    struct Dialect {
        bool aliasAs, aliasByTable;
        TmpqQuoteType booleanQuote, nameQuote, stringQuote;
        enum { User, Iso, Us, Oracle } date;
        const char* dateQuote;
        bool groupBySelect;
        TmpqJoinMethod joinMethod;
        bool orderByAlias, verifyNames;
    };
    constexpr auto N = mpqQuoteNone, S = mpqQuoteSingle, D = mpqQuoteDouble, B = mpqQuoteBracket;
    // These values stand for each type that has no row of its own in the switch.
    Dialect d{true, true, D, D, D, Dialect::Us, "\"", false, mpqJoinFrom, true, true};  // unknown, dBase, Paradox
    switch (type) {
    case mpqAccess: d = {true, false, N, B, S, Dialect::User, "#", true, mpqJoinFrom, false, true}; break;
    case mpqAdvantage: d = {false, false, N, D, S, Dialect::Iso, "'", false, mpqJoinWhere, false, true}; break;
    case mpqAnywhere: d = {false, false, N, D, D, Dialect::User, "\"", false, mpqJoinFrom, false, true}; break;
    case mpqApollo: d = {true, false, S, B, D, Dialect::Us, "#", true, mpqJoinFrom, false, true}; break;
    case mpqBtrieve: d = {false, false, N, D, D, Dialect::User, "\"", true, mpqJoinWhere, false, true}; break;
    case mpqDB2: d = {false, false, N, D, D, Dialect::User, "'", false, mpqJoinFrom, true, true}; break;
    case mpqDBISAM: d = {false, false, N, D, D, Dialect::Us, "\"", true, mpqJoinFrom, true, true}; break;
    case mpqFlashFiler: d = {true, false, N, D, S, Dialect::Iso, "DATE';'", true, mpqJoinWhere, true, true}; break;
    case mpqInformix: d = {false, false, N, D, D, Dialect::User, "\"", false, mpqJoinMixed, false, true}; break;
    // Firebird reads dates as "yyyy-mm-dd" whatever the user's order (the user's order reads month
    // first on a day-month-year machine).
    case mpqInterBase: d = {false, false, N, N, S, Dialect::Iso, "\"", false, mpqJoinFrom, false, false}; break;
    case mpqMSSQL: d = {true, false, N, B, S, Dialect::User, "'", true, mpqJoinFrom, false, true}; break;
    case mpqOracle: d = {false, false, N, D, S, Dialect::Oracle, "TO_DATE(';', 'dd-mon-yyyy')", false, mpqJoinWhere, false, true}; break;
    case mpqSybase: d = {true, false, N, D, D, Dialect::User, "\"", true, mpqJoinFrom, false, true}; break;
    case mpqTurboDB: d = {true, false, N, D, D, Dialect::Us, "\"", true, mpqJoinFrom, true, true}; break;
    case mpqXQuery: d = {false, false, N, B, D, Dialect::Us, "#", true, mpqJoinFrom, true, true}; break;
    default: break;
    }
    // The user's order is the start for DateTimeFormat with every type; only InterBase replaces it
    // further down.
    const QString user = UserOrderDateFormat();
    DateTimeFormat = user;
    AliasAs = d.aliasAs;
    AliasByTable = d.aliasByTable;
    BooleanQuote = d.booleanQuote;
    NameQuote = d.nameQuote;
    StringQuote = d.stringQuote;
    switch (d.date) {
    case Dialect::User: DateFormat = user; break;
    case Dialect::Iso: DateFormat = QStringLiteral("yyyy-mm-dd"); break;
    // The quotes make the slash a literal character, where a bare one would stand for the locale's
    // separator in Delphi-style formats.
    case Dialect::Us: DateFormat = QStringLiteral("mm\"/\"dd\"/\"yyyy"); break;
    case Dialect::Oracle: DateFormat = QStringLiteral("dd-mmm-yyyy"); break;
    }
    // Has to follow the switch above because it builds on DateFormat, giving "yyyy-mm-dd
    // hh:nn:ss".
    if (type == mpqInterBase)
        DateTimeFormat = DateFormat + QStringLiteral(" hh:nn:ss");
    DateQuote = QString::fromLatin1(d.dateQuote);
    GroupBySelect = d.groupBySelect;
    JoinMethod = d.joinMethod;
    OrderByAlias = d.orderByAlias;
    VerifyNames = d.verifyNames;
}

// The spelling noted first is kept, and a name SameText finds equal to it is not added again.
void TmpqModel::NoteDatabaseName(const QString& name) {
    for (const QString& known : databaseNames_)
        if (SameText(known, name))
            return;
    databaseNames_ << name;
}

void TmpqModel::WriteProperties(TTextWriter& w) const {
    // A freshly made object supplies the defaults, so only texts that differ from them reach the
    // file.
    const TmpqAbout a;
    const auto text = [&](const char* name, const QString& value, const QString& fallback) {
        if (value != fallback)
            w.String(QString::fromLatin1(name), value);
    };
    text("About.Comments", About.Comments, a.Comments);
    text("About.CompanyName", About.CompanyName, a.CompanyName);
    text("About.Copyright", About.Copyright, a.Copyright);
    if (About.HelpContext != 0)
        w.Integer(QStringLiteral("About.HelpContext"), About.HelpContext);
    text("About.HelpCaption", About.HelpCaption, a.HelpCaption);
    text("About.HelpFile", About.HelpFile, a.HelpFile);
    text("About.LegalNotice", About.LegalNotice, a.LegalNotice);
    text("About.SerialNumber", About.SerialNumber, a.SerialNumber);
    text("About.ProgramTitle", About.ProgramTitle, a.ProgramTitle);
    text("About.ProgramVersion", About.ProgramVersion, a.ProgramVersion);
    text("About.UserName", About.UserName, a.UserName);
    const TmpqDisplay d;
    text("Display.FormatCurrency", Display.FormatCurrency, d.FormatCurrency);
    text("Display.FormatDate", Display.FormatDate, d.FormatDate);
    text("Display.FormatDateTime", Display.FormatDateTime, d.FormatDateTime);
    text("Display.FormatFloat", Display.FormatFloat, d.FormatFloat);
    text("Display.FormatTime", Display.FormatTime, d.FormatTime);
    // Flags and enumerations are written even when they equal the dialect's defaults, because
    // reading the type does not fill them in again.
    w.Boolean(QStringLiteral("AutoJoin"), AutoJoin);
    w.Boolean(QStringLiteral("AliasAs"), AliasAs);
    w.Boolean(QStringLiteral("AliasByTable"), AliasByTable);
    w.Identifier(QStringLiteral("BooleanQuote"), EnumName(BooleanQuote));
    w.Identifier(QStringLiteral("DatabaseType"), EnumName(databaseType_));
    text("DateFormat", DateFormat, QString());
    text("DateTimeFormat", DateTimeFormat, QString());
    text("DateQuote", DateQuote, QString());
    text("DefaultFolder", DefaultFolder, QString());
    text("DefaultExtension", DefaultExtension, QString());
    text("ModelName", ModelName, QString());
    w.Identifier(QStringLiteral("NameQuote"), EnumName(NameQuote));
    w.Identifier(QStringLiteral("StringQuote"), EnumName(StringQuote));
    w.Boolean(QStringLiteral("GroupBySelect"), GroupBySelect);
    w.Identifier(QStringLiteral("JoinMethod"), EnumName(JoinMethod));
    w.Boolean(QStringLiteral("OrderByAlias"), OrderByAlias);
    w.Boolean(QStringLiteral("VerifyNames"), VerifyNames);
}

// Answers false for a name it does not know, leaving the caller to deal with it. A property added
// to WriteProperties needs its branch here under exactly the same name. HelpFile and DatabaseType
// go through their setters, which have rules of their own.
bool TmpqModel::ReadProperty(const TTextProperty& p) {
    const QString& n = p.name;
    if (n == u"About.Comments") About.Comments = TextOf(p);
    else if (n == u"About.CompanyName") About.CompanyName = TextOf(p);
    else if (n == u"About.Copyright") About.Copyright = TextOf(p);
    else if (n == u"About.HelpContext") About.HelpContext = int(IntegerOf(p));
    else if (n == u"About.HelpCaption") About.HelpCaption = TextOf(p);
    else if (n == u"About.HelpFile") About.SetHelpFile(TextOf(p));
    else if (n == u"About.LegalNotice") About.LegalNotice = TextOf(p);
    else if (n == u"About.SerialNumber") About.SerialNumber = TextOf(p);
    else if (n == u"About.ProgramTitle") About.ProgramTitle = TextOf(p);
    else if (n == u"About.ProgramVersion") About.ProgramVersion = TextOf(p);
    else if (n == u"About.UserName") About.UserName = TextOf(p);
    else if (n == u"Display.FormatCurrency") Display.FormatCurrency = TextOf(p);
    else if (n == u"Display.FormatDate") Display.FormatDate = TextOf(p);
    else if (n == u"Display.FormatDateTime") Display.FormatDateTime = TextOf(p);
    else if (n == u"Display.FormatFloat") Display.FormatFloat = TextOf(p);
    else if (n == u"Display.FormatTime") Display.FormatTime = TextOf(p);
    else if (n == u"AutoJoin") AutoJoin = BooleanOf(p);
    else if (n == u"AliasAs") AliasAs = BooleanOf(p);
    else if (n == u"AliasByTable") AliasByTable = BooleanOf(p);
    else if (n == u"BooleanQuote") BooleanQuote = EnumOf<TmpqQuoteType>(p);
    else if (n == u"DatabaseType") SetDatabaseType(EnumOf<TmpqDatabase>(p));
    else if (n == u"DateFormat") DateFormat = TextOf(p);
    else if (n == u"DateTimeFormat") DateTimeFormat = TextOf(p);
    else if (n == u"DateQuote") DateQuote = TextOf(p);
    else if (n == u"DefaultFolder") DefaultFolder = TextOf(p);
    else if (n == u"DefaultExtension") DefaultExtension = TextOf(p);
    else if (n == u"ModelName") ModelName = TextOf(p);
    else if (n == u"NameQuote") NameQuote = EnumOf<TmpqQuoteType>(p);
    else if (n == u"StringQuote") StringQuote = EnumOf<TmpqQuoteType>(p);
    else if (n == u"GroupBySelect") GroupBySelect = BooleanOf(p);
    else if (n == u"JoinMethod") JoinMethod = EnumOf<TmpqJoinMethod>(p);
    else if (n == u"OrderByAlias") OrderByAlias = BooleanOf(p);
    else if (n == u"VerifyNames") VerifyNames = BooleanOf(p);
    else return false;
    return true;
}

// Null tells the caller that this model has no table kind of that class name.
std::unique_ptr<TmpqTable> TmpqModel::MakeTable(const QString& className) {
    if (className != u"TmpqDataModelTable")
        return nullptr;
    return std::make_unique<TmpqDataModelTable>();
}

// Returns the index of the new table. An alias already in use raises an error whatever ShowError
// says; a name the setters refuse raises only with ShowError on, and otherwise gives -1 with the
// text in ErrorMessage.
int TmpqModel::CreateTable(const QString& databaseName, const QString& tableName, const QString& tableAlias,
                           bool hasParams) {
    QString alias = tableAlias;
    if (!alias.isEmpty()) {
        const bool show = ShowError;
        // Finding nothing is the good outcome here, so errors are switched off for the lookup and
        // the setting is restored straight after.
        ShowError = false;
        const int used = GetTableAliasIndex(alias);
        ShowError = show;
        if (used >= 0)
            throw EmpqError(QStringLiteral("Error: Table Alias [%1] already exists.").arg(alias));
    } else {
        alias = NewTableAlias(tableName, false);
    }
    auto table = std::make_unique<TmpqDataModelTable>();
    // The parent must be set before SetDatabaseName, which uses it to add the name to the model's
    // list.
    table->Parent = this;
    try {
        table->SetTableAlias(alias);
        table->SetTableName(tableName);
        table->SetDatabaseName(databaseName);
        table->HasParams = hasParams;
    } catch (const EmpqError& e) {
        if (ShowError)
            throw;
        ErrorMessage = e.Message();
        return -1;
    }
    // Reached only when every setter accepted its value; until then the table belongs to this
    // method and is freed on failure.
    AppendTable(std::move(table));
    return GetTableCount() - 1;
}

// Joins refer to fields by alias text, so a new alias has to be carried into them or they would
// point to nothing. False means that the table or field was not found; an unchanged alias counts
// as done.
bool TmpqModel::RenameField(int tableIndex, int fieldIndex, const QString& newAlias) {
    TmpqTable* table = Table(tableIndex);
    TmpqField* field = table ? table->FieldAt(fieldIndex) : nullptr;
    if (!field)
        return false;
    const QString old = field->FieldAlias();
    if (old == newAlias)
        return true;
    // Aliases that differ only in ways SameText ignores skip the check, since the lookup would
    // find the field itself.
    if (!SameText(old, newAlias)) {
        const bool show = table->ShowError;
        table->ShowError = false;
        const int other = table->GetFieldAliasIndex(newAlias);
        table->ShowError = show;
        if (other >= 0 && other != fieldIndex)
            throw EmpqError(QStringLiteral("Error: Field Alias [%1] already exists").arg(newAlias));
    }
    field->SetFieldAlias(newAlias);
    for (int i = 0; i < GetJoinCount(); ++i) {
        TmpqJoin* join = Join(i);
        if (join->IsDeleted)
            continue;
        // The table may stand on either side of a join, and only the alias on its own side
        // changes. Renaming "Code" to "Id" in the left table turns the pair Code = Code into Id =
        // Code.
        const bool left = SameText(join->LeftTableAlias, table->TableAlias());
        if (!left && !SameText(join->RightTableAlias, table->TableAlias()))
            continue;
        for (int k = 0; k < join->GetFieldCount(); ++k) {
            TmpqJoinField* pair = join->Field(k);
            QString& side = left ? pair->LeftFieldAlias : pair->RightFieldAlias;
            if (!pair->IsDeleted && side == old) {
                side = newAlias;
                break;
            }
        }
    }
    return true;
}

// Without a database there is nothing to read, so this version fails each time; ErrorMessage is
// set even when the box is shown.
int TmpqModel::AddTable(const QString&, const QString& tableName, bool) {
    ErrorMessage = QStringLiteral("The model has no database to read the table %1 from").arg(tableName);
    if (ShowError)
        MessageDlgOnTop(QStringLiteral("Error: ") + ErrorMessage, mtError, TMsgDlgButtons(mbOK));
    return -1;
}

QStringList TmpqModel::GetTableNames(const QString&, bool, bool) { return {}; }
QStringList TmpqModel::GetDatabaseNames() { return {}; }

// dBase and Paradox names are put between colons, so "Sales" becomes ":Sales:"; other types get an
// empty text.
QString TmpqModel::LookupDatabaseName(const QString& databaseName) {
    if (databaseType_ == mpqDbase || databaseType_ == mpqParadox)
        return u':' + databaseName + u':';
    return QString();
}

// Hooks around the table loop of AutoLoad, for a derived class that wants to read ahead and
// release what it read.
void TmpqModel::BeginAutoLoad(const QString&) {}
void TmpqModel::EndAutoLoad() {}

// Adds the tables one at a time and goes on after a table that fails. The result is true as soon
// as one table was loaded, so a caller that needs them all cannot rely on it alone.
bool TmpqModel::AutoLoad(const QString& databaseName, bool systemTables, bool showErrors,
                         const QStringList& excludeList, const TmpqAutoLoadEvent& progress) {
    // The hourglass while the tables load (a batch caller has no screen to show it on).
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (screen)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Makes AddTable report a failure through -1 and ErrorMessage, so the texts are gathered into
    // one list at the end instead of a box for each table.
    ShowError = false;
    QStringList messages;
    int loaded = 0;
    bool failed = false;
    try {
        BeginAutoLoad(databaseName);
        const QStringList names = GetTableNames(databaseName, systemTables, false);
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names.at(i);
            if (!excludeList.contains(name, Qt::CaseInsensitive)) {
                if (AddTable(databaseName, name, false) < 0)
                    messages << QStringLiteral("Error: ") + ErrorMessage;
                else
                    ++loaded;
            }
            // Excluded and failed tables count as well, so the value ends at 100: three names give
            // 33, 67 and 100.
            if (progress)
                progress(int(std::lround((i + 1) * 100.0 / names.size())));
        }
    } catch (const std::exception& e) {
        // An exception ends the loop, but the tables added before it stay and still count as
        // loaded.
        messages << QStringLiteral("Error: ") + QString::fromUtf8(e.what());
        failed = true;
    }
    // Placed after the handler so that the hook and the cursor are dealt with on the failing path
    // too.
    EndAutoLoad();
    ShowError = true;
    if (screen)
        QApplication::restoreOverrideCursor();
    if (loaded == 0)
        messages << QStringLiteral("Error: 0 tables loaded");
    // Messages appear without being asked for when nothing was loaded or the loop broke off;
    // failures of single tables show only with showErrors.
    if (loaded == 0 || showErrors || failed)
        ShowSystemMessages(messages, QStringLiteral("AutoLoad"));
    return loaded > 0;
}

bool TmpqModel::SaveToFile(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        return false;
    QString name = fileName;
    // Looks at the file name alone, so a dot in a folder name does not count: "DataModel" becomes
    // "DataModel.mdm", while "DataModel.txt" stays as it is.
    if (!QFileInfo(name).fileName().contains(u'.'))
        name += QStringLiteral(".mdm");
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the old model file in place. An error during the write makes commit return false.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(ToText().toUtf8());
    return file.commit();
}

void TmpqModel::ReadText(const QString& text, const QString& source) {
    const TTextObject root = ReadComponentText(text, source);
    if (root.className != u"TmpqModel" && root.className != u"TmpqDataModel")
        throw EmpqError(QStringLiteral("Error: %1 is no data model (line %2)").arg(root.className).arg(root.line));
    // Keeps SetDatabaseType from overwriting settings taken from the text. It must be lowered on
    // the error path too, or later changes of type would leave the dialect settings as they were.
    reading_ = true;
    try {
        ReadFrom(root);
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
}

// Problems are shown in a box and answered with false; only a blank name returns false without a
// message.
bool TmpqModel::LoadFromFile(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        return false;
    QFile file(fileName);
    if (!file.exists()) {
        MessageDlgOnTop(QStringLiteral("Error: The ") + fileName + QStringLiteral(" file does not exist"), mtError,
                        TMsgDlgButtons(mbOK));
        return false;
    }
    try {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw EmpqError(QStringLiteral("Error: Cannot read the file ") + fileName);
        // Reading into a separate model means that a broken file raises its error before anything
        // in this one is touched.
        TmpqModel read;
        read.ReadText(QString::fromUtf8(file.readAll()), fileName);
        Assign(read);
    } catch (const std::exception& e) {
        MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    return true;
}

// The schema part is copied first, and a source that is no model ends the copy there.
void TmpqModel::Assign(TmpqSchema& source) {
    TmpqSchema::Assign(source);
    auto* model = dynamic_cast<TmpqModel*>(&source);
    if (!model)
        return;
    // Copied directly and not through SetDatabaseType, so the settings below come from the source,
    // including those changed by hand, and not from the dialect's defaults.
    databaseType_ = model->databaseType_;
    AliasAs = model->AliasAs;
    AliasByTable = model->AliasByTable;
    BooleanQuote = model->BooleanQuote;
    NameQuote = model->NameQuote;
    StringQuote = model->StringQuote;
    DateFormat = model->DateFormat;
    DateTimeFormat = model->DateTimeFormat;
    DateQuote = model->DateQuote;
    GroupBySelect = model->GroupBySelect;
    JoinMethod = model->JoinMethod;
    OrderByAlias = model->OrderByAlias;
    VerifyNames = model->VerifyNames;
}

void TmpqModel::ShowHelp(TmpqHelpMode, int) {
    MessageDlgOnTop(HelpNotAvailableText(), mtInformation, TMsgDlgButtons(mbOK));
}
