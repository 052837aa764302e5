/*
 * Decides which page and group box each option belongs to, words its caption and builds its
 * control. Adding an option runs from PlacementOf through Group, which makes the box on first use,
 * to MakeControl, which picks the widget from data type, value set and range; the item is then
 * bound to the control. The builder's constructor must have made the pages first, because boxes go
 * into the two-column layout it sets up. Pages, boxes and controls are kept in hashes that later
 * lookups share. Wrapping the pages in scroll boxes changes only the tabs, so those lookups still
 * reach the same content.
 */
#include "shell/options/OptionPages.h"

#include "framework/controls/RadioGroup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "shell/options/OptionCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Placements that the subject rule below does not give.
struct TPlacedOption {
    const char* name;
    // A pointer rather than a copy: the table stores just the address of the page caption, and the
    // text is read when PlacementOf runs.
    const QString* page;
    const char* group;
};
// A row here overrides both the option's kind and its group. Group texts that match what
// GroupCaption returns share one box on the same page: DBVersion lands in the "Other System
// Options" box of General, together with the options of the System group.
const TPlacedOption kPlaced[] = {
    {"USE_NT_AUTHENTICATION", &OptionPage::General, "Logins"},
    {"USE_AZ_AUTHENTICATION", &OptionPage::General, "Logins"},
    {"AllowFBUserManagement", &OptionPage::General, "Logins"},
    {"CheckTVNNightly", &OptionPage::General, "Backups"},
    {"BackupsToKeep", &OptionPage::General, "Backups"},
    {"UseCommunicationsService", &OptionPage::General, "Communication Services"},
    {"UseCommunicationsServiceForEmail", &OptionPage::General, "Communication Services"},
    {"DBVersion", &OptionPage::General, "Other System Options"},
    {"FirstOpenPeriod", &OptionPage::Financial, "Periods"},
    {"LastOpenPeriod", &OptionPage::Financial, "Periods"},
    {"DefaultPeriod", &OptionPage::Financial, "Periods"},
    {"PeriodTypeStr", &OptionPage::Financial, "Periods"},
    {"CurrentPeriodIsDefault", &OptionPage::Financial, "Periods"},
    {"AllowMultiplePeriods", &OptionPage::Financial, "Periods"},
    {"AllowNondefaultPeriod", &OptionPage::Financial, "Periods"},
    {"PayRateSource", &OptionPage::Financial, "Pay Rates"},
    {"PRDUpdatePayRate", &OptionPage::Financial, "Pay Rates"},
    {"GrievanceGeneratorCode", &OptionPage::Grievance, "Generator code for grievance records:"},
    {"HotDuesNotesEnabled", &OptionPage::UserOptions, "Display Member Hot Notes:"},
    {"HotReferralNotesEnabled", &OptionPage::UserOptions, "Display Member Hot Notes:"},
    {"ShowReferralNotes", &OptionPage::UserOptions, "Display Member Hot Notes:"},
    {"AddedAutoHeader", &OptionPage::UserOptions, "Reports"},
    {"AddedAutoHeaderType", &OptionPage::UserOptions, "Reports"},
    {"StandardAutoHeader", &OptionPage::UserOptions, "Reports"},
    {"AreaCodeMode", &OptionPage::UserOptions, "Phone"},
    {"DefaultAreaCode", &OptionPage::UserOptions, "Phone"},
    {"DialingEnabled", &OptionPage::UserOptions, "Phone"},
    {"PostalCodeMode", &OptionPage::DataEntry, "Postal Codes"},
    {"PlusFourMode", &OptionPage::DataEntry, "Postal Codes"},
    {"TwoDigitYearMode", &OptionPage::UserOptions, "Entry of Two-Digit Years"},
    {"TwoDigitYearWindow", &OptionPage::UserOptions, "Entry of Two-Digit Years"},
    {"AttendanceEntryDaysRestriction", &OptionPage::DataEntry, "Class Attendance"},
    {"AttendanceEntryDays", &OptionPage::DataEntry, "Class Attendance"},
    {"ClassAttendanceMode", &OptionPage::DataEntry, "Class Attendance"},
    {"AttendanceRoles", &OptionPage::DataEntry, "Class Attendance"},
    {"SoundSearchEnabled", &OptionPage::UserOptions, "Sound Search"},
    {"SoundSearchAuto", &OptionPage::UserOptions, "Sound Search"},
    {"DocumentStorageMode", &OptionPage::DataEntry, "Document Storage"},
    {"DocumentStorageFieldname", &OptionPage::DataEntry, "Document Storage"},
    {"ScanSnap", &OptionPage::UserOptions, "Scanning"},
    {"UseIMDReportingFormat", &OptionPage::UserOptions, "Per-Capita Report"},
    {"DebugMode", &OptionPage::UserOptions, "Program"},
    {"BarCodeEnabled", &OptionPage::UserOptions, "Program"},
    {"MadExceptEnabled", &OptionPage::UserOptions, "Program"},
    {"UserAlwaysWantsFullSSN", &OptionPage::UserOptions, "Secure SSN"},
    {"ZoomMode", &OptionPage::ScreenResolution, "Scaling"},
    {"ZoomPercent", &OptionPage::ScreenResolution, "Zoom"},
    {"ZoomSave", &OptionPage::ScreenResolution, "Zoom"},
    {"PreventMarloxScaling", &OptionPage::ScreenResolution, "Scaling"},
};

// The screen's own wording of some captions.
const std::pair<const char*, const char*> kCaptions[] = {
    {"ScanSnap", "Use ScanSnap as default scanning system"},
    {"CheckTVNNightly", "Check Backup Status at Login"},
    {"SoundSearchEnabled", "Enable Sound Search"},
    {"SoundSearchAuto", "Auto Sound Search"},
    {"AddedAutoHeader", "Use Auto Header in User-added Reports"},
    {"AddedAutoHeaderType", "Add on:"},
    {"AreaCodeMode", "Use of Area Codes:"},
    {"PostalCodeMode", "Postal Codes:"},
    {"PlusFourMode", "USA Plus 4"},
    {"USE_NT_AUTHENTICATION", "Windows Password Authentication"},
    {"USE_AZ_AUTHENTICATION", "Azure Password Authentication"},
    {"AllowFBUserManagement", "Allow Firebird User Management"},
    {"TwoDigitYearMode", "Entry of Two-Digit Years"},
    {"TwoDigitYearWindow", "Window (years):"},
    {"PayRateSource", "Pay Rates"},
    {"PRDUpdatePayRate", "Update Payrate"},
    {"AnyPayAddsAmountReceived", "Auto-Fill Amount Received "},
    {"AutoPayAmtReceived", "Auto Pay fills in Amount Received"},
    {"AttendanceEntryDaysRestriction", "Restrict entry/edit to # of days after class day:"},
    {"AttendanceEntryDays", "Days:"},
    {"DocumentStorageMode", "Method:"},
    {"DocumentStorageFieldname", "ID field:"},
    {"ZoomMode", "Scaling"},
    {"ZoomPercent", "Custom:"},
    {"UseIMDReportingFormat", "Use IMD per-capita format"},
    {"FirstOpenPeriod", "First open period:"},
    {"LastOpenPeriod", "Last open period:"},
    {"DefaultPeriod", "Default period:"},
    {"WorkingPeriod", "Working period:"},
    {"PeriodTypeStr", "Period type:"},
    {"DBVersion", "Database version:"},
};

// Gives the box title for a stored group name. The match is case-sensitive, and a name without an
// entry is its own title, as with "Financial". The empty group shares its title with "System", so
// on one page both fill the same box.
QString GroupCaption(const QString& group) {
    static const QHash<QString, QString> captions = {
        {"Startup", "Start-up"},       {"FileLocations", "File Locations"}, {"DataEntry", "Data Entry"},
        {"ID", "Identification"},      {"System", "Other System Options"},  {"Standard", "Standard"},
        {"Forms", "Forms"},            {"Format", "Formats"},               {"Verify", "Address Verification"},
        {"Import", "Imports"},         {"Receipt", "Receipts"},             {"Reports", "Reports"},
        {"Referral", "Referral"},      {"Grievance", "Grievance"},          {"MemberHistory", "Member History"},
        {"PROGRAM", "Program"},        {"", "Other System Options"},
    };
    return captions.value(group, group);
}

// Used for options that users may not set. Several groups can lead to one page, as DataEntry and
// Format do; a group without an entry, such as "Startup" or the empty one, goes to General.
QString SubjectPage(const QString& group) {
    static const QHash<QString, QString> pages = {
        {"FileLocations", OptionPage::FileLocations}, {"Financial", OptionPage::Financial},
        {"Reports", OptionPage::Financial},           {"Receipt", OptionPage::Receipts},
        {"DataEntry", OptionPage::DataEntry},         {"Format", OptionPage::DataEntry},
        {"Grievance", OptionPage::Grievance},         {"Referral", OptionPage::Referral},
        {"Verify", OptionPage::Verification},
    };
    return pages.value(group, OptionPage::General);
}

// The separator is a control character that captions do not contain, so two different page and
// group pairs cannot run together into the same key.
QString Key(const QString& page, const QString& group) {
    return page + u'\x1f' + group;
}

}  // namespace

// The order here becomes the tab order, and the captions serve as page keys, so they must stay
// distinct. PlacementOf never yields ReferralBooks, so that page gets no controls through
// AddControl.
QStringList OptionPage::All() {
    return {General, Financial, Receipts, FileLocations, DataEntry, Referral, ReferralBooks, Grievance, Verification,
            UserOptions, ScreenResolution};
}

// The rules run from the most specific to the most general: the table of placements, then options
// that users may set, then the subject page of the group. For example, an administrator's option
// in group "Reports" goes to Financial, while one that users may set goes to the "Reports" box of
// User Options.
TOptionPlacement PlacementOf(const QString& name, TtvnOptionType kind, const QString& group) {
    for (const TPlacedOption& placed : kPlaced)
        if (name.compare(QLatin1String(placed.name), Qt::CaseInsensitive) == 0)
            return {*placed.page, QString::fromLatin1(placed.group)};
    const bool usersSet = kind == otPersonalOverrideOK || kind == otAdminCanAllowOverride;
    // Must come before the general rule for users' options, which would put these on User Options.
    // The title "Financial Options" also keeps them apart from the administrator's box on the same
    // page, which is titled "Financial".
    if (usersSet && group == u"Financial")
        return {OptionPage::Financial, QStringLiteral("Financial Options")};  // moved by the edition
    if (usersSet)
        return {OptionPage::UserOptions, GroupCaption(group)};
    return {SubjectPage(group), GroupCaption(group)};
}

// Looks for fixed wording first, without regard to case, and derives words from the name only when
// there is none.
QString OptionCaption(const QString& name) {
    for (const auto& [option, caption] : kCaptions)
        if (name.compare(QLatin1String(option), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(caption);
    // "AllowMultipleApps" -> "Allow multiple apps", "REREG_OPEN_DAYS" -> "Rereg open days",
    // "PRDUpdateGross" -> "PRD update gross".
    QString words = name;
    words.replace(u'_', u' ');
    // Splits where a small letter or digit meets a capital: "PRDUpdateGross" becomes "PRDUpdate
    // Gross", with the run of capitals still attached to its word.
    words.replace(QRegularExpression(QStringLiteral("([a-z0-9])([A-Z])")), QStringLiteral("\\1 \\2"));
    // Splits a run of capitals before its last letter when a small letter follows, since that last
    // capital starts the next word: "PRDUpdate" becomes "PRD Update".
    words.replace(QRegularExpression(QStringLiteral("([A-Z]+)([A-Z][a-z])")), QStringLiteral("\\1 \\2"));
    QStringList parts = words.simplified().split(u' ');
    for (int i = 0; i < parts.size(); ++i) {
        // An all-capitals part keeps its case only if the whole name is not in capitals. Without
        // that last test "REREG_OPEN_DAYS" would stay entirely in capitals. A single letter does
        // not count as an acronym.
        const bool acronym = parts[i].size() > 1 && parts[i] == parts[i].toUpper() && name != name.toUpper();
        if (!acronym)
            parts[i] = i == 0 ? parts[i].left(1).toUpper() + parts[i].mid(1).toLower() : parts[i].toLower();
    }
    return parts.join(u' ');
}

// ==================================================================================================

TOptionPageBuilder::TOptionPageBuilder(QTabWidget* pages) : pages_(pages) {
    for (const QString& caption : OptionPage::All()) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QString(caption).remove(u' ') + QStringLiteral("Page"));
        auto* columns = new QHBoxLayout(page);
        // Group relies on this shape: exactly two column layouts as items 0 and 1, each ending in
        // a stretch that keeps the boxes at the top.
        for (int column = 0; column < 2; ++column) {
            auto* layout = new QVBoxLayout;
            layout->addStretch(1);
            columns->addLayout(layout, 1);
        }
        pages_->addTab(page, caption);
        pageByCaption_.insert(caption, page);
    }
}

// Returns null for an unknown caption. The result is the content widget even after wrapping, not
// the scroll box around it.
QWidget* TOptionPageBuilder::Page(const QString& caption) const {
    return pageByCaption_.value(caption);
}

// Searches the tabs instead of keeping an index, looking through a scroll box to the page inside
// it, so it works before and after wrapping. Returns -1 if no tab holds the page.
int TOptionPageBuilder::PageIndex(const QString& caption) const {
    for (int i = 0; i < pages_->count(); ++i) {
        QWidget* tab = pages_->widget(i);
        if (auto* scroll = qobject_cast<QScrollArea*>(tab))
            tab = scroll->widget();
        if (tab == Page(caption))
            return i;
    }
    return -1;
}

// The page must be one of the captions from OptionPage::All(), because its layout is used without
// a null check. The same caption on two pages gives two separate boxes.
QGroupBox* TOptionPageBuilder::Group(const QString& page, const QString& caption) {
    const QString key = Key(page, caption);
    if (QGroupBox* existing = groups_.value(key))
        return existing;
    QWidget* content = Page(page);
    auto* box = new QGroupBox(caption, content);
    box->setObjectName(QString(caption).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))) + QStringLiteral("Group"));
    new QFormLayout(box);
    // Into the column with fewer rows, above its stretch.
    auto* columns = static_cast<QHBoxLayout*>(content->layout());
    auto* left = static_cast<QVBoxLayout*>(columns->itemAt(0)->layout());
    auto* right = static_cast<QVBoxLayout*>(columns->itemAt(1)->layout());
    // Estimates a column's height: each box counts its form rows plus one for its title. The
    // stretch has no widget and is skipped.
    auto rows = [](QVBoxLayout* column) {
        int count = 0;
        for (int i = 0; i < column->count(); ++i)
            if (auto* group = qobject_cast<QGroupBox*>(column->itemAt(i)->widget()))
                count += static_cast<QFormLayout*>(group->layout())->rowCount() + 1;
        return count;
    };
    // A tie goes left, so the first box of a page does too. If that box has 3 rows when the next
    // is made, the count is 4 against 0 and the next goes right. The choice is made once; rows
    // added later do not move a box.
    QVBoxLayout* column = rows(right) < rows(left) ? right : left;
    column->insertWidget(column->count() - 1, box);
    groups_.insert(key, box);
    return box;
}

// Compares titles across all pages in hash order, so it suits captions that occur on one page
// only.
QGroupBox* TOptionPageBuilder::FindGroup(const QString& caption) const {
    for (QGroupBox* box : groups_)
        if (box->title() == caption)
            return box;
    return nullptr;
}

// Without a label the widget spans the full width of the form.
void TOptionPageBuilder::AddRow(QGroupBox* group, QWidget* widget, const QString& label) {
    auto* layout = static_cast<QFormLayout*>(group->layout());
    widget->setParent(group);
    if (label.isEmpty())
        layout->addRow(widget);
    else
        layout->addRow(label, widget);
}

// Always returns a control, which AddControl uses without a null check. A value set takes
// precedence over a range for whole numbers, and it also turns a text option's edit into a combo
// box.
QWidget* TOptionPageBuilder::MakeControl(TtvnOptionItem& item, QWidget* parent) const {
    const QString name = item.objectName();
    const QString caption = OptionCaption(name);
    const TOptionValueSet* set = ValueSetOf(name);
    switch (item.DataType()) {
    case odtBoolean:
        return new QCheckBox(caption, parent);
    case odtInteger:
        if (set) {
            // A radio group knows its buttons by position, so it fits only if the stored values
            // are exactly 0, 1, 2 and so on, in order. Values 1, 2, 3 or 0, 2 get a combo box,
            // which carries each stored value as item data.
            bool indexed = true;
            for (int i = 0; i < int(set->choices.size()); ++i)
                indexed = indexed && set->choices[size_t(i)].value == QString::number(i);
            if (indexed) {
                auto* group = new TRadioGroup(parent);
                group->SetCaption(caption);
                group->SetItems(set->Captions());
                return group;
            }
            auto* combo = new QComboBox(parent);
            for (const TOptionChoice& choice : set->choices)
                combo->addItem(choice.caption, choice.value);
            return combo;
        } else {
            auto* spin = new QSpinBox(parent);
            const TOptionRange* range = RangeOf(name);
            // The bounds are set even without a declared range, because a QSpinBox otherwise stops
            // at 99. An option without a range takes no negative numbers.
            spin->setRange(range ? range->minimum : 0, range ? range->maximum : 999999999);
            spin->setSingleStep(range ? range->step : 1);
            return spin;
        }
    case odtDate:
        if (IsPeriodOption(name))
            return new TtvnDBPeriodSpin(parent);
        [[fallthrough]];
    case odtDateTime: {
        // QDateEdit derives from QDateTimeEdit, so both kinds can share the setup below.
        auto* picker = item.DataType() == odtDate ? new QDateEdit(parent) : new QDateTimeEdit(parent);
        picker->setCalendarPopup(true);
        // The picker cannot be empty, so its lowest date stands in for a missing one; earlier
        // dates cannot be entered.
        picker->setMinimumDate(QDate(1899, 12, 30));  // shown for "no date"
        return picker;
    }
    case odtTime:
        return new QTimeEdit(parent);
    case odtString:
    case odtFloat:
        if (set && !set->open) {
            auto* combo = new QComboBox(parent);
            for (const TOptionChoice& choice : set->choices)
                combo->addItem(choice.caption, choice.value);
            return combo;
        }
        if (set) {
            auto* combo = new QComboBox(parent);
            // The blank entry comes first and carries an empty value, so an unset option has an
            // entry of its own. A closed set gets no such entry.
            combo->addItem(QString(), QString());
            for (const TOptionChoice& choice : set->choices)
                combo->addItem(choice.caption, choice.value);
            return combo;
        }
        return new QLineEdit(parent);
    }
    return new QLineEdit(parent);
}

// Call it once for an option: a second call would add another row and replace the entry that
// Control returns. The item's name, kind and group must be set beforehand, since they decide the
// placement.
QWidget* TOptionPageBuilder::AddControl(TtvnOptionItem& item) {
    const TOptionPlacement place = PlacementOf(item.objectName(), item.OptionType(), item.Group());
    QGroupBox* group = Group(place.page, place.group);
    QWidget* control = MakeControl(item, group);
    control->setObjectName(item.objectName() + QStringLiteral("Control"));
    // Masking applies to line edits only; other kinds of control have no echo mode.
    if (item.Secret())
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setEchoMode(QLineEdit::Password);
    auto* layout = static_cast<QFormLayout*>(group->layout());
    // These two show the caption themselves, so they take a full row without a label. The test
    // comes before the folder test, so they never get a browse button.
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<TRadioGroup*>(control)) {
        layout->addRow(control);
    } else if (item.ValidationType() != tvnOptionValidation::ovtNone) {
        // A folder: its edit and the button that picks the folder.
        auto* row = new QWidget(group);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // The control was made as a child of the group box; it moves into the row widget so that
        // edit and button together form one field of the form.
        control->setParent(row);
        line->addWidget(control, 1);
        auto* browse = new QToolButton(row);
        // No click is connected here; the object name, the option's name followed by "Browse",
        // identifies the button.
        browse->setObjectName(item.objectName() + QStringLiteral("Browse"));
        browse->setText(QStringLiteral("..."));
        line->addWidget(browse);
        layout->addRow(OptionCaption(item.objectName()), row);
    } else {
        layout->addRow(OptionCaption(item.objectName()), control);
    }
    // Binding comes last, when the control already has its name, choices, range and place on the
    // page.
    item.SetWinControl(control);
    // The key is in capitals, and Control converts its argument the same way, so "zoommode" finds
    // the control of ZoomMode.
    controls_.insert(item.objectName().toUpper(), control);
    return control;
}

QWidget* TOptionPageBuilder::Control(const QString& optionName) const {
    return controls_.value(optionName.toUpper());
}

// Can be called again: pages already in a scroll box are skipped. Each page leaves and re-enters
// at the same index, so the loop meets every tab once although it changes the tabs as it goes.
void TOptionPageBuilder::WrapPagesInScrollBoxes() {
    for (int i = 0; i < pages_->count(); ++i) {
        QWidget* page = pages_->widget(i);
        if (qobject_cast<QScrollArea*>(page))
            continue;
        // Read before the tab is removed, because the caption belongs to the tab and goes with it.
        const QString caption = pages_->tabText(i);
        // Takes the page out of the tabs without deleting it; the scroll box then becomes its
        // owner.
        pages_->removeTab(i);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        // Lets the page grow with the scroll box, so its two columns use the full width and scroll
        // bars appear only when the content does not fit.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        pages_->insertTab(i, scroll, caption);
    }
}
