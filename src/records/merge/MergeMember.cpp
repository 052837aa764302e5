/*
 * Takes the edition form's merge settings and switches on the credit balance recomputation.
 */
#include "records/merge/MergeMember.h"

TMemberMergeSettings TMergeMemberForm::MergeSettings() {
    TMemberMergeSettings settings = TORVUMergeMemberForm::MergeSettings();
    settings.RecalcCreditBalance = true;
    return settings;
}
