#pragma once
// A fillable PDF form: its fields by number (1 to the count), each with its qualified name, kind and,
// for a radio group, the export texts of its options; text values, check-box states, radio
// selections and the comb flag set, and the document saved under a new name.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class OSTRIVO_COMMS_EXPORT EPdfFormError : public std::runtime_error {
public:
    explicit EPdfFormError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum class TPdfFieldKind { Text, CheckBox, Radio, Other };

struct OSTRIVO_COMMS_EXPORT TPdfFormField {
    QString QualifiedName;
    TPdfFieldKind Kind = TPdfFieldKind::Other;
    QStringList Options;  // a radio group's export texts, in the order of its buttons
};

// The comb flag of a text field: bit 25 of its field flags.
inline constexpr int kPdfCombFlag = 1 << 24;

class OSTRIVO_COMMS_EXPORT TPdfFormDocument {
public:
    TPdfFormDocument();
    ~TPdfFormDocument();
    TPdfFormDocument(const TPdfFormDocument&) = delete;
    TPdfFormDocument& operator=(const TPdfFormDocument&) = delete;

    // Raises EPdfFormError with the reader's message when the file is no readable PDF.
    void Load(const QString& file);
    bool Loaded() const;
    int FieldCount() const;
    TPdfFormField Field(int number) const;

    void SetText(int number, const QString& value);
    QString Text(int number) const;
    void SetChecked(int number, bool checked);
    bool Checked(int number) const;
    // -1 clears the selection.
    void SetRadio(int number, int option);
    int RadioIndex(int number) const;
    void SetComb(int number, bool comb);
    int Flags(int number) const;

    // Raises EPdfFormError "Could not create file …" when the file cannot be written.
    void Save(const QString& file);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
