/*
 * Builds the reminder controls into the detail form's basic sheet and fills them from a schedule
 * record. The combos show words but carry one-letter codes as item data, and the codes are what is
 * compared and looked up. The method choice drives the visibility of the panel holding frequency,
 * day and date, both when the user changes it and when a record is shown. Data flows one way here:
 * ShowSchedule reads the record and never writes to it.
 */
#include "framework/forms/ProcessEntry.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <algorithm>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TProcessEntryForm::TProcessEntryForm(QWidget* owner) : TDetailEntryForm(owner) {
    setObjectName(QStringLiteral("ProcessEntryForm"));
    reminderGroup_ = new QGroupBox(QStringLiteral("Reminder Scheduling"), BasicSheet());
    reminderGroup_->setObjectName(QStringLiteral("ReminderGroup"));
    // Goes in just before the layout's last item. If the sheet has no vertical box layout, the
    // group is still a child of the sheet but is not placed by a layout.
    if (auto* sheetLayout = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheetLayout->insertWidget(sheetLayout->count() - 1, reminderGroup_);
    auto* layout = new QVBoxLayout(reminderGroup_);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral("Reminder Type"), reminderGroup_));
    reminderMethodCombo_ = new QComboBox(reminderGroup_);
    reminderMethodCombo_->setObjectName(QStringLiteral("ReminderMethodCombo"));
    // Names the column the control belongs to; ShowSchedule reads the same column names from the
    // record.
    reminderMethodCombo_->setProperty("DataField", QStringLiteral("METHOD"));
    reminderMethodCombo_->addItem(QStringLiteral("Reminder Only"), QStringLiteral("R"));
    reminderMethodCombo_->addItem(QStringLiteral("Run Automatically"), QStringLiteral("A"));
    reminderMethodCombo_->addItem(QStringLiteral("No Reminder"), QStringLiteral("N"));
    methodRow->addWidget(reminderMethodCombo_);
    layout->addLayout(methodRow);

    // Frequency, day and date share one panel, so that a single visibility switch covers all
    // three.
    reminderFrequencyPanel_ = new QWidget(reminderGroup_);
    reminderFrequencyPanel_->setObjectName(QStringLiteral("ReminderFrequencyPanel"));
    auto* form = new QFormLayout(reminderFrequencyPanel_);
    reminderFrequencyCombo_ = new QComboBox(reminderFrequencyPanel_);
    reminderFrequencyCombo_->setObjectName(QStringLiteral("ReminderFrequencyCombo"));
    reminderFrequencyCombo_->setProperty("DataField", QStringLiteral("FREQUENCY"));
    // Caption first, stored code second. Monthly must stay first as long as it is meant to be the
    // fallback, because ShowSchedule uses index 0 for an unknown code.
    const std::pair<const char*, const char*> frequencies[] = {{"Monthly", "M"},  {"Quarterly", "Q"},
                                                               {"Yearly", "Y"},   {"Weekly", "W"},
                                                               {"Biweekly", "B"}, {"Semimonthly", "S"}};
    for (const auto& [text, code] : frequencies)
        reminderFrequencyCombo_->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
    form->addRow(QStringLiteral("Frequency"), reminderFrequencyCombo_);
    reminderDayCombo_ = new QComboBox(reminderFrequencyPanel_);
    reminderDayCombo_->setObjectName(QStringLiteral("ReminderDayCombo"));
    reminderDayCombo_->setProperty("DataField", QStringLiteral("REMINDER_DAY"));
    // Editable, so that a day number can be entered besides the two listed words.
    reminderDayCombo_->setEditable(true);
    reminderDayCombo_->addItems({QStringLiteral("First"), QStringLiteral("Last")});
    reminderDayCombo_->setToolTip(QStringLiteral("First, Last, or a specific number"));
    form->addRow(QStringLiteral("Day"), reminderDayCombo_);
    nextReminderDatePicker_ = new QDateEdit(reminderFrequencyPanel_);
    nextReminderDatePicker_->setObjectName(QStringLiteral("NextReminderDatePicker"));
    nextReminderDatePicker_->setProperty("DataField", QStringLiteral("NEXT_ACTIVITY_DATE"));
    nextReminderDatePicker_->setCalendarPopup(true);
    nextReminderDatePicker_->setMinimumDate(QDate(1950, 1, 1));
    form->addRow(QStringLiteral("Next Date"), nextReminderDatePicker_);
    layout->addWidget(reminderFrequencyPanel_);

    // Connected after the items are added, so filling the combo does not call the handler; the
    // direct call below sets the panel's first state. The combo then stands on its first item,
    // "R", so the panel starts out shown.
    connect(reminderMethodCombo_, &QComboBox::currentIndexChanged, this, [this] { ReminderMethodComboChange(); });
    ReminderMethodComboChange();
}

QString TProcessEntryForm::ReminderMethod() const { return reminderMethodCombo_->currentData().toString(); }

void TProcessEntryForm::SetReminderMethod(const QString& code) {
    // An unknown code gives index -1: nothing is selected, ReminderMethod() returns an empty
    // string and the frequency panel is hidden.
    reminderMethodCombo_->setCurrentIndex(reminderMethodCombo_->findData(code));
}

void TProcessEntryForm::ReminderMethodComboChange() {
    const QString method = ReminderMethod();
    reminderFrequencyPanel_->setVisible(method == QStringLiteral("R") || method == QStringLiteral("A"));
}

void TProcessEntryForm::ShowSchedule(TDataSet& record, const QString& nextDateColumn) {
    // A missing column reads as empty text, so it gets the same defaults as an empty value.
    auto text = [&record](const char* name) {
        TField* f = record.FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    SetReminderMethod(text("METHOD").isEmpty() ? QStringLiteral("N") : text("METHOD"));
    // findData returns -1 for an empty or unknown code, and max turns that into 0, Monthly.
    reminderFrequencyCombo_->setCurrentIndex(std::max(0, reminderFrequencyCombo_->findData(text("FREQUENCY"))));
    // As the combo is editable, a value outside the list, such as "15", appears as typed text.
    reminderDayCombo_->setCurrentText(text("REMINDER_DAY").isEmpty() ? QStringLiteral("First") : text("REMINDER_DAY"));
    TField* next = record.FindField(nextDateColumn);
    // The column name comes from the caller; a missing column and a null value both show today's
    // date.
    nextReminderDatePicker_->setDate(next && !next->IsNull() ? next->AsDate() : QDate::currentDate());
    // The combo signals only a changed index, so the panel is updated explicitly for a record with
    // the same method as before.
    ReminderMethodComboChange();
}
