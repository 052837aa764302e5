/*
 * Reads memory, processor and version data from Linux into three records of optional values. Each
 * Create method gathers the raw texts and numbers, has a parser that makes no system calls
 * interpret the texts, and then replaces its whole record. The Create calls may run in any order,
 * as none reads another's record. Fields turns whatever the records hold at that moment into names
 * and texts, reading nothing from the system itself.
 */
#include "framework/diagnostics/SysInfoClass.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>

#include <sys/utsname.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty string as an empty file; the parsers here turn
// that into missing values, so no error is passed on separately.
QString ReadSystemFile(const QString& path) {
    QFile f(path);
    // Files under /proc report a size of 0, so they are read to the end rather than by size.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLocal8Bit(f.readAll());
}

// "Key: value" lines (as /proc/meminfo and /proc/cpuinfo write them) up to the first blank line,
// which in /proc/cpuinfo ends the first processor.
QHash<QString, QString> KeyValueLines(const QString& text) {
    QHash<QString, QString> values;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Blank lines before the first value are skipped; only one after a value ends the reading.
        if (line.trimmed().isEmpty()) {
            if (!values.isEmpty())
                break;
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Skips lines without a colon and lines with nothing before it.
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).trimmed();
        // The first value of a repeated key is kept.
        if (!values.contains(key))
            values.insert(key, line.mid(colon + 1).trimmed());
    }
    return values;
}

// A meminfo value ("16318480 kB") in bytes.
std::optional<quint64> KiloBytes(const QHash<QString, QString>& values, const QString& key) {
    const auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    bool ok = false;
    // Only the first word is converted, so the unit does not spoil the number: "16318480 kB" gives
    // 16318480, and times 1024 that is 16710123520 bytes.
    const quint64 kb = it->section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return kb * 1024;
}

std::optional<quint16> Number16(const QHash<QString, QString>& values, const QString& key) {
    const auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    bool ok = false;
    const uint n = it->toUInt(&ok);
    // A number above 65535 counts as missing; the cast alone would silently cut it to its low 16
    // bits.
    if (!ok || n > 0xFFFF)
        return std::nullopt;
    return quint16(n);
}

std::optional<quint32> PositiveSysconf(int name) {
    const long v = ::sysconf(name);
    // sysconf answers -1 for an error or an undefined value; together with 0 this becomes nothing,
    // and a negative number never reaches the unsigned cast.
    if (v <= 0)
        return std::nullopt;
    return quint32(v);
}

QString NumberText(const std::optional<quint64>& v) {
    return v ? QString::number(*v) : kSysInfoNotAvailable;
}

QString AddressText(const std::optional<quintptr>& v) {
    // Only the digits are put in capitals, so 65536 reads 0x10000 with a small x.
    return v ? QStringLiteral("0x") + QString::number(quint64(*v), 16).toUpper() : kSysInfoNotAvailable;
}

// Lets one NumberText serve the 16-bit and 32-bit fields too; an empty value stays empty rather
// than becoming 0.
template <class T>
std::optional<quint64> Widened(const std::optional<T>& v) {
    return v ? std::optional<quint64>(quint64(*v)) : std::nullopt;
}

// The records as they read before the system is asked: zero wherever this system has the field.
TMemoryStatusRecord ClearedMemoryStatus() {
    TMemoryStatusRecord r;
    r.MemoryLoad = 0;
    r.TotalPhys = r.AvailPhys = r.TotalPageFile = r.AvailPageFile = 0;
    return r;
}

// MaximumApplicationAddress is left empty here and is not set by CreateSysInfo either, so it reads
// as not available from the start.
TSystemInfoRecord ClearedSystemInfo() {
    TSystemInfoRecord r;
    r.ProcessorArchitecture = r.ProcessorLevel = r.ProcessorRevision = 0;
    r.PageSize = r.ActiveProcessorMask = r.NumberOfProcessors = r.ProcessorType = r.AllocationGranularity = 0;
    r.MinimumApplicationAddress = 0;
    return r;
}

TOsVersionRecord ClearedOsVersion() {
    TOsVersionRecord r;
    r.MajorVersion = r.MinorVersion = r.BuildNumber = 0;
    return r;
}

}  // namespace

TMemoryStatusRecord MemoryStatusFromMemInfo(const QString& memInfo) {
    const QHash<QString, QString> values = KeyValueLines(memInfo);
    TMemoryStatusRecord r;
    r.TotalPhys = KiloBytes(values, QStringLiteral("MemTotal"));
    r.AvailPhys = KiloBytes(values, QStringLiteral("MemAvailable"));
    // The load needs both values, and a total of 0 would divide by zero; otherwise MemoryLoad
    // stays empty.
    if (r.TotalPhys && r.AvailPhys && *r.TotalPhys > 0) {
        // The values are unsigned, so an available amount above the total must become 0 here
        // instead of wrapping to a huge number.
        const quint64 used = *r.TotalPhys > *r.AvailPhys ? *r.TotalPhys - *r.AvailPhys : 0;
        // The division drops the fraction: 8 GB in total with 3 GB available gives 5 * 100 / 8 =
        // 62.
        r.MemoryLoad = quint32(used * 100 / *r.TotalPhys);
    }
    r.TotalPageFile = KiloBytes(values, QStringLiteral("CommitLimit"));
    const std::optional<quint64> committed = KiloBytes(values, QStringLiteral("Committed_AS"));
    // Linux lets processes commit past the limit (overcommit); nothing is left then.
    if (r.TotalPageFile && committed)
        r.AvailPageFile = *r.TotalPageFile > *committed ? *r.TotalPageFile - *committed : 0;
    return r;
}

TOsVersionRecord VersionFromKernelRelease(const QString& release) {
    TOsVersionRecord r;
    // Anchored at the start, with the second and third numbers optional: "6.1.0-18-amd64" gives 6,
    // 1 and 0, while "6.1-rc3" gives 6 and 1 and no build number.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(release.trimmed());
    if (!m.hasMatch())
        return r;
    auto part = [&](int i) -> std::optional<quint32> {
        // A group that took no part in the match is captured as empty text. That, like a number
        // too large for 32 bits, leaves its field empty rather than 0.
        if (m.captured(i).isEmpty())
            return std::nullopt;
        bool ok = false;
        const uint n = m.captured(i).toUInt(&ok);
        return ok ? std::optional<quint32>(n) : std::nullopt;
    };
    r.MajorVersion = part(1);
    r.MinorVersion = part(2);
    r.BuildNumber = part(3);
    return r;
}

// Ors one bit per listed processor: in "0-3,6" the range gives 15 and the 6 gives 64, so the mask
// is 79. One malformed item or reversed range voids the whole list, so a partial mask is never
// returned.
std::optional<quint32> ProcessorMaskFromCpuList(const QString& cpuList) {
    const QString list = cpuList.trimmed();
    if (list.isEmpty())
        return std::nullopt;
    quint32 mask = 0;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        // okLast starts as true because a single number has no second end to convert.
        bool okFirst = false, okLast = true;
        const uint first = ends.value(0).trimmed().toUInt(&okFirst);
        const uint last = ends.size() > 1 ? ends.value(1).trimmed().toUInt(&okLast) : first;
        if (!okFirst || !okLast || ends.size() > 2 || last < first)
            return std::nullopt;
        // The limit of 32 keeps the shift within the mask's width and also bounds the loop for a
        // huge range end. Higher processors are left out, so "32-35" gives a mask of 0, not a
        // missing one.
        for (uint cpu = first; cpu <= last && cpu < 32; ++cpu)
            mask |= quint32(1) << cpu;
    }
    return mask;
}

void ProcessorFromMachine(const QString& machine, const QString& cpuInfo, TSystemInfoRecord& record) {
    // Clearing these four first means an unknown machine name leaves them empty instead of keeping
    // older values. The record's other fields are not touched.
    record.ProcessorArchitecture.reset();
    record.ProcessorType.reset();
    record.ProcessorLevel.reset();
    record.ProcessorRevision.reset();
    const QString m = machine.trimmed().toLower();
    // The captured digit gives the type number: i486 gives 4 * 100 + 86 = 486, and i686 is capped
    // at 5 and gives 586.
    static const QRegularExpression x86(QStringLiteral("^i([3-6])86$"));
    const QRegularExpressionMatch x86Match = x86.match(m);
    bool isX86 = false;
    if (m == QLatin1String("x86_64") || m == QLatin1String("amd64")) {
        record.ProcessorArchitecture = 9;
        record.ProcessorType = 8664;
        isX86 = true;
    } else if (x86Match.hasMatch()) {
        record.ProcessorArchitecture = 0;
        // The i686 has no type number of its own; it counts as a Pentium.
        record.ProcessorType = std::min(x86Match.captured(1).toUInt(), 5u) * 100 + 86;
        isX86 = true;
    } else if (m == QLatin1String("aarch64") || m == QLatin1String("arm64")) {
        // This test has to stand before the prefix test below, because "arm64" also begins with
        // "arm" and would get 5.
        record.ProcessorArchitecture = 12;
    } else if (m.startsWith(QLatin1String("arm"))) {
        record.ProcessorArchitecture = 5;
    } else if (m == QLatin1String("ia64")) {
        record.ProcessorArchitecture = 6;
    }
    // The cpuinfo keys read below are used for x86 only; other machines return with level and
    // revision empty.
    if (!isX86)
        return;
    const QHash<QString, QString> values = KeyValueLines(cpuInfo);
    record.ProcessorLevel = Number16(values, QStringLiteral("cpu family"));
    const std::optional<quint16> model = Number16(values, QStringLiteral("model"));
    const std::optional<quint16> stepping = Number16(values, QStringLiteral("stepping"));
    // Each part must fit its own byte, or a large stepping would run into the model. Model 158
    // with stepping 10 gives 158 * 256 + 10 = 40458.
    if (model && stepping && *model <= 0xFF && *stepping <= 0xFF)
        record.ProcessorRevision = quint16(*model << 8 | *stepping);
}

// Reads nothing from the system. The zeros mean "not read yet", which differs from the empty
// values a Create call leaves for what it could not find.
TSysInfo::TSysInfo()
    : memStat_(ClearedMemoryStatus()), sysInfo_(ClearedSystemInfo()), osVerInfo_(ClearedOsVersion()),
      buildNumber_(0) {}

TSysInfo& TSysInfo::CreateMemStatus() {
    memStat_ = MemoryStatusFromMemInfo(ReadSystemFile(QStringLiteral("/proc/meminfo")));
    return *this;
}

TSysInfo& TSysInfo::CreateSysInfo() {
    // Starts with every field empty, so a value the system no longer reports is not carried over
    // from an earlier call.
    TSystemInfoRecord r;
    r.PageSize = PositiveSysconf(_SC_PAGESIZE);
    r.AllocationGranularity = r.PageSize;
    r.NumberOfProcessors = PositiveSysconf(_SC_NPROCESSORS_ONLN);
    r.ActiveProcessorMask = ProcessorMaskFromCpuList(ReadSystemFile(QStringLiteral("/sys/devices/system/cpu/online")));
    bool ok = false;
    const quint64 minAddress = ReadSystemFile(QStringLiteral("/proc/sys/vm/mmap_min_addr")).trimmed().toULongLong(&ok);
    if (ok)
        r.MinimumApplicationAddress = quintptr(minAddress);
    struct utsname names {};
    // If uname fails, the empty name matches no architecture and the four processor fields stay
    // empty.
    const QString machine = ::uname(&names) == 0 ? QString::fromLocal8Bit(names.machine) : QString();
    ProcessorFromMachine(machine, ReadSystemFile(QStringLiteral("/proc/cpuinfo")), r);
    sysInfo_ = r;
    return *this;
}

TSysInfo& TSysInfo::CreateOsVerInfo() {
    osVerInfo_ = VersionFromKernelRelease(QSysInfo::kernelVersion());
    // Keeps the low 16 bits only, so a third number of 70000 becomes 4464 here, while osVerInfo_
    // holds it in full. BuildNumber and Fields give this shortened value.
    buildNumber_ = osVerInfo_.BuildNumber ? std::optional<quint16>(quint16(*osVerInfo_.BuildNumber & 0xFFFF))
                                          : std::nullopt;
    return *this;
}

// May be called before any Create call; it then shows zeros for the cleared fields and the
// not-available text for those without an equivalent.
QList<TSysInfoField> TSysInfo::Fields() const {
    return {
        {QStringLiteral("MemoryLoad"), NumberText(Widened(MemoryLoad()))},
        {QStringLiteral("TotalPhys"), NumberText(TotalPhys())},
        {QStringLiteral("AvailPhys"), NumberText(AvailPhys())},
        {QStringLiteral("TotalPageFile"), NumberText(TotalPageFile())},
        {QStringLiteral("AvailPageFile"), NumberText(AvailPageFile())},
        {QStringLiteral("TotalVirtual"), NumberText(TotalVirtual())},
        {QStringLiteral("AvailVirtual"), NumberText(AvailVirtual())},
        {QStringLiteral("ProcessorArchitecture"), NumberText(Widened(ProcessorArchitecture()))},
        {QStringLiteral("PageSize"), NumberText(Widened(PageSize()))},
        {QStringLiteral("MinimumApplicationAddress"), AddressText(MinimumApplicationAddress())},
        {QStringLiteral("MaximumApplicationAddress"), AddressText(MaximumApplicationAddress())},
        {QStringLiteral("ActiveProcessorMask"), NumberText(Widened(ActiveProcessorMask()))},
        {QStringLiteral("NumberOfProcessors"), NumberText(Widened(NumberOfProcessors()))},
        {QStringLiteral("ProcessorType"), NumberText(Widened(ProcessorType()))},
        {QStringLiteral("AllocationGranularity"), NumberText(Widened(AllocationGranularity()))},
        {QStringLiteral("ProcessorLevel"), NumberText(Widened(ProcessorLevel()))},
        {QStringLiteral("ProcessorRevision"), NumberText(Widened(ProcessorRevision()))},
        {QStringLiteral("MajorVersion"), NumberText(Widened(MajorVersion()))},
        {QStringLiteral("MinorVersion"), NumberText(Widened(MinorVersion()))},
        {QStringLiteral("BuildNumber"), NumberText(Widened(BuildNumber()))},
        {QStringLiteral("PlatformId"), NumberText(Widened(PlatformId()))},
        {QStringLiteral("CSDVersion"), CSDVersion() ? *CSDVersion() : kSysInfoNotAvailable},
    };
}
