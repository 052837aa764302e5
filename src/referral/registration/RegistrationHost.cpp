/*
 * Gives each question a default, so a host overrides only what it needs; the two choosing methods
 * return false and leave their output argument untouched.
 */
#include "referral/registration/RegistrationHost.h"

IRegistrationHost::~IRegistrationHost() = default;
bool IRegistrationHost::Ask(const QString&, TMsgDlgType) { return false; }
void IRegistrationHost::Tell(const QString&, TMsgDlgType) {}
int IRegistrationHost::NextRegistrationNumber(const QString&, int expected) { return expected; }
bool IRegistrationHost::ChooseBook(const QStringList&, int&) { return false; }
bool IRegistrationHost::ChooseMember(int&) { return false; }
