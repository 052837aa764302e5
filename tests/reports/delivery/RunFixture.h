#pragma once
// A report run without the window: a fresh database with a table of members, the quick report viewer
// on a data model over it, report folders and an export folder in a temporary folder, and a host that
// records what the run asked and said. The viewer's modal showing is caught; message boxes are
// answered OK and recorded.
#include "../PdfText.h"
#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "framework/scaling/DPIUtil.h"
#include "platform/registry/RegistryStore.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "reports/delivery/ReportRun.h"
#include "support/shell/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Answers as a batch caller would, recording the questions and messages.
class TRecordingRunHost : public TBatchReportRunHost {
public:
    QString AskArchiveFileName(const QString& proposed) override { return Asked("archive", proposed); }
    QString AskTextFileName(const QString& proposed) override { return Asked("text", proposed); }
    QString AskPDFFileName(const QString& proposed) override { return Asked("pdf", proposed); }
    void OpenWithDesktop(const QString& file) override { Opened << file; }
    bool DisplayOutput() const override { return Display; }
    QString Asked(const char* popup, const QString& proposed) {
        Questions << QString::fromLatin1(popup) + u':' + proposed;
        return Answer.isNull() ? proposed : Answer;
    }
    QStringList Questions, Opened;
    QString Answer;  // null: the proposed name
    bool Display = false;
};

class RunFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ZoomPixelsPerInch = 96;
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        Exec(QStringLiteral("create table RP_MEMBER (ID integer not null, NAME varchar(30))"));
        for (int i = 1; i <= 3; ++i)
            Exec(QStringLiteral("insert into RP_MEMBER values (%1, 'Member %1')").arg(i));
        model_.SetDatabaseType(mpqInterBase);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("RP_MEMBER"), QStringLiteral("Member"), false);
        for (const char* folder : {"standard", "custom", "added", "exports"})
            QDir(root_.path()).mkpath(QString::fromLatin1(folder));
        TRegistry::SetStoreFolder(root_.filePath(QStringLiteral("registry")));
        FreeMarlViewer();
        viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
        viewer_->UpdateDirectoryVars(Folder("standard"), Folder("custom"), Folder("added"), QString(), QString());
        viewer_->Host.showModal = [this](QDialog&) {
            ++shown_;
            pagesShown_ = viewer_->mrwPreview->PageCount();
        };
        group_ = control_.ReportGroupList().Add();
        group_->Name = QStringLiteral("G1");
    }
    void TearDown() override {
        FreeMarlViewer();
        TRegistry::SetStoreFolder(QString());
        ShellFixture::TearDown();
    }

    QString Folder(const char* name) const { return root_.filePath(QString::fromLatin1(name)) + u'/'; }

    // A report over RP_MEMBER: a detail band with each name.
    QString SaveReport(const QString& path) {
        TmrwReport report;
        report.DataModel = &model_;
        report.DatabaseName = TestDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("NAME"), QStringLiteral("Name"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Name]"), 0, 0, 20, 300);
        EXPECT_TRUE(report.SaveToFile(path)) << path.toStdString();
        return path;
    }
    TtvnReportListItem& Report(const QString& name, const QString& fileName) {
        TtvnReportListItem* report = control_.ReportList().Add();
        report->SetName(name);
        report->SetReportName(name + QStringLiteral(" Report"));
        report->SetFileName(fileName);
        report->UseAutoHeader = false;
        return *report;
    }
    TReportRunSettings Settings() {
        TReportRunSettings settings;
        settings.Database = &Db();
        settings.UserId = QStringLiteral("CLERK1");
        settings.Folders = {Folder("standard"), Folder("custom"), Folder("added")};
        settings.ImportExportDirectory = Folder("exports");
        settings.DocStorageDirectory = Folder("exports");
        settings.Today = [] { return QDate(2026, 1, 14); };
        settings.Viewer = [this]() -> TMarlViewerForm& { return *viewer_; };
        return settings;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    static QString FileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TmpqDataModel model_;
    QTemporaryDir root_;
    TMarlViewerForm* viewer_ = nullptr;
    TtvnReportControl control_;
    TtvnReportGroupItem* group_ = nullptr;
    TRecordingRunHost host_;
    int shown_ = 0;
    int pagesShown_ = 0;
};
