// The layout check of the communications screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen on the stage, shows it at its default size and hands it to the check.
#include "support/screens/ScreenLayoutCheck.h"

#include "comms/forms/CustOVAutoEmail.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QLineEdit>

namespace {

const TScreenCase kCommsScreens[] = {
    {"AutoEmailSettings",
     {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         UseFactorySecrets();
         stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) "
                                        "values ('AutoEmailHost', 'smtp.local-union-1247.example.org', 'F')"));
         for (const char* row : {"'AutoEmailMethod', '2'", "'AutoEmailPort', '587'",
                                 "'AutoEmailTimes', '\"3:00 AM\", 13:00, \"11:30 PM\"'"})
             stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) "
                                            "values (%1, 'F')")
                                 .arg(QString::fromLatin1(row)));
         TCustomOVAutoEmailForm form(nullptr, &stage.Application());
         modal_dialogs::WhenModal<TCustomOVAutoEmailForm>([&](TCustomOVAutoEmailForm* dialog) {
             inspect(dialog);
             dialog->reject();
         });
         form.exec();
     }},
};

class CommsScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(CommsScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, CommsScreens, ::testing::ValuesIn(kCommsScreens), ScreenCaseName());

}  // namespace
