/*
 * Keeps one factory for the whole program, created on first use and replaced by each installation.
 */
#include "records/member/MemberWebPage.h"

namespace {
TMemberWebPageFactory& Installed() {
    static TMemberWebPageFactory factory;
    return factory;
}
}  // namespace

void InstallMemberWebPageFactory(TMemberWebPageFactory factory) { Installed() = std::move(factory); }
const TMemberWebPageFactory& MemberWebPageFactory() { return Installed(); }
