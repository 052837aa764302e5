#include "framework/dialogs/CustMemoEdit.h"

#include "db/access/NoBDELiteQuery.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCustMemoEditDlg::TCustMemoEditDlg(QWidget* parent)
    : TScaledForm(parent), testQuery_(std::make_unique<TLiteQuery>()) {
    setObjectName(QStringLiteral("CustMemoEditDlg"));
    auto* layout = new QVBoxLayout(this);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setMinimumSize(638, 416);
    layout->addWidget(memo1_, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    bbTest_ = button(QStringLiteral("bbTest"), QStringLiteral("Prepare Test"));
    bbExecute_ = button(QStringLiteral("bbExecute"), QStringLiteral("Execute Test"));
    buttons->addStretch(1);
    button1_ = button(QStringLiteral("Button1"), QStringLiteral("OK"));
    button1_->setDefault(true);
    button2_ = button(QStringLiteral("Button2"), QStringLiteral("Cancel"));
    layout->addLayout(buttons);
    connect(button1_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(button2_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(bbTest_, &QPushButton::clicked, this, [this] { bbTestClick(); });
    connect(bbExecute_, &QPushButton::clicked, this, [this] { bbExecuteClick(); });
}

TCustMemoEditDlg::~TCustMemoEditDlg() = default;

void TCustMemoEditDlg::PrepareTest(bool report) {
    testQuery_->Close();
    try {
        const TQueryPromptAnswers answers = AnswerQueryPrompts(memo1_->toPlainText());
        bool prepared = false;
        if (answers.params.Count() > 0) {
            // The answers travel as parameters where Firebird can tell their type; a prompt where it
            // cannot (a bare value of the select list, say) needs the text with the answers written in.
            testQuery_->SetSQLText(answers.parameterSql);
            testQuery_->Params().AssignValues(answers.params);
            try {
                testQuery_->Prepare();
                prepared = true;
            } catch (const std::exception&) {
            }
        }
        if (!prepared) {
            testQuery_->SetSQLText(answers.sql);
            testQuery_->Prepare();
        }
    } catch (const EQueryCanceled&) {
        Abort();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("SQL statement failed: \r\r") + testQuery_->SQL().join(u'\n') +
                       QStringLiteral("\r\r") + QString::fromUtf8(e.what()),
                   mtError, mbOK);
        Abort();
    }
    if (report) {
        ShowMessage(QStringLiteral("Prepare test successful!"));
        testQuery_->Unprepare();
    }
}

void TCustMemoEditDlg::bbTestClick() {
    try {
        PrepareTest(true);
    } catch (const EAbort&) {
    }
}

void TCustMemoEditDlg::bbExecuteClick() {
    try {
        PrepareTest(false);
        int rows = 0;
        try {
            testQuery_->Open();
            for (; !testQuery_->Eof(); testQuery_->Next())
                ++rows;
            testQuery_->Close();
        } catch (const std::exception& e) {
            MessageDlg(QStringLiteral("SQL statement failed: \r\r") + testQuery_->SQL().join(u'\n') +
                           QStringLiteral("\r\r") + QString::fromUtf8(e.what()),
                       mtError, mbOK);
            return;
        }
        ShowMessage(QString::number(rows) + QStringLiteral(" records returned"));
    } catch (const EAbort&) {
    }
}

bool EditMemoText(QString& text, const QString& caption, const QString& alias, bool showTests) {
    auto dlg = std::make_unique<TCustMemoEditDlg>(QApplication::activeWindow());
    dlg->TestQuery().SetDatabaseName(alias);
    dlg->setWindowTitle(caption);
    dlg->Memo1()->setPlainText(text);
    dlg->bbTest()->setVisible(showTests);
    dlg->bbExecute()->setVisible(showTests);
    if (dlg->ShowModal() != QDialog::Accepted)
        return false;
    text = dlg->Memo1()->toPlainText();
    return true;
}
