#include "framework/genutil/GenUtilPrompts.h"

#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <algorithm>

namespace {
TGenUtilsPrompts defaultPrompts;
TGenUtilsPrompts* installedPrompts = nullptr;
}  // namespace

bool TGenUtilsPrompts::AskText(const QString& caption, const QString& prompt, QString& value) {
    return InputQuery(caption, prompt, value);
}

bool TGenUtilsPrompts::AskDate(const QString& caption, const QString& prompt, QDate& date) {
    QString answer = DateToText(date);
    // An answer that is no date is put back to the person to correct, as a date edit would refuse it.
    while (InputQuery(caption, prompt, answer)) {
        if (const auto chosen = TextToDate(answer.trimmed()); chosen && chosen->isValid()) {
            date = *chosen;
            return true;
        }
    }
    return false;
}

std::optional<int> TGenUtilsPrompts::AskNumber(const TNumberPromptRequest& request) {
    QString answer = QString::number(request.value);
    while (InputQuery(request.formCaption, request.labelCaption, answer)) {
        bool ok = false;
        const int number = answer.trimmed().toInt(&ok);
        if (ok)  // kept within the bounds, as the spin edit keeps it
            return std::clamp(number, std::min(request.minimum, request.maximum),
                              std::max(request.minimum, request.maximum));
    }
    return std::nullopt;
}

TGenUtilsPrompts& GenUtilsPrompts() {
    return installedPrompts ? *installedPrompts : defaultPrompts;
}

void SetGenUtilsPrompts(TGenUtilsPrompts* prompts) {
    installedPrompts = prompts;
}
