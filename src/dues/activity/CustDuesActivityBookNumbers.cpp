// Membership card numbers drawn from, and given back to, the number generator of the member's type.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "db/writing/tvnNumberGenerator.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

using dues::EDuesError;

// Draws a card number for a member type, or gives one back, through the generator code found for
// that type. True is returned only with a newly drawn number; giving back always clears number and
// returns false. A missing generator code is an error unless there is an old number to drop, which
// is then just cleared.
bool TCustDuesActivityDataForm::GetNewBookNumber(bool getNew, const QString& memberType, QString& number) {
    if (!MemberTypeSDS.Active())
        MemberTypeSDS.Open();
    const QVariant found =
        MemberTypeSDS.Lookup(QStringLiteral("Member_Type_Code"), memberType, QStringLiteral("Generator_Code"));
    const QString code = found.isValid() && !found.isNull() ? found.toString().trimmed() : QString();
    const QString noCode =
        QStringLiteral("Generator code could not be determined for given Member_Type_Code ( ") + memberType + ")";
    if (code.isEmpty()) {
        // Nothing is drawn from, or given back to, a generator that is not there.
        if (getNew || number.isEmpty())
            throw EDuesError(noCode);
        number.clear();
        return false;
    }
    TNumberGenerator numbers(UpdateConnection());
    if (getNew) {
        Log(QStringLiteral("generating new number"));
        try {
            number = numbers.GetNextNumberReusingCancelled(code, false);
        } catch (const std::exception& e) {
            const QString message = ExceptionMessage(e);
            // The exhausted ranges are recognised by the wording of the generator's message, so
            // that wording must stay in step with this test. Other errors are passed on unchanged.
            if (message.contains(QLatin1String("No Ranges are active for")))
                throw EDuesError(QStringLiteral("There are no more card numbers available to be issued. Please add card "
                                                "numbers in ") +
                                 GetGeneratedCodeHint());
            throw;
        }
        Log(QStringLiteral("finished generating new number"));
        return true;
    }
    if (!number.isEmpty()) {
        Log(QStringLiteral("discarding old number"));
        try {
            numbers.CancelGeneratedNumber(code, number);
            Log(QStringLiteral("finished discarding old number"));
        } catch (const std::exception& e) {
            // A failed discard is reported but not thrown, so the caller still gets an empty
            // number and can carry on.
            Tell(TDuesNote::Error, QStringLiteral("Debugging: Generator Code discard error in CustDuesActivityData\r"
                                                  "Specific message is: ") +
                                       ExceptionMessage(e));
        }
    }
    number.clear();
    return false;
}
