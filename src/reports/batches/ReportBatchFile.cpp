/*
 * Stores the report manager's selected reports as numbered sections of an INI file and reads them
 * back, keeping no state between calls. The stored count ties both directions together: a load
 * asks for sections 1 to the count and never looks beyond it.
 */
#include "reports/batches/ReportBatchFile.h"

#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "platform/ini/IniFile.h"

namespace {
QString ReportSection(int index) { return QStringLiteral("Report") + QString::number(index); }
}  // namespace

QString UnknownBatchReportText() { return QStringLiteral("Report batch file is in incorrect format or has unknown reports."); }

void LoadReportBatch(const QString& fileName, const TtvnReportList& reports,
                     const std::function<void(TtvnReportListItem& report)>& addRow) {
    const TIniFile ini(fileName);
    const int count = ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("Count"), 0);
    for (int i = 1; i <= count; ++i) {
        const QString section = ReportSection(i);
        const QString name = ini.ReadString(section, QStringLiteral("Name"), QString());
        if (name.isEmpty())
            continue;
        TtvnReportListItem* report = reports.GetItemByName(name);
        if (!report)
            throw EReportBatchError(UnknownBatchReportText());
        // The range is checked before the report is touched, so a bad section leaves that report
        // as it was. Without the check, 65536 would become 0 in the quint16 cast.
        const int copies = ini.ReadInteger(section, QStringLiteral("Copies"), 1);
        if (copies < 0 || copies > 65535)
            throw EReportBatchError(QStringLiteral("Copies ") + QString::number(copies) + QStringLiteral(" of section ") + section +
                                    QStringLiteral(" are out of range (0 to 65535)."));
        report->SetCopies(quint16(copies));
        report->ArchiveFileName = ini.ReadString(section, QStringLiteral("ArchiveFileName"), QString());
        report->TextFileName = ini.ReadString(section, QStringLiteral("TextFileName"), QString());
        report->PrinterName = ini.ReadString(section, QStringLiteral("PrinterName"), QString());
        addRow(*report);
    }
}

void SaveReportBatch(const QString& fileName, const std::vector<TtvnReportListItem*>& rows) {
    TIniFile ini(fileName);
    // The old count has to be read before it is overwritten: going from five rows to three,
    // Report4 and Report5 would otherwise stay behind in the file.
    const int oldCount = ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("Count"), 0);
    for (int i = 1; i <= oldCount; ++i)
        ini.EraseSection(ReportSection(i));
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("Count"), int(rows.size()));
    // rows[0] becomes Report1, the first section a load asks for. The pointers are dereferenced
    // without a test, so none may be null.
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString section = ReportSection(int(i) + 1);
        const TtvnReportListItem& report = *rows[i];
        ini.WriteString(section, QStringLiteral("Name"), report.Name());
        ini.WriteInteger(section, QStringLiteral("Copies"), report.Copies());
        ini.WriteString(section, QStringLiteral("ArchiveFileName"), report.ArchiveFileName);
        ini.WriteString(section, QStringLiteral("TextFileName"), report.TextFileName);
        ini.WriteString(section, QStringLiteral("PrinterName"), report.PrinterName);
    }
}
