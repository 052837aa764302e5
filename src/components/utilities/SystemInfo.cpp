/*
 * Shows the computer's readings as text in grouped rows. The constructor makes the reading
 * component and the empty value labels; each show of the form then runs ShowReadings, which turns
 * every optional reading into text or into the "not available" wording. The label pointers set in
 * the constructor are the link between the two steps.
 */
#include "components/utilities/SystemInfo.h"

#include "components/utilities/SysInfoComp.h"
#include "platform/data/FormatSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

// The number passes through a double, which is exact for whole numbers up to 2^53; the callers
// divide bytes down to KB or MB first.
QString Grouped(quint64 n) { return FormatNumberPattern(QStringLiteral("#,##0"), double(n)); }

// Only an empty reading gives the "not available" text; a reading of 0 shows as "0".
template <class T>
QString NumberOr(const std::optional<T>& value) {
    return value ? QString::number(*value) : kSysInfoNotAvailable;
}

// The value label is made without a parent; the layout is already set on its group box, which
// takes the label over and frees it.
QLabel* AddRow(QFormLayout* form, const char* caption) {
    auto* value = new QLabel;
    form->addRow(QString::fromLatin1(caption), value);
    return value;
}

}  // namespace

QString AvailableOfTotalText(quint64 available, quint64 total) {
    // Adding half the total rounds to the nearest percent: 3 of 8 gives (300 + 4) / 8 = 38. A
    // total of 0 gives 0 instead of a division by zero. The KB figures below are cut off, not
    // rounded.
    const quint64 percent = total ? (available * 100 + total / 2) / total : 0;
    return QStringLiteral("%1 KB of %2 KB (%3%)").arg(Grouped(available / 1024), Grouped(total / 1024), QString::number(percent));
}

TSystemInfoForm::TSystemInfoForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("SystemInfoForm"));
    setWindowTitle(QStringLiteral("System Information"));
    SysInfo = new TSysInfoComp(this);
    auto* layout = new QVBoxLayout(this);
    // Boxes appear from top to bottom in the order of these calls.
    auto box = [&](const char* title) {
        auto* group = new QGroupBox(QString::fromLatin1(title), this);
        layout->addWidget(group);
        return group;
    };
    ComputerBox = box("Computer");
    auto* computer = new QFormLayout(ComputerBox);
    ProcessorTypeLabel = AddRow(computer, "Processor Type:");
    ProcessorRevisionLabel = AddRow(computer, "Processor Revision:");
    ProcessorCountLabel = AddRow(computer, "Number of Processors:");
    OperatingSystemBox = box("Operating System");
    auto* os = new QFormLayout(OperatingSystemBox);
    SystemNameLabel = AddRow(os, "System Name:");
    VersionLabel = AddRow(os, "Version:");
    BuildLabel = AddRow(os, "Build:");
    RevisionLabel = AddRow(os, "Revision:");
    MemoryBox = box("Memory");
    auto* memory = new QFormLayout(MemoryBox);
    RamLabel = AddRow(memory, "RAM:");
    AvailPhysicalLabel = AddRow(memory, "Available Physical:");
    AvailVirtualLabel = AddRow(memory, "Available Virtual:");
    LoadLabel = AddRow(memory, "Load:");
    ResourcesBox = box("Resources");
    auto* resources = new QFormLayout(ResourcesBox);
    AddRow(resources, "System:")->setText(kSysInfoNotAvailable);
    AddRow(resources, "GDI:")->setText(kSysInfoNotAvailable);
    AddRow(resources, "User:")->setText(kSysInfoNotAvailable);
    // The 16-bit resource heaps exist on no system this program runs on.
    ResourcesBox->hide();
}

void TSystemInfoForm::FormShow() {
    TScaledForm::FormShow();
    ShowReadings();
}

void TSystemInfoForm::ShowReadings() {
    const auto type = SysInfo->siProcessorType();
    // Type 586 is shown by name, any other reported type as its number.
    ProcessorTypeLabel->setText(type && *type == 586 ? QStringLiteral("Pentium") : NumberOr(type));
    ProcessorRevisionLabel->setText(NumberOr(SysInfo->siProcessorRevision()));
    ProcessorCountLabel->setText(NumberOr(SysInfo->siNumberOfProcessors()));
    SystemNameLabel->setText(QSysInfo::prettyProductName());
    const auto major = SysInfo->osMajorVersion(), minor = SysInfo->osMinorVersion();
    // Half a version is not shown: both numbers must be reported.
    VersionLabel->setText(major && minor ? QStringLiteral("%1.%2").arg(*major).arg(*minor) : kSysInfoNotAvailable);
    BuildLabel->setText(NumberOr(SysInfo->osBuildNumber()));
    RevisionLabel->setText(SysInfo->osCSDVersion().value_or(kSysInfoNotAvailable));
    const auto totalPhys = SysInfo->msTotalPhys(), availPhys = SysInfo->msAvailPhys();
    // Half a megabyte is added to round to the nearest one: 8,000,000,000 bytes give 7,629 MB.
    RamLabel->setText(totalPhys ? Grouped((*totalPhys + 512 * 1024) / (1024 * 1024)) + QStringLiteral(" MB")
                                : kSysInfoNotAvailable);
    AvailPhysicalLabel->setText(totalPhys && availPhys ? AvailableOfTotalText(*availPhys, *totalPhys) : kSysInfoNotAvailable);
    const auto totalVirtual = SysInfo->msTotalVirtual(), availVirtual = SysInfo->msAvailVirtual();
    AvailVirtualLabel->setText(totalVirtual && availVirtual ? AvailableOfTotalText(*availVirtual, *totalVirtual)
                                                            : kSysInfoNotAvailable);
    const auto load = SysInfo->msMemoryLoad();
    LoadLabel->setText(load ? QString::number(*load) + u'%' : kSysInfoNotAvailable);
}
