#pragma once
// The member screen with its documents page on real files: a temporary storage folder, a
// temporary XDG_DATA_HOME so that the desktop trash is the test's own, and a host that answers the
// file dialogs. Opened files and links are caught, never started.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/member/ORVUExpMemberForm.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TChosenFiles : public IDocumentManagerHost {
public:
    QStringList Next;
    QStringList ChooseFiles(QWidget*, const QString&, const QString&, bool) override {
        QStringList chosen = Next;
        Next.clear();
        return chosen;
    }
};

class DocumentsFixture : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        priorDataHome_ = qgetenv("XDG_DATA_HOME");
        hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
        SetDocumentManagerHost(&host_);
        storage_ = dir_.path() + QStringLiteral("/storage");
        sources_ = dir_.path() + QStringLiteral("/sources");
        QDir().mkpath(storage_);
        QDir().mkpath(sources_);
        options_["CentralDocs"] = "True";
        options_["DocumentStorageDirectory"] = storage_;
        db_->Exec("insert into DOCUMENT_TYPE (DOCUMENT_TYPE_CODE, DESCRIPTION) values ('LETTER', 'Letters')");
        db_->Exec("insert into DOCUMENT_TYPE (DOCUMENT_TYPE_CODE, DESCRIPTION) values ('FORM', 'Forms')");
        db_->Exec("update MEMBER set MI = 'L' where MEMBER_TABLE_ID = 11");
        TDialogTestHook::Reset();
    }
    void TearDown() override {
        TDialogTestHook::Reset();
        SetDocumentManagerHost(nullptr);
        MemberScreenFixture::TearDown();
        if (hadDataHome_)
            qputenv("XDG_DATA_HOME", priorDataHome_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // The member screen on member 11 (SMITH JOHN L) showing its documents page.
    TMemberForm* OpenDocuments() {
        LoginAs("clerk1");
        TMemberForm* screen = OpenScreen();
        if (!screen)
            return nullptr;
        screen->show();
        screen->GetMemberRecord(QStringLiteral("11"));
        screen->MainPageControl->setCurrentWidget(screen->DocumentsSheet);
        QApplication::processEvents();
        return screen;
    }
    QString Source(const QString& name, const QByteArray& content = "content") {
        const QString path = sources_ + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }
    // Gives the manager an alternative folder beside the storage folder.
    QString UseAlternativeFolder(TtvnDocumentManager& documents) {
        const QString alternative = dir_.path() + QStringLiteral("/alternative");
        QDir().mkpath(alternative);
        documents.AlternativeDocumentsFolder = alternative;
        return alternative;
    }
    QString Trashed(const QString& name) const { return dataHome_.path() + QStringLiteral("/Trash/files/") + name; }
    int Documents(const QString& condition = QStringLiteral("1 = 1")) {
        return Count(QStringLiteral("DOCUMENT where MEMBER_TABLE_ID = 11 and ") + condition);
    }
    // The texts of the message dialogs shown so far.
    static QStringList Messages() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }

    QTemporaryDir dir_;
    QTemporaryDir dataHome_;
    QString storage_, sources_;
    TChosenFiles host_;
    TOpenedUrls opened_;

private:
    QByteArray priorDataHome_;
    bool hadDataHome_ = false;
};
