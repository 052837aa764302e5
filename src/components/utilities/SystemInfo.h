#pragma once
// The "System Information" screen: processor, operating system and memory of this computer. The
// Resources group (16-bit Windows heaps) stays hidden; readings this system lacks say so.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledForm.h"

class QGroupBox;
class QLabel;
class TSysInfoComp;

class OSTRIVO_COMPONENTS_EXPORT TSystemInfoForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TSystemInfoForm(QWidget* parent = nullptr);

    QGroupBox* ComputerBox;
    QGroupBox* OperatingSystemBox;
    QGroupBox* MemoryBox;
    QGroupBox* ResourcesBox;
    QLabel* ProcessorTypeLabel;
    QLabel* ProcessorRevisionLabel;
    QLabel* ProcessorCountLabel;
    QLabel* SystemNameLabel;
    QLabel* VersionLabel;
    QLabel* BuildLabel;
    QLabel* RevisionLabel;
    QLabel* RamLabel;
    QLabel* AvailPhysicalLabel;
    QLabel* AvailVirtualLabel;
    QLabel* LoadLabel;
    TSysInfoComp* SysInfo;

    // Fills the labels from the readings (done on show).
    void ShowReadings();

protected:
    void FormShow() override;
};

// "#,##0 KB of #,##0 KB (0%)" of the available and total bytes.
OSTRIVO_COMPONENTS_EXPORT QString AvailableOfTotalText(quint64 available, quint64 total);
