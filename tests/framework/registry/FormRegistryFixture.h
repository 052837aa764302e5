#pragma once
// A clean screen for the form registry and the base forms: a private registry store, the settings
// form's lists and the registry form, scaling switched off unless a test asks for it, and every
// form closed and deleted afterwards.
#include "framework/scaling/DPIUtil.h"
#include "framework/registry/FormLayoutLists.h"
#include "framework/registry/Formutil.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class FormRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TRegistry::SetStoreFolder(scratch_.path() + QStringLiteral("/registry"));
        QDir().mkpath(TRegistry::StoreFolder());
        MasterProperties() = TMasterProperties();
        savedMode_ = ScalingMode;
        savedZoom_ = ZoomPixelsPerInch;
        ScalingMode = dmNoAction;
        ZoomPixelsPerInch = 96;
        StartRegistry();
    }
    void TearDown() override {
        DeleteAllForms();
        StopRegistry();
        ScalingMode = savedMode_;
        ZoomPixelsPerInch = savedZoom_;
        MasterProperties() = TMasterProperties();
        TRegistry::SetStoreFolder(QString());
    }

    // The settings form's lists, then the registry form, as the program makes them at start-up.
    void StartRegistry() {
        lists_ = std::make_unique<TFormLayoutLists>();
        registry_ = std::make_unique<TFormUtility>();
    }
    // Shut-down: the registry form goes, and the settings form writes its lists back.
    void StopRegistry() {
        registry_.reset();
        lists_.reset();
    }

    static void DeleteAllForms() {
        for (QWidget* form : ScreenForms())
            if (!qobject_cast<TFormUtility*>(form))
                FreeForm(form);
        FlushDeletes();
    }
    static void FlushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QTemporaryDir scratch_;
    std::unique_ptr<TFormLayoutLists> lists_;
    std::unique_ptr<TFormUtility> registry_;
    TtvnDPIMode savedMode_ = dmWindows;
    int savedZoom_ = 96;
};
