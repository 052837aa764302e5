#pragma once
// The quick report viewer on a fresh database with a table of twelve members, a data model over it,
// report folders in a temporary folder, and report and query files made by the test. The viewer's
// modal showing is caught (the test sees its state at that moment) and message dialogs are answered
// OK and recorded.
#include "../preview/PreviewTestSupport.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "support/NoBDEFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

class ViewerFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        Exec(QStringLiteral("create table VW_MEMBER (ID integer not null, NAME varchar(30), DUES numeric(9,2))"));
        model_.SetDatabaseType(mpqInterBase);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("VW_MEMBER"), QStringLiteral("Member"), false);
        for (const char* folder : {"standard", "custom", "special", "queries"})
            QDir(root_.path()).mkpath(QString::fromLatin1(folder));
        // The window keeps its placement in the user's store: here one of the test's own.
        TRegistry::SetStoreFolder(root_.filePath(QStringLiteral("registry")));
        FreeMarlViewer();  // one another test's main window may have made
        viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
        viewer_->UpdateDirectoryVars(Folder("standard"), Folder("custom"), QString(), Folder("queries"), QString());
        viewer_->Host.showModal = [this](QDialog&) {
            ++shown_;
            if (onShown_)
                onShown_();
        };
    }
    void TearDown() override {
        FreeMarlViewer();
        TRegistry::SetStoreFolder(QString());
        NoBDEFixture::TearDown();
    }

    // A folder under the test's root, with its separator.
    QString Folder(const char* name) const { return root_.filePath(QString::fromLatin1(name)) + u'/'; }

    void Members(int count) {
        for (int i = 1; i <= count; ++i)
            Exec(QStringLiteral("insert into VW_MEMBER values (%1, 'Member %1', %2)").arg(i).arg(i * 10));
    }

    // A report over VW_MEMBER (Id sorted, Name, Dues); `layout` adds sections and objects.
    QString SaveReport(const QString& path, const std::function<void(TmrwReport&)>& layout = {},
                       const std::function<void(TmpqQuery&, const QString& alias)>& query = {}) {
        TmrwReport report;
        report.DataModel = &model_;
        report.DatabaseName = TestDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;  // the layout starts at the top of the page
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("NAME"), QStringLiteral("Name"));
        step.AddValue(alias, QStringLiteral("DUES"), QStringLiteral("Dues"));
        if (query)
            query(step, alias);
        if (layout)
            layout(report);
        EXPECT_TRUE(report.SaveToFile(path)) << path.toStdString();
        return path;
    }
    // A detail band with the name on it.
    static void NameLayout(TmrwReport& report) {
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Name]"), 0, 0, 20, 300);
    }

    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }

    TScaling96 scaling_;
    TDialogTestScope dialogs_;
    TmpqDataModel model_;
    QTemporaryDir root_;
    TMarlViewerForm* viewer_ = nullptr;
    int shown_ = 0;
    std::function<void()> onShown_;
};
