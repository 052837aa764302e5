#pragma once
// The query fixture with what the " Filter Values" prompt needs: a private store for its remembered
// answers, message boxes answered OK, and month/day/year dates.
#include "../DateFormatScope.h"
#include "../sql/QueryFixture.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"

#include <QDir>
#include <QTemporaryDir>

class PromptFixture : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        TRegistry::SetStoreFolder(scratch_.path() + QStringLiteral("/registry"));
        QDir().mkpath(TRegistry::StoreFolder());
        MasterProperties() = TMasterProperties();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
    void TearDown() override {
        TRegistry::SetStoreFolder(QString());
        QueryFixture::TearDown();
    }
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
    QTemporaryDir scratch_;
    TDialogTestScope dialogs_;
    DateFormatScope us_{QStringLiteral("M/d/yyyy")};
};
