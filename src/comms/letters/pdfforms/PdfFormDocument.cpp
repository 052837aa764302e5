/*
 * Reads and fills PDF forms through qpdf. Load opens the document and builds a list of distinct
 * fields, and the position in that list, counted from 1, is the number the accessors take through
 * Impl::At. Check boxes and radio groups are set by the state names found in their widgets'
 * appearances, which RadioStates collects for both. Changes stay in memory until Save brings the
 * appearances up to date and writes the document.
 */
#include "comms/letters/pdfforms/PdfFormDocument.h"

#include <QFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>
#include <set>
#include <vector>

// The form helper and the field handles refer to the QPDF object. Members are destroyed in reverse
// order, so pdf must stay declared first to outlive them.
struct TPdfFormDocument::Impl {
    std::unique_ptr<QPDF> pdf;
    std::unique_ptr<QPDFAcroFormDocumentHelper> form;
    std::vector<QPDFFormFieldObjectHelper> fields;

    // Field numbers start at 1 while the vector starts at 0: with 5 fields, 1 to 5 are valid and 0
    // or 6 raises the error.
    QPDFFormFieldObjectHelper& At(int number) {
        if (number < 1 || number > int(fields.size()))
            throw EPdfFormError(QStringLiteral("The form has no field %1.").arg(number));
        return fields[size_t(number - 1)];
    }
    // The appearance states of a radio group's buttons, in order ("/Off" left out).
    std::vector<std::string> RadioStates(QPDFFormFieldObjectHelper& field) {
        std::vector<QPDFObjectHandle> widgets;
        QPDFObjectHandle object = field.getObjectHandle();
        QPDFObjectHandle kids = object.getKey("/Kids");
        // A field without child widgets is its own single widget, as a lone check box often is.
        if (kids.isArray())
            for (int i = 0; i < kids.getArrayNItems(); ++i)
                widgets.push_back(kids.getArrayItem(i));
        else
            widgets.push_back(object);
        std::vector<std::string> states;
        for (QPDFObjectHandle& widget : widgets) {
            QPDFObjectHandle normal = widget.getKey("/AP").isDictionary() ? widget.getKey("/AP").getKey("/N") : QPDFObjectHandle();
            std::string state;
            if (normal.isDictionary())
                for (const std::string& key : normal.getKeys())
                    if (key != "/Off") {
                        state = key;
                        break;
                    }
            // A widget without an "on" state still adds an empty entry, so that index i keeps
            // meaning button i.
            states.push_back(state);
        }
        return states;
    }
};

TPdfFormDocument::TPdfFormDocument() : d_(std::make_unique<Impl>()) {}
TPdfFormDocument::~TPdfFormDocument() = default;

void TPdfFormDocument::Load(const QString& file) {
    auto pdf = std::make_unique<QPDF>();
    try {
        // Keeps qpdf from printing its warnings about damaged but readable files to the error
        // stream; real errors still arrive as exceptions.
        pdf->setSuppressWarnings(true);
        pdf->processFile(QFile::encodeName(file).constData());
        d_->form = std::make_unique<QPDFAcroFormDocumentHelper>(*pdf);
        // A button whose widgets carry no name of their own (a radio group's buttons) is one field:
        // their parent.
        d_->fields.clear();
        // Every button of a group leads to the same parent object, and this set lets it in once: a
        // group of three buttons takes one field number, not three.
        std::set<QPDFObjGen> seen;
        for (QPDFFormFieldObjectHelper field : d_->form->getFormFields()) {
            if (!field.getObjectHandle().hasKey("/T")) {
                QPDFFormFieldObjectHelper parent = field.getParent();
                // A nameless field without a parent is kept as it is.
                if (!parent.isNull())
                    field = parent;
            }
            if (seen.insert(field.getObjectHandle().getObjGen()).second)
                d_->fields.push_back(field);
        }
    } catch (const std::exception& e) {
        d_->form.reset();
        d_->fields.clear();
        throw EPdfFormError(QString::fromUtf8(e.what()));
    }
    // Moving the pointer leaves the QPDF object at its address, so the helper and the fields built
    // on it above remain valid.
    d_->pdf = std::move(pdf);
}

bool TPdfFormDocument::Loaded() const { return d_->pdf != nullptr; }
int TPdfFormDocument::FieldCount() const { return int(d_->fields.size()); }

TPdfFormField TPdfFormDocument::Field(int number) const {
    QPDFFormFieldObjectHelper& field = d_->At(number);
    TPdfFormField result;
    result.QualifiedName = QString::fromStdString(field.getFullyQualifiedName());
    // Kinds not tested here, such as push buttons and choice lists, stay Other.
    if (field.isText()) {
        result.Kind = TPdfFieldKind::Text;
    } else if (field.isCheckbox()) {
        result.Kind = TPdfFieldKind::CheckBox;
    } else if (field.isRadioButton()) {
        result.Kind = TPdfFieldKind::Radio;
        // The export texts may stand in /Opt, on the field or inherited, while the states
        // themselves are mere names. Without a string there, the state's name minus its slash is
        // used: "/MR" gives "MR". Each button adds one entry, so an index into Options is also the
        // option SetRadio expects.
        QPDFObjectHandle opt = field.getInheritableFieldValue("/Opt");
        const std::vector<std::string> states = d_->RadioStates(field);
        for (size_t i = 0; i < states.size(); ++i) {
            if (opt.isArray() && int(i) < opt.getArrayNItems() && opt.getArrayItem(int(i)).isString())
                result.Options << QString::fromStdString(opt.getArrayItem(int(i)).getUTF8Value());
            else
                result.Options << QString::fromStdString(states[i].empty() ? std::string() : states[i].substr(1));
        }
    }
    return result;
}

// The value goes in as UTF-8, and setV marks the form's appearances as outdated, which Save later
// acts on.
void TPdfFormDocument::SetText(int number, const QString& value) { d_->At(number).setV(value.toStdString()); }

QString TPdfFormDocument::Text(int number) const {
    return QString::fromStdString(d_->At(number).getValueAsString());
}

void TPdfFormDocument::SetChecked(int number, bool checked) {
    QPDFFormFieldObjectHelper& field = d_->At(number);
    // The name of the "on" state is up to whoever made the form, so it is taken from the first
    // widget that has one; "/Yes" serves when none does. "/Off" is fixed by the PDF format.
    std::string on = "/Yes";
    for (const std::string& state : d_->RadioStates(field))
        if (!state.empty()) {
            on = state;
            break;
        }
    field.setV(QPDFObjectHandle::newName(checked ? on : "/Off"));
}

bool TPdfFormDocument::Checked(int number) const {
    QPDFObjectHandle value = d_->At(number).getValue();
    // A box that was never set has no name as its value and counts as unchecked.
    return value.isName() && value.getName() != "/Off";
}

void TPdfFormDocument::SetRadio(int number, int option) {
    QPDFFormFieldObjectHelper& field = d_->At(number);
    const std::vector<std::string> states = d_->RadioStates(field);
    // The range is tested before the cast, so -1 never becomes a huge index. With states "/M" and
    // "/F", option 1 sets "/F", while -1 or 2 sets "/Off".
    if (option < 0 || option >= int(states.size()) || states[size_t(option)].empty())
        field.setV(QPDFObjectHandle::newName("/Off"));
    else
        field.setV(QPDFObjectHandle::newName(states[size_t(option)]));
}

// The reverse of SetRadio. RadioStates leaves "/Off" out, so a cleared group matches no button and
// gives -1.
int TPdfFormDocument::RadioIndex(int number) const {
    QPDFFormFieldObjectHelper& field = d_->At(number);
    QPDFObjectHandle value = field.getValue();
    if (!value.isName())
        return -1;
    const std::vector<std::string> states = d_->RadioStates(field);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == value.getName())
            return int(i);
    return -1;
}

void TPdfFormDocument::SetComb(int number, bool comb) {
    QPDFFormFieldObjectHelper& field = d_->At(number);
    // The flags read may be inherited from a parent; writing the full set back to the field itself
    // keeps the other bits and changes just the comb bit.
    int flags = field.getFlags();
    flags = comb ? (flags | kPdfCombFlag) : (flags & ~kPdfCombFlag);
    field.getObjectHandle().replaceKey("/Ff", QPDFObjectHandle::newInteger(flags));
}

int TPdfFormDocument::Flags(int number) const { return d_->At(number).getFlags(); }

void TPdfFormDocument::Save(const QString& file) {
    if (!d_->pdf)
        throw EPdfFormError(QStringLiteral("No form is loaded."));
    // Opening for writing creates the file or empties an existing one. The target must therefore
    // not be the loaded file, from which qpdf may still read objects while writing.
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly))
        throw EPdfFormError(QStringLiteral("Could not create file ") + file);
    probe.close();
    try {
        // Must run before the writer: it redraws fields whose values changed, so that viewers show
        // the new text and not the old appearance.
        d_->form->generateAppearancesIfNeeded();
        // The writer keeps the name's pointer until it writes: the bytes must outlive it.
        const QByteArray name = QFile::encodeName(file);
        QPDFWriter writer(*d_->pdf, name.constData());
        writer.write();
    } catch (const std::exception& e) {
        throw EPdfFormError(QStringLiteral("Could not create file ") + file + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}
