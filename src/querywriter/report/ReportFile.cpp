// The report file (".mrw"): the query document's component text with the label settings, the
// resolution, and the active bands and layout objects as children. Reading converts another
// resolution to the layout's 96 pixels per inch and repairs damaged value and filter positions.
#include "framework/scaling/WidgetScaling.h"
#include "querywriter/legacy/LegacyReport.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/schema/ComponentText.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <set>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// The resolution named by the file's own "  PixelsPerInch = n" line; 96 when missing or not a number.
int FilePixelsPerInch(const QStringList& items) {
    // The prefix has exactly two leading spaces, so a PixelsPerInch line of a more deeply indented
    // object does not match. The first match decides.
    for (const QString& line : items)
        if (line.startsWith(QStringLiteral("  PixelsPerInch ="))) {
            bool ok = false;
            const int value = line.mid(line.indexOf(u'=') + 1).trimmed().toInt(&ok);
            // "  PixelsPerInch = 120" gives 120; a word, 0 or -5 gives 96. The result is therefore
            // above zero and can be a divisor in OpenFileItems.
            return ok && value > 0 ? value : 96;
        }
    return 96;
}

// Class names are matched exactly, case included. Null stands for an unknown class, which
// ReadReportParts turns into an error with the line number.
std::unique_ptr<TmpqObject> MakeObject(const QString& className) {
    if (className == u"TmpqLabel") return std::make_unique<TmpqLabel>();
    if (className == u"TmpqMemo") return std::make_unique<TmpqMemo>();
    if (className == u"TmpqShape") return std::make_unique<TmpqShape>();
    if (className == u"TmpqImage") return std::make_unique<TmpqImage>();
    return nullptr;
}

}  // namespace

// ReadReportParts looks for these same names and passes over a property it doesn't know, so a name
// changed here must be changed there too or its value is silently lost on reading.
void TmrwReport::WriteDocumentProperties(TTextWriter& w) const {
    w.Boolean(QStringLiteral("Labels.Active"), Labels.Active);
    w.Integer(QStringLiteral("Labels.NumberAcross"), Labels.NumberAcross);
    w.Integer(QStringLiteral("Labels.NumberDown"), Labels.NumberDown);
    w.Float(QStringLiteral("Labels.GutterAcross"), Labels.GutterAcross);
    w.Float(QStringLiteral("Labels.GutterDown"), Labels.GutterDown);
    w.Float(QStringLiteral("Labels.LabelHeight"), Labels.LabelHeight);
    w.Float(QStringLiteral("Labels.LabelWidth"), Labels.LabelWidth);
    // Coordinates in memory are layout pixels, always at this resolution.
    w.Integer(QStringLiteral("PixelsPerInch"), kMrwLayoutPixelsPerInch);
}

// The reader goes by class name, so the order of the three kinds is free, but objects keep their
// order in objects_. A band's presence in the file is what makes it active again on reading, which
// is why inactive ones are left out.
void TmrwReport::WriteDocumentChildren(TTextWriter& w) const {
    for (const TmrwPipeline& pipeline : pipelines_)
        pipeline.WriteTo(w);
    for (const auto& section : sections_)
        if (section->IsActive)
            section->WriteTo(w);
    for (const auto& object : objects_)
        if (object->ObjectType != mpqObjectRichMemo && object->ObjectType != mpqObjectBarcode)
            object->WriteTo(w);
}

// Takes the layout from the parsed text. The properties are gone through completely before the
// children, because each object needs the file's resolution before it is read. It throws halfway
// on a bad child and leaves what was read so far, so OpenFileItems runs it on a separate report.
void TmrwReport::ReadReportParts(const TTextObject& block) {
    for (const TTextProperty& p : block.properties) {
        if (p.name == u"PixelsPerInch") pixelsPerInch_ = int(IntegerOf(p));
        else if (p.name == u"Labels.Active") Labels.Active = BooleanOf(p);
        else if (p.name == u"Labels.NumberAcross") Labels.NumberAcross = quint8(IntegerOf(p));
        else if (p.name == u"Labels.NumberDown") Labels.NumberDown = quint8(IntegerOf(p));
        else if (p.name == u"Labels.GutterAcross") Labels.GutterAcross = FloatOf(p);
        else if (p.name == u"Labels.GutterDown") Labels.GutterDown = FloatOf(p);
        else if (p.name == u"Labels.LabelHeight") Labels.LabelHeight = FloatOf(p);
        else if (p.name == u"Labels.LabelWidth") Labels.LabelWidth = FloatOf(p);
    }
    for (const TTextObject& child : block.children) {
        if (child.className == u"TmpqQuery")
            continue;  // the query part is read by the query document
        try {
            if (child.className == u"TmrwPipeline") {
                TmrwPipeline pipeline;
                pipeline.ReadFrom(child);
                pipelines_.push_back(pipeline);
                continue;
            }
            if (child.className == u"TmpqSection") {
                auto section = std::make_unique<TmpqSection>();
                section->ReadFrom(child);
                const int slot = section->SectionIndex;
                // The index comes from the file and must be checked before it is used on
                // sections_.
                if (slot < 0 || slot >= kMrwSectionCount)
                    throw EmpqError(QStringLiteral("Error: Section index %1 is out of range (line %2)").arg(slot).arg(child.line));
                // The band already in the slot supplies type and mode. It must be read before the
                // new band is moved into the slot, since that move destroys it and leaves this
                // reference dangling.
                const TmpqSection& preset = *sections_[size_t(slot)];
                section->Parent = this;
                section->SectionType = preset.SectionType;
                section->SectionMode = preset.SectionMode;
                section->IsActive = true;
                sections_[size_t(slot)] = std::move(section);
                continue;
            }
            std::unique_ptr<TmpqObject> object = MakeObject(child.className);
            if (!object)
                throw EmpqError(QStringLiteral("Error: Class %1 not found (line %2)").arg(child.className).arg(child.line));
            // Set before ReadFrom, so that the object knows the file's resolution while its
            // properties are read.
            object->ReadPixelsPerInch = pixelsPerInch_;
            object->ReadFrom(child);
            object->Parent = this;
            objects_.push_back(std::move(object));
        } catch (const EmpqError& e) {
            // Gives each message the "Error: " prefix exactly once. Other exception types pass
            // through here unchanged and end in the handler of OpenFileItems.
            const QString message = e.Message();
            throw EmpqError(message.startsWith(QStringLiteral("Error: ")) ? message : QStringLiteral("Error: ") + message);
        }
    }
    // Loaded: coordinates written at another resolution come to the layout's.
    if (pixelsPerInch_ != kMrwLayoutPixelsPerInch) {
        // With a file at 120 pixels per inch, a Left of 150 becomes 150 * 96 / 120 = 120.
        const int from = pixelsPerInch_;
        const auto convert = [from](int& v) { v = MulDivRound(v, kMrwLayoutPixelsPerInch, from); };
        for (auto& o : objects_) {
            convert(o->Top);
            convert(o->Left);
            convert(o->Height);
            convert(o->Width);
        }
        for (auto& s : sections_)
            convert(s->Position);
        // BeginPage and FinishReport calculate with this value, so it has to agree with the
        // converted coordinates from here on.
        pixelsPerInch_ = kMrwLayoutPixelsPerInch;
    }
}

// Leaves the values with the positions 0 to n-1, each used once, then moves filters whose position
// is above 20 or already taken within their value. Values at 0, 0, 7, 2 become 0, 1, 3, 2: the
// second 0 takes the free 1, and 7 takes the free 3.
void TmrwReport::RepairReadQuery(TmpqQuery& step) {
    const int n = step.GetValueCount();
    // The used positions are collected anew on each call, since every repair changes them. It is
    // called only when a position is out of range or doubled, so at least one number below n is
    // free and the result stays in range.
    const auto lowestFree = [&]() {
        std::set<int> used;
        for (int i = 0; i < n; ++i)
            used.insert(step.Value(i)->Position);
        int p = 0;
        while (used.count(p))
            ++p;
        return p;
    };
    for (int i = 0; i < n; ++i) {
        TmpqQueryValue& v = *step.Value(i);
        if (v.Position < 0 || v.Position >= n) {
            v.Position = lowestFree();
            continue;
        }
        for (int k = i + 1; k < n; ++k)
            if (step.Value(k)->Position == v.Position)
                step.Value(k)->Position = lowestFree();
    }
    for (int i = 0; i < step.GetValueCount(); ++i) {
        TmpqQueryValue& v = *step.Value(i);
        // From here n is the number of filters of this value and hides the outer n, the number of
        // values.
        const int n = v.GetFilterCount();
        const auto move = [&](TmpqQueryFilter& f) {
            std::set<int> used;
            for (int k = 0; k < n; ++k)
                used.insert(v.Filter(k)->Position);
            // Filter positions count from 1, value positions from 0. When all twenty are taken the
            // filter stays where it is and no message appears.
            for (int p = 1; p <= 20; ++p)
                if (!used.count(p)) {
                    f.Position = p;
                    MessageDlgOnTop(QStringLiteral("Filter position for value \"") + v.ValueAlias() +
                                        QStringLiteral("\" was corrupt. Filter was moved to position %1.").arg(p),
                                    mtInformation, TMsgDlgButtons(mbOK));
                    return;
                }
        };
        for (int k = 0; k < n; ++k) {
            TmpqQueryFilter& f = *v.Filter(k);
            if (f.Position >= 21) {
                move(f);
                // The new position was free, so no comparison with the later filters is needed.
                continue;
            }
            for (int j = k + 1; j < n; ++j)
                if (v.Filter(j)->Position == f.Position)
                    move(*v.Filter(j));
        }
    }
}

// Builds the report from FileItems. The old layout is cleared before anything is checked, so a
// false result leaves the report without bands' contents or objects from before.
bool TmrwReport::OpenFileItems(const QString& fileName) {
    if (GetQueryCount() > 0) {
        TmpqQuery& step = *Query(0);
        step.ClearValues();
        step.ClearJoins();
        step.ClearTables();
    }
    ClearSections(false);
    ClearObjects();
    pipelines_.clear();
    ClearPipelineData();
    if (FileItems.isEmpty())
        return false;
    if (FileItems.first().isEmpty()) {
        ErrorBox(QStringLiteral("Error: The first line of the report is blank"));
        return false;
    }
    const QString first = FileItems.first();
    // The first line decides the format: without either class name the lines go to the import for
    // legacy reports.
    if (!first.contains(QStringLiteral("TmrwReport")) && !first.contains(QStringLiteral("TmpqPowerQuery"))) {
        const bool read = ImportLegacyReport(*this, fileName.isEmpty() ? FileName : fileName);
        if (read && !fileName.isEmpty())
            FileName = fileName;
        return read;
    }
    bool ok = false;
    try {
        const QString text = FileItems.join(u'\n');
        const QString source = fileName.isEmpty() ? FileName : fileName;
        // Reading goes into a separate report, so an error in the text cannot leave this one half
        // filled. The text is parsed twice, by ReadDocument for the query part and by
        // ReadReportParts for the layout.
        TmrwReport read;
        read.DataModel = DataModel;
        read.DatabaseName = DatabaseName;
        read.ReadDocument(text, source);
        read.ReadReportParts(ReadComponentText(text, source));
        Assign(read);
        for (int i = 1; i < read.GetQueryCount(); ++i)
            AddQuery().Assign(*read.Query(i));
        LoadedVersion = read.LoadedVersion;
        FileName = fileName.isEmpty() ? FileName : fileName;
        ok = true;
    } catch (const std::exception& e) {
        ErrorBox(QString::fromUtf8(e.what()));
        // An error can also come after Assign has begun, so the layout is cleared once more.
        ClearSections(false);
        ClearObjects();
        pipelines_.clear();
    }
    // Page fonts written at another resolution keep their size in points.
    const int stored = FilePixelsPerInch(FileItems);
    if (stored != kMrwLayoutPixelsPerInch)
        for (TmpqPageFont* f : {&Page.RecordFont, &Page.HeaderFont, &Page.TitleFont, &Page.FooterFont})
            f->Size = MulDivRound(f->Size, kMrwLayoutPixelsPerInch, stored);
    return ok;
}

// An unreadable file returns false before anything in the report has changed.
bool TmrwReport::LoadFromFile(const QString& fileName) {
    QString text;
    if (!ReadFileText(fileName, text))
        return false;
    FileName = fileName;
    // Without this, the final line break would give an extra empty item at the end of FileItems.
    if (text.endsWith(u'\n'))
        text.chop(1);
    FileItems = text.split(u'\n');
    return OpenFileItems(fileName);
}
