// The sectioned layout: an INI-like text of [SETTINGS], [TABLES], [FILTERS], [LINKS], [SECTIONS]
// and [LAYOUT] lines, fields separated by "~" (tables, values, joins) or "|" (sections, objects).
#include "querywriter/legacy/LegacyReport.h"
#include "querywriter/legacy/LegacyShared.h"

#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportRegistrations.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <cmath>

using namespace legacy;

namespace {

// Highest version number this reader accepts; ImportLegacyIniReport refuses a file above it before
// any content is read.
constexpr double kNewestVersion = 3.1;

// Versions are parsed from decimal text, so they are compared with a small tolerance instead of
// exact equality.
bool SameVersion(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Rounds through single precision and widens again, so "1.1" is stored as about 1.10000002. Text
// that is not a number gives 0.
double Float4(const QString& text) { return double(float(text.trimmed().toDouble())); }

// Applies one line at a time to the report and its first query step. The order of calls matters:
// settings carry the resolution and top margin that SectionLine and ObjectLine use, and tables
// come before the values and joins that refer to them.
class IniReader {
public:
    // The report must already hold a query, because Query(0) is dereferenced here;
    // ImportLegacyIniReport adds one when there is none.
    IniReader(TmrwReport& report, const QString& version)
        : report_(report), step_(*report.Query(0)), versionText_(version), version_(VersionNumber(version)) {}

    // Keys match in any letter case and an unknown key is ignored. The "Font..." spellings of the
    // four text settings are accepted for version 1.0 alone, whose values LoadGrid also splits
    // differently.
    void Setting(const QString& key, const QString& value) {
        TmpqPage& p = report_.Page;
        TmpqLabels& l = report_.Labels;
        const auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        const bool v10 = SameVersion(version_, 1.0);
        if (is("PixelsPerInch")) {
            // Zero, negative or unreadable resolutions fall back to the screen's, which makes
            // ToScreen return coordinates unchanged.
            const int ppi = value.trimmed().toInt();
            filePpi_ = ppi > 0 ? ppi : kScreenPixelsPerInch;
        } else if (is("Distinct")) step_.IsDistinct = value.trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
        else if (is("Title") || (v10 && is("FontTitle"))) LoadGrid(report_, 1, versionText_, value);
        else if (is("SubTitle") || (v10 && is("FontSubTitle"))) LoadGrid(report_, 2, versionText_, value);
        else if (is("Footer") || (v10 && is("FontFooter"))) LoadGrid(report_, 3, versionText_, value);
        else if (is("BodyFont") || (v10 && is("FontBody"))) LoadGrid(report_, 4, versionText_, value);
        else if (is("PageType")) p.PageSize = TmpqPageSize(std::clamp(value.trimmed().toInt(), 0, int(mpqA10)));
        else if (is("PageHeight")) p.PageHeight = Float4(value);
        else if (is("PageWidth")) p.PageWidth = Float4(value);
        else if (is("PageOrient")) {
            const QString o = value.trimmed().toUpper();
            // Landscape is written as "L" or as the number 1; "P", an empty value and other
            // numbers give portrait.
            p.PageOrientation = o == u"L" || (o != u"P" && o.toInt() == 1) ? mpqPageLandscape : mpqPagePortrait;
        } else if (is("PageTop")) p.MarginTop = Float4(value);
        else if (is("PageBottom")) p.MarginBottom = Float4(value);
        else if (is("PageLeft")) p.MarginLeft = Float4(value);
        else if (is("PageRight")) p.MarginRight = Float4(value);
        else if (is("LabelsActive")) l.Active = value.trimmed().toInt() != 0;
        else if (is("LabelsAcross")) l.NumberAcross = quint8(value.trimmed().toInt());
        else if (is("LabelsDown")) l.NumberDown = quint8(value.trimmed().toInt());
        else if (is("LabelsGapHorz")) l.GutterAcross = Float4(value);
        else if (is("LabelsGapVert")) l.GutterDown = Float4(value);
        else if (is("LabelsHeight")) l.LabelHeight = Float4(value);
        else if (is("LabelsWidth")) l.LabelWidth = Float4(value);
    }

    void TableLine(QString line) {
        if (version_ < 2.5)
            line += u'~';
        const QStringList f = line.split(u'~');
        // Files up to and including 2.1 get a zero position and size for their tables; the
        // tolerance keeps 2.1 itself on this side.
        const bool boxless = version_ <= 2.1 + 1e-9;
        const QString first = f.value(0);
        QString table;
        // A drive path is reduced to its file name: "C:\data\ORDERS.DB" gives "ORDERS.DB", which
        // MatchTableName can shorten to "ORDERS". Backslashes are turned first because QFileInfo
        // takes them as separators on Windows alone.
        if (first.mid(1, 2) == u":\\")
            table = QFileInfo(QString(first).replace(u'\\', u'/')).fileName();
        else
            table = first.section(u':', 2);
        // Otherwise the name is what follows the second colon, so "a:b:ORDERS" gives "ORDERS". The
        // match then swaps it for the data model's alias where the model knows the table.
        const QString name = MatchTableName(report_, table);
        const int index = step_.AddTable(name, f.value(1), false);
        if (TmpqTable* t = step_.Table(index)) {
            t->Top = boxless ? 0 : f.value(2).toInt();
            t->Left = boxless ? 0 : f.value(3).toInt();
            t->Height = boxless ? 0 : f.value(4).toInt();
            t->Width = boxless ? 0 : f.value(5).toInt();
        }
    }

    // Rebuilds the field list so that later indexes hold for lines with and without the extra
    // field, then adds the value and fills in its display, sort, type, filters and format.
    void ValueLine(const QString& line) {
        QStringList f;
        for (const QString& part : line.split(u'~')) {
            // Data type ordinals have at most two digits, so a longer text at position 12 cannot
            // be one. Skipping it leaves the list at 12 entries, and the next part is tested for
            // the same place: "abc" followed by "11" puts "11" at index 12.
            if (f.size() == 12 && part.size() > 2)
                continue;  // an older extra field before the data type
            // The sort field can have "Group" attached; its first three characters are the sort
            // word compared below, so "A-ZGroup" becomes "A-Z".
            f << (f.size() == 4 && part.contains(QStringLiteral("Group")) ? part.left(3) : part);
        }
        int index = -1;
        const bool show = step_.ShowError;
        // Error display is switched off while the value is added, since an old file may name a
        // field that cannot be resolved. A refused value is dropped without a message, and the
        // user's setting is put back before the line is left.
        step_.ShowError = false;
        try {
            index = step_.AddValue(f.value(1), f.value(2), f.value(0));
        } catch (const EmpqError&) {
            index = -1;
        }
        step_.ShowError = show;
        if (index < 0)
            return;
        TmpqQueryValue& v = *step_.Value(index);
        const QString showWord = f.value(3).trimmed();
        // An empty or unrecognised word means the value is simply shown.
        v.Show = showWord == u"Group" ? mpqShowGroup : showWord == u"Hide" ? mpqHide : showWord == u"Sum" ? mpqShowSum
               : showWord == u"Count" ? mpqShowCount : showWord == u"Average" ? mpqShowAverage
               : showWord == u"Min" ? mpqShowMin : showWord == u"Max" ? mpqShowMax : showWord == u"List" ? mpqShowList
               : mpqShow;
        const QString sort = f.value(4).trimmed();
        // The letter and digit spellings mean the same direction; other text leaves the value
        // unsorted.
        v.Sort = sort == u"A-Z" || sort == u"1-9" ? mpqSortAscending
               : sort == u"Z-A" || sort == u"9-1" ? mpqSortDescending : mpqSortNone;
        // Text that is not a number reads as ordinal 0, which is the unknown type.
        v.DataType = FieldTypeFromOrdinal(f.value(12).trimmed().toInt());
        // Negative widths are raised to 0 before the unsigned cast, where they would otherwise
        // wrap to large numbers.
        v.Width = quint16(std::max(0, f.value(13).trimmed().toInt()));
        // Fields 14 to 18 fill filter positions 1 to 5; a blank one adds no filter, and the others
        // keep their positions.
        for (int i = 0; i < 5; ++i)
            AddFilterText(v, i + 1, f.value(14 + i));
        const QString align = f.value(19).trimmed();
        v.Alignment = align == u"Right" ? taRightJustify : align == u"Center" ? taCenter : taLeftJustify;
        v.Format = f.value(21).trimmed();
    }

    // Reads "table.field~operator~table.field~kind". Lines that name the same pair of tables add
    // their fields to one join, so a join on two columns takes two lines.
    void JoinLine(const QString& line) {
        const QStringList f = line.split(u'~');
        const QString left = f.value(0), right = f.value(2);
        // The split is at the first dot, so a field name may itself contain dots: "ORDERS.Cust.No"
        // gives table "ORDERS" and field "Cust.No".
        const QString leftTable = left.section(u'.', 0, 0), leftField = left.section(u'.', 1);
        const QString rightTable = right.section(u'.', 0, 0), rightField = right.section(u'.', 1);
        const QString op = f.value(1).trimmed();
        // The operator is the word "Equals" or a number held within 0 to 5; other words convert to
        // 0 and so also mean equality.
        const int oper = op == u"Equals" ? 0 : std::clamp(op.toInt(), 0, 5);
        const QString kind = f.value(3).trimmed();
        const TmpqJoinType type = kind == u"PU" ? mpqJoinLeft : kind == u"UP" ? mpqJoinRight : mpqJoinInner;
        const bool show = step_.ShowError;
        step_.ShowError = false;
        // Not finding a join is the normal case for the first line of a pair, so the lookup runs
        // with error display off. The join type is taken from the line that creates the join;
        // later lines for it contribute fields.
        int index = step_.GetJoinIndex(leftTable, rightTable);
        step_.ShowError = show;
        if (index < 0)
            index = step_.AddJoin(leftTable, type, rightTable, 0, QString(), false);
        if (TmpqJoin* j = index < 0 ? nullptr : step_.Join(index))
            j->AddField(leftField, TmpqJoinOper(oper), rightField);
    }

    void SectionLine(const QString& line) {
        QStringList f = line.split(u'|');
        // Padding makes the direct indexing below valid on short lines, which the value() calls
        // used elsewhere do not need.
        while (f.size() < 10)
            f << QString();
        for (int i = 6; i < f.size(); ++i)
            if (f[i].trimmed().isEmpty())
                f[i] = QStringLiteral("0");
        // A section marked "0" in its second field is skipped before the first-section check, so
        // the margin goes to the first section that is kept.
        if (f[1].trimmed() == u"0")
            return;
        int height = ToScreen(f[3].trimmed().toInt(), filePpi_);
        TmpqSectionType type;
        TmpqSectionMode mode;
        SectionFromCode(f[4].trimmed().toInt(), type, mode);
        // The top margin, in inches, is added to the first section's height after scaling, since
        // it is already converted at screen resolution. A margin of 0.5 adds half of
        // kScreenPixelsPerInch.
        if (firstSection_) {
            height += int(std::lround(kScreenPixelsPerInch * report_.Page.MarginTop));
            firstSection_ = false;
        }
        // Clamped because the height is stored in 16 unsigned bits and a larger or negative number
        // would wrap.
        const int slot = report_.AddSection(type, mode, quint16(std::clamp(height, 0, 65535)), f[2]);
        if (slot < 0)
            return;
        TmpqSection& s = *report_.Section(slot);
        s.StartPage = f[7].trimmed().toInt() != 0;
        s.StartNumber = f[8].trimmed().toInt() != 0;
        s.RepeatGroupHeader = f[9].trimmed().toInt() != 0;
    }

    // The first field selects the object kind. Fields 1 to 5 are name, left, top, height and width
    // for each kind handled here; the meaning of the fields from 6 on depends on the kind.
    void ObjectLine(const QString& line) {
        QStringList f = line.split(u'|');
        while (f.size() < 17)
            f << QString();
        int kind = f[0].trimmed().toInt();
        // Kinds 0 and 1 are both read as labels; an empty or unreadable kind converts to 0 and is
        // too.
        if (f[0].trimmed() == u"1")
            kind = 0;
        const QString name = f[1];
        const int left = ToScreen(f[2].toInt(), filePpi_), top = ToScreen(f[3].toInt(), filePpi_);
        const int height = ToScreen(f[4].toInt(), filePpi_), width = ToScreen(f[5].toInt(), filePpi_);
        const auto number = [&f](int i) { return f[i].trimmed().toLongLong(); };
        // Reads a pen from four consecutive fields starting at the given index: 8 for shapes,
        // whose brush takes 6 and 7, and 6 for lines.
        const auto pen = [&](int first) {
            return TmpqPen{ColorOf(f[first]), quint8(number(first + 1)), quint8(number(first + 2)), int(number(first + 3))};
        };
        switch (kind) {
        case 0: {
            // The cast yields null when no label is found at the returned index, and the line is
            // then passed over.
            auto* o = dynamic_cast<TmpqLabel*>(report_.Object(report_.AddLabel(name, name, left, top, height, width)));
            if (!o)
                return;
            o->Caption = f[6];
            // Held within 0 to 2 so that the cast yields a valid alignment.
            o->Alignment = TAlignment(std::clamp(int(number(7)), 0, 2));
            o->Color = ColorOf(f[8]);
            o->Font.Name = f[9];
            o->Font.Color = ColorOf(f[10]);
            o->Font.Size = int(number(11));
            // Four separate flag fields are combined into one bit set; a field counts as set when
            // it is exactly "1" after trimming.
            o->Font.Style = quint8((f[12].trimmed() == u"1" ? mpqFontBold : 0) | (f[13].trimmed() == u"1" ? mpqFontItalic : 0) |
                                   (f[14].trimmed() == u"1" ? mpqFontUnderline : 0) |
                                   (f[15].trimmed() == u"1" ? mpqFontStrikeOut : 0));
            break;
        }
        case 3:
        case 4: {
            const int i = kind == 3 ? report_.AddRectangle(name, left, top, height, width)
                                    : report_.AddCircle(name, left, top, height, width);
            if (auto* o = dynamic_cast<TmpqShape*>(report_.Object(i))) {
                o->Brush = TmpqBrush{ColorOf(f[6]), quint8(number(7))};
                o->Pen = pen(8);
            }
            break;
        }
        case 5:
        case 6:
            if (auto* o = dynamic_cast<TmpqShape*>(report_.Object(report_.AddLine(name, left, top, height, width))))
                o->Pen = pen(6);
            break;
        case 7:
            report_.AddImage(name, f[6].trimmed().isEmpty() ? QStringLiteral("<none>") : f[6], left, top, height, width);
            break;
        // Kinds not listed are dropped without a message, and reading goes on.
        default: break;
        }
    }

private:
    TmrwReport& report_;
    TmpqQuery& step_;
    QString versionText_;
    // Text that is not a number gives 0, so such a file is handled like the oldest ones in the
    // range checks.
    double version_;
    // Pixels per inch the file's coordinates were measured in; the screen's value stands until a
    // PixelsPerInch setting arrives.
    int filePpi_ = kScreenPixelsPerInch;
    // True until the first kept section has received the top margin.
    bool firstSection_ = true;
};

}  // namespace

// Checks the fixed opening lines, then passes each later line to the reader method for the part it
// stands in. Each refusal shows a box and returns false.
bool ImportLegacyIniReport(TmrwReport& report, const QString& fileName) {
    try {
        QFile file(fileName);
        // Thrown inside the try block so that it is shown by the same handler as errors raised
        // while reading.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()).toStdString());
        QTextStream in(&file);
        // Latin-1 maps each byte to one character, so no byte sequence can fail to decode.
        in.setEncoding(QStringConverter::Latin1);
        QStringList lines;
        while (!in.atEnd())
            lines << in.readLine();
        const QString word = ReportObjectWords().value(17);
        if (lines.value(0).trimmed() != u'[' + word + u']') {
            InformationBox(QStringLiteral("The file you have selected is not a valid report file."));
            return false;
        }
        const QString version = lines.value(1).section(u'=', 1).trimmed();
        // A missing or unreadable version counts as 0 and passes this check.
        if (VersionNumber(version) > kNewestVersion + 1e-9) {
            ErrorBox(QStringLiteral("ERROR: This is a version ") + version + QStringLiteral(" report file format.") +
                     QStringLiteral("  You need this version or later of Marlox Report Wizard to open this file."));
            return false;
        }
        // The settings heading has to be the fourth line; the loop below starts right after it.
        if (lines.value(3).trimmed().compare(u"[SETTINGS]", Qt::CaseInsensitive) != 0) {
            InformationBox(QStringLiteral("The SETTINGS section is invalid or not found."));
            return false;
        }
        if (report.GetQueryCount() == 0)
            report.AddQuery();
        IniReader reader(report, version);
        QString part = QStringLiteral("[SETTINGS]");
        for (int i = 4; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            static const QStringList kParts{QStringLiteral("[TABLES]"), QStringLiteral("[FILTERS]"), QStringLiteral("[LINKS]"),
                                            QStringLiteral("[SECTIONS]"), QStringLiteral("[LAYOUT]")};
            if (kParts.contains(trimmed, Qt::CaseInsensitive)) {
                // Headings match in any letter case, but the comparisons below are exact, so the
                // stored name is upper case.
                part = trimmed.toUpper();
                continue;
            }
            if (part == u"[SETTINGS]") {
                // Splitting at the first "=" lets a value contain further ones; a line with no key
                // before it is ignored.
                const int eq = line.indexOf(u'=');
                if (eq > 0)
                    reader.Setting(line.left(eq).trimmed(), line.mid(eq + 1));
            } else if (part == u"[TABLES]") reader.TableLine(line);
            else if (part == u"[FILTERS]") reader.ValueLine(line);
            else if (part == u"[LINKS]") reader.JoinLine(line);
            else if (part == u"[SECTIONS]") reader.SectionLine(line);
            else reader.ObjectLine(line);
        }
    } catch (const std::exception& e) {
        ExceptionBox(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool ImportLegacyReport(TmrwReport& report, const QString& fileName) {
    const QString word = ReportObjectWords().value(17);
    const QString first = report.FileItems.value(0).trimmed();
    const QString second = report.FileItems.value(1).trimmed();
    // Both lines must match exactly after trimming. Missing items read as empty, so a short list
    // goes to the sectioned reader, which checks the file's own first line.
    const bool block = (first == word || first == u'<' + word + u'>') &&
                       second == QStringLiteral("BEGIN ") + ReportObjectWords().value(14);
    return block ? ImportLegacyObjectReport(report) : ImportLegacyIniReport(report, fileName);
}

void LoadGrid(TmrwReport& report, int topic, const QString& version, const QString& value) {
    QString caption, size, name, style;
    // For example "12\Arial\BOLD" in version 1.0 and "Sales|12|Arial|BOLD" later both give bold 12
    // point Arial; missing fields read as empty.
    if (SameVersion(VersionNumber(version), 1.0)) {
        const QStringList f = value.split(u'\\');
        size = f.value(0), name = f.value(1), style = f.value(2);
    } else {
        const QStringList f = value.split(u'|');
        caption = f.value(0), size = f.value(1), name = f.value(2), style = f.value(3);
    }
    bool ok = false;
    const int points = size.trimmed().toInt(&ok);
    TmpqPageFont font;
    // Size 10 replaces a size that is not a number; a written 0 is kept.
    font.Size = ok ? points : 10;
    font.Name = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
    const QString s = style.trimmed().toUpper();
    // Page fonts carry a weight only: italics read as plain.
    font.Bold = s == u"2" || s == u"BOLD" || s == u"4" || s == u"BOLD ITALICS";
    TmpqPage& p = report.Page;
    // The record font has no caption, so topic 4 ignores the one parsed; an unknown topic changes
    // nothing.
    switch (topic) {
    case 1: p.TitleCaption = caption; p.TitleFont = font; break;
    case 2: p.HeaderCaption = caption; p.HeaderFont = font; break;
    case 3: p.FooterCaption = caption; p.FooterFont = font; break;
    case 4: p.RecordFont = font; break;
    default: break;
    }
}
