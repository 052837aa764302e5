#pragma once
// The rules of the job classes and their dated pay rates, without a window: the class list, a new
// class, a changed class code (its rates go with it), saving a class, deleting a class with its rates,
// the rates of a class, and a class's international-office classification. Every write is one
// transaction; a refusal raises EJobClassRefused with the message to show and changes nothing.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class TDatabase;

class OSTRIVO_DUES_EXPORT EJobClassRefused : public std::runtime_error {
public:
    explicit EJobClassRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A job class as the screens show and edit it.
struct OSTRIVO_DUES_EXPORT TJobClass {
    QString Code, Description, TypeCode, Description2, ContractCode, Inactive, RepName, WageRateCode, VariantCode;
    QString IOIndustry;
    int IOCategory = 0, IOClass = 0;  // 0: none
    bool HasIOClass() const { return IOClass != 0; }
    bool IsActive() const { return Inactive != QLatin1String("T"); }
};

struct OSTRIVO_DUES_EXPORT TJobClassRate {
    QDate EffectiveDate;
    TMoney Rate;
};

class OSTRIVO_DUES_EXPORT TJobClassRules {
public:
    explicit TJobClassRules(TDatabase& database);

    static const QString kBlankCode;
    static const QString kCodeTaken;
    static const QString kCodeTooLong;
    static const QString kDeleteQuestion;
    static const QString kIOQuestion;

    // Every class by code; `activeOnly` keeps those whose INACTIVE_CLASS is 'F' or empty.
    std::vector<TJobClass> Classes(bool activeOnly = false) const;
    bool Find(const QString& code, TJobClass& found) const;
    // A new class with the code (INACTIVE_CLASS 'F'); a blank, too long or taken code is refused.
    void AddClass(const QString& code);
    // The code prompt's answer: blank refused, unchanged does nothing, a taken code refused; the
    // class and its rates take the new code together.
    void ChangeCode(const QString& oldCode, const QString& newCode);
    // Writes the class's columns. True when the shared job-class list must be read again (the
    // inactive flag changed).
    bool Save(const TJobClass& jobClass);
    // The class and all its rates, in one transaction.
    void Delete(const QString& code);
    // Newest first.
    std::vector<TJobClassRate> Rates(const QString& code) const;
    // A rate of the class at the date; a date the class already has a rate for is refused.
    void AddRate(const QString& code, const QDate& effective, TMoney rate);
    void DeleteRate(const QString& code, const QDate& effective);
    // Whether saving or leaving the class asks for its classification: an active class without one.
    static bool AsksForIOClass(const TJobClass& jobClass) { return jobClass.IsActive() && !jobClass.HasIOClass(); }
    // Gives the class an international-office classification.
    void SetIOClass(const QString& code, const QString& industry, int category, int ioClass);
    // Gives each of the classes the classification, in one transaction.
    void ApplyIOClass(const QStringList& codes, const QString& industry, int category, int ioClass);
    // The active classes that lack an industry or a classification code.
    QStringList ActiveClassesWithoutIOCode() const;
    // Whether every class has an IO_JOB_CLASS_CODE.
    bool AllClassesHaveIOCode() const;

private:
    TDatabase& database_;
};
