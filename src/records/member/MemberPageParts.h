#pragma once
// Pieces the member screen's referral and job history pages share: a read-only data set of the
// program's database, a named push button in a bar, and the guard of a command (an error is shown, a
// silent abort ends quietly, nothing reaches the event loop).
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QBoxLayout>
#include <QPushButton>
#include <functional>
#include <memory>

inline std::unique_ptr<TtvnSQLDataSet> ReadOnlyPageSet(const QString& name, const QStringList& sql) {
    auto ds = std::make_unique<TtvnSQLDataSet>();
    ds->SetName(name);
    ds->SetDatabaseName(ProgramDatabaseName());
    ds->SetSQL(sql);
    ds->SetReadOnly(true);
    return ds;
}

inline QPushButton* PageButton(QWidget* parent, QBoxLayout* bar, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    bar->addWidget(button);
    return button;
}

inline void RunPageCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
