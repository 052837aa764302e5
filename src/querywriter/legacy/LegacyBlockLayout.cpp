// The block layout: "BEGIN word" ... "END word" blocks of indented "Name = value" lines.
#include "querywriter/legacy/LegacyReport.h"
#include "querywriter/legacy/LegacyShared.h"

#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportRegistrations.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

using namespace legacy;

namespace {

// Files with a higher version are refused. Within this version the product revision decides
// further details of the format.
constexpr double kCurrentVersion = 3.5;
constexpr int kMaxProperties = 25;

// Object words by their identifier (index = identifier - 1 in the list).
QString ObjectWord(int identifier) { return ReportObjectWords().value(identifier); }

// One block as read, its values still text; the getters convert on demand. A missing property
// reads as empty text or the number 0. captions and memo keep repeated lines in file order, where
// values keeps only the last one.
struct Block {
    QString word;
    QHash<QString, QString> values;  // by property word, lower case
    QStringList captions, memo;
    int filePpi = kScreenPixelsPerInch;

    bool Has(const char* name) const { return values.contains(QString::fromLatin1(name).toLower()); }
    QString Text(const char* name) const { return values.value(QString::fromLatin1(name).toLower()); }
    // Text that is no whole number gives 0. The positions and sizes listed in measures are
    // converted from the file's resolution to screen pixels; others, such as FontSize, come back
    // as stored.
    int Integer(const char* name) const {
        const int value = Text(name).trimmed().toInt();
        static const QSet<QString> measures{QStringLiteral("bottom"), QStringLiteral("height"), QStringLiteral("left"),
                                            QStringLiteral("right"), QStringLiteral("top"), QStringLiteral("width")};
        return measures.contains(QString::fromLatin1(name).toLower()) ? ToScreen(value, filePpi) : value;
    }
    double Float(const char* name) const { return Text(name).trimmed().toDouble(); }
    // An absent boolean reads true, as the older program wrote every one it meant to be false.
    bool Boolean(const char* name) const { return !Has(name) || Text(name).trimmed().toInt() != 0; }
    quint32 Color(const char* name) const { return ColorOf(Text(name)); }

    TmpqFont Font() const {
        TmpqFont font;
        font.Name = Text("FontName");
        font.Size = Integer("FontSize");
        font.Color = Color("FontColor");
        // Packs four booleans into one byte of flags. A style property missing from the block sets
        // its flag, because Boolean reads it as true.
        font.Style = quint8((Boolean("FontBold") ? mpqFontBold : 0) | (Boolean("FontItalic") ? mpqFontItalic : 0) |
                            (Boolean("FontUnderline") ? mpqFontUnderline : 0) |
                            (Boolean("FontStrikeOut") ? mpqFontStrikeOut : 0));
        return font;
    }
    // A page font holds only bold of the four styles, so italic, underline and strikeout are
    // dropped.
    TmpqPageFont PageFont() const {
        const TmpqFont f = Font();
        return TmpqPageFont{f.Name, f.Size, (f.Style & mpqFontBold) != 0, f.Color};
    }
    TmpqPen Pen() const {
        return TmpqPen{Color("PenColor"), quint8(Integer("PenMode")), quint8(Integer("PenStyle")), Integer("PenWidth")};
    }
};

// Reads the block that begins at items[line]; false when the file ends before its END line.
bool ReadBlock(const QStringList& items, int& line, const QString& word, Block& block) {
    // Built once and kept in lower case, because the keys are looked up in lower case.
    static const QSet<QString> properties = [] {
        QSet<QString> words;
        for (const QString& w : ReportPropertyWords())
            words.insert(w.toLower());
        return words;
    }();
    block.word = word;
    const QString end = QStringLiteral("END ") + word;
    // Returns with line on the END line, so the caller's own increment moves on to the line after
    // the block.
    for (++line; line < items.size(); ++line) {
        const QString text = items[line];
        if (text.trimmed().compare(end, Qt::CaseInsensitive) == 0)
            return true;
        const int eq = text.indexOf(u'=');
        // Names start at column 2, after the indent, so an equals sign before column 3 leaves no
        // room for one. In "  Top = 12" eq is 6, the name is "Top" and the value "12".
        if (eq < 3)
            continue;
        const QString name = text.mid(2, eq - 2).trimmed();
        QString value = text.mid(eq + 1);
        // Only one space after the equals sign goes; further ones belong to the text of a caption
        // or memo line.
        if (value.startsWith(u' '))
            value.remove(0, 1);
        const QString key = name.toLower();
        if (!properties.contains(key))
            continue;
        // Both lists are filled before the property limit is checked, so a long text is not cut by
        // it.
        if (key == u"caption" && word == ObjectWord(10))
            block.captions << value;
        else if (key == u"memo")
            block.memo << value;
        // Once 25 different properties are stored, new names are dropped, but a stored one can
        // still be overwritten by a later line.
        if (!block.values.contains(key) && block.values.size() >= kMaxProperties)
            continue;
        block.values.insert(key, value);
    }
    return false;
}

// Applies blocks in file order and keeps what later blocks depend on. The report block has to come
// before the blocks whose reading it governs, the page block before the first section, and tables
// before the joins that look them up by alias. Query 0 must exist when the reader is made.
class BlockReader {
public:
    explicit BlockReader(TmrwReport& report) : report_(report), step_(*report.Query(0)) {}

    // False ends the import (the message has been shown).
    bool Apply(const Block& b) {
        const QString& w = b.word;
        // Only the report block can end the import by its result; a failure elsewhere throws.
        // Known words without a branch below are passed over.
        if (w == ObjectWord(14)) return Report(b);
        if (w == ObjectWord(12)) Page(b);
        else if (w == ObjectWord(7)) { report_.Page.TitleCaption = b.Text("Caption"); report_.Page.TitleFont = b.PageFont(); }
        else if (w == ObjectWord(19)) { report_.Page.HeaderCaption = b.Text("Caption"); report_.Page.HeaderFont = b.PageFont(); }
        else if (w == ObjectWord(20)) { report_.Page.FooterCaption = b.Text("Caption"); report_.Page.FooterFont = b.PageFont(); }
        else if (w == ObjectWord(21)) report_.Page.RecordFont = b.PageFont();
        else if (w == ObjectWord(18)) Table(b);
        else if (w == ObjectWord(13)) Filter(b);
        else if (w == ObjectWord(9)) Join(b);
        else if (w == ObjectWord(10)) Label(b);
        else if (w == ObjectWord(22)) Memo(b);
        else if (w == ObjectWord(11)) Line(b);
        else if (w == ObjectWord(16)) Shape(b);
        else if (w == ObjectWord(8)) Image(b);
        else if (w == ObjectWord(15)) Section(b);
        return true;
    }
    // Handed to each block before it is read, so a new resolution takes effect from the block
    // after the report block.
    int FilePpi() const { return filePpi_; }

private:
    bool Report(const Block& b) {
        step_.IsDistinct = b.Boolean("Distinct");
        // A missing, zero or negative resolution falls back to the screen's, which leaves no
        // useless divisor or factor for the measures.
        filePpi_ = b.Has("PixelsPerInch") && b.Integer("PixelsPerInch") > 0 ? b.Integer("PixelsPerInch") : kScreenPixelsPerInch;
        version_ = b.Float("FileVersion");
        revision_ = b.Text("ProductRevision").trimmed().toUpper();
        // A file without a version reads as 0 and passes. Version 3.6 is refused and shown as
        // 3.60.
        if (version_ > kCurrentVersion) {
            ErrorBox(QStringLiteral("Error: Cannot open a version ") + QString::number(version_, 'f', 2) +
                     QStringLiteral(" report file format."));
            return false;
        }
        // Higher versions have already returned, so this means version 3.5 with a revision that
        // sorts at "M" or later.
        if (version_ >= kCurrentVersion && revision_ >= u"M")
            hasModel_ = b.Boolean("DataModel");
        return true;
    }
    void Page(const Block& b) {
        TmpqPage& p = report_.Page;
        // Clamped because the number is cast to an enum: a value outside the list becomes its
        // first or last size.
        p.PageSize = TmpqPageSize(std::clamp(b.Integer("PaperType"), 0, int(mpqA10)));
        // Paper sizes, margins and label gaps are read through Float, so the file's resolution
        // does not touch them.
        p.PageHeight = b.Float("PaperHeight");
        p.PageWidth = b.Float("PaperWidth");
        p.PageOrientation = b.Integer("PaperOrientation") == 1 ? mpqPageLandscape : mpqPagePortrait;
        p.MarginTop = b.Float("MarginTop");
        p.MarginBottom = b.Float("MarginBottom");
        // Each side margin from its own property.
        p.MarginLeft = b.Float("MarginLeft");
        p.MarginRight = b.Float("MarginRight");
        TmpqLabels& l = report_.Labels;
        l.Active = b.Boolean("LabelsActive");
        l.NumberAcross = quint8(b.Integer("LabelsAcross"));
        l.NumberDown = quint8(b.Integer("LabelsDown"));
        l.GutterAcross = b.Float("LabelsGapHorz");
        l.GutterDown = b.Float("LabelsGapVert");
        l.LabelHeight = b.Float("LabelsHeight");
        l.LabelWidth = b.Float("LabelsWidth");
    }
    void Table(const Block& b) {
        const QString stored = b.Text("TableName");
        // Without a data model in the file, the stored name is first matched to a table name
        // through the report.
        const QString name = hasModel_ ? stored : MatchTableName(report_, stored);
        const int index = step_.AddTable(name, b.Text("TableAlias"), false);
        if (TmpqTable* t = step_.Table(index)) {
            t->Left = b.Integer("Left");
            t->Top = b.Integer("Top");
            t->Height = b.Integer("Height");
            t->Width = b.Integer("Width");
            // The layout stores no sort or parameter flags: imported tables have neither.
            t->Sorted = false;
            t->HasParams = false;
            t->ParameterList.clear();
        }
    }
    void Filter(const Block& b) {
        int index = -1;
        const bool show = step_.ShowError;
        // Error display is off while the value is added, so a field that cannot be added is
        // skipped quietly and the import goes on. The flag is put back on both the normal and the
        // EmpqError path.
        step_.ShowError = false;
        try {
            index = step_.AddValue(b.Text("TableAlias"), b.Text("FieldExpr"), b.Text("FieldAlias"));
        } catch (const EmpqError&) {
            index = -1;
        }
        step_.ShowError = show;
        if (index < 0)
            return;
        TmpqQueryValue& v = *step_.Value(index);
        // A missing or unlisted code gives the plain mpqShow.
        switch (b.Integer("Show")) {
        case 1: v.Show = mpqShowGroup; break;
        case 2: v.Show = mpqHide; break;
        case 3: v.Show = mpqShowSum; break;
        case 4: v.Show = mpqShowCount; break;
        case 5: v.Show = mpqShowAverage; break;
        case 6: v.Show = mpqShowMin; break;
        case 7: v.Show = mpqShowMax; break;
        case 15: v.Show = mpqShowList; break;
        default: v.Show = mpqShow; break;
        }
        v.Sort = TmpqSort(std::clamp(b.Integer("Sort"), 0, 2));
        v.Format = b.Text("Format").trimmed();
        int type = b.Integer("DataType");
        // Ordinals above 13 move up by one before the lookup: 13 stays 13, 14 becomes 15.
        if (type > 13)
            ++type;
        v.DataType = FieldTypeFromOrdinal(type);
        // The lower bound comes before the cast, as -1 would otherwise turn into 65535.
        v.Width = quint16(std::max(0, b.Integer("Width")));
        v.Alignment = TAlignment(std::clamp(b.Integer("Alignment"), 0, 2));
        static const char* const kFilters[] = {"FilterValues1", "FilterValues2", "FilterValues3", "FilterValues4",
                                               "FilterValues5"};
        // The filter number passed on counts from 1, the array from 0.
        for (int i = 0; i < 5; ++i)
            AddFilterText(v, i + 1, b.Text(kFilters[i]));
    }
    void Join(const Block& b) {
        const QString leftTable = b.Text("LeftTable"), rightTable = b.Text("RightTable");
        QString leftField = b.Text("LeftField"), rightField = b.Text("RightField");
        // Files without a data model may name fields differently, so both names are looked up in
        // their tables and replaced by the field aliases.
        if (!hasModel_ && report_.DataModel) {
            const auto aliasOf = [this](const QString& table, const QString& field) -> QString {
                const bool show = step_.ShowError;
                step_.ShowError = false;
                TmpqTable* t = step_.TableByAlias(table);
                step_.ShowError = show;
                // An empty result stands for a table or field that was not found.
                if (!t)
                    return QString();
                t->ShowError = false;
                TmpqField* f = t->FieldByName(field);
                t->ShowError = true;
                return f ? f->FieldAlias() : QString();
            };
            const QString l = aliasOf(leftTable, leftField), r = aliasOf(rightTable, rightField);
            // Both names are replaced or neither, so a join never mixes an alias with a stored
            // name.
            if (!l.isEmpty() && !r.isEmpty()) {
                leftField = l;
                rightField = r;
            }
        }
        const bool show = step_.ShowError;
        step_.ShowError = false;
        // A join already present between the two tables is used again, so several blocks for one
        // pair add their field pairs to a single join. The join type is therefore taken from the
        // first block.
        int index = step_.GetJoinIndex(leftTable, rightTable);
        step_.ShowError = show;
        if (index < 0)
            index = step_.AddJoin(leftTable, TmpqJoinType(std::clamp(b.Integer("JoinType"), 0, 2)), rightTable, 0,
                                  QString(), false);
        if (TmpqJoin* j = index < 0 ? nullptr : step_.Join(index))
            j->AddField(leftField, TmpqJoinOper(std::clamp(b.Integer("JoinOperator"), 0, 5)), rightField);
    }
    // Shared by labels and memos, since both are reached as TmpqLabel.
    void Dress(TmpqLabel& o, const Block& b) {
        o.Alignment = TAlignment(std::clamp(b.Integer("Alignment"), 0, 2));
        o.Color = b.Color("Color");
        o.Font = b.Font();
    }
    void Label(const Block& b) {
        // The exception is caught in ImportLegacyObjectReport and ends the whole import, not just
        // this label.
        if (b.captions.isEmpty())
            throw EmpqError(QStringLiteral("Error: The label ") + b.Text("Name") + QStringLiteral(" has no caption."));
        // Repeated caption lines become one text: "A" and "B" give "A", a CR LF and "B".
        const int i = report_.AddLabel(b.Text("Name"), b.captions.join(QStringLiteral("\r\n")), b.Integer("Left"),
                                       b.Integer("Top"), b.Integer("Height"), b.Integer("Width"));
        if (auto* o = dynamic_cast<TmpqLabel*>(report_.Object(i)))
            Dress(*o, b);
    }
    void Memo(const Block& b) {
        const int i = report_.AddMemo(b.Text("Name"), b.memo, b.Integer("Left"), b.Integer("Top"), b.Integer("Height"),
                                      b.Integer("Width"));
        if (auto* o = dynamic_cast<TmpqLabel*>(report_.Object(i)))
            Dress(*o, b);
    }
    void Line(const Block& b) {
        const int i = report_.AddLine(b.Text("Name"), b.Integer("Left"), b.Integer("Top"), b.Integer("Height"),
                                      b.Integer("Width"));
        // The cast also covers an object that was not added or is of another class; its pen is
        // then left alone.
        if (auto* o = dynamic_cast<TmpqShape*>(report_.Object(i)))
            o->Pen = b.Pen();
    }
    void Shape(const Block& b) {
        const int type = b.Integer("Type");
        // Only 3, a rectangle, and 4, a circle, are known here; other types are left out of the
        // report.
        if (type != 3 && type != 4)
            return;
        // Both methods take the same arguments, so a member pointer lets one call serve either.
        const auto add = type == 3 ? &TmrwReport::AddRectangle : &TmrwReport::AddCircle;
        const int i = (report_.*add)(b.Text("Name"), b.Integer("Left"), b.Integer("Top"), b.Integer("Height"),
                                      b.Integer("Width"));
        if (auto* o = dynamic_cast<TmpqShape*>(report_.Object(i))) {
            o->Brush = TmpqBrush{b.Color("BrushColor"), quint8(b.Integer("BrushStyle"))};
            o->Pen = b.Pen();
        }
    }
    void Image(const Block& b) {
        // A picture without a file stays empty rather than asking for one in the middle of a read.
        const QString file = b.Text("FileName").trimmed().isEmpty() ? QStringLiteral("<none>") : b.Text("FileName");
        report_.AddImage(b.Text("Name"), file, b.Integer("Left"), b.Integer("Top"), b.Integer("Height"), b.Integer("Width"));
    }
    void Section(const Block& b) {
        int height = b.Integer("Height");
        TmpqSectionType type;
        TmpqSectionMode mode;
        // Version 3.5 up to revision "F" stores type and mode as one code; other files store them
        // apart. The revision is compared as text, so a missing one also counts as early.
        if (qFuzzyCompare(version_, kCurrentVersion) && revision_ <= u"F") {
            SectionFromCode(b.Integer("Section"), type, mode);
        } else {
            type = TmpqSectionType(std::clamp(b.Integer("Type"), 0, 3));
            mode = TmpqSectionMode(std::clamp(b.Integer("Mode"), 0, 1));
        }
        // The first section also takes in the top margin, converted from inches to screen pixels:
        // a margin of 0.5 adds half of kScreenPixelsPerInch. The page block must have set the
        // margin by then.
        if (firstSection_) {
            height += int(std::lround(kScreenPixelsPerInch * report_.Page.MarginTop));
            firstSection_ = false;
        }
        // The height is clamped after the margin is added, so the sum fits the 16 bits of the
        // argument.
        const int slot = report_.AddSection(type, mode, quint16(std::clamp(height, 0, 65535)), b.Text("Field"));
        if (slot < 0)
            return;
        TmpqSection& s = *report_.Section(slot);
        s.StartPage = b.Boolean("NewPage");
        s.StartNumber = b.Boolean("NewPageNo");
        // No property of the layout says a group header repeats.
        s.RepeatGroupHeader = false;
    }

    TmrwReport& report_;
    TmpqQuery& step_;
    int filePpi_ = kScreenPixelsPerInch;
    // Until a report block sets it, 0 makes sections read Type and Mode separately.
    double version_ = 0;
    QString revision_;
    bool hasModel_ = false;
    bool firstSection_ = true;
};

}  // namespace

// Turns the lines in report.FileItems into report content. True means the lines were read through;
// false means there were none, the version was refused or an exception was shown. What earlier
// blocks added is not taken back on failure. FileItems is empty on return in every case.
bool ImportLegacyObjectReport(TmrwReport& report) {
    QStringList items = report.FileItems;
    for (QString& line : items)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (items.isEmpty())
        return false;
    // BlockReader binds a reference to query 0, so one has to exist before it is made.
    if (report.GetQueryCount() == 0)
        report.AddQuery();
    try {
        BlockReader reader(report);
        // Starts at 1, so the first line is not looked at as a block. ReadBlock advances the same
        // counter past each block.
        for (int line = 1; line < items.size(); ++line) {
            const QString text = items[line].trimmed();
            if (!text.startsWith(QStringLiteral("BEGIN "), Qt::CaseInsensitive))
                continue;
            // Upper case because Apply compares words exactly: "begin Label" yields "LABEL".
            const QString word = text.mid(6).trimmed().toUpper();
            // Only the BEGIN line of an unknown block is skipped; the lines inside it are still
            // searched for a known BEGIN.
            if (!ReportObjectWords().contains(word))
                continue;
            Block block;
            block.filePpi = reader.FilePpi();
            // A block without its END line is dropped and stops the loop, yet the blocks before it
            // stay and the import still returns true.
            if (!ReadBlock(items, line, word, block))
                break;
            if (!reader.Apply(block)) {
                report.FileItems.clear();
                return false;
            }
        }
    } catch (const std::exception& e) {
        ExceptionBox(QString::fromUtf8(e.what()));
        report.FileItems.clear();
        return false;
    }
    // Events that piled up during the read are handled before the lines are dropped.
    QCoreApplication::processEvents();
    report.FileItems.clear();
    return true;
}
