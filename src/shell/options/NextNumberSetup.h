#pragma once
// The next receipt, transaction and grievance numbers of the option form's set-up page. Each is the
// value of its generator (R_GEN1, T_GEN1, G_GEN1) plus one when the page was opened, and the new
// next number the administrator chose. Writing a changed number goes through the number generator's
// locks and never hands out a number another workstation drew since the page read it.
#include "shell/ShellExport.h"

#include <QString>
#include <array>

class TDatabase;

enum class TNextNumberKind { Receipt, Transaction, Grievance };

struct OSTRIVO_SHELL_EXPORT TNextNumber {
    QString Title;
    QString Prompt;
    QString Generator;
    // Whether the generator could be read; an unknown number can be neither shown nor changed.
    bool Known = false;
    qint64 ValueRead = 0;
    qint64 Next = 0;
    qint64 NewNext = 0;
    bool Changed() const { return Known && NewNext != Next; }
};

class OSTRIVO_SHELL_EXPORT TNextNumberSetup {
public:
    explicit TNextNumberSetup(TDatabase& database);

    // Reads every generator's current value.
    void Read();
    TNextNumber& Number(TNextNumberKind kind) { return numbers_[size_t(kind)]; }
    const TNextNumber& Number(TNextNumberKind kind) const { return numbers_[size_t(kind)]; }
    bool AnyChanged() const;

    // Inside the caller's open transaction: locks and checks every changed number, raising
    // ENumberTakenMeanwhile before anything is written.
    void Check();
    // Moves the generators of the changed numbers; afterwards they count as read.
    void Write();

private:
    TDatabase& database_;
    std::array<TNextNumber, 3> numbers_;
};
