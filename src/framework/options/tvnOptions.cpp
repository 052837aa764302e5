/*
 * Ties options to the widgets that edit them, and adds path validation and an audit trail to the
 * form-less option classes. Values travel from item to widget in ToWinControl and back in
 * FromWinControl, while SetControl adjusts a widget's look and access to the mode and the option's
 * type. ReadFromOptionForm collects the widgets' values and rebuilds the validation list, which
 * PerformValidations then works through, recording failures on the items and in ValidationMessage.
 * Audit rows go to OptionAuditTable when one is set.
 */
#include "framework/options/tvnOptions.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionDates.h"
#include "framework/periods/Periods.h"
#include "framework/controls/RadioGroup.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <cmath>

namespace {

// Start of the hint on where to correct a value; the messages append OptionsMenuName to it.
const QString kCorrectIn = QStringLiteral("The system administrator must correct this value in:  Main menu | ");

// These controls take the button face colour instead of the edit background and need other palette
// roles. A single QRadioButton does not count.
bool IsButtonLike(const QWidget* control) {
    return qobject_cast<const TRadioGroup*>(control) || qobject_cast<const QCheckBox*>(control);
}

// The control's background: a "Color" property where the control has one, else its palette.
void SetControlColor(QWidget* control, const QColor& color) {
    if (!color.isValid())
        return;
    // Only a declared property counts. Calling setProperty with an undeclared name would merely
    // attach a dynamic property, and the colour would not show.
    if (control->metaObject()->indexOfProperty("Color") >= 0) {
        control->setProperty("Color", color);
        return;
    }
    QPalette palette = control->palette();
    if (IsButtonLike(control)) {
        // A check box fills its background in its background role (the button colour), not the
        // window's: both get the colour so that it fills the control as it fills an edit.
        palette.setColor(QPalette::Window, color);
        palette.setColor(control->backgroundRole(), color);
        control->setAutoFillBackground(true);
    } else {
        palette.setColor(QPalette::Base, color);
    }
    control->setPalette(palette);
}

// The background of edit fields, taken from the application palette's Base role rather than its
// Window role.
QColor SystemWindowColor() {
    return QApplication::palette().color(QPalette::Base);
}

QColor ButtonFaceColor() {
    return QApplication::palette().color(QPalette::Button);
}

// The tab page (and its tab widget) that holds the control, if any.
bool FindTabPage(QWidget* control, QTabWidget*& tabs, int& index) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the page is the ancestor whose
    // parent is a stack and whose grandparent is a tab widget. The innermost tab widget wins, and
    // stacks outside a tab widget are passed over. When nothing is found, tabs and index stay
    // unchanged.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabWidget = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            int at = tabWidget->indexOf(w);
            if (at >= 0) {
                tabs = tabWidget;
                index = at;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// ==================================================================================================
// Bound items
// ==================================================================================================

TtvnOptionItem::TtvnOptionItem(QObject* owner) : TtvnNoFormOptionItem(owner) {}

// Null when the item has no container or the container is not a TtvnOptions, so callers must test
// it.
TtvnOptions* TtvnOptionItem::Options() const {
    return qobject_cast<TtvnOptions*>(Shepherd());
}

// Binds the widget only; its content and look are set by ToWinControl and SetControl.
void TtvnOptionItem::SetWinControl(QWidget* control) {
    winControl_ = control;
    SetChangedASigProp(true);
}

// The effective value, which hooks on the container can replace. The generic hook goes first, and
// when it claims the value the folder hook is not asked. An item without a container returns its
// plain value.
QString TtvnOptionItem::GetAsString() {
    TtvnOptions* options = Options();
    if (!options)
        return Value();
    if (options->OnGenericOverrideOption) {
        QString value = Value();
        bool overridden = false;
        options->OnGenericOverrideOption(this, value, overridden);
        if (overridden)
            return value;
    }
    // Read afresh, so changes the generic hook made to its copy without setting the flag are
    // dropped.
    QString value = Value();
    if ((validationType_ == ovtFolder || validationType_ == ovtFolderAllowBlank) && options->OnOverideDirectoryOption)
        options->OnOverideDirectoryOption(this, value);
    return value;
}

void TtvnOptionItem::SetCanOverride(bool canOverride) {
    TtvnNoFormOptionItem::SetCanOverride(canOverride);
    // Must follow the base call, because SetControl reads CanOverride to choose colours and
    // access.
    SetControl();
}

// Returns a null date for an empty option or day 0, and today's date, after a message, for
// unreadable text. A time alone such as "10:30" yields 12/30/1899, since only day 0 at midnight is
// null.
QDate TtvnOptionItem::AsDate() {
    const QString text = AsString();
    QString error;
    QDateTime value = ParseOptionDate(text, error);
    if (!error.isEmpty()) {
        MessageDlg(QStringLiteral("Cannot read date option for: ") + objectName() + QStringLiteral(".  Value = ") + text +
                       QStringLiteral(".  Please call TVN support. Setting option to todays date.") + u'\r' + error,
                   mtError, mbOK);
        return QDate::currentDate();
    }
    return value.isValid() ? value.date() : QDate();
}

// A null date is written as "12/30/1899", which AsDate reads back as null.
void TtvnOptionItem::SetAsDate(const QDate& value) {
    // As the store's own dates: month/day/year, whatever the process's short date format.
    SetAsString(FormatOptionDate(value));
}

void TtvnOptionItem::ReportValueProblem(const QString& msg, bool isWriteProblem, int kind, const QString& defaultText) {
    const QString text = ValueProblemMessage(msg, isWriteProblem, kind, defaultText);
    // An empty text from ValueProblemMessage means there is nothing to show.
    if (!text.isEmpty())
        MessageDlg(text, mtError, mbOK);
}

void TtvnOptionItem::ReportWriteFailure(const QString& message) {
    // Going through the container limits a series of failures to one message; an item without one
    // shows each failure itself.
    if (TtvnOptions* options = Options())
        options->ReportWriteFailure(message);
    else
        MessageDlg(message, mtError, mbOK);
}

// An administrator in setup mode may store any type of option. Everyone else may store only
// personal options and those the administrator has opened to override, so otAdminOnly and
// otTVNOnly are refused.
bool TtvnOptionItem::MayStoreFromControl() const {
    TtvnOptions* options = Options();
    if (options && options->IsAdmin && options->AdminSetupMode())
        return true;
    return OptionType() == otPersonalOverrideOK || (OptionType() == otAdminCanAllowOverride && CanOverride());
}

// Shows the option's value in the bound widget, choosing the conversion by the widget's class. A
// widget of a kind not listed is left alone. FromWinControl must keep the same tests in step, or a
// value would come back in another form than it was shown.
void TtvnOptionItem::ToWinControl() {
    QWidget* control = winControl_;
    if (!control)
        return;
    if (auto* spin = qobject_cast<TtvnDBPeriodSpin*>(control)) {
        const QDateTime when = AsDateTime();
        // No date shows as an empty period; otherwise the date is turned into the text of the
        // period type the spin is set to.
        spin->SetValue(when.isValid() ? PeriodToString(spin->PeriodType(), when.date()) : QString());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (Secret())
            edit->setEchoMode(QLineEdit::Password);
        edit->setText(AsString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control);
               button && (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))) {
        button->setChecked(AsBoolean());
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        group->SetItemIndex(AsInteger());
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->setCurrentRow(AsInteger());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // One entry with item data is enough for the whole combo box to be matched by data instead
        // of by index or text. A value that no entry carries gives index -1, which clears the
        // selection.
        bool storedValues = false;
        for (int i = 0; i < combo->count() && !storedValues; ++i)
            storedValues = combo->itemData(i).isValid();
        if (storedValues)
            combo->setCurrentIndex(combo->findData(AsString()));
        else if (DataType() == odtInteger)
            combo->setCurrentIndex(AsInteger());
        else if (combo->isEditable())
            combo->setEditText(AsString());
        else
            combo->setCurrentIndex(combo->findText(AsString()));
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        if (qobject_cast<QTimeEdit*>(control)) {
            const QTime time = AsTime();
            // Midnight is shown as the picker's minimum time.
            picker->setTime(time == QTime(0, 0) ? picker->minimumTime() : time);
        } else {
            const QDateTime when = AsDateTime();
            // A picker cannot be empty, so the minimum date-time stands for "no date";
            // FromWinControl turns it back into null.
            picker->setDateTime(when.isValid() ? when : picker->minimumDateTime());
        }
    } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(control)) {
        doubleSpin->setValue(AsString().trimmed().toDouble());
    } else if (auto* intSpin = qobject_cast<QSpinBox*>(control)) {
        // Rounds instead of cutting off: "2.6" shows as 3.
        intSpin->setValue(int(std::lround(AsString().trimmed().toDouble())));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(AsString());
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setPlainText(AsString());
    }
}

// Stores the widget's content in the option, but only where MayStoreFromControl allows it, so
// calling it for a read-only option changes nothing.
void TtvnOptionItem::FromWinControl() {
    QWidget* control = winControl_;
    if (!control || !MayStoreFromControl())
        return;
    if (auto* spin = qobject_cast<TtvnDBPeriodSpin*>(control)) {
        // An empty period is stored as no date; any other text becomes the date of its period at
        // midnight.
        const QString value = spin->Value();
        if (value.trimmed().isEmpty())
            SetAsDateTime(QDateTime());
        else
            SetAsDateTime(QDateTime(StringToPeriod(value, spin->PeriodType()), QTime(0, 0), Qt::UTC));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        SetAsString(edit->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control);
               button && (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))) {
        SetAsString(button->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        SetAsString(QString::number(group->ItemIndex()));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        // A list that allows several rows to be selected is stored as -1, whatever is selected; a
        // single-selection list stores its current row.
        const bool several = list->selectionMode() == QAbstractItemView::MultiSelection ||
                             list->selectionMode() == QAbstractItemView::ExtendedSelection;
        SetAsInteger(several ? -1 : list->currentRow());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The same test as in ToWinControl, so that a combo box filled by item data is also read
        // by item data.
        bool storedValues = false;
        for (int i = 0; i < combo->count() && !storedValues; ++i)
            storedValues = combo->itemData(i).isValid();
        if (storedValues)
            SetAsString(combo->currentData().toString());
        else if (DataType() == odtInteger)
            SetAsInteger(combo->currentIndex());
        else
            SetAsString(combo->currentText());
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        if (qobject_cast<QTimeEdit*>(control)) {
            SetAsTime(picker->time());
        } else {
            const QDateTime when = picker->dateTime();
            // The counterpart of showing "no date" as the minimum: a picker left at its minimum
            // stores null.
            SetAsDateTime(when == picker->minimumDateTime() ? QDateTime() : when);
        }
    } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(control)) {
        const double value = doubleSpin->value();
        // A value less than 0.055 above its whole part (for negatives, below it) is stored without
        // decimals: 3.05 becomes "3" and 3.06 stays "3.06". The whole part is cut off, not
        // rounded, so 2.99 stays "2.99".
        const double whole = std::trunc(value);
        if (std::fabs(value - whole) < 0.055)
            SetAsString(QString::number(qint64(whole)));
        else
            SetAsString(QString::number(value, 'g', 15));
    } else if (auto* intSpin = qobject_cast<QSpinBox*>(control)) {
        SetAsString(QString::number(intSpin->value()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        SetAsString(plain->toPlainText());
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        SetAsString(text->toPlainText());
    }
}

// Brings the bound widget's visibility, access, font and colour into line with the current mode.
// It depends on AdminSetupMode, OptionType and CanOverride, so it has to run again after these
// change. Without a widget or a container it does nothing.
void TtvnOptionItem::SetControl() {
    QWidget* control = winControl_;
    TtvnOptions* options = Options();
    if (!control || !options)
        return;
    // The tag remembers how the control was designed, before the modes first changed it.
    if (!ComponentTagBitIsSet(control, 0) && !ComponentTagBitIsSet(control, 1))
        SetComponentTagBit(control, control->isHidden() ? 0 : 1);
    const bool designedVisible = ComponentTagBitIsSet(control, 1);
    const bool colours = !options->DisableControlColors;
    // In setup mode every option can be edited, whatever its type; the type shows only in font and
    // colour.
    if (options->AdminSetupMode()) {
        control->setVisible(designedVisible);
        control->setEnabled(true);
        if (!colours)
            return;
        switch (OptionType()) {
        case otPersonalOverrideOK:
            control->setFont(options->PersonalControlFont());
            SetControlColor(control, IsButtonLike(control) ? ButtonFaceColor() : options->PersonalControlColor());
            break;
        case otAdminOnly:
            control->setFont(options->AdminControlFont());
            SetControlColor(control, options->AdminControlColor());
            break;
        case otAdminCanAllowOverride:
            control->setFont(CanOverride() ? options->AdminOverRideControlFont() : options->AdminNoOverRideControlFont());
            SetControlColor(control,
                            CanOverride() ? options->AdminOverRideControlColor() : options->AdminNoOverRideControlColor());
            break;
        // Keeps its font and colour, though it has been shown and enabled above like the others.
        case otTVNOnly:
            break;
        }
        return;
    }
    // Takes away setup-mode colours before access is decided, since the same widget serves both
    // modes.
    if (colours) {
        SetControlColor(control, IsButtonLike(control) ? ButtonFaceColor() : SystemWindowColor());
        control->setFont(options->PersonalControlFont());
    }
    switch (OptionType()) {
    case otPersonalOverrideOK:
        control->setVisible(designedVisible);
        control->setEnabled(true);
        break;
    case otAdminCanAllowOverride:
        // Without permission to override, the option is treated exactly like an administrator-only
        // one.
        if (CanOverride()) {
            control->setVisible(designedVisible);
            control->setEnabled(true);
            break;
        }
        [[fallthrough]];
    case otAdminOnly:
        control->setEnabled(false);
        // With roDisabled the widget stays visible but greyed out; with another WhenReadOnly
        // setting it is hidden. A widget designed hidden is not shown in either case.
        control->setVisible(designedVisible && WhenReadOnly() == roDisabled);
        break;
    // Outside setup mode, visibility and access stay as they are for this type.
    case otTVNOnly:
        break;
    }
}

// ==================================================================================================
// Container
// ==================================================================================================

TtvnOptions::TtvnOptions(QObject* owner)
    : TtvnNoFormOptions(owner),
      adminColor_(Qt::red),
      adminNoOverrideColor_(Qt::yellow),
      adminOverrideColor_(QColor(0, 255, 0)),
      personalColor_(SystemWindowColor()) {}

QString TtvnOptions::GetSheepName() const {
    return QStringLiteral("Option");
}

// The same class that BoundOptionAt and OptionByName cast to.
const QMetaObject* TtvnOptions::GetSheepClass() const {
    return &TtvnOptionItem::staticMetaObject;
}

// Null when the entry at that index is not a TtvnOptionItem; the loops below skip such entries.
TtvnOptionItem* TtvnOptions::BoundOptionAt(int index) const {
    return qobject_cast<TtvnOptionItem*>(SheepAt(index));
}

// Active master properties force an INI file over the container's own setting. GetUserINIFileName
// tests the same flag, so storage type and file name change together.
TtvnStorageType TtvnOptions::GetStorageType() const {
    if (MasterProperties().Active)
        return stpIniFile;
    return TtvnNoFormOptions::GetStorageType();
}

QString TtvnOptions::GetUserINIFileName() const {
    if (MasterProperties().Active)
        return MasterProperties().IniFileName(PropertySaverType);
    return TtvnNoFormOptions::GetUserINIFileName();
}

void TtvnOptions::SetAdminSetupMode(bool on) {
    // The base call goes first, because each item's SetControl reads the new mode. Only look and
    // access change here, not the widgets' contents.
    TtvnNoFormOptions::SetAdminSetupMode(on);
    for (int i = 0; i < OptionCount(); ++i)
        if (TtvnOptionItem* item = BoundOptionAt(i))
            item->SetControl();
}

void TtvnOptions::ShowAllInControls() {
    for (int i = 0; i < OptionCount(); ++i)
        if (TtvnOptionItem* item = BoundOptionAt(i); item && item->WinControl())
            item->ToWinControl();
}

void TtvnOptions::RefreshOptionsData() {
    // The values are reloaded first; otherwise the widgets would show the old ones.
    TtvnNoFormOptions::RefreshOptionsData();
    ShowAllInControls();
}

void TtvnOptions::ResetOptionsToDefaults() {
    TtvnNoFormOptions::ResetOptionsToDefaults();
    ShowAllInControls();
}

// Finds the item and, for a path option not on the validation list, lets CheckFolderOption report
// a failure already recorded on it. Listed names are skipped because PerformValidations deals with
// them. As this lookup can bring up a message box, code that needs a silent one calls the base
// version by its qualified name.
TtvnOptionItem* TtvnOptions::OptionByName(const QString& name) {
    auto* item = qobject_cast<TtvnOptionItem*>(TtvnNoFormOptions::OptionByName(name));
    if (item && item->ValidationType() != ovtNone && !validationList_.contains(name.toUpper())) {
        const bool allowBlank =
            item->ValidationType() == ovtFolderAllowBlank || item->ValidationType() == ovtFileAllowBlank;
        CheckFolderOption(*item, item->AsString(), allowBlank);
    }
    return item;
}

TtvnOptionItem* TtvnOptions::GetItemFromControl(const QWidget* control) const {
    // Without this test a null argument would match the first item that has no widget.
    if (!control)
        return nullptr;
    for (int i = 0; i < OptionCount(); ++i)
        if (TtvnOptionItem* item = BoundOptionAt(i); item && item->WinControl() == control)
            return item;
    return nullptr;
}

// Takes the widgets' values into the options and rebuilds the validation list. Call it before
// PerformValidations, which looks only at listed names.
void TtvnOptions::ReadFromOptionForm() {
    validationList_.clear();
    for (int i = 0; i < OptionCount(); ++i) {
        TtvnOptionItem* item = BoundOptionAt(i);
        if (!item)
            continue;
        // A first gate; FromWinControl applies its own by option type, so a value is stored only
        // when both agree.
        if (item->WinControl() && ((IsAdmin && AdminSetupMode()) || item->CanOverride()))
            item->FromWinControl();
        // Listed even if the item has no widget or its widget was not read, so paths that cannot
        // be edited are validated too.
        if (item->ValidationType() != ovtNone)
            AddToValidationList(item->objectName());
    }
}

// Names are kept in upper case and once each, so tests against the list must convert to upper case
// as well.
void TtvnOptions::AddToValidationList(const QString& name) {
    const QString upper = name.toUpper();
    if (!validationList_.contains(upper))
        validationList_ << upper;
}

// Marks the item and appends to the shared message, so the failures of one run add up;
// PerformValidations empties the text at the start.
void TtvnOptions::AddFailure(TtvnOptionItem& item, const QString& text, TtvnOptionValidationFailureType type) {
    item.FailedValidation = true;
    item.ValidationFailureType = type;
    if (!ValidationMessage.isEmpty())
        ValidationMessage += QStringLiteral("\n\r");
    ValidationMessage += text;
}

// Tests a path from the outside in: host or drive, then folder, then the file if asked. The first
// missing part decides the failure type. The path argument is what gets tested, while messages
// show the option's own text, which can differ when a default was filled in.
void TtvnOptions::CheckPath(TtvnOptionItem& item, const QString& path, bool checkFile) {
    const TtvnOptionValidationType type = item.ValidationType();
    const QString shown = item.AsString();
    // Judged by the option's text, not by path, because CheckFolderOption may already have
    // replaced an empty value with the default.
    if ((type == ovtFolderAllowBlank || type == ovtFileAllowBlank) && shown.isEmpty()) {
        item.FailedValidation = false;
        return;
    }
    const QString label = item.Description().isEmpty() ? item.objectName() : item.Description();
    // For a file, the folder that contains it is tested first.
    const QString folder = checkFile ? QFileInfo(path).path() : path;
    if (path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"))) {
        // The host is what stands between the two leading slashes and the next one: "\\srv\data\x"
        // gives "srv". Without a further slash the whole rest is the host.
        const QString rest = path.mid(2);
        const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[\\\\/]")));
        const QString host = end < 0 ? rest : rest.left(end);
        bool answers = false;
        try {
            answers = LibPingHost(host);
        } catch (const std::exception&) {
            // An error while asking the host counts as no answer, so it ends as a validation
            // failure and not as an exception.
            answers = false;
        }
        if (!answers) {
            // The host lists only collect names, ignoring case; the host is asked again on each
            // check.
            if (!badHosts_.contains(host, Qt::CaseInsensitive))
                badHosts_ << host;
            return AddFailure(item, label + QStringLiteral(" : Host in path ") + shown + QStringLiteral(" does not exist"),
                              vftHostNotFound);
        }
        if (!goodHosts_.contains(host, Qt::CaseInsensitive))
            goodHosts_ << host;
        if (!LibDirectoryExists(folder))
            return AddFailure(item, label + QStringLiteral(" : Path ") + shown + QStringLiteral(" does not exist"),
                              vftPathNotFound);
    } else {
        // Drive letters do not exist on this system: a path that names one names no drive here.
        if (QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(path).hasMatch())
            return AddFailure(item, label + QStringLiteral(" : Drive in path ") + shown + QStringLiteral(" does not exist"),
                              vftDriveNotFound);
        if (!LibDirectoryExists(folder))
            return AddFailure(item, label + QStringLiteral(" : Path ") + shown + QStringLiteral(" does not exist"),
                              vftPathNotFound);
    }
    if (checkFile && !QFileInfo(path).isFile())
        return AddFailure(item, label + QStringLiteral(" : File ") + shown + QStringLiteral(" does not exist"),
                          vftFileNotFound);
    // Clears a failure from an earlier check. ValidationFailureType is not reset, so it means
    // something only while FailedValidation is set.
    item.FailedValidation = false;
}

// Checks a folder option or reports its earlier failure, depending on the validation list. Whether
// a blank is acceptable is decided in CheckPath from the item's ValidationType.
void TtvnOptions::CheckFolderOption(TtvnOptionItem& item, const QString& value, bool allowBlank) {
    Q_UNUSED(allowBlank);
    if (!ValidationOn)
        return;
    const QString name = item.objectName();
    const QString path = value.isEmpty() ? item.CurrentDefault() : AddTrailingBackslash(value);
    const bool listed = validationList_.contains(name.toUpper());
    // Only listed names are tested on disk. For others, FailedValidation still holds the result of
    // an earlier check, and that alone decides whether the message below appears.
    if (listed)
        CheckPath(item, path, false);
    if (!item.FailedValidation)
        return;
    if (Debug)
        MessageDlg(QStringLiteral("bad directory option: ") + name + QStringLiteral(": value: ") + path, mtInformation,
                   mbOK);
    // Failures of listed names are already in ValidationMessage, so only unlisted ones get this
    // box. A path containing "%" gets none either.
    if (!listed && !path.contains(u'%'))
        MessageDlg(QStringLiteral("An administrative option which identifies the location/folder for ") + name +
                       (path.isEmpty() ? QStringLiteral(" has not been set.") : QStringLiteral(" is invalid.")) + u'\r' +
                       kCorrectIn + OptionsMenuName,
                   mtError, mbOK);
}

// Checks a file option and, if it fails, either leads the user to the widget or names the
// administrator's menu, depending on who can change the value. With "%" in the value the failure
// is recorded but not shown.
void TtvnOptions::CheckFileOption(TtvnOptionItem& item, const QString& value, bool allowBlank) {
    if (!ValidationOn)
        return;
    CheckPath(item, value, true);
    if (!item.FailedValidation || value.contains(u'%'))
        return;
    const QString name = item.objectName();
    if (item.OptionType() == otPersonalOverrideOK || AdminSetupMode()) {
        QTabWidget* tabs = nullptr;
        int page = -1;
        QWidget* control = item.WinControl();
        // Without a widget on a visible, enabled tab page there is nowhere to send the user, so
        // the failure stays recorded without a message.
        if (!control || !FindTabPage(control, tabs, page) || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            return;
        if (value.isEmpty() && !allowBlank) {
            MessageDlg(QStringLiteral("An administrative option which identifies the location for ") + name +
                           QStringLiteral(" has not been set.  ") + u'\r' + kCorrectIn + OptionsMenuName,
                       mtError, mbOK);
            return;
        }
        // Anything but OK leaves the user where they are, with the failure still recorded.
        if (MessageDlg(QStringLiteral("The option value \"") + value + QStringLiteral("\" for file \"") + name +
                           QStringLiteral("\"  is not valid. Please choose a valid file."),
                       mtError, mbOKCancel) != mrOk)
            return;
        // The page is brought to the front first, so that the widget receiving the focus can be
        // seen.
        tabs->setCurrentIndex(page);
        control->setFocus();
        QWidget* screen = control->window();
        QWidget* active = QApplication::activeWindow();
        // Compares classes, not instances: if a window of the options screen's class is already
        // active, Abort is called in place of opening the dialog a second time.
        if (active && screen && active->metaObject() == screen->metaObject())
            Abort();
        if (auto* dialog = qobject_cast<QDialog*>(screen))
            dialog->exec();
        return;
    }
    if (!value.isEmpty() || !allowBlank)
        MessageDlg(QStringLiteral("An administrative option which identifies the file for ") + name +
                       (value.isEmpty() ? QStringLiteral(" has not been set.") : QStringLiteral(" is invalid.")) + u'\r' +
                       kCorrectIn + OptionsMenuName,
                   mtError, mbOK);
}

// Checks each listed option and returns true only if all pass. It does not stop at the first
// failure, so ValidationMessage gathers them all. With ValidationOn off it returns true with an
// empty message.
bool TtvnOptions::PerformValidations() {
    ValidationMessage.clear();
    if (!ValidationOn)
        return true;
    bool allPassed = true;
    // Loops over a copy, because CheckFileOption can open the options dialog, and a
    // ReadFromOptionForm run meanwhile would clear the list being walked.
    for (const QString& name : QStringList(validationList_)) {
        auto* item = qobject_cast<TtvnOptionItem*>(TtvnNoFormOptions::OptionByName(name));
        if (!item)
            continue;
        const QString value = item->AsString();
        switch (item->ValidationType()) {
        case ovtFolder:
            CheckFolderOption(*item, value, false);
            break;
        case ovtFile:
            CheckFileOption(*item, value, false);
            break;
        case ovtFolderAllowBlank:
            CheckFolderOption(*item, value, true);
            break;
        case ovtFileAllowBlank:
            CheckFileOption(*item, value, true);
            break;
        case ovtNone:
            // Continues the for loop, so a failure flag left on an item that is no longer
            // validated does not count.
            continue;
        }
        allPassed = allPassed && !item->FailedValidation;
    }
    return allPassed;
}

// The user comes from the database the audit table belongs to. If the table or its database is of
// another class, the result is empty and the row is written without a user.
QString TtvnOptions::AuditUserID() const {
    auto* dataSet = dynamic_cast<TBDEDataSet*>(OptionAuditTable);
    if (!dataSet)
        return {};
    auto* connection = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(dataSet->DatabaseName()));
    return connection ? connection->CurrentUserID() : QString();
}

void TtvnOptions::AuditOptionChange(const QString& optionName, const QString& oldValue, const QDateTime& changeDateTime,
                                    const QString& newValue) {
    TDataSet* table = OptionAuditTable;
    if (!table)
        return;
    // The local clock reading is labelled UTC, as the option dates are, so no conversion shifts
    // it.
    const QDateTime when = changeDateTime.isValid()
                               ? changeDateTime
                               : QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC);
    if (!table->Active()) {
        try {
            table->Open();
        } catch (const std::exception&) {
            // If the audit table cannot be opened, the change goes unaudited without an error; a
            // failure while writing the row below is passed on to the caller.
            return;
        }
    }
    try {
        table->Insert();
        table->FieldByName(QStringLiteral("AUDIT_TIME"))->SetAsDateTime(when);
        table->FieldByName(QStringLiteral("USER_ID"))->SetAsString(AuditUserID());
        table->FieldByName(QStringLiteral("OPTION_NAME"))->SetAsString(optionName);
        table->FieldByName(QStringLiteral("OLD_VALUE"))->SetAsString(oldValue);
        table->FieldByName(QStringLiteral("NEW_VALUE"))->SetAsString(newValue);
        table->Post();
    } catch (...) {
        // Drops the half-filled row so that the table does not stay in insert state, then the
        // error goes on.
        if (table->IsEditing())
            table->Cancel();
        throw;
    }
}

// Writes a snapshot of the current values, one row for each option that has a widget and is not
// purely personal. Secret options are recorded by their placeholder, so their values do not reach
// the audit table.
void TtvnOptions::AuditAllOptionValues() {
    if (!OptionAuditTable)
        return;
    // Read once, so the rows' times depend only on the item index: index 1 is 86 ms later, index 2
    // is 173 ms (172.8 rounded) and index 10 is 864 ms.
    const QDateTime now(QDate::currentDate(), QTime::currentTime(), Qt::UTC);
    auto writeAll = [&] {
        for (int i = 0; i < OptionCount(); ++i) {
            TtvnOptionItem* item = BoundOptionAt(i);
            if (!item || !item->WinControl() || item->OptionType() == otPersonalOverrideOK)
                continue;
            // A millionth of a day apart, so that every row's time differs.
            AuditOptionChange(item->objectName(), QStringLiteral("Current"), now.addMSecs(qint64(std::llround(i * 86.4))),
                              item->Secret() ? TtvnNoFormOptionItem::SecretPlaceholder() : item->Value());
        }
    };
    auto* dataSet = dynamic_cast<TBDEDataSet*>(OptionAuditTable);
    TDatabase* database = dataSet ? dataSet->Database() : nullptr;
    // Without a database there is no transaction to open, and the rows are written one by one.
    if (!database) {
        writeAll();
        return;
    }
    TTransactionScope scope(*database);
    writeAll();
    // Reached only when every row went through; an exception from AuditOptionChange leaves before
    // it.
    scope.Commit();
}

// Shows only the first failure while writeFailureReported_ is set, so a write that fails for many
// options does not bring up a box for each.
void TtvnOptions::ReportWriteFailure(const QString& message) {
    if (writeFailureReported_)
        return;
    // Set before the message box opens, so a failure reported while the box is up does not open
    // another.
    writeFailureReported_ = true;
    MessageDlg(message, mtError, mbOK);
}
