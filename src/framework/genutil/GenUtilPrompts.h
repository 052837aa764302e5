#pragma once
// The prompts that the general routines ask: a line of text, a date and a number. The program's
// scaled prompts live in the component library, which builds on this library, so they reach the
// general routines through this replaceable service: the application installs its prompts at
// start-up. Until then the defaults below ask through the platform's input box (the date as short
// date text, the number as digits), which the dialog test hook answers.
#include "framework/FrameworkExport.h"

#include <QDate>
#include <QString>
#include <optional>

// What the number prompt shows.
struct OSTRIVO_FRAMEWORK_EXPORT TNumberPromptRequest {
    QString formCaption;
    QString labelCaption;
    QString subsetRadioCaption;
    bool showAllRadio = false;
    bool showSubsetRadio = false;
    bool showAllButton = false;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsPrompts {
public:
    virtual ~TGenUtilsPrompts() = default;
    // A line of text, proposed by `value`. True when confirmed; `value` then holds the answer and
    // otherwise is left as it was.
    virtual bool AskText(const QString& caption, const QString& prompt, QString& value);
    // A date, proposed by `date`. True when confirmed; `date` then holds the chosen date.
    virtual bool AskDate(const QString& caption, const QString& prompt, QDate& date);
    // A number within the request's bounds; nothing unless the user chose OK.
    virtual std::optional<int> AskNumber(const TNumberPromptRequest& request);
};

// The prompts in use: the installed ones, else the defaults. Never null.
OSTRIVO_FRAMEWORK_EXPORT TGenUtilsPrompts& GenUtilsPrompts();
// Installs prompts (not owned; the installer keeps them alive while installed); null restores the
// defaults.
OSTRIVO_FRAMEWORK_EXPORT void SetGenUtilsPrompts(TGenUtilsPrompts* prompts);
