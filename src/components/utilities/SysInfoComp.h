#pragma once
// The system's memory, processor and version readings, taken once when the component is made (from
// Linux: /proc/meminfo, sysconf, /proc/cpuinfo, the kernel release). A value this system does not
// report reads as nothing; the setters of the platform's component did nothing, so there are none.
#include "components/ComponentsExport.h"
#include "framework/diagnostics/SysInfoClass.h"

#include <QObject>

class OSTRIVO_COMPONENTS_EXPORT TSysInfoComp : public QObject {
    Q_OBJECT
public:
    explicit TSysInfoComp(QObject* owner = nullptr);

    std::optional<quint32> msMemoryLoad() const { return info_.MemoryLoad(); }
    std::optional<quint64> msTotalPhys() const { return info_.TotalPhys(); }
    std::optional<quint64> msAvailPhys() const { return info_.AvailPhys(); }
    std::optional<quint64> msTotalPageFile() const { return info_.TotalPageFile(); }
    std::optional<quint64> msAvailPageFile() const { return info_.AvailPageFile(); }
    std::optional<quint64> msTotalVirtual() const { return info_.TotalVirtual(); }
    std::optional<quint64> msAvailVirtual() const { return info_.AvailVirtual(); }
    std::optional<quint16> siProcessorArchitecture() const { return info_.ProcessorArchitecture(); }
    std::optional<quint32> siPageSize() const { return info_.PageSize(); }
    std::optional<quintptr> siMinimumApplicationAddress() const { return info_.MinimumApplicationAddress(); }
    std::optional<quintptr> siMaximumApplicationAddress() const { return info_.MaximumApplicationAddress(); }
    std::optional<quint32> siActiveProcessorMask() const { return info_.ActiveProcessorMask(); }
    std::optional<quint32> siNumberOfProcessors() const { return info_.NumberOfProcessors(); }
    std::optional<quint32> siProcessorType() const { return info_.ProcessorType(); }
    std::optional<quint32> siAllocationGranularity() const { return info_.AllocationGranularity(); }
    std::optional<quint16> siProcessorLevel() const { return info_.ProcessorLevel(); }
    std::optional<quint16> siProcessorRevision() const { return info_.ProcessorRevision(); }
    std::optional<quint32> osMajorVersion() const { return info_.MajorVersion(); }
    std::optional<quint32> osMinorVersion() const { return info_.MinorVersion(); }
    std::optional<quint16> osBuildNumber() const { return info_.BuildNumber(); }
    std::optional<quint32> osPlatformId() const { return info_.PlatformId(); }
    std::optional<QString> osCSDVersion() const { return info_.CSDVersion(); }

private:
    TSysInfo info_;
};

// The free share of a 16-bit resource heap (0 system, 1 GDI, 2 user). Those heaps exist only on the
// 16-bit Windows platform: raises "Free system resources are not available on this system".
[[noreturn]] OSTRIVO_COMPONENTS_EXPORT int GetFreeSystemResources(int kind);
