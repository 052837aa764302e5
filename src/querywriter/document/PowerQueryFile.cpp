// The query file (".mpq"): the document as component text, normalised, with the date order and
// separators it was written under so that its date filters keep their days on another machine.
#include "querywriter/sql/PowerQuery.h"

#include "querywriter/document/QuerySetup.h"
#include "querywriter/model/Model.h"
#include "querywriter/schema/ComponentText.h"
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/QueryText.h"
#include "querywriter/vocabulary/SqlLiterals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

QString OneChar(const TTextProperty& p) {
    // The character may be stored as an integer code, so 46 reads as ".". Empty text gives an
    // empty string, which callers must test before taking its first character.
    const QString text = p.value.kind == TTextValue::Integer ? QString(QChar(char16_t(p.value.integer))) : TextOf(p);
    return text.left(1);
}

// A date written in `order` with `separator`, in the user's order and separator.
QString DateInUserOrder(const QString& text, int order, QChar separator) {
    const QStringList pieces = text.split(separator);
    // Text that does not split into three pieces, such as a plain word or a date with another
    // separator, comes back unchanged.
    if (pieces.size() != 3)
        return text;
    QString month, day, year;
    // Order 1 puts the day first, 2 the year, and any other number the month; LocaleDateOrder uses
    // the same numbering. So "D/M/Y" read with order 1 becomes "Y-M-D" for a user with order 2 and
    // "-". The pieces are only moved, not checked as numbers.
    switch (order) {
    case 1: day = pieces[0]; month = pieces[1]; year = pieces[2]; break;
    case 2: year = pieces[0]; month = pieces[1]; day = pieces[2]; break;
    default: month = pieces[0]; day = pieces[1]; year = pieces[2]; break;
    }
    const QChar sep = LocaleDateSeparator();
    switch (LocaleDateOrder()) {
    case 1: return day + sep + month + sep + year;
    case 2: return year + sep + month + sep + day;
    default: return month + sep + day + sep + year;
    }
}

}  // namespace

bool TmpqPowerQuery::PrintReport(bool, int, int) { return false; }
bool TmpqPowerQuery::ExportReport(const QString&, const QString&) { return false; }
bool TmpqPowerQuery::ExportDocument(const QString&) { return false; }
bool TmpqPowerQuery::FileOpen(const QString&) { return false; }
bool TmpqPowerQuery::FileSave() { return false; }

// Resets the page, the labels and step 0, which is added if there is none.
bool TmpqPowerQuery::FileNew() {
    Page = TmpqPage();
    Labels = TmpqLabels();
    if (GetQueryCount() == 0)
        AddQuery();
    TmpqQuery& step = *Query(0);
    // The step loses its tables, joins and values: a fresh step in its place.
    const QString name = step.QueryName;
    TmpqQuery fresh;
    step.Assign(fresh);
    // Assign copies from a nameless new step, so the saved name is put back afterwards.
    step.QueryName = name;
    step.ClearValues();
    return true;
}

// Takes over the page and the first step only; ReadDocument copies any further steps itself. A
// source without steps leaves the steps here as they are.
void TmpqPowerQuery::Assign(TmpqPowerQuery& source) {
    Page = source.Page;
    if (source.GetQueryCount() == 0)
        return;
    if (GetQueryCount() == 0)
        AddQuery();
    Query(0)->Assign(*source.Query(0));
}

// Writes the document into FileItems, the text that SaveToFile stores and OpenFileItems can read
// back. Properties come before the nested steps and children. The writer is local, so an exception
// while writing leaves the previous FileItems in place.
bool TmpqPowerQuery::SaveFileItems() {
    try {
        TTextWriter w;
        w.BeginObject(DocumentClassName());
        Page.Write(w);
        w.String(QStringLiteral("Version"), CurrentVersion());
        // Order and separator belong together: ReadDocument converts date filters only if it finds
        // both.
        w.Integer(QStringLiteral("DateOrder"), LocaleDateOrder());
        w.String(QStringLiteral("DateSeparator"), QString(LocaleDateSeparator()));
        w.String(QStringLiteral("DecimalSeparator"), QString(DecimalSeparator()));
        WriteDocumentProperties(w);
        for (int i = 0; i < GetQueryCount(); ++i)
            Query(i)->WriteTo(w);
        WriteDocumentChildren(w);
        w.EndObject();
        FileItems = w.Lines();
        NormalizeQueryText(FileItems);
        return true;
    } catch (const std::exception& e) {
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TmpqPowerQuery::SaveToFile(const QString& fileName) {
    if (IsBlank(fileName))
        return false;
    QString name = fileName;
    // Only the last part of the path is tested, so a dot in a folder name does not count. "sales"
    // becomes "sales.mpq", or "sales.mrw" for a report, while "sales.old" stays as it is.
    if (!QFileInfo(name).fileName().contains(u'.'))
        name += IsReport ? QStringLiteral(".mrw") : QStringLiteral(".mpq");
    if (!SaveFileItems())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed save
    // leaves the old file intact. Errors during write show up in commit too.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ErrorBox(QStringLiteral("Error: ") + file.errorString());
        return false;
    }
    file.write((FileItems.join(u'\n') + u'\n').toUtf8());
    if (!file.commit()) {
        ErrorBox(QStringLiteral("Error: ") + file.errorString());
        return false;
    }
    // The document takes the new name only once the file is in place.
    FileName = name;
    return true;
}

// Parses the text into a separate document and takes it over only when all of it was understood.
// Errors are thrown, and the callers OpenFileItems and LoadFromFile show them; a faulty file
// therefore leaves the steps and page of this document as ReadDocument found them.
void TmpqPowerQuery::ReadDocument(const QString& text, const QString& source) {
    const TTextObject block = ReadComponentText(text, source);
    if (block.className != u"TmpqPowerQuery" && block.className != u"TmrwReport")
        throw EmpqError(QStringLiteral("Error: Invalid file type"));
    TmpqPowerQuery read;
    read.DataModel = DataModel;
    read.DatabaseName = DatabaseName;
    int order = -1;
    QChar separator;
    for (const TTextProperty& p : block.properties) {
        // The page claims its own properties first; what it does not know goes on to the names
        // below.
        if (read.Page.Read(p))
            continue;
        // An unknown name is an error that reports its line, so a newly written property must also
        // be accepted here. Label settings, PixelsPerInch and DisplayParams are passed over, and
        // the decimal separator is read but not kept.
        if (p.name == u"Version") read.LoadedVersion = TextOf(p);
        else if (p.name == u"DateOrder") order = int(IntegerOf(p));
        else if (p.name == u"DateSeparator") { const QString one = OneChar(p); separator = one.isEmpty() ? QChar() : one.at(0); }
        else if (p.name == u"DecimalSeparator") (void)OneChar(p);
        else if (p.name.startsWith(QStringLiteral("Labels.")) || p.name == u"PixelsPerInch" || p.name == u"DisplayParams") continue;
        else throw EmpqError(QStringLiteral("Error: %1 has no property %2 (line %3)").arg(block.className, p.name).arg(p.line));
    }
    for (const TTextObject& child : block.children) {
        if (child.className != u"TmpqQuery") {
            if (block.className == u"TmrwReport")
                continue;  // sections and layout objects belong to the report document
            throw EmpqError(QStringLiteral("Error: Class %1 not found (line %2)").arg(child.className).arg(child.line));
        }
        TmpqQuery& step = read.AddQuery();
        step.ReadFrom(child);
    }
    // The code below uses Query(0), so a file without steps still gets one.
    if (read.GetQueryCount() == 0)
        read.AddQuery();
    RepairReadQuery(*read.Query(0));
    // From here on this document changes; the parsing errors lie behind.
    steps_.clear();
    AddQuery();
    TmpqPowerQuery::Assign(read);
    // Starts at 1 because Assign has already copied step 0.
    for (int i = 1; i < read.GetQueryCount(); ++i)
        AddQuery().Assign(*read.Query(i));
    LoadedVersion = read.LoadedVersion;
    // Runs after the steps have been taken over, since it works on this document's own step 0. A
    // file that lacks the order or the separator keeps its filters as written, as does one that
    // matches the user's settings.
    if (order >= 0 && !separator.isNull() && (order != LocaleDateOrder() || separator != LocaleDateSeparator()))
        RepairDateFilters(order, separator);
}

// Rewrites the date filters of step 0, whose text is a list of elements divided by "|". With "/"
// and order 1 in the file and a month-first user with "-", "D/M/Y|TODAY" becomes "M-D-Y|TODAY|".
// Values of other types are left alone.
void TmpqPowerQuery::RepairDateFilters(int fileOrder, QChar fileSeparator) {
    TmpqQuery& step = *Query(0);
    for (int i = 0; i < step.GetValueCount(); ++i) {
        TmpqQueryValue& v = *step.Value(i);
        if (v.DataType != TFieldType::ftDate && v.DataType != TFieldType::ftDateTime)
            continue;
        for (int k = 0; k < v.GetFilterCount(); ++k) {
            TmpqQueryFilter& f = *v.Filter(k);
            QString joined;
            for (const QString& element : f.Filter().split(u'|', Qt::SkipEmptyParts)) {
                const QString upper = element.trimmed().toUpper();
                QString out = element;
                // The four words mean the same under every date order, and elements containing "["
                // are kept as written too.
                if (upper != u"BLANK" && upper != u"TODAY" && upper != u"TOMORROW" && upper != u"YESTERDAY" &&
                    !element.contains(u'[')) {
                    const QString moved = DateInUserOrder(element.trimmed(), fileOrder, fileSeparator);
                    // An element of spaces only would come back empty, so the original is kept.
                    if (!moved.trimmed().isEmpty())
                        out = moved;
                }
                joined += out + u'|';
            }
            // Each element is followed by "|", and a filter with no elements is stored as a single
            // "|".
            f.SetFilter(joined.isEmpty() ? QStringLiteral("|") : joined);
        }
    }
}

// Rebuilds the document from FileItems instead of a file. The existing document is reset before
// anything is checked, so unlike with LoadFromFile a failure here does not keep the old content.
bool TmpqPowerQuery::OpenFileItems(const QString& fileName) {
    if (GetQueryCount() > 0)
        FileNew();
    if (FileItems.isEmpty())
        return false;
    try {
        if (FileItems.first().trimmed().isEmpty())
            throw EmpqError(QStringLiteral("Error: The first line of the report is blank"));
        // Stricter than ReadDocument, which would also accept TmrwReport.
        if (!FileItems.first().contains(QStringLiteral("TmpqPowerQuery")))
            throw EmpqError(QStringLiteral("Error: Invalid file type"));
        // The name passed on is the source name for the reader; without an argument the document's
        // current one serves.
        ReadDocument(FileItems.join(u'\n'), fileName.isEmpty() ? FileName : fileName);
        FileName = fileName;
        return true;
    } catch (const std::exception& e) {
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

// A blank name fails silently, while a missing or unreadable file is reported. The text argument
// is set only on success.
bool TmpqPowerQuery::ReadFileText(const QString& fileName, QString& text) {
    if (IsBlank(fileName))
        return false;
    if (!QFileInfo::exists(fileName)) {
        ErrorBox(QStringLiteral("Error: The ") + fileName + QStringLiteral(" file does not exist"));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ErrorBox(QStringLiteral("Error: ") + file.errorString());
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

bool TmpqPowerQuery::LoadFromFile(const QString& fileName) {
    QString text;
    if (!ReadFileText(fileName, text))
        return false;
    try {
        ReadDocument(text, fileName);
        // Reached only if ReadDocument did not throw, so a failed load keeps the previous file
        // name.
        FileName = fileName;
        return true;
    } catch (const std::exception& e) {
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

// Family, size and bold are carried over. QFont has no colour, which is why FromFont takes it as a
// separate argument.
QFont ToFont(const TmpqPageFont& f) {
    QFont font(f.Name, f.Size);
    font.setBold(f.Bold);
    return font;
}

TmpqPageFont FromFont(const QFont& font, quint32 color) {
    // pointSize is -1 for a font sized in pixels; 10 points is then used.
    return TmpqPageFont{font.family(), font.pointSize() > 0 ? font.pointSize() : 10, font.bold(), color};
}

}  // namespace

// Edits a copy of the page settings and writes it back only after the form is confirmed, so a
// cancelled form leaves the page unchanged. The enumerations travel as integers, and both copying
// blocks must name the same settings, or an edit is lost.
bool TmpqPowerQuery::ShowSetup() {
    TQuerySetupValues v;
    v.PageHeight = Page.PageHeight;
    v.PageWidth = Page.PageWidth;
    v.MarginTop = Page.MarginTop;
    v.MarginBottom = Page.MarginBottom;
    v.MarginLeft = Page.MarginLeft;
    v.MarginRight = Page.MarginRight;
    v.PageSize = int(Page.PageSize);
    v.PageOrientation = int(Page.PageOrientation);
    v.TitleCaption = Page.TitleCaption;
    v.HeaderCaption = Page.HeaderCaption;
    v.FooterCaption = Page.FooterCaption;
    v.TitleFont = ToFont(Page.TitleFont);
    v.HeaderFont = ToFont(Page.HeaderFont);
    v.FooterFont = ToFont(Page.FooterFont);
    v.RecordFont = ToFont(Page.RecordFont);
    // The duplicate setting lives in step 0, which must exist before it is read here and written
    // below.
    if (GetQueryCount() == 0)
        AddQuery();
    v.Distinct = Query(0)->IsDistinct;
    // The form's help requests reach the data model through this function; without a model they do
    // nothing.
    if (!RunQuerySetup(v, [this](int topic) {
            if (DataModel)
                DataModel->ShowHelp(mpqHelpQuery, topic);
        }))
        return false;
    Page.PageHeight = v.PageHeight;
    Page.PageWidth = v.PageWidth;
    Page.MarginTop = v.MarginTop;
    Page.MarginBottom = v.MarginBottom;
    Page.MarginLeft = v.MarginLeft;
    Page.MarginRight = v.MarginRight;
    Page.PageSize = TmpqPageSize(v.PageSize);
    Page.PageOrientation = TmpqPageOrientation(v.PageOrientation);
    Page.TitleCaption = v.TitleCaption;
    Page.HeaderCaption = v.HeaderCaption;
    Page.FooterCaption = v.FooterCaption;
    // The font's present colour is passed back in, as the form's QFont could not carry it.
    Page.TitleFont = FromFont(v.TitleFont, Page.TitleFont.Color);
    Page.HeaderFont = FromFont(v.HeaderFont, Page.HeaderFont.Color);
    Page.FooterFont = FromFont(v.FooterFont, Page.FooterFont.Color);
    Page.RecordFont = FromFont(v.RecordFont, Page.RecordFont.Color);
    Query(0)->IsDistinct = v.Distinct;
    return true;
}
