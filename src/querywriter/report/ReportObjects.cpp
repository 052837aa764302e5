/*
 * Copies, writes and reads the stored properties of a report's layout objects, bands and named
 * data sets. WriteProperties and ReadProperty mirror each other: a derived object writes its
 * base's properties before its own, and a property being read is passed along the class chain
 * until one class takes it and answers true. Assign follows the same chain but carries over a
 * chosen part of the state. A shape type or image of the wrong form raises EmpqError with its
 * line, while an unknown name returns false to the caller.
 */
#include "querywriter/report/ReportObjects.h"

#include "querywriter/schema/EnumProperty.h"
#include "querywriter/vocabulary/EnumNames.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Indexed by the value of TmpqObjectType, so the order must follow the enum. ObjectTypeName and
// the shape reader both rely on it.
const char* const kObjectTypes[] = {"mpqObjectLabel",     "mpqObjectMemo",     "mpqObjectRichMemo",
                                    "mpqObjectRectangle", "mpqObjectCircle",   "mpqObjectHorzLine",
                                    "mpqObjectVertLine",  "mpqObjectImage",    "mpqObjectBarcode"};

// A bitmap as the file keeps it: its length (4 bytes, little-endian), then the BMP file.
QByteArray BitmapData(const QImage& image) {
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The length goes in lowest byte first, whatever the machine's own byte order: a BMP of 1078
    // bytes (0x436) gets the prefix 36 04 00 00.
    QByteArray data(4, '\0');
    const quint32 n = quint32(bmp.size());
    for (int i = 0; i < 4; ++i)
        data[i] = char((n >> (8 * i)) & 0xFF);
    return data + bmp;
}

QImage BitmapFromData(const QByteArray& data) {
    // No data means no picture: the null image makes WriteProperties leave Image.Data out again.
    if (data.isEmpty())
        return QImage();
    // Accepts both forms: data that starts with the BMP signature "BM" is decoded whole, anything
    // else longer than 4 bytes loses its length prefix first. The prefix is not compared with the
    // real size.
    QByteArray bmp = data;
    if (!data.startsWith("BM") && data.size() > 4)
        bmp = data.mid(4);
    return QImage::fromData(bmp);
}

}  // namespace

QString ObjectTypeName(TmpqObjectType type) {
    // A value outside the table gives a null string instead of reading past the array.
    return int(type) >= 0 && int(type) < int(std::size(kObjectTypes)) ? QString::fromLatin1(kObjectTypes[type]) : QString();
}

// --- the base object

void TmpqObject::Assign(const TmpqObject& source) {
    // Only the name and the geometry are copied. Tag, Parent, SectionIndex and the type stay those
    // of the target.
    Name = source.Name;
    Top = source.Top;
    Left = source.Left;
    Height = source.Height;
    Width = source.Width;
}

void TmpqObject::WriteProperties(TTextWriter& w) const {
    // Name and Tag are written only when they differ from their defaults, so a freshly made object
    // reads back the same without them.
    if (!Name.isEmpty()) w.String(QStringLiteral("Name"), Name);
    if (Tag != 0) w.Integer(QStringLiteral("Tag"), Tag);
    w.Integer(QStringLiteral("Top"), Top);
    w.Integer(QStringLiteral("Left"), Left);
    w.Integer(QStringLiteral("Height"), Height);
    w.Integer(QStringLiteral("Width"), Width);
}

// The result tells whether the name was taken. Derived classes depend on false to go on with their
// own names.
bool TmpqObject::ReadProperty(const TTextProperty& p) {
    if (p.name == u"Name") Name = TextOf(p);
    else if (p.name == u"Tag") Tag = int(IntegerOf(p));
    else if (p.name == u"Top") Top = int(IntegerOf(p));
    else if (p.name == u"Left") Left = int(IntegerOf(p));
    else if (p.name == u"Height") Height = int(IntegerOf(p));
    else if (p.name == u"Width") Width = int(IntegerOf(p));
    else return false;
    return true;
}

// --- labels and memos

void TmpqLabel::Assign(const TmpqObject& source) {
    TmpqObject::Assign(source);
    // The source may be another kind of object: then just the base part is copied. A memo passes
    // this test too, being a label, and gives a plain label its caption, colour and font.
    if (const auto* label = dynamic_cast<const TmpqLabel*>(&source)) {
        Alignment = label->Alignment;
        Caption = label->Caption;
        Color = label->Color;
        Font = label->Font;
    }
}

void TmpqLabel::WriteProperties(TTextWriter& w) const {
    TmpqObject::WriteProperties(w);
    w.Identifier(QStringLiteral("Alignment"), EnumName(Alignment));
    if (!Caption.isEmpty()) w.String(QStringLiteral("Caption"), Caption);
    WriteColor(w, QStringLiteral("Color"), Color);
    WriteFont(w, QStringLiteral("Font"), Font);
}

bool TmpqLabel::ReadProperty(const TTextProperty& p) {
    if (TmpqObject::ReadProperty(p)) return true;
    // Names that are neither the base's nor listed here go to ReadFont, whose answer becomes the
    // result. ReadPixelsPerInch has to be set before the font is read, because it goes along with
    // it.
    if (p.name == u"Alignment") Alignment = EnumOf<TAlignment>(p);
    else if (p.name == u"Caption") Caption = TextOf(p);
    else if (p.name == u"Color") Color = ReadColor(p);
    else return ReadFont(p, QStringLiteral("Font"), Font, ReadPixelsPerInch);
    return true;
}

void TmpqMemo::Assign(const TmpqObject& source) {
    TmpqLabel::Assign(source);
    if (const auto* memo = dynamic_cast<const TmpqMemo*>(&source))
        Memo = memo->Memo;
}

void TmpqMemo::WriteProperties(TTextWriter& w) const {
    TmpqLabel::WriteProperties(w);
    w.Strings(QStringLiteral("Memo.Strings"), Memo);
}

bool TmpqMemo::ReadProperty(const TTextProperty& p) {
    // Both spellings are taken, though only Memo.Strings is written. The lines read replace the
    // whole list, including the single empty line a new memo starts with.
    if (p.name == u"Memo.Strings" || p.name == u"Memo") {
        Memo = StringsOf(p);
        return true;
    }
    return TmpqLabel::ReadProperty(p);
}

// --- shapes

void TmpqShape::Assign(const TmpqObject& source) {
    TmpqObject::Assign(source);
    if (const auto* shape = dynamic_cast<const TmpqShape*>(&source)) {
        Pen = shape->Pen;
        Brush = shape->Brush;
        // Copied here, unlike in the base, because one class stands for the rectangle, the circle
        // and both lines: without it a copied circle would stay a rectangle.
        ObjectType = shape->ObjectType;
    }
}

void TmpqShape::WriteProperties(TTextWriter& w) const {
    TmpqObject::WriteProperties(w);
    WritePen(w, Pen);
    WriteBrush(w, Brush);
    w.Identifier(QStringLiteral("ObjectType"), ObjectTypeName(ObjectType));
}

bool TmpqShape::ReadProperty(const TTextProperty& p) {
    if (TmpqObject::ReadProperty(p) || ReadPen(p, Pen) || ReadBrush(p, Brush)) return true;
    if (p.name != u"ObjectType") return false;
    const QString word = IdentifierOf(p);
    // Only the four shape names count, and they must stay next to each other in the enum. Case is
    // ignored, so "MPQOBJECTCIRCLE" gives mpqObjectCircle, but "mpqObjectLabel" ends in the
    // exception below.
    for (int i = int(mpqObjectRectangle); i <= int(mpqObjectVertLine); ++i)
        if (word.compare(QLatin1String(kObjectTypes[i]), Qt::CaseInsensitive) == 0) {
            ObjectType = TmpqObjectType(i);
            return true;
        }
    throw EmpqError(QStringLiteral("Error: %1 is no shape type (line %2)").arg(word).arg(p.line));
}

// --- images

void TmpqImage::SetFileName(const QString& fileName) {
    if (fileName == fileName_ || fileName == u"<none>") {
        if (fileName == u"<none>") fileName_ = fileName;
        return;
    }
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    // Returning before any member is set keeps the old picture, size and name, so the same file
    // name can be tried again later.
    if (picture.isNull()) {
        MessageDlgOnTop(QStringLiteral("Error: ") + (QFileInfo::exists(fileName) ? reader.errorString()
                                                                              : QStringLiteral("Cannot open ") + fileName),
                        mtError, TMsgDlgButtons(mbOK));
        return;
    }
    Image = picture;
    Height = picture.height();
    Width = picture.width();
    fileName_ = fileName;
}

void TmpqImage::Assign(const TmpqObject& source) {
    TmpqObject::Assign(source);
    // The size has come over with the base part. The file name is not copied, so the target may
    // hold a picture that its FileName does not name.
    if (const auto* image = dynamic_cast<const TmpqImage*>(&source))
        Image = image->Image;
}

void TmpqImage::WriteProperties(TTextWriter& w) const {
    TmpqObject::WriteProperties(w);
    if (!Image.isNull()) w.Binary(QStringLiteral("Image.Data"), BitmapData(Image));
}

bool TmpqImage::ReadProperty(const TTextProperty& p) {
    if (TmpqObject::ReadProperty(p)) return true;
    if (p.name != u"Image.Data" && p.name != u"Image") return false;
    if (p.value.kind != TTextValue::Binary)
        throw EmpqError(QStringLiteral("Error: %1 must be bitmap data (line %2)").arg(p.name).arg(p.line));
    Image = BitmapFromData(p.value.bytes);
    return true;
}

// --- sections

void TmpqSection::Assign(const TmpqSection* source) {
    // A null source is allowed and leaves the band as it is.
    if (!source) return;
    Position = source->Position;
    GroupField = source->GroupField;
    StartPage = source->StartPage;
    StartNumber = source->StartNumber;
    IsPrinted = source->IsPrinted;
    IsActive = source->IsActive;
    RepeatGroupHeader = source->RepeatGroupHeader;
    PrintedOnce = source->PrintedOnce;
}

void TmpqSection::WriteProperties(TTextWriter& w) const {
    if (Tag != 0) w.Integer(QStringLiteral("Tag"), Tag);
    w.Integer(QStringLiteral("Position"), Position);
    w.Integer(QStringLiteral("SectionIndex"), SectionIndex);
    if (!GroupField.isEmpty()) w.String(QStringLiteral("GroupField"), GroupField);
    w.Boolean(QStringLiteral("StartPage"), StartPage);
    w.Boolean(QStringLiteral("StartNumber"), StartNumber);
    // Written only when false, since a new band starts as printed; a file without the property
    // therefore means true.
    if (!IsPrinted) w.Boolean(QStringLiteral("IsPrinted"), false);
    w.Boolean(QStringLiteral("RepeatGroupHeader"), RepeatGroupHeader);
    // Stored as a Boolean, so a count such as 3 is written as true and comes back as 1.
    w.Boolean(QStringLiteral("PrintedOnce"), PrintedOnce != 0);
}

bool TmpqSection::ReadProperty(const TTextProperty& p) {
    // PrintedOnce is the one property here read in two forms: an integer keeps its number (cut to
    // 8 bits), a Boolean becomes 0 or 1.
    if (p.name == u"Tag") Tag = int(IntegerOf(p));
    else if (p.name == u"Position") Position = int(IntegerOf(p));
    else if (p.name == u"SectionIndex") SectionIndex = int(IntegerOf(p));
    else if (p.name == u"GroupField") GroupField = TextOf(p);
    else if (p.name == u"StartPage") StartPage = BooleanOf(p);
    else if (p.name == u"StartNumber") StartNumber = BooleanOf(p);
    else if (p.name == u"IsPrinted") IsPrinted = BooleanOf(p);
    else if (p.name == u"RepeatGroupHeader") RepeatGroupHeader = BooleanOf(p);
    else if (p.name == u"PrintedOnce") PrintedOnce = p.value.kind == TTextValue::Integer ? quint8(IntegerOf(p)) : quint8(BooleanOf(p));
    else return false;
    return true;
}

void TmrwPipeline::WriteProperties(TTextWriter& w) const {
    w.String(QStringLiteral("PipelineName"), PipelineName);
    // The two key fields mean something only beside a master, so they are written together with
    // it. The driving pipeline stores its name alone.
    if (!MasterPipeline.isEmpty()) {
        w.String(QStringLiteral("MasterPipeline"), MasterPipeline);
        w.String(QStringLiteral("MasterField"), MasterField);
        w.String(QStringLiteral("DetailField"), DetailField);
    }
}

bool TmrwPipeline::ReadProperty(const TTextProperty& p) {
    if (p.name == u"PipelineName") PipelineName = TextOf(p);
    else if (p.name == u"MasterPipeline") MasterPipeline = TextOf(p);
    else if (p.name == u"MasterField") MasterField = TextOf(p);
    else if (p.name == u"DetailField") DetailField = TextOf(p);
    else return false;
    return true;
}
