// The system information object: what it reads from this machine, what it reports as not available,
// and the readings of the system's texts.
#include "framework/diagnostics/SysInfoClass.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <bit>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Finds a field by its name in the list the object reports. The text for an unknown name differs
// from kSysInfoNotAvailable, so a misspelt name cannot pass as a value that is not available.
QString FieldText(const TSysInfo& info, const QString& name) {
    for (const TSysInfoField& f : info.Fields())
        if (f.Name == name)
            return f.Text;
    return "no such field";
}

// The fields that have no counterpart on this system. They read as not available even in a new
// object, while the others start at zero.
const QStringList kNoEquivalent = {"TotalVirtual", "AvailVirtual", "MaximumApplicationAddress", "PlatformId",
                                   "CSDVersion"};

// An independent reading of the same kernel file, to compare the object with. The kernel gives kB,
// so a line "MemTotal: 1000 kB" is cut to "1000" and returned as 1024000. A missing key or an
// unreadable file gives 0.
quint64 MemInfoBytes(const QString& key) {
    QFile f("/proc/meminfo");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QString& line : QString::fromLatin1(f.readAll()).split('\n'))
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed().section(' ', 0, 0).toULongLong() * 1024;
    return 0;
}

}  // namespace

// Zero and empty mean different things: zero is a value that has not been read yet, and an empty
// optional is one that cannot be had. Addresses are written in hexadecimal, hence the "0x0".
TEST(SysInfo, RecordsReadZeroUntilFilled) {
    const TSysInfo info;
    const QList<TSysInfoField> fields = info.Fields();
    ASSERT_EQ(fields.size(), 22);
    EXPECT_EQ(fields.first().Name, "MemoryLoad");
    EXPECT_EQ(fields.last().Name, "CSDVersion");
    for (const TSysInfoField& f : fields) {
        SCOPED_TRACE(f.Name.toStdString());
        if (kNoEquivalent.contains(f.Name))
            EXPECT_EQ(f.Text, kSysInfoNotAvailable);
        else
            EXPECT_TRUE(f.Text == "0" || f.Text == "0x0") << f.Text.toStdString();
    }
    EXPECT_EQ(info.TotalPhys(), 0u);
    EXPECT_EQ(info.PlatformId(), std::nullopt);
}

TEST(SysInfo, MemoryStatusComesFromTheKernel) {
    TSysInfo info;
    info.CreateMemStatus();
    ASSERT_TRUE(info.TotalPhys().has_value());
    // The total does not change between two readings, so it can be compared exactly. The available
    // memory changes all the time, so it is only checked against its bounds.
    EXPECT_EQ(*info.TotalPhys(), MemInfoBytes("MemTotal"));
    ASSERT_TRUE(info.AvailPhys().has_value());
    EXPECT_GT(*info.AvailPhys(), 0u);
    EXPECT_LE(*info.AvailPhys(), *info.TotalPhys());
    ASSERT_TRUE(info.MemoryLoad().has_value());
    EXPECT_LE(*info.MemoryLoad(), 100u);
    // Compared as an optional, without checking for a value first: an empty one simply fails the
    // comparison.
    EXPECT_EQ(info.TotalPageFile(), MemInfoBytes("CommitLimit"));
    EXPECT_EQ(info.TotalVirtual(), std::nullopt);
    EXPECT_EQ(FieldText(info, "AvailVirtual"), kSysInfoNotAvailable);
    // The other records are not touched.
    EXPECT_EQ(info.PageSize(), 0u);
    // CreateMemStatus fills the memory record alone; the processor and version values keep their
    // starting zero.
    EXPECT_EQ(info.MajorVersion(), 0u);
}

TEST(SysInfo, ProcessorDataComesFromTheSystem) {
    TSysInfo info;
    info.CreateSysInfo();
    EXPECT_EQ(info.PageSize(), quint32(::sysconf(_SC_PAGESIZE)));
    // The system has no separate granularity to report, so the page size stands for both.
    EXPECT_EQ(info.AllocationGranularity(), info.PageSize());
    ASSERT_TRUE(info.NumberOfProcessors().has_value());
    EXPECT_EQ(*info.NumberOfProcessors(), quint32(::sysconf(_SC_NPROCESSORS_ONLN)));
    ASSERT_TRUE(info.ActiveProcessorMask().has_value());
    EXPECT_GE(std::popcount(*info.ActiveProcessorMask()), 1);
    // Not tested for equality, because a 32-bit mask can hold fewer processors than the machine
    // has. ProcessorMaskFromCpuList, tested below, turns "0-63" into just 32 set bits.
    EXPECT_LE(quint32(std::popcount(*info.ActiveProcessorMask())), *info.NumberOfProcessors());
    QFile minAddr("/proc/sys/vm/mmap_min_addr");
    // The comparison is left out where this setting cannot be read.
    if (minAddr.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(info.MinimumApplicationAddress(), quintptr(minAddr.readAll().trimmed().toULongLong()));
    }
    EXPECT_EQ(info.MaximumApplicationAddress(), std::nullopt);
    // The numeric codes depend on the machine the test runs on, so they are checked only on
    // x86_64. The table at the end of the file covers the other machines with given texts.
    if (QSysInfo::currentCpuArchitecture() == "x86_64") {
        EXPECT_EQ(info.ProcessorArchitecture(), 9);
        EXPECT_EQ(info.ProcessorType(), 8664u);
        EXPECT_TRUE(info.ProcessorLevel().has_value());
    }
    EXPECT_EQ(info.MemoryLoad(), 0u);
}

TEST(SysInfo, VersionIsTheKernelRelease) {
    TSysInfo info;
    info.CreateOsVerInfo();
    // Splits at dots and hyphens, so "6.1.0-18-amd64" begins with the parts 6 and 1. At least two
    // parts are needed before they are used as major and minor.
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression("[.-]"));
    ASSERT_GE(parts.size(), 2);
    EXPECT_EQ(info.MajorVersion(), parts[0].toUInt());
    EXPECT_EQ(info.MinorVersion(), parts[1].toUInt());
    EXPECT_EQ(info.PlatformId(), std::nullopt);
    EXPECT_EQ(info.CSDVersion(), std::nullopt);
    EXPECT_EQ(FieldText(info, "PlatformId"), kSysInfoNotAvailable);
    EXPECT_EQ(FieldText(info, "CSDVersion"), kSysInfoNotAvailable);
    EXPECT_EQ(FieldText(info, "MajorVersion"), parts[0]);
}

// Sizes come in kB and go out in bytes, so 1000 kB is 1024000. The load is the share that is not
// available: 1000 - 250 of 1000 is 75 percent. Using MemFree would have given 90.
TEST(SysInfoReadings, MemInfo) {
    const TMemoryStatusRecord r = MemoryStatusFromMemInfo(
        "MemTotal:        1000 kB\nMemFree:          100 kB\nMemAvailable:     250 kB\n"
        "CommitLimit:      3000 kB\nCommitted_AS:     1200 kB\n");
    EXPECT_EQ(r.TotalPhys, 1024000u);
    EXPECT_EQ(r.AvailPhys, 256000u);
    EXPECT_EQ(r.MemoryLoad, 75u);
    EXPECT_EQ(r.TotalPageFile, 3072000u);
    // The limit less what is committed: 3000 - 1200 = 1800 kB, or 1843200 bytes.
    EXPECT_EQ(r.AvailPageFile, 1843200u);

    // An old kernel without MemAvailable, and commitments past the limit.
    const TMemoryStatusRecord old =
        MemoryStatusFromMemInfo("MemTotal: 1000 kB\nCommitLimit: 500 kB\nCommitted_AS: 900 kB\n");
    EXPECT_EQ(old.TotalPhys, 1024000u);
    // Without MemAvailable there is no estimate from other lines, and the load, which depends on
    // it, is empty too.
    EXPECT_EQ(old.AvailPhys, std::nullopt);
    EXPECT_EQ(old.MemoryLoad, std::nullopt);
    // 500 - 900 stops at zero; an unsigned subtraction would wrap round to a huge number.
    EXPECT_EQ(old.AvailPageFile, 0u);

    // Lines that are missing give empty values, not zeros.
    const TMemoryStatusRecord none = MemoryStatusFromMemInfo("");
    EXPECT_EQ(none.TotalPhys, std::nullopt);
    EXPECT_EQ(none.TotalPageFile, std::nullopt);
}

TEST(SysInfoReadings, KernelRelease) {
    struct Case {
        const char* release;
        std::optional<quint32> major, minor, build;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"5.15.153.1-microsoft-standard-WSL2", 5, 15, 153},
        {"4.19", 4, 19, std::nullopt},
        {"6", 6, std::nullopt, std::nullopt},
        {"unknown", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        const TOsVersionRecord r = VersionFromKernelRelease(c.release);
        EXPECT_EQ(r.MajorVersion, c.major);
        EXPECT_EQ(r.MinorVersion, c.minor);
        EXPECT_EQ(r.BuildNumber, c.build);
        EXPECT_EQ(r.PlatformId, std::nullopt);
    }
}

TEST(SysInfoReadings, ProcessorListsAndMachines) {
    // Each processor number sets the bit of that number: "0-3,6" is 15 + 64 = 79, or 0x4F. Numbers
    // above 31 do not fit and are left out, a closing line feed is accepted, and a range running
    // backwards gives no mask.
    const std::pair<QString, std::optional<quint32>> lists[] = {
        {"0", 1u}, {"0-3\n", 15u}, {"0-3,6", 0x4Fu}, {"0-63", 0xFFFFFFFFu}, {"", std::nullopt}, {"x", std::nullopt},
        {"3-1", std::nullopt},
    };
    for (const auto& [list, mask] : lists)
        EXPECT_EQ(ProcessorMaskFromCpuList(list), mask) << list.toStdString();

    // The second processor has another family, so a level of 99 would show that the reading went
    // past the first one.
    const QString cpuInfo = "processor\t: 0\ncpu family\t: 6\nmodel\t\t: 158\nstepping\t: 10\n\n"
                            "processor\t: 1\ncpu family\t: 99\n";
    struct Case {
        const char* machine;
        std::optional<quint16> architecture;
        std::optional<quint32> type;
        std::optional<quint16> level, revision;
    };
    // The revision holds the model in the high byte and the stepping in the low one: 158 is 0x9E
    // and 10 is 0x0A, giving 0x9E0A. The type follows the machine name, so i486 and i686 differ on
    // the same text. The ARM names ignore the x86 lines altogether, and an unknown machine leaves
    // everything empty.
    const Case cases[] = {
        {"x86_64", 9, 8664u, 6, 0x9E0A},   {"i686", 0, 586u, 6, 0x9E0A},
        {"i486", 0, 486u, 6, 0x9E0A},      {"aarch64", 12, std::nullopt, std::nullopt, std::nullopt},
        {"armv7l", 5, std::nullopt, std::nullopt, std::nullopt},
        {"riscv64", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // A new record for each case, so no value can be carried over from the one before.
        TSystemInfoRecord r;
        ProcessorFromMachine(c.machine, cpuInfo, r);
        EXPECT_EQ(r.ProcessorArchitecture, c.architecture);
        EXPECT_EQ(r.ProcessorType, c.type);
        EXPECT_EQ(r.ProcessorLevel, c.level);
        EXPECT_EQ(r.ProcessorRevision, c.revision);
    }
}
