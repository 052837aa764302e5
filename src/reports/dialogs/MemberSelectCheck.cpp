/*
 * Checks the values of a member selection and returns the first problem found, as the name of a
 * control and a message. Missing values are looked for first, over all the criteria, and only then
 * is the form of the local number and the zips tested. No state is kept between calls.
 */
#include "reports/dialogs/MemberSelectCheck.h"

#include <utility>

namespace {

// An empty text passes, so callers test for emptiness or length themselves.
bool AllDigits(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// Letter, digit, letter, space, digit, letter, digit: "K1A 0B1".
bool CanadianPostalCode(const QString& text) {
    // The length comes first because the fixed positions below are read without a check.
    if (text.size() != 7)
        return false;
    for (int i : {0, 2, 5})
        if (!text[i].isLetter())
            return false;
    for (int i : {1, 4, 6})
        if (!text[i].isDigit())
            return false;
    return text[3] == u' ';
}

TMemberSelectProblem Problem(const char* control, const QString& message) { return {QString::fromLatin1(control), message}; }

}  // namespace

TMemberSelectProblem CheckMemberSelection(const TMemberSelectValues& v, bool isCanada) {
    auto blank = [](const char* name) { return QString::fromLatin1(name) + QStringLiteral(" cannot be blank."); };
    if (v.Status && v.StatusText.isEmpty())
        return Problem("StatusComboDlg", blank("Status"));
    if (v.Local && v.LocalText.isEmpty())
        return Problem("LocalNumberEdit", blank("Local"));
    if (v.Type && v.TypeText.isEmpty())
        return Problem("TypeComboDlg", blank("Type"));
    if (v.PaidThru && v.PaidThruOperator < 0)
        return Problem("PTDTypeCombo", QStringLiteral("Paid Thru Date Operator cannot be blank."));
    if (v.PaidThru && !v.PaidThruPeriod.isValid())
        return Problem("PTDSpin", QStringLiteral("Paid Thru Date cannot be blank."));
    if (v.Zip && v.ZipFrom.isEmpty())
        return Problem("ZipFromEdit", blank("Zip"));
    if (v.Zip && v.ZipThru && v.ZipTo.isEmpty())
        return Problem("ZipToEdit", blank("Zip"));
    if (v.Employer && v.EmployerText.isEmpty())
        return Problem("EmpComboDlg", blank("Employer"));
    if (v.Class && v.ClassText.isEmpty())
        return Problem("ClassComboDlg", blank("Class"));
    if (v.ReportCode && v.ReportCodeText.isEmpty())
        return Problem("ReportCodeComboDlg", blank("ReportCode"));

    // The switch is not asked here: "12a" or "12345" is refused even with Local off, while "0042"
    // passes.
    if (!v.LocalText.isEmpty() && (v.LocalText.size() > 4 || !AllDigits(v.LocalText)))
        return Problem("LocalNumberEdit", QStringLiteral("Invalid Local #, please correct."));
    // Empty passes, as a zip that is needed was already caught above. Outside Canada "12345"
    // passes and "12345-6789" does not.
    auto zipOk = [isCanada](const QString& zip) {
        return zip.isEmpty() || (isCanada ? CanadianPostalCode(zip) : zip.size() == 5 && AllDigits(zip));
    };
    if (!zipOk(v.ZipFrom))
        return Problem("ZipFromEdit", QStringLiteral("Invalid Zip From, please correct."));
    if (v.ZipThru && !zipOk(v.ZipTo))
        return Problem("ZipToEdit", QStringLiteral("Invalid Zip To, please correct."));
    return {};
}
