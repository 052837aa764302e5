#include "components/search/SearchFormReg.h"

#include "components/search/tvnOVExpSearchEmployer.h"
#include "components/search/tvnSearchBook.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "components/search/tvnSearchMember.h"
#include "components/search/tvnSearchMemberAux.h"
#include "components/search/tvnSearchOpenRequest.h"
#include "components/search/tvnSearchRequest.h"

void RegisterSharedSearchForms() {
    RegisterSearchFormClass<TtvnMemberSearchForm>();
    RegisterSearchFormClass<TtvnMemberAuxSearchForm>();
    RegisterSearchFormClass<TtvnEmployerSearchForm>();
    RegisterSearchFormClass<TtvnOvExpEmployerSearchForm>();
    RegisterSearchFormClass<TRequestSearchForm>();
    RegisterSearchFormClass<TOpenRequestSearchForm>();
    RegisterSearchFormClass<TtvnBookSearchForm>();
}
