/*
 * Loads option values from an options table and a personal store (INI file or registry), and
 * writes changed values back to the one the current mode selects. A refresh first turns table rows
 * into each item's current default and override flag, and then takes the value from that default
 * or, outside administrator setup, from the user's store. Value setters end in StoreValue, which
 * picks the target, and a failed write puts the old value back in memory. Table changes go through
 * RunTableWrite, which adds a transaction where the table has a database. Problems reach two
 * virtual report methods that throw here, so the code after such a call runs only where a subclass
 * returns from its override.
 */
#include "framework/options/tvnOptionsNoForm.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/InstallationCipher.h"
#include "framework/options/OptionDates.h"
#include "framework/options/OptionPersonalStore.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/registry/RegistryStore.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

// Refuses empty, non-numeric and overflowing text instead of giving 0. Spaces around the number
// are accepted, so " 12 " gives 12.
int TextToInteger(const QString& text) {
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EtvnOptionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

double TextToFloat(const QString& text) {
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw EtvnOptionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

// Fifteen significant digits hide binary noise, so 0.1 is written as "0.1". Large numbers switch
// to exponent form, as 1e15 gives "1e+15", which TextToFloat reads back.
QString FloatToText(double value) {
    return QString::number(value, 'g', 15);
}

// Option errors hand over their own QString message; other exceptions go through the general
// conversion.
QString MessageOf(const std::exception& e) {
    if (auto* option = dynamic_cast<const EtvnOptionError*>(&e))
        return option->Message();
    return ExceptionMessage(e);
}

}  // namespace

// Only the first character counts, and it is not trimmed: "True", "yes" and "T" are true, while
// "1", " True" and an empty text are false.
bool OptionTextIsTrue(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'T' || c == u't' || c == u'Y' || c == u'y';
}

// ==================================================================================================
// Items
// ==================================================================================================

TtvnNoFormOptionItem::TtvnNoFormOptionItem(QObject* owner) : TtvnCustomSheepComponent(owner) {}

// Null when the item has no shepherd or one of another class. Callers must test for it, because an
// item may exist without a container.
TtvnNoFormOptions* TtvnNoFormOptionItem::Container() const {
    return qobject_cast<TtvnNoFormOptions*>(Shepherd());
}

bool TtvnNoFormOptionItem::UsesDateColumn() const {
    TtvnNoFormOptions* container = Container();
    return container && container->HasDateValueField() &&
           (dataType_ == odtDate || dataType_ == odtDateTime || dataType_ == odtTime);
}

// While the owner is loading, the name is taken unchecked. Later it must match a listed group, and
// the list's spelling is kept: with "Printing" listed, setting "PRINTING" stores "Printing". An
// unlisted name throws and leaves the old group in place. The group also serves as the section
// name in the personal store.
void TtvnNoFormOptionItem::SetGroup(const QString& group) {
    if (OwnerIsLoading(this)) {
        group_ = group;
        return;
    }
    if (group.isEmpty()) {
        group_.clear();
        return;
    }
    TtvnNoFormOptions* container = Container();
    if (!container) {
        group_ = group;
        return;
    }
    if (container->OptionGroups().isEmpty())
        throw EtvnOptionError(QStringLiteral("tvnOptions component %1 has no groups").arg(container->objectName()));
    for (const QString& listed : container->OptionGroups()) {
        if (listed.compare(group, Qt::CaseInsensitive) == 0) {
            group_ = listed;
            return;
        }
    }
    throw EtvnOptionError(QStringLiteral("tvnOptions component %1 does not contain Group %2")
                              .arg(container->objectName(), group));
}

void TtvnNoFormOptionItem::SetParentOption(const QString& name) {
    if (OwnerIsLoading(this)) {
        parent_ = name;
        return;
    }
    ValidateParent(name);
}

// The parent is cleared first, so each early return means "no parent" and an unsuitable name
// raises no error. Only siblings under the same owner qualify, compared without regard to case,
// and the stored text takes the sibling's own spelling.
void TtvnNoFormOptionItem::ValidateParent(const QString& name) {
    parent_.clear();
    QObject* owner = parent();
    if (name.isEmpty() || !owner)
        return;
    auto sibling = [owner](const QString& siblingName) -> TtvnNoFormOptionItem* {
        for (QObject* child : owner->children())
            if (child->objectName().compare(siblingName, Qt::CaseInsensitive) == 0)
                return qobject_cast<TtvnNoFormOptionItem*>(child);
        return nullptr;
    };
    TtvnNoFormOptionItem* candidate = sibling(name);
    if (!candidate || candidate == this)
        return;
    // Following the chain upwards must never come back to this item; a loop among the ancestors
    // themselves also leaves the parent cleared.
    QSet<const TtvnNoFormOptionItem*> seen{candidate};
    // If A already has parent B and B is now given parent A, the walk starts at A, finds B as the
    // next step, sees that it is this item and returns with the parent cleared. A named ancestor
    // that does not exist simply ends the chain.
    for (TtvnNoFormOptionItem* walk = candidate; !walk->parent_.isEmpty();) {
        TtvnNoFormOptionItem* next = sibling(walk->parent_);
        if (!next)
            break;
        if (next == this || seen.contains(next))
            return;
        seen.insert(next);
        walk = next;
    }
    parent_ = candidate->objectName();
}

QString TtvnNoFormOptionItem::GetAsString() {
    return value_;
}

void TtvnNoFormOptionItem::DoSetAsString(const QString& value) {
    AssignValue(value);
}

// The new text has to be in value_ before StoreValue runs, because the writers take it from there.
// On failure the old text comes back, and the return keeps OnModified silent where a subclass only
// shows the message. OnModified does fire when StoreValue succeeds without having anything to
// write.
void TtvnNoFormOptionItem::AssignValue(const QString& text) {
    const QString old = value_;
    value_ = text;
    try {
        StoreValue();
    } catch (const std::exception& e) {
        value_ = old;
        ReportWriteFailure(QStringLiteral("The option %1 could not be saved: %2").arg(objectName(), MessageOf(e)));
        return;
    }
    if (TtvnNoFormOptions* container = Container())
        container->WriteSucceeded();
    if (OnModified)
        OnModified(this, text);
}

// Text and date change as a pair. With a date column the row is compared by dateValue_ and not by
// text, so both must be set before StoreValue, and both are restored when it fails.
void TtvnNoFormOptionItem::AssignValueAndDate(const QString& text, const QDateTime& dateValue) {
    const QDateTime oldDate = dateValue_;
    const QString old = value_;
    value_ = text;
    dateValue_ = NormalizedOptionDateTime(dateValue);
    try {
        StoreValue();
    } catch (const std::exception& e) {
        value_ = old;
        dateValue_ = oldDate;
        ReportWriteFailure(QStringLiteral("The option %1 could not be saved: %2").arg(objectName(), MessageOf(e)));
        return;
    }
    if (TtvnNoFormOptions* container = Container())
        container->WriteSucceeded();
    if (OnModified)
        OnModified(this, text);
}

// The target follows the mode exactly as in StoreValue, so this can also write to the options
// table. No value changes in memory, hence there is nothing to put back and no OnModified call.
void TtvnNoFormOptionItem::WriteValueToIniFile() {
    try {
        StoreValue();
    } catch (const std::exception& e) {
        ReportWriteFailure(QStringLiteral("The option %1 could not be saved: %2").arg(objectName(), MessageOf(e)));
        return;
    }
    if (TtvnNoFormOptions* container = Container())
        container->WriteSucceeded();
}

// Administrator setup is tested first, then EditMode, and only then the user's own store. The
// first two write to the table, but setup mode leaves otTVNOnly options unwritten while EditMode
// writes them too. When no branch applies, the call still counts as a success and the value lives
// in memory until the next refresh.
void TtvnNoFormOptionItem::StoreValue() {
    TtvnNoFormOptions* container = Container();
    if (!container)
        return;  // a free-standing item has no store: its value lives in memory only
    if (container->AdminSetupMode()) {
        if (optionType_ != otTVNOnly)
            WriteAdministratorValue();
        return;
    }
    if (container->EditMode) {
        WriteAdministratorValue();
        return;
    }
    const bool personalAllowed =
        optionType_ == otPersonalOverrideOK || (optionType_ == otAdminCanAllowOverride && canOverride_);
    // Without a group a personal value is never read back, so none is written either.
    if (personalAllowed && !group_.isEmpty() && container->PersonalStoreAvailable(*this))
        WritePersonalValue();
}

// Keeps the table sparse: a row stays only while its value is neither empty nor the factory
// default, or while its override flag is "T". With factory default "10" and a row holding "20",
// setting "10" deletes the row if the flag is "F", but updates it to "10" if the flag is "T".
void TtvnNoFormOptionItem::WriteAdministratorValue() {
    TtvnNoFormOptions* container = Container();
    TDataSet* table = container->OptionTable();
    if (!table)
        throw EtvnOptionError(QStringLiteral("Options table is nil."));
    if (!table->Active())
        throw EtvnOptionError(QStringLiteral("The options table is not open."));
    // A secret's row holds it enciphered under the installation's key (checked to fit before anything
    // is written); a row it held in the clear, or one that cannot be read, is written again.
    const QString stored = StoredText(*container->ValueField());
    container->RunTableWrite([&] {
        bool changed = false;
        QString oldText;
        const bool dateColumn = UsesDateColumn();
        if (container->LocateRow(objectName())) {
            bool rewrite = false;
            // For a secret this is the plain text. One that cannot be opened reads as empty with
            // rewrite set, so the row is replaced instead of blocking the new value.
            oldText = ReadStoredText(container->ValueField()->AsString(), &rewrite);
            const bool needed =
                (value_ != factoryDefault_ && !value_.isEmpty()) || container->OverrideField()->AsString() == u"T";
            if (!needed) {
                table->Delete();
                changed = true;
            } else if (dateColumn) {
                if (NormalizedOptionDateTime(container->DateField()->AsDateTime()) != dateValue_) {
                    table->Edit();
                    container->DateField()->SetValue(dateValue_.isValid() ? QVariant(dateValue_) : QVariant());
                    container->ValueField()->SetAsString(stored);
                    table->Post();
                    changed = true;
                }
            } else if (value_ != oldText || rewrite) {
                table->Edit();
                container->ValueField()->SetAsString(stored);
                table->Post();
                // A secret's row that is written again only to change its stored form holds the
                // same plain value, so it counts as unchanged and gets no audit entry.
                changed = value_ != oldText;
            }
        } else if (!value_.isEmpty() && value_ != factoryDefault_) {
            table->Insert();
            container->CodeField()->SetAsString(objectName());
            container->ValueField()->SetAsString(stored);
            if (dateColumn && dateValue_.isValid())
                container->DateField()->SetValue(dateValue_);
            table->Post();
            changed = true;
            // Without a row the factory default was in force, so the audit gives that as the old
            // value.
            oldText = factoryDefault_;
        }
        // The audit runs inside the same RunTableWrite call, so an audit that throws also undoes
        // the option's change where the scope owns a transaction. Secrets are audited with a
        // placeholder on both sides: the entry tells that the value changed, not what it was or
        // is.
        if (changed && audit_) {
            if (secret_)
                container->AuditOptionChange(objectName(), SecretPlaceholder(), QDateTime(), SecretPlaceholder());
            else
                container->AuditOptionChange(objectName(), oldText, QDateTime(), value_);
        }
    });
}

// The limit is compared with the enciphered text, since that is what the column has to hold. A
// field without a positive Size is not checked. Throwing here means that the caller has not yet
// touched the table.
QString TtvnNoFormOptionItem::StoredText(const TField& valueField) const {
    if (!secret_)
        return value_;
    const QString sealed = SealWithInstallationKey(value_);
    if (valueField.Size() > 0 && sealed.size() > valueField.Size())
        throw EtvnOptionError(QStringLiteral("The value is too long to be kept enciphered: the options table holds "
                                             "%1 characters, and this value needs %2 once enciphered.")
                                  .arg(valueField.Size())
                                  .arg(sealed.size()));
    return sealed;
}

// Options that are not secret return at once and leave rewrite and problem untouched, so callers
// must initialise both. A secret that cannot be opened gives an empty text, never the stored one,
// and callers tell this from a truly empty secret by the problem text.
QString TtvnNoFormOptionItem::ReadStoredText(const QString& stored, bool* rewrite, QString* problem) const {
    if (!secret_)
        return stored;
    if (rewrite)
        *rewrite = !IsSealedText(stored);
    try {
        return OpenSealedText(stored);
    } catch (const std::exception& e) {
        if (rewrite)
            *rewrite = true;
        if (problem)
            *problem = MessageOf(e);
        return {};
    }
}

// A value equal to the current default is removed from the store instead of written, so the user
// keeps following the administrator. With default "Blue", choosing "blue" deletes the key, and a
// later default of "Red" then reaches this user. The comparison ignores case, so a difference in
// case alone is not kept.
void TtvnNoFormOptionItem::WritePersonalValue() {
    TtvnNoFormOptions* container = Container();
    std::unique_ptr<TOptionPersonalStore> store =
        secret_ ? container->OpenSecretStore() : container->OpenPersonalStore();
    const QString text = GetAsString();
    if (text.isEmpty() || text.compare(currentDefault_, Qt::CaseInsensitive) == 0) {
        store->DeleteKey(group_, objectName());
        return;
    }
    WriteTypedValue(*store, group_);
}

void TtvnNoFormOptionItem::WriteTypedValue(TOptionPersonalStore& store, const QString& section) {
    const QString name = objectName();
    switch (dataType_) {
    case odtString:
        store.WriteString(section, name, value_);
        break;
    case odtInteger:
        // AsInteger falls back to the factory default: "abc" with factory default "5" writes 5.
        // AsFloat below has no such fallback and throws, which AssignValue turns into a failed
        // write with the old value restored.
        store.WriteInteger(section, name, AsInteger());
        break;
    case odtFloat:
        store.WriteFloat(section, name, AsFloat());
        break;
    case odtBoolean:
        store.WriteBool(section, name, OptionTextIsTrue(value_));
        break;
    case odtDate:
    case odtTime:
    case odtDateTime: {
        QString error;
        QDateTime parsed = ParseOptionDate(value_, error);
        // A text that cannot be read ends here with an exception unless a subclass overrides the
        // report. In that case today is written, at midnight for a date and with the current clock
        // time otherwise. The UTC label keeps the local clock digits from being shifted by a zone
        // conversion.
        if (!error.isEmpty()) {
            ReportValueProblem(error, true, 0, QString());
            parsed = dataType_ == odtDate ? QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC)
                                          : QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC);
        }
        // A text that gives neither an error nor a date is stored as the fixed zero date, since
        // the store needs some value to write.
        if (!parsed.isValid())
            parsed = OptionZeroDateTime();
        if (dataType_ == odtDate)
            store.WriteDate(section, name, parsed.date());
        else if (dataType_ == odtTime)
            store.WriteTime(section, name, parsed.time());
        else
            store.WriteDateTime(section, name, parsed);
        break;
    }
    }
}

// Unlike a value, the flag goes to the table in every mode; without a container or a table it
// changes in memory only. A closed table counts as a failed write, and after any failure the old
// flag is put back, so memory does not claim a permission the table lacks.
void TtvnNoFormOptionItem::SetCanOverride(bool canOverride) {
    const bool old = canOverride_;
    canOverride_ = canOverride;
    TtvnNoFormOptions* container = Container();
    if (!container || !container->OptionTable())
        return;
    try {
        TDataSet* table = container->OptionTable();
        if (!table->Active())
            throw EtvnOptionError(QStringLiteral("The options table is not open."));
        container->RunTableWrite([&] {
            if (container->LocateRow(objectName())) {
                table->Edit();
            } else {
                table->Insert();
                container->CodeField()->SetAsString(objectName());
            }
            container->OverrideField()->SetAsString(canOverride ? QStringLiteral("T") : QStringLiteral("F"));
            table->Post();
        });
    } catch (const std::exception& e) {
        canOverride_ = old;
        ReportWriteFailure(QStringLiteral("The override setting of option %1 could not be saved: %2")
                               .arg(objectName(), MessageOf(e)));
    }
}

bool TtvnNoFormOptionItem::AsBoolean() {
    return OptionTextIsTrue(AsString());
}

void TtvnNoFormOptionItem::SetAsBoolean(bool value) {
    SetAsString(value ? QStringLiteral("True") : QStringLiteral("False"));
}

// Text that does not read, including a number too large for an int, falls back to the factory
// default and not to the administrator's value. It throws only when the factory default is not an
// integer either.
int TtvnNoFormOptionItem::AsInteger() {
    bool ok = false;
    int value = AsString().trimmed().toInt(&ok);
    if (ok)
        return value;
    return TextToInteger(factoryDefault_);
}

void TtvnNoFormOptionItem::SetAsInteger(int value) {
    SetAsString(QString::number(value));
}

double TtvnNoFormOptionItem::AsFloat() {
    return TextToFloat(AsString());
}

void TtvnNoFormOptionItem::SetAsFloat(double value) {
    SetAsString(FloatToText(value));
}

// Rounds to the nearest tick instead of cutting off, because decimal fractions are rarely exact in
// binary: 0.29 times 100 gives 28.999999999999996, which would otherwise lose a whole unit.
TMoney TtvnNoFormOptionItem::AsCurrency() {
    return TMoney::FromTicks(int64_t(std::llround(AsFloat() * double(TMoney::TicksPerUnit))));
}

void TtvnNoFormOptionItem::SetAsCurrency(TMoney value) {
    SetAsFloat(double(value.Ticks()) / double(TMoney::TicksPerUnit));
}

// The two flags only choose the wording of the report. An invalid result therefore means either a
// text without a date or a problem that a subclass has already reported.
QDateTime TtvnNoFormOptionItem::ParsedDateTime(bool isWriteProblem, int kind) {
    QString error;
    QDateTime value = ParseOptionDate(AsString(), error);
    if (!error.isEmpty()) {
        ReportValueProblem(error, isWriteProblem, kind, QString());
        return {};
    }
    return value;
}

// A valid date from the date column wins over the text, which is parsed only when the column is
// not in use or holds no date.
QDate TtvnNoFormOptionItem::AsDate() {
    if (UsesDateColumn() && dateValue_.isValid())
        return dateValue_.date();
    QDateTime value = ParsedDateTime(true, 0);
    return value.isValid() ? value.date() : QDate();
}

void TtvnNoFormOptionItem::SetAsDate(const QDate& value) {
    if (UsesDateColumn()) {
        AssignValueAndDate(FormatOptionDate(value),
                           value.isValid() ? QDateTime(value, QTime(0, 0), Qt::UTC) : QDateTime());
        return;
    }
    // Month/day/year whatever the process's short date format: the text every reader of the store
    // parses first (a period option written as the month alone would be unreadable at the next start).
    SetAsString(FormatOptionDate(value));
}

QDateTime TtvnNoFormOptionItem::AsDateTime() {
    if (UsesDateColumn() && dateValue_.isValid())
        return dateValue_;
    return ParsedDateTime(false, 3);
}

void TtvnNoFormOptionItem::SetAsDateTime(const QDateTime& value) {
    const QString text = FormatOptionDateTime(NormalizedOptionDateTime(value));
    if (UsesDateColumn())
        AssignValueAndDate(text, value);
    else
        SetAsString(text);
}

QTime TtvnNoFormOptionItem::AsTime() {
    QDateTime value = (UsesDateColumn() && dateValue_.isValid()) ? dateValue_ : ParsedDateTime(true, 0);
    // Callers get midnight, not an invalid time, when the option holds none.
    return value.isValid() ? value.time() : QTime(0, 0);
}

void TtvnNoFormOptionItem::SetAsTime(const QTime& value) {
    const QTime time = value.isValid() ? value : QTime(0, 0);
    const QString text = FormatOptionTime(time);
    // The time is placed on the fixed zero date, so setting 08:30 on two different days gives the
    // same dateValue_ and the second call finds no difference to write.
    if (UsesDateColumn())
        AssignValueAndDate(text, QDateTime(OptionZeroDateTime().date(), time, Qt::UTC));
    else
        SetAsString(text);
}

// Without a table the factory default applies, but a table that is merely closed leaves the last
// known default standing. The value is then set to that default, which drops a personal value from
// memory without touching the user's store.
void TtvnNoFormOptionItem::RefreshCurrentDefault() {
    TtvnNoFormOptions* container = Container();
    TDataSet* table = container ? container->OptionTable() : nullptr;
    if (!table || !table->Active()) {
        if (!table)
            currentDefault_ = factoryDefault_;
    } else if (container->LocateRow(objectName())) {
        QString problem;
        currentDefault_ = ReadStoredText(container->ValueField()->AsString(), nullptr, &problem);
        if (!problem.isEmpty())
            ReportValueProblem(problem, false, kUnreadableStoredValue, QString());
    } else {
        currentDefault_ = factoryDefault_;
    }
    value_ = currentDefault_;
}

// A write problem is tested first, and kind is then ignored. The date format quoted is the
// container's, or the process's for an item without one.
QString TtvnNoFormOptionItem::ValueProblemMessage(const QString& msg, bool isWriteProblem, int kind,
                                                  const QString& defaultText) const {
    TtvnNoFormOptions* container = Container();
    const QString format =
        container ? container->OptionsFormatSettings().ShortDateFormat : FormatSettings().ShortDateFormat;
    const QString name = objectName();
    if (isWriteProblem)
        return QStringLiteral("Cannot write/save date option for: ") + name + QStringLiteral(".  Value = ") + value_ +
               QStringLiteral(".  Short Date format is currently set to ") + format +
               QStringLiteral(".  Please call TVN support. Setting option to todays date.") + u'\r' + msg;
    switch (kind) {
    case 1:
        return QStringLiteral("User value for option ") + name + QStringLiteral(" could not be read.  Default value of ") +
               defaultText + QStringLiteral(" will be used.");
    case 2:
        return QStringLiteral("User and default values for option ") + name + QStringLiteral(" could not be read (") +
               defaultText + QStringLiteral(").  Todays date will be used. ") + u'\r' + msg;
    case kUnreadableStoredValue:
        return QStringLiteral("The value of option ") + name + QStringLiteral(" cannot be read: ") + msg;
    case 3:
        return QStringLiteral("Cannot determine Default Value for: ") + name + QStringLiteral(".  Default Value = ") +
               defaultText + QStringLiteral(".  Short Date format is currently set to ") + format +
               QStringLiteral(".  Please call TVN support. Setting default value to todays date.");
    // An unknown kind gives an empty text, which ReportValueProblem takes as nothing to report.
    default:
        return {};
    }
}

void TtvnNoFormOptionItem::ReportValueProblem(const QString& msg, bool isWriteProblem, int kind,
                                              const QString& defaultText) {
    const QString text = ValueProblemMessage(msg, isWriteProblem, kind, defaultText);
    if (!text.isEmpty())
        throw EtvnOptionError(text);
}

void TtvnNoFormOptionItem::ReportWriteFailure(const QString& message) {
    throw EtvnOptionError(message);
}

// ==================================================================================================
// Container
// ==================================================================================================

TtvnNoFormOptions::TtvnNoFormOptions(QObject* owner)
    : TtvnCustomComponentShepherd(owner), formatSettings_(FormatSettings()) {}

TtvnNoFormOptions::~TtvnNoFormOptions() = default;

QString TtvnNoFormOptions::GetSheepName() const {
    return QStringLiteral("FormLessOption");
}

const QMetaObject* TtvnNoFormOptions::GetSheepClass() const {
    return &TtvnNoFormOptionItem::staticMetaObject;
}

TtvnNoFormOptionItem* TtvnNoFormOptions::OptionAt(int index) const {
    return qobject_cast<TtvnNoFormOptionItem*>(SheepAt(index));
}

TtvnNoFormOptionItem* TtvnNoFormOptions::OptionByName(const QString& name) const {
    return qobject_cast<TtvnNoFormOptionItem*>(FindSheep(name));
}

// Groups that items still use are added back to the new list, so no item is left with an unlisted
// group. Setting only "A" while an item belongs to "B" gives "A" and "B"; blank groups are
// skipped.
void TtvnNoFormOptions::SetOptionGroups(const QStringList& groups) {
    optionGroups_ = groups;
    for (int i = 0; i < OptionCount(); ++i) {
        TtvnNoFormOptionItem* item = OptionAt(i);
        if (!item || item->Group().trimmed().isEmpty())
            continue;
        if (!optionGroups_.contains(item->Group(), Qt::CaseInsensitive))
            optionGroups_.append(item->Group());
    }
}

void TtvnNoFormOptions::SetUserINIFileName(const QString& name) {
    userIniFileName_ = name;
    PersonalStoreChanged();
}

// The table is opened and checked before active_ is set, so a missing table or field leaves the
// flag as it was. Deactivating closes the table but keeps the loaded values in the items.
void TtvnNoFormOptions::SetActive(bool active) {
    if (!active) {
        if (optionTable_ && optionTable_->Active())
            optionTable_->Close();
        active_ = false;
        return;
    }
    OpenTable();
    active_ = true;
    RefreshOptionsData();
}

void TtvnNoFormOptions::OpenTable() {
    if (!optionTable_)
        throw EtvnOptionError(QStringLiteral("Options table is nil."));
    try {
        if (!optionTable_->Active())
            optionTable_->Open();
        auto require = [this](const QString& fieldName, const char* what) {
            if (fieldName.isEmpty() || !optionTable_->FindField(fieldName))
                throw EtvnOptionError(QString::fromLatin1(what) + u'"' + fieldName + QStringLiteral("\" missing."));
        };
        require(codeFieldName_, "Code field name ");
        require(valueFieldName_, "Value field name ");
        require(overRideFieldName_, "Override field name ");
        TField* dateField = dateValueFieldName_.isEmpty() ? nullptr : optionTable_->FindField(dateValueFieldName_);
        // The date column is optional, so its absence is no error. Only a real data field counts,
        // because a calculated or lookup field could not take the written date.
        hasDateValueField_ = dateField && dateField->FieldKind() == fkData;
    } catch (const std::exception& e) {
        throw EtvnOptionError(QStringLiteral("Error opening Options table. ") + MessageOf(e));
    }
}

// The same item shows a different value in each mode, so an active container reloads at once.
void TtvnNoFormOptions::SetAdminSetupMode(bool on) {
    adminSetupMode_ = on;
    if (active_)
        RefreshOptionsData();
}

TField* TtvnNoFormOptions::CodeField() const {
    return optionTable_ ? optionTable_->FieldByName(codeFieldName_) : nullptr;
}

TField* TtvnNoFormOptions::ValueField() const {
    return optionTable_ ? optionTable_->FieldByName(valueFieldName_) : nullptr;
}

TField* TtvnNoFormOptions::OverrideField() const {
    return optionTable_ ? optionTable_->FieldByName(overRideFieldName_) : nullptr;
}

TField* TtvnNoFormOptions::DateField() const {
    return optionTable_ && hasDateValueField_ ? optionTable_->FieldByName(dateValueFieldName_) : nullptr;
}

// Ignores case, in line with the upper-case keys of LoadAdministratorValues. A closed table also
// gives false, so writers check that it is open first; otherwise "closed" would look like "no
// row".
bool TtvnNoFormOptions::LocateRow(const QString& code) {
    if (!optionTable_ || !optionTable_->Active())
        return false;
    return optionTable_->Locate(codeFieldName_, code, TLocateOptions{loCaseInsensitive});
}

// Only a TBDEDataSet has a database to ask for. For other data sets this is null, and
// RunTableWrite works without a transaction.
TDatabase* TtvnNoFormOptions::TableDatabase() const {
    auto* dataSet = dynamic_cast<TBDEDataSet*>(optionTable_);
    return dataSet ? dataSet->Database() : nullptr;
}

void TtvnNoFormOptions::RunTableWrite(const std::function<void()>& work) {
    TDatabase* database = TableDatabase();
    std::optional<TTransactionScope> scope;
    if (database)
        scope.emplace(*database);
    try {
        work();
        if (scope)
            scope->Commit();
    } catch (...) {
        // The pending edit is cancelled before the rollback. Errors during this tidying up are
        // swallowed so that the final throw passes on the original failure, which is the one the
        // user needs to see.
        if (optionTable_ && optionTable_->IsEditing()) {
            try {
                optionTable_->Cancel();
            } catch (...) {
            }
        }
        // When an outer transaction is already running, the scope does not own it, and rolling
        // back is left to whoever started it.
        if (scope && scope->OwnsTransaction()) {
            try {
                scope->Rollback();
            } catch (...) {
            }
            ReopenTableQuietly();
        }
        throw;
    }
}

void TtvnNoFormOptions::ReopenTableQuietly() {
    // After a rollback the rows in memory may hold a change the database never kept.
    try {
        optionTable_->Close();
        optionTable_->Open();
    } catch (...) {
    }
}

void TtvnNoFormOptions::LoadAdministratorValues() {
    QHash<QString, AdminRow> rows;
    if (optionTable_) {
        // Closing and reopening fetches rows that others have changed meanwhile; it also opens a
        // table that was closed.
        optionTable_->Close();
        optionTable_->Open();
        TField* code = CodeField();
        TField* value = ValueField();
        TField* flag = OverrideField();
        TField* date = DateField();
        optionTable_->DisableControls();
        try {
            for (optionTable_->First(); !optionTable_->Eof(); optionTable_->Next()) {
                const QString key = code->AsString().toUpper();
                // Codes that differ only in case are one option, and the first row wins: with
                // "FontSize" followed by "FONTSIZE", the second row is ignored.
                if (rows.contains(key))
                    continue;
                rows.insert(key, AdminRow{value->AsString(), flag->AsString(),
                                          date ? NormalizedOptionDateTime(date->AsDateTime()) : QDateTime()});
            }
        } catch (...) {
            optionTable_->EnableControls();
            throw;
        }
        optionTable_->EnableControls();
    }
    // A secret that cannot be read is no value (never its stored text); each is said once all are loaded.
    std::vector<std::pair<TtvnNoFormOptionItem*, QString>> unreadable;
    for (int i = 0; i < OptionCount(); ++i) {
        TtvnNoFormOptionItem* item = OptionAt(i);
        if (!item)
            continue;
        auto row = rows.constFind(item->objectName().toUpper());
        const bool present = row != rows.constEnd();
        QString problem;
        item->currentDefault_ = present ? item->ReadStoredText(row->value, nullptr, &problem) : item->FactoryDefault();
        if (!problem.isEmpty())
            unreadable.emplace_back(item, problem);
        // The table's flag matters only for otAdminCanAllowOverride, where a missing row means no
        // permission. The other types have a fixed answer, whatever their row says.
        switch (item->OptionType()) {
        case otPersonalOverrideOK:
            item->canOverride_ = true;
            break;
        case otTVNOnly:
        case otAdminOnly:
            item->canOverride_ = false;
            break;
        case otAdminCanAllowOverride:
            item->canOverride_ = present && OptionTextIsTrue(row->overrideFlag);
            break;
        }
        if (item->UsesDateColumn())
            item->dateValue_ = present ? row->date : QDateTime();
    }
    // Reporting waits until the loop is done because the base report throws; reporting inside the
    // loop would leave the remaining items with their old defaults and flags.
    for (const auto& [item, problem] : unreadable)
        item->ReportValueProblem(problem, false, TtvnNoFormOptionItem::kUnreadableStoredValue, QString());
}

bool TtvnNoFormOptions::PersonalStoreAvailable() const {
    switch (GetStorageType()) {
    case stpIniFile:
        return !GetUserINIFileName().isEmpty();
    case stpRegistry:
    case stpIniFileToRegistry:
        return !registryKey_.isEmpty();
    }
    return false;
}

// A secret depends only on the secret store's file name, whatever storage type the container uses
// for its other options.
bool TtvnNoFormOptions::PersonalStoreAvailable(const TtvnNoFormOptionItem& item) const {
    return item.Secret() ? !secretStoreFileName_.isEmpty() : PersonalStoreAvailable();
}

// While values are being moved to the registry, the storage type is still stpIniFileToRegistry, so
// this opens the INI file, which is the source of the move.
std::unique_ptr<TOptionPersonalStore> TtvnNoFormOptions::OpenPersonalStore() const {
    if (GetStorageType() == stpRegistry)
        return TOptionPersonalStore::OpenRegistry(registryKey_);
    return TOptionPersonalStore::OpenIniFile(GetUserINIFileName());
}

std::unique_ptr<TOptionPersonalStore> TtvnNoFormOptions::OpenSecretStore() const {
    return TOptionPersonalStore::OpenOwnerOnlyIniFile(secretStoreFileName_);
}

void TtvnNoFormOptions::LoadPersonalValues() {
    bool migrating = false;
    if (GetStorageType() == stpIniFileToRegistry) {
        if (registryKey_.isEmpty()) {
            storageType_ = stpIniFile;
        } else {
            TRegistry registry(TRegistryRoot::HKEY_CURRENT_USER);
            // A registry value named after the container marks a finished move, so later loads go
            // straight to the registry. This first OpenKey does not create the key; the one below
            // does.
            if (registry.OpenKey(u'\\' + registryKey_, false) && registry.ValueExists(objectName())) {
                storageType_ = stpRegistry;
            } else {
                if (!registry.OpenKey(u'\\' + registryKey_, true))
                    throw EtvnOptionError(QStringLiteral("Illegal registry key \"%1\"").arg(registryKey_));
                registry.WriteBool(objectName(), true);
                migrating = true;
            }
        }
    }
    std::unique_ptr<TOptionPersonalStore> store = OpenPersonalStore();
    std::unique_ptr<TOptionPersonalStore> secrets;
    if (Debug && OnDebug)
        OnDebug(nullptr, GetUserINIFileName());
    for (int i = 0; i < OptionCount(); ++i) {
        TtvnNoFormOptionItem* item = OptionAt(i);
        if (!item)
            continue;
        bool personal = false;
        // A personal value needs a group as its section, and either a type that permits it or the
        // flag that LoadAdministratorValues has just set. All other items show the administrator's
        // value.
        if (!item->Group().isEmpty()) {
            if (item->OptionType() == otPersonalOverrideOK)
                personal = true;
            else if (item->OptionType() == otAdminCanAllowOverride)
                personal = item->canOverride_;
        }
        // The secret store is opened at the first item that needs it and then shared. Without a
        // file name for it, the administrator's value applies. Secrets are not moved to the
        // registry with the rest.
        if (personal && item->Secret()) {
            if (!secrets && !secretStoreFileName_.isEmpty())
                secrets = OpenSecretStore();
            item->value_ = secrets ? ReadPersonalValue(*secrets, *item) : item->currentDefault_;
        } else if (personal) {
            item->value_ = ReadPersonalValue(*store, *item);
            if (migrating)
                MigrateValue(*item);
        } else {
            item->value_ = item->currentDefault_;
        }
        if (Debug && OnDebug)
            OnDebug(item, item->Secret() ? TtvnNoFormOptionItem::SecretPlaceholder() : item->value_);
    }
    // Switched only after the loop, because every item still had to be read from the INI file.
    if (migrating)
        storageType_ = stpRegistry;
}

// The default is converted to the option's type before the store is asked, so a number option with
// an unreadable default throws even if the user has a stored value. Results are turned back into
// text, which evens out spelling: a true boolean comes back as "True".
QString TtvnNoFormOptions::ReadPersonalValue(TOptionPersonalStore& store, TtvnNoFormOptionItem& item) {
    const QString section = item.Group();
    const QString name = item.objectName();
    const QString defaultText = item.currentDefault_;
    switch (item.DataType()) {
    case odtString:
        return store.ReadString(section, name, defaultText);
    case odtInteger:
        return QString::number(store.ReadInteger(section, name, TextToInteger(defaultText)));
    case odtFloat:
        return FloatToText(store.ReadFloat(section, name, TextToFloat(defaultText)));
    case odtBoolean:
        return store.ReadBool(section, name, OptionTextIsTrue(defaultText)) ? QStringLiteral("True")
                                                                             : QStringLiteral("False");
    case odtTime: {
        std::optional<QTime> fallback = TextToTime(defaultText);
        if (!fallback)
            return {};
        return TimeToText(store.ReadTime(section, name, *fallback));
    }
    case odtDateTime: {
        std::optional<QDateTime> fallback = TextToDateTime(defaultText);
        if (!fallback)
            return {};
        return DateTimeToText(store.ReadDateTime(section, name, *fallback));
    }
    case odtDate: {
        QDate date;
        try {
            // An invalid date is passed as the default so that "nothing stored" can be told from a
            // real date. The administrator's default is parsed only in that case, or after a
            // failed read.
            date = store.ReadDate(section, name, QDate());
        } catch (const std::exception& e) {
            date = QDate();
            item.ReportValueProblem(MessageOf(e), false, 1, defaultText);
        }
        if (!date.isValid()) {
            QString error;
            QDateTime parsed = ParseOptionDate(defaultText, error);
            if (!error.isEmpty()) {
                // Last resort when neither date reads: today. A default that is without a date but
                // raises no error gives the zero date instead.
                date = QDate::currentDate();
                item.ReportValueProblem(error, false, 2, defaultText);
            } else {
                date = parsed.isValid() ? parsed.date() : OptionZeroDateTime().date();
            }
        }
        return FormatOptionDate(date);
    }
    }
    return defaultText;
}

// Copies only values that differ from the default, by the same rule as WritePersonalValue, so the
// registry does not pin users to today's defaults. It opens the registry by name because
// OpenPersonalStore still gives the INI file at this point.
void TtvnNoFormOptions::MigrateValue(TtvnNoFormOptionItem& item) {
    if (item.GetAsString().compare(item.currentDefault_, Qt::CaseInsensitive) == 0)
        return;
    std::unique_ptr<TOptionPersonalStore> registry = TOptionPersonalStore::OpenRegistry(registryKey_);
    item.WriteTypedValue(*registry, item.Group());
}

// Administrator values must come first: the personal pass uses their defaults as fallbacks and
// their flags to decide who may have a personal value.
void TtvnNoFormOptions::RefreshOptionsData() {
    LoadAdministratorValues();
    if (adminSetupMode_) {
        for (int i = 0; i < OptionCount(); ++i)
            if (TtvnNoFormOptionItem* item = OptionAt(i))
                item->value_ = item->currentDefault_;
    } else {
        LoadPersonalValues();
    }
}

// Changes values in memory only; neither the table nor the personal store is written. Users fall
// back to the administrator's values. In setup mode items with a group take the factory default,
// and items without one keep their value.
void TtvnNoFormOptions::ResetOptionsToDefaults() {
    LoadAdministratorValues();
    for (int i = 0; i < OptionCount(); ++i) {
        TtvnNoFormOptionItem* item = OptionAt(i);
        if (!item)
            continue;
        if (!adminSetupMode_)
            item->value_ = item->currentDefault_;
        else if (!item->Group().isEmpty())
            item->value_ = item->FactoryDefault();
    }
}

// Keeps no audit here; a subclass overrides it to record changes.
void TtvnNoFormOptions::AuditOptionChange(const QString&, const QString&, const QDateTime&, const QString&) {}
