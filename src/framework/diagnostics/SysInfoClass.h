#pragma once
// The operating system's version, memory status and processor data, for the form registry's
// low-resources test. The object only reads the system; it changes nothing.
//
// Each of the three records is filled by its own Create... call (which may be run again to refresh
// it) and reads zero until then. The readings come from Linux: memory from /proc/meminfo, the
// processor from sysconf, /proc/cpuinfo and /sys, the version from the kernel release (uname). A
// field that this system has no equivalent for, or that the system did not report, reads as nothing
// and is shown as "not available on this system"; no value is made up for it.
//
// Memory sizes are bytes, held in 64 bits: a 32-bit field would cut off any memory above 4 GB.
#include "framework/FrameworkExport.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The text shown for a field that this system cannot report.
inline const QString kSysInfoNotAvailable = QStringLiteral("not available on this system");

struct OSTRIVO_FRAMEWORK_EXPORT TMemoryStatusRecord {
    std::optional<quint32> MemoryLoad;      // percent of physical memory in use
    std::optional<quint64> TotalPhys;       // physical memory
    std::optional<quint64> AvailPhys;       // physical memory available without swapping
    std::optional<quint64> TotalPageFile;   // the commit limit: memory plus swap the kernel allows
    std::optional<quint64> AvailPageFile;   // the commit limit less what is committed
    std::optional<quint64> TotalVirtual;    // no equivalent: Linux reports no user address-space size
    std::optional<quint64> AvailVirtual;    // no equivalent
};

struct OSTRIVO_FRAMEWORK_EXPORT TSystemInfoRecord {
    std::optional<quint16> ProcessorArchitecture;      // 0 x86, 5 ARM, 6 Itanium, 9 x86-64, 12 ARM64
    std::optional<quint32> PageSize;
    std::optional<quintptr> MinimumApplicationAddress;  // the lowest address a process may map
    std::optional<quintptr> MaximumApplicationAddress;  // no equivalent
    std::optional<quint32> ActiveProcessorMask;        // online processors 0 to 31, one bit each
    std::optional<quint32> NumberOfProcessors;         // online processors
    std::optional<quint32> ProcessorType;              // 386, 486, 586, 8664 (x86 processors only)
    std::optional<quint32> AllocationGranularity;      // mappings are placed on page boundaries
    std::optional<quint16> ProcessorLevel;             // the x86 processor family
    std::optional<quint16> ProcessorRevision;          // x86: model * 256 + stepping
};

struct OSTRIVO_FRAMEWORK_EXPORT TOsVersionRecord {
    std::optional<quint32> MajorVersion;  // of the kernel release
    std::optional<quint32> MinorVersion;
    std::optional<quint32> BuildNumber;   // the release's third number
    std::optional<quint32> PlatformId;    // no equivalent: there is no Windows platform family here
    std::optional<QString> CSDVersion;    // no equivalent: there are no service packs here
};

struct OSTRIVO_FRAMEWORK_EXPORT TSysInfoField {
    QString Name;
    QString Text;
};

class OSTRIVO_FRAMEWORK_EXPORT TSysInfo {
public:
    // All three records read zero.
    TSysInfo();

    // Fill (or refresh) one record each.
    TSysInfo& CreateMemStatus();
    TSysInfo& CreateSysInfo();
    TSysInfo& CreateOsVerInfo();

    std::optional<quint32> MemoryLoad() const { return memStat_.MemoryLoad; }
    std::optional<quint64> TotalPhys() const { return memStat_.TotalPhys; }
    std::optional<quint64> AvailPhys() const { return memStat_.AvailPhys; }
    std::optional<quint64> TotalPageFile() const { return memStat_.TotalPageFile; }
    std::optional<quint64> AvailPageFile() const { return memStat_.AvailPageFile; }
    std::optional<quint64> TotalVirtual() const { return memStat_.TotalVirtual; }
    std::optional<quint64> AvailVirtual() const { return memStat_.AvailVirtual; }
    std::optional<quint16> ProcessorArchitecture() const { return sysInfo_.ProcessorArchitecture; }
    std::optional<quint32> PageSize() const { return sysInfo_.PageSize; }
    std::optional<quintptr> MinimumApplicationAddress() const { return sysInfo_.MinimumApplicationAddress; }
    std::optional<quintptr> MaximumApplicationAddress() const { return sysInfo_.MaximumApplicationAddress; }
    std::optional<quint32> ActiveProcessorMask() const { return sysInfo_.ActiveProcessorMask; }
    std::optional<quint32> NumberOfProcessors() const { return sysInfo_.NumberOfProcessors; }
    std::optional<quint32> ProcessorType() const { return sysInfo_.ProcessorType; }
    std::optional<quint32> AllocationGranularity() const { return sysInfo_.AllocationGranularity; }
    std::optional<quint16> ProcessorLevel() const { return sysInfo_.ProcessorLevel; }
    std::optional<quint16> ProcessorRevision() const { return sysInfo_.ProcessorRevision; }
    std::optional<quint32> MajorVersion() const { return osVerInfo_.MajorVersion; }
    std::optional<quint32> MinorVersion() const { return osVerInfo_.MinorVersion; }
    std::optional<quint16> BuildNumber() const { return buildNumber_; }
    std::optional<quint32> PlatformId() const { return osVerInfo_.PlatformId; }
    std::optional<QString> CSDVersion() const { return osVerInfo_.CSDVersion; }

    // Every property by name, in the order above, with its value as text (addresses in hex) or
    // kSysInfoNotAvailable.
    QList<TSysInfoField> Fields() const;

private:
    TMemoryStatusRecord memStat_;
    TSystemInfoRecord sysInfo_;
    TOsVersionRecord osVerInfo_;
    std::optional<quint16> buildNumber_;
};

// The readings behind the records, from the texts the system gives.
// /proc/meminfo's text (values in kB).
OSTRIVO_FRAMEWORK_EXPORT TMemoryStatusRecord MemoryStatusFromMemInfo(const QString& memInfo);
// A kernel release such as "6.1.0-18-amd64".
OSTRIVO_FRAMEWORK_EXPORT TOsVersionRecord VersionFromKernelRelease(const QString& release);
// A processor list of /sys such as "0-3,6" as a mask of processors 0 to 31.
OSTRIVO_FRAMEWORK_EXPORT std::optional<quint32> ProcessorMaskFromCpuList(const QString& cpuList);
// The machine name of uname ("x86_64", "aarch64", ...) and /proc/cpuinfo's text: the architecture,
// processor type, level and revision.
OSTRIVO_FRAMEWORK_EXPORT void ProcessorFromMachine(const QString& machine, const QString& cpuInfo, TSystemInfoRecord& record);
