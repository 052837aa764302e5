#pragma once
// The office of the offer tests, with what the processing runs need: a status exempt from re-signing,
// a book name exempt from it, re-sign windows, and a host that answers as a test sets it.
#include "referral/processing/ProcessingHost.h"
#include "support/SecondAttachment.h"
#include "../offer/OfferFixture.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

class TScriptedProcessingHost : public IProcessingHost {
public:
    bool Ask(const QString& text, TMsgDlgType) override {
        asked.push_back(text);
        return answers.empty() ? yes : Take();
    }
    void Tell(const QString& text, TMsgDlgType) override { told.push_back(text); }
    bool Take() {
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool yes = true;
    std::vector<bool> answers;  // used first, in order
    std::vector<QString> asked, told;
};

class ProcessingFixture : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        Exec("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE, RESIGN_EXEMPT) values ('MILITARY', 'F', 'T')");
        Exec("insert into BOOK_NAME (BOOK_NAME, RESIGN_EXEMPT) values ('APPRENTICE', 'T')");
        Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('APPRENTICE', 1)");
        Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIRE', 2)");
    }
    QString Reg(int reg, const char* column) {
        return Scalar(QStringLiteral("select %1 from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?").arg(QString::fromLatin1(column)),
                      {reg})
            .toString()
            .trimmed();
    }
    int Count(const QString& sql, const std::vector<QVariant>& params = {}) { return Scalar(sql, params).toInt(); }
    void Deadline(int member, const QDate& day) {
        Exec("update JOB_APPLICANT set REREGISTRATION_DEADLINE = ?, REREGISTRATION_DATE = ? where MEMBER_TABLE_ID = ?",
             {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(-30), QTime(0, 0)), member});
    }
    // The text of a PDF file.
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    TScriptedProcessingHost processingHost_;
};
