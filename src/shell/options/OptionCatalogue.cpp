/*
 * Holds the fixed knowledge about the program's options as static tables and answers questions
 * about them by name. One table declares each option with its layer, type, kind, default, group
 * and flags; a later row for the same name replaces an earlier one, which is how the edition
 * changes defaults. Beside it stand the allowed values with their captions, the numeric ranges and
 * the defaults of a few options outside the table. Lookups ignore letter case and return null for
 * an unknown name. Nothing here reads or stores a user's value, and the tables do not change after
 * they are built.
 */
#include "shell/options/OptionCatalogue.h"

#include <QHash>

namespace {

// Type choices where the stored values and the default disagree with the declared type:
//   DBVersion is text, Exclude_Shortcall_Holidays a boolean, MaximumMemoryLoad and GrievanceMode
//   whole numbers (see the comments on their lines).
const TOptionDeclaration kCatalogue[] = {
    // Startup
    {olProduct, "AllowMultipleApps", odtBoolean, otAdminOnly, "False", "Startup", 0},
    {olProduct, "AutoShutdownEndTime", odtTime, otAdminOnly, "", "Startup", 0},
    {olProduct, "AutoShutdownMinutes", odtInteger, otAdminOnly, "0", "Startup", 0},
    {olProduct, "AutoShutdownStartTime", odtTime, otAdminOnly, "", "Startup", 0},
    {olProduct, "BackupsToKeep", odtInteger, otAdminOnly, "10", "Startup", ofNotAudited},
    {olProduct, "HideDefaultPrinterOptionOnPrintSetup", odtBoolean, otAdminOnly, "False", "Startup", 0},
    {olProduct, "MemberStartup", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "ProcessStartup", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "ReminderStartup", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "SaveMainSize", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "ShowMaximized", odtBoolean, otPersonalOverrideOK, "True", "Startup", 0},
    {olProduct, "ShowMemberBook", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "ShowMemberID", odtBoolean, otPersonalOverrideOK, "True", "Startup", 0},
    {olProduct, "ShowMemberName", odtBoolean, otPersonalOverrideOK, "True", "Startup", 0},
    {olProduct, "ShowMemberStatus", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "ShowMemberType", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "TaskStartup", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olProduct, "USE_AZ_AUTHENTICATION", odtBoolean, otAdminOnly, "False", "Startup", 0},
    {olProduct, "USE_NT_AUTHENTICATION", odtBoolean, otAdminOnly, "False", "Startup", 0},
    // FileLocations
    {olProduct, "AddedReportDirectory", odtString, otPersonalOverrideOK, "", "FileLocations", ofFolder},
    {olProduct, "BackupFolderLocalName", odtString, otAdminOnly, "", "FileLocations", ofFolder|ofMayBeBlank},
    {olProduct, "BackupFolderServerName", odtString, otAdminOnly, "", "FileLocations", 0},
    {olProduct, "CentralDocs", odtBoolean, otAdminCanAllowOverride, "False", "FileLocations", 0},
    {olProduct, "CustomReportDirectory", odtString, otAdminCanAllowOverride, "", "FileLocations", ofFolder},
    {olProduct, "DirectoryLabelReport", odtString, otPersonalOverrideOK, "DirLabel.mrw", "FileLocations", 0},
    {olProduct, "DocumentSearchDirectory", odtString, otPersonalOverrideOK, "", "FileLocations", ofFolder|ofMayBeBlank},
    {olProduct, "DocumentStorageDirectory", odtString, otAdminOnly, "", "FileLocations", ofFolder|ofMayBeBlank},
    {olProduct, "EMDirectory", odtString, otPersonalOverrideOK, "c:\\temp\\", "FileLocations", ofHidden},
    {olProduct, "ExportFormatDirectory", odtString, otPersonalOverrideOK, "", "FileLocations", ofFolder},
    {olProduct, "ExtraNightlyMaintenance", odtBoolean, otAdminOnly, "False", "FileLocations", 0},
    {olProduct, "HelpFileDirectory", odtString, otPersonalOverrideOK, "", "FileLocations", 0},
    {olProduct, "ImportExportDirectory", odtString, otAdminCanAllowOverride, "c:\\", "FileLocations", ofFolder},
    {olProduct, "LabelDirectory", odtString, otAdminCanAllowOverride, "", "FileLocations", ofFolder},
    {olProduct, "LabelTemplateDirectory", odtString, otAdminCanAllowOverride, "", "FileLocations", ofFolder},
    {olProduct, "LastPerCapitaFilePath", odtString, otAdminCanAllowOverride, "c:\\", "FileLocations", ofHidden},
    {olProduct, "LocalSpecificFileLocation", odtString, otPersonalOverrideOK, "c:\\", "FileLocations", ofHidden},
    {olProduct, "MemberLabelReport", odtString, otPersonalOverrideOK, "MemLabel.mrw", "FileLocations", 0},
    {olProduct, "MergeDocTemplateDirectory", odtString, otAdminOnly, "", "FileLocations", 0},
    {olProduct, "OstrivoMainDir", odtString, otAdminOnly, "", "FileLocations", 0},
    {olProduct, "PDFReportsFilePath", odtString, otPersonalOverrideOK, "", "FileLocations", ofFolder},
    {olProduct, "PhotoStorageDirectory", odtString, otAdminOnly, "", "FileLocations", ofFolder|ofMayBeBlank},
    {olProduct, "QueryDirectory", odtString, otAdminCanAllowOverride, "", "FileLocations", ofFolder},
    {olProduct, "QuickLabelReport", odtString, otPersonalOverrideOK, "", "FileLocations", 0},
    {olProduct, "ReportDataTemplateDirectory", odtString, otAdminOnly, "", "FileLocations", ofFolder},
    {olProduct, "StandardReportDirectory", odtString, otAdminOnly, "", "FileLocations", ofFolder},
    {olProduct, "TrevaskStorageDirectory", odtString, otAdminOnly, "d:\\", "FileLocations", 0},
    // Financial
    {olProduct, "AllowIONSF", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "AllowMultiplePeriods", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "AllowNondefaultPeriod", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "AllowPaymentOnPreInit", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "AllowShortBalances", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "AllowUnpaidChargesOnPRD", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "AlwaysRecordJobClassOnPayments", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "AnyPayAddsAmountReceived", odtBoolean, otPersonalOverrideOK, "True", "Financial", 0},
    {olProduct, "AutoCreateBatch", odtBoolean, otPersonalOverrideOK, "False", "Financial", 0},
    {olLeaf, "AutoDisplayEmploymentDetail", odtBoolean, otPersonalOverrideOK, "False", "Financial", 0},
    {olProduct, "AutoPayAmtReceived", odtBoolean, otPersonalOverrideOK, "False", "Financial", 0},
    {olProduct, "AutoPayPACEnabled", odtBoolean, otPersonalOverrideOK, "true", "Financial", 0},
    {olProduct, "BasicDuesChargeCode", odtString, otAdminOnly, "D", "Financial", ofHidden},
    {olProduct, "BatchChargesEnabled", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "ChargeToEndOfPeriod", odtBoolean, otAdminCanAllowOverride, "False", "Financial", 0},
    {olProduct, "ConvenienceFeeChargeCode", odtString, otAdminOnly, "CC", "Financial", ofHidden},
    {olProduct, "ConvenienceFeePaymentTypeCode", odtString, otAdminOnly, "CC", "Financial", ofHidden},
    {olProduct, "CurrentPeriodIsDefault", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "DeathBenefitCount", odtInteger, otAdminOnly, "0", "Financial", 0},
    {olUnionEdition, "DeathBenefitFeeChargeCode", odtString, otAdminOnly, "DBF", "Financial", ofHidden},
    {olProduct, "DefaultBatchNameCode", odtString, otPersonalOverrideOK, "None", "Financial", 0},
    {olProduct, "DefaultGrossWagesOnNewCharge", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "DefaultNewMemberType", odtString, otPersonalOverrideOK, "A", "Financial", ofHidden},
    {olProduct, "DefaultPaymentSource", odtString, otAdminOnly, "C", "Financial", 0},
    {olProduct, "DefaultPaymentType", odtString, otAdminOnly, "C", "Financial", 0},
    {olProduct, "DefaultPayrateOnNewCharge", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "DefaultPeriod", odtDate, otAdminOnly, "3/31/2001", "Financial", 0},
    {olProduct, "DiscChargeReversalMode", odtInteger, otAdminOnly, "0", "Financial", 0},
    {olProduct, "DiscNewChargeSetToCurrent", odtString, otAdminCanAllowOverride, "False", "Financial", ofHidden},
    {olProduct, "DisplayRepeatTransButton", odtBoolean, otPersonalOverrideOK, "False", "Financial", ofHidden},
    {olProduct, "DoContractWarnings", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "DoConvenienceFee", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "DuesMonthsOwedHighlight", odtInteger, otAdminOnly, "4", "Financial", 0},
    {olProduct, "EMailJournal", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "EnableQuickDues", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "FirstOpenPeriod", odtDate, otAdminOnly, "2/28/2001", "Financial", 0},
    {olProduct, "FirstReportPeriodWithJobClassData", odtDate, otAdminOnly, "1/1/2099", "Financial", ofHidden},
    {olProduct, "ForceJournalBeforeClose", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "ForceJournalBeforeReceipts", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "FourDecimalRateFormula", odtBoolean, otPersonalOverrideOK, "False", "Financial", ofHidden},
    {olProduct, "GeneralRSFeeExemption", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "HoursTrackingChargeCode", odtString, otAdminOnly, "W", "Financial", 0},
    {olProduct, "ImplementWorkingFeeByHours", odtBoolean, otAdminOnly, "F", "Financial", ofHidden},
    {olProduct, "JournalCCRecipient", odtString, otPersonalOverrideOK, "", "Financial", 0},
    {olProduct, "JournalEmailRecipient", odtString, otPersonalOverrideOK, "", "Financial", 0},
    {olProduct, "LastBatchID", odtInteger, otPersonalOverrideOK, "0", "Financial", ofHidden},
    {olProduct, "LastOpenPeriod", odtDate, otAdminOnly, "3/31/2001", "Financial", 0},
    {olProduct, "LocalSpecificDate", odtDate, otAdminOnly, "1/1/1880", "Financial", ofHidden},
    {olProduct, "Location", odtString, otPersonalOverrideOK, "S", "Financial", 0},
    {olProduct, "MonthEndSlowDown", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "NewStyleReports", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "PaymentCommentsPersist", odtBoolean, otPersonalOverrideOK, "false", "Financial", 0},
    {olProduct, "PayRateSource", odtInteger, otAdminOnly, "1", "Financial", 0},
    {olProduct, "PeriodTypeStr", odtString, otAdminOnly, "M", "Financial", 0},
    {olProduct, "PRDCreateMemberRecordIfMissing", odtBoolean, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "PRDDisplayWorkingDuesQty", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "PRDJobClassChange", odtInteger, otAdminOnly, "0", "Financial", 0},
    {olProduct, "PRDUpdateGross", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "PRDUpdatePayRate", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olUnionEdition, "PreventEarlyClosureOfWebBatch", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "QuarterlyBasicDues", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "ReceiptAltFormat", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "ReceiptClassField", odtString, otAdminOnly, "JOB_CLASS_DESCRIPTION", "Financial", 0},
    {olProduct, "ReceiptGeneratorCode", odtString, otAdminOnly, "R", "Financial", 0},
    {olProduct, "ReportAllJobClassDataPeriod", odtDate, otAdminOnly, "1/1/2099", "Financial", ofHidden},
    {olProduct, "RequireFullSystemPrivilegeToReOpenBatch", odtBoolean, otAdminOnly, "False", "Financial", ofHidden},
    {olProduct, "ResetLastBatchOnTransInsert", odtBoolean, otPersonalOverrideOK, "True", "Financial", 0},
    {olProduct, "ReverseSignOnReceiptBalances", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "SetPaidThruToHighestPaidThru", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "ShowDisabledActivities", odtBoolean, otPersonalOverrideOK, "True", "Financial", 0},
    {olProduct, "SkipBasicOnPRDImportWhenNoMoney", odtBoolean, otPersonalOverrideOK, "False", "Financial", 0},
    {olProduct, "TransactionDisplayLimit", odtInteger, otPersonalOverrideOK, "200", "Financial", 0},
    {olProduct, "TransactionGeneratorCode", odtString, otAdminOnly, "T", "Financial", 0},
    {olProduct, "TruncateClassOnReceipt", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olProduct, "UseBatchCheckAmountOnCashJournal", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "UseNewDBParticipantField", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olProduct, "UserIsClosedBatch", odtString, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "UserIsClosedPeriodBatch", odtString, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "UserIsMultiple", odtBoolean, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "UserIsNonDefault", odtBoolean, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "UserIsNonOwnedBatch", odtString, otTVNOnly, "False", "Financial", ofHidden},
    {olProduct, "VerifyPayAll", odtBoolean, otPersonalOverrideOK, "True", "Financial", 0},
    {olProduct, "VoidComment", odtBoolean, otAdminCanAllowOverride, "False", "Financial", 0},
    {olProduct, "WarnIfNotCurrent", odtBoolean, otAdminCanAllowOverride, "True", "Financial", 0},
    {olProduct, "WarnIfNotDefault", odtBoolean, otAdminCanAllowOverride, "True", "Financial", 0},
    {olProduct, "WarnIfPeriodChanged", odtBoolean, otAdminCanAllowOverride, "True", "Financial", 0},
    {olProduct, "WorkingDuesChargeCode", odtString, otAdminOnly, "W", "Financial", ofHidden},
    {olProduct, "WorkingPeriod", odtDate, otPersonalOverrideOK, "3/31/2001", "Financial", ofNotAudited},
    // Receipt
    {olUnionEdition, "AllowBatchPrintReceiptToPDF", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "AlwaysPrintDeath", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "AutoSigFileName", odtString, otAdminOnly, "", "Receipt", 0},
    {olUnionEdition, "CheckForSkipReceiptPrinting", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "CombineIODuesItems", odtString, otAdminOnly, "True", "Receipt", ofHidden},
    {olUnionEdition, "CombineLocalDuesItems", odtString, otAdminOnly, "True", "Receipt", ofHidden},
    {olUnionEdition, "DeathBenefitPrintStyle", odtInteger, otAdminCanAllowOverride, "0", "Receipt", 0},
    {olUnionEdition, "ForceUppercaseReceipts", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "MiscReceiptClass", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "MiscReceiptWPTD", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "OldStyleReceipts", odtBoolean, otPersonalOverrideOK, "False", "Receipt", 0},
    {olUnionEdition, "OptionalFieldName", odtString, otAdminCanAllowOverride, "", "Receipt", 0},
    {olUnionEdition, "PrintCashIfNotCheck", odtBoolean, otAdminOnly, "True", "Receipt", 0},
    {olUnionEdition, "PrintCheckOrCash", odtBoolean, otAdminCanAllowOverride, "True", "Receipt", 0},
    {olUnionEdition, "PrintOptionalField", odtBoolean, otAdminCanAllowOverride, "False", "Receipt", 0},
    {olUnionEdition, "PrintYearonReceiptBasicMonthArray", odtBoolean, otAdminOnly, "False", "Receipt", 0},
    {olUnionEdition, "ReceiptsPerBatch", odtInteger, otAdminOnly, "25", "Receipt", ofHidden},
    // DataEntry
    {olProduct, "AllowCardNumberEdit", odtBoolean, otAdminCanAllowOverride, "False", "DataEntry", 0},
    {olProduct, "AllowDuplicateMemberID", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "ArchiveDuringBatchInactive", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "AreaCodeMode", odtInteger, otAdminCanAllowOverride, "0", "DataEntry", 0},
    {olProduct, "AttendanceEntryDays", odtInteger, otAdminCanAllowOverride, "0", "DataEntry", 0},
    {olProduct, "AttendanceEntryDaysRestriction", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "AttendanceRoles", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "AutoActivityDataStorage", odtInteger, otAdminOnly, "0", "DataEntry", 0},
    {olProduct, "ClassAttendanceMode", odtInteger, otAdminOnly, "0", "DataEntry", 0},
    {olProduct, "DefaultAreaCode", odtString, otAdminCanAllowOverride, "000", "DataEntry", 0},
    {olProduct, "DefaultContactPosition", odtString, otPersonalOverrideOK, "DISPATCH", "DataEntry", 0},
    {olProduct, "DefaultOfficeType", odtString, otPersonalOverrideOK, "Main Office", "DataEntry", 0},
    {olProduct, "DefaultStateCode", odtBoolean, otAdminOnly, "True", "DataEntry", 0},
    {olProduct, "DialingEnabled", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", 0},
    {olProduct, "DocumentStorageFieldname", odtString, otAdminOnly, "MEMBER_ID", "DataEntry", 0},
    {olProduct, "DocumentStorageMode", odtInteger, otAdminOnly, "0", "DataEntry", 0},
    {olProduct, "ForceUppercaseLabels", odtBoolean, otPersonalOverrideOK, "True", "DataEntry", 0},
    {olProduct, "HotDuesNotesEnabled", odtBoolean, otPersonalOverrideOK, "True", "DataEntry", 0},
    {olProduct, "HotReferralNotesEnabled", odtBoolean, otPersonalOverrideOK, "True", "DataEntry", 0},
    {olProduct, "MergeDocumentFormat", odtInteger, otAdminCanAllowOverride, "0", "DataEntry", 0},
    {olProduct, "NoteSecurity", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "PlusFourMode", odtInteger, otAdminOnly, "2", "DataEntry", 0},
    {olProduct, "PostalCodeMode", odtInteger, otAdminOnly, "0", "DataEntry", 0},
    {olProduct, "PreventDocumentDeleteOrChange", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "ProcessDataStorage", odtInteger, otAdminOnly, "0", "DataEntry", 0},
    {olProduct, "ScanSnap", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", 0},
    {olProduct, "ShowReferralNotes", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", 0},
    {olProduct, "SoundSearchAuto", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", 0},
    {olProduct, "SoundSearchEnabled", odtBoolean, otAdminOnly, "False", "DataEntry", 0},
    {olProduct, "TwoDigitYearMode", odtInteger, otAdminCanAllowOverride, "1", "DataEntry", 0},
    {olProduct, "TwoDigitYearWindow", odtInteger, otAdminCanAllowOverride, "90", "DataEntry", 0},
    {olProduct, "UpdateDefaultBatchFromMember", odtBoolean, otPersonalOverrideOK, "True", "DataEntry", 0},
    {olProduct, "UseHighResolution", odtBoolean, otPersonalOverrideOK, "True", "DataEntry", ofHidden},
    {olProduct, "UserWantsBatchDateEnd", odtDate, otPersonalOverrideOK, "12/30/1899", "DataEntry", ofHidden},
    {olProduct, "UserWantsBatchDates", odtString, otPersonalOverrideOK, "None", "DataEntry", ofHidden},
    {olProduct, "UserWantsBatchDateStart", odtDate, otPersonalOverrideOK, "12/30/1899", "DataEntry", ofHidden},
    {olProduct, "UserWantsBatchPeriod", odtString, otPersonalOverrideOK, "Working", "DataEntry", ofHidden},
    {olProduct, "UserWantsClosedBatches", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", ofHidden},
    {olProduct, "UserWantsOthersBatches", odtBoolean, otPersonalOverrideOK, "False", "DataEntry", ofHidden},
    {olProduct, "ZoomMode", odtInteger, otPersonalOverrideOK, "1", "DataEntry", 0},
    // ID
    {olProduct, "AddedAutoHeader", odtBoolean, otAdminCanAllowOverride, "True", "ID", 0},
    {olProduct, "AddedAutoHeaderType", odtInteger, otAdminOnly, "0", "ID", 0},
    {olProduct, "Address1", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "Address2", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "AutoEmailFrom", odtString, otAdminOnly, "", "ID", ofHidden},
    {olProduct, "AutoEmailHeloName", odtString, otAdminOnly, "", "ID", ofHidden},
    {olProduct, "AutoEmailHost", odtString, otAdminOnly, "", "ID", ofHidden},
    {olProduct, "AutoEmailMethod", odtInteger, otAdminOnly, "4", "ID", ofHidden},
    {olProduct, "AutoEmailPassword", odtString, otAdminOnly, "", "ID", ofHidden|ofSecret},
    {olProduct, "AutoEmailPort", odtInteger, otAdminOnly, "25", "ID", ofHidden},
    {olProduct, "AutoEmailTimes", odtString, otAdminOnly, "", "ID", ofHidden},
    {olProduct, "AutoEmailUseEncryption", odtBoolean, otAdminOnly, "False", "ID", ofHidden},
    {olProduct, "AutoEmailUserName", odtString, otAdminOnly, "", "ID", ofHidden},
    {olProduct, "City", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "EMailFrom", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "EmailHeloName", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "EMailHost", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "EMailMethod", odtInteger, otPersonalOverrideOK, "4", "ID", ofHidden},
    {olProduct, "EmailPassword", odtString, otPersonalOverrideOK, "", "ID", ofHidden|ofSecret},
    {olProduct, "EmailPort", odtInteger, otPersonalOverrideOK, "25", "ID", ofHidden},
    {olProduct, "EmailReplyToEmail", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "EmailReplyToName", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "EmailUseEncryption", odtBoolean, otPersonalOverrideOK, "False", "ID", ofHidden},
    {olProduct, "EmailUserName", odtString, otPersonalOverrideOK, "", "ID", ofHidden},
    {olProduct, "FinancialSecretary", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "IncludeUserInHeader", odtBoolean, otAdminOnly, "False", "ID", 0},
    {olProduct, "Line1Info", odtString, otAdminOnly, "Ostrivo", "ID", 0},
    {olProduct, "Line2Info", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "Line3Info", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "LocalNumber", odtString, otAdminOnly, "0000", "ID", 0},
    {olProduct, "LocalTelephone", odtString, otAdminOnly, "Local Telephone (Set in Options)", "ID", 0},
    {olProduct, "Plus4", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "StandardAutoHeader", odtBoolean, otAdminCanAllowOverride, "True", "ID", 0},
    {olProduct, "State", odtString, otAdminOnly, "", "ID", 0},
    {olProduct, "Version", odtString, otAdminOnly, "1.0", "ID", ofHidden},
    {olProduct, "Zip", odtString, otAdminOnly, "", "ID", 0},
    // Grievance
    {olProduct, "AllowNewMemberRecord", odtBoolean, otAdminOnly, "False", "Grievance", 0},
    {olProduct, "GrievanceEnabled", odtBoolean, otAdminOnly, "False", "Grievance", 0},
    {olProduct, "GrievanceGeneratorCode", odtString, otAdminOnly, "G", "Grievance", 0},
    {olProduct, "GrievanceMode", odtInteger, otAdminOnly, "0", "Grievance", 0},  // the edition reads it as a whole number (0 or 1)
    {olProduct, "GrievNoAutoNumbering", odtBoolean, otAdminOnly, "False", "Grievance", 0},
    {olProduct, "GrievTitle1", odtString, otAdminOnly, "Title1", "Grievance", 0},
    {olProduct, "GrievTitle2", odtString, otAdminOnly, "Title2", "Grievance", 0},
    {olProduct, "GrievTitle3", odtString, otAdminOnly, "Title3", "Grievance", 0},
    {olProduct, "GrievTitle4", odtString, otAdminOnly, "Title4", "Grievance", 0},
    {olProduct, "StewardGeneratorCode", odtString, otAdminOnly, "", "Grievance", ofHidden},
    // Referral
    {olEdition, "AllowMultipleActiveRegistrations", odtBoolean, otAdminOnly, "True", "Referral", ofHidden},
    {olEdition, "AllowTextEntryDispatchClass", odtBoolean, otPersonalOverrideOK, "False", "Referral", 0},
    {olEdition, "AutoRollRejects", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "ClearStrikesUponAcceptedOffer", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "DisableRegNumbers", odtBoolean, otAdminOnly, "False", "Referral", ofHidden},
    {olEdition, "DispatchEmailBCC", odtString, otAdminOnly, "", "Referral", 0},
    {olEdition, "DispatchEmailCC", odtString, otAdminOnly, "", "Referral", 0},
    {olEdition, "DispatchEmailMessage", odtString, otAdminOnly, "", "Referral", 0},
    {olEdition, "DispatchEmailSubject", odtString, otAdminOnly, "", "Referral", 0},
    {olEdition, "DispatchSlipCopies", odtInteger, otAdminOnly, "1", "Referral", ofHidden},
    {olEdition, "DisplayAvailableOnly", odtBoolean, otPersonalOverrideOK, "True", "Referral", ofHidden},
    {olEdition, "DontIncludeTermDate", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "DropAfterRegularCall", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "DropAllAfterRegularCall", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "EmailApplicantUponRegistration", odtBoolean, otAdminOnly, "False", "Referral", ofHidden},
    {olEdition, "EmailDispatchApplicant", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "EmailDispatchContractor", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "EmailPromptDispatch", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "EmailPromptReprint", odtBoolean, otAdminOnly, "True", "Referral", ofHidden},
    {olEdition, "Exclude_Shortcall_Holidays", odtBoolean, otAdminOnly, "True", "Referral", 0},  // a boolean whose default reads "True"
    {olEdition, "Exclude_Shortcall_Weekends", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "FilterEmpContactWorksite", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "FilterRequests", odtBoolean, otPersonalOverrideOK, "True", "Referral", ofHidden},
    {olEdition, "HandleDispatchPermitDetails", odtBoolean, otAdminOnly, "False", "Referral", ofHidden|ofNotAudited},
    {olEdition, "JobSlipShowPrintSetup", odtBoolean, otPersonalOverrideOK, "False", "Referral", ofHidden},
    {olEdition, "JobSlipUseEmpEmailInsteadofReq", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "LastBookReOrder", odtDateTime, otAdminOnly, "1/1/1900", "Referral", ofHidden},
    {olEdition, "LastDispatchBook", odtString, otPersonalOverrideOK, "WIREMAN", "Referral", ofHidden},
    {olEdition, "LastDispatchBookNumber", odtInteger, otPersonalOverrideOK, "1", "Referral", ofHidden},
    {olEdition, "LastRequestID", odtInteger, otAdminOnly, "0", "Referral", 0},
    {olEdition, "MakeOfferAfterDial", odtString, otAdminOnly, "", "Referral", 0},
    {olEdition, "Max_Number_Rejections", odtInteger, otAdminOnly, "2", "Referral", 0},
    {olEdition, "Max_Shortcall_Days", odtInteger, otAdminOnly, "14", "Referral", 0},
    {olEdition, "MaxOneBatchStrikePerRegPerDay", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "NumberMonthsInArrearsForDispatchWarning", odtInteger, otPersonalOverrideOK, "4", "Referral", 0},
    {olEdition, "PreviewJobSlip", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "PrintJobSlip", odtBoolean, otAdminOnly, "True", "Referral", 0},
    {olEdition, "PrintReferralRegistrationReceipt", odtBoolean, otAdminOnly, "False", "Referral", ofHidden},
    {olEdition, "ReferralEnabled", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "RegionShow", odtString, otPersonalOverrideOK, "ALL", "Referral", ofHidden},
    {olEdition, "ReqRegionShow", odtString, otPersonalOverrideOK, "ALL", "Referral", ofHidden},
    {olEdition, "ReqTargetRegion", odtString, otPersonalOverrideOK, "", "Referral", ofHidden},
    {olEdition, "REREG_OPEN_DAYS", odtInteger, otAdminOnly, "7", "Referral", 0},
    {olEdition, "ReregMethod", odtInteger, otAdminOnly, "3", "Referral", 0},
    {olEdition, "RollAfterNoResign", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "ShortCallGraceDays", odtInteger, otAdminOnly, "0", "Referral", 0},
    {olEdition, "ShowEmpNameOnDispatchGrid", odtBoolean, otPersonalOverrideOK, "False", "Referral", 0},
    {olEdition, "TargetRegion", odtString, otPersonalOverrideOK, "", "Referral", ofHidden},
    {olEdition, "UseAutoDial", odtBoolean, otAdminOnly, "False", "Referral", 0},
    {olEdition, "UseCanonicalPhone", odtBoolean, otAdminOnly, "True", "Referral", ofHidden},
    // Reports
    {olUnionEdition, "ForceUppercaseReports", odtBoolean, otAdminOnly, "False", "Reports", ofHidden},
    {olUnionEdition, "JournalActivityCodeField", odtString, otAdminCanAllowOverride, "IO_CODE", "Reports", 0},
    {olUnionEdition, "JournalSortMemberTypeBatchID", odtBoolean, otAdminOnly, "False", "Reports", 0},
    // Forms
    {olProduct, "LocalColumnsOnBasic", odtInteger, otPersonalOverrideOK, "1", "Forms", 0},
    {olProduct, "LocalColumnsOnLocal", odtInteger, otPersonalOverrideOK, "1", "Forms", 0},
    {olProduct, "SpecialFormPrinting", odtBoolean, otPersonalOverrideOK, "True", "Forms", ofHidden},
    {olProduct, "StewardAreaMask", odtString, otAdminOnly, "#[0][0][0][0]", "Forms", ofHidden},
    // Format
    {olProduct, "CardMask", odtString, otAdminOnly, "{&,;0}&######", "Format", 0},
    {olProduct, "MemberIDMask", odtString, otAdminOnly, "###-##-####", "Format", 0},
    // Verify
    {olProduct, "AddressSourceRequired", odtBoolean, otAdminCanAllowOverride, "False", "Verify", 0},
    {olProduct, "BatchAddressEnabled", odtBoolean, otAdminOnly, "False", "Verify", 0},
    {olProduct, "BatchDivisionEnabled", odtBoolean, otAdminOnly, "False", "Verify", 0},
    {olProduct, "GoogleAPIKey", odtString, otAdminOnly, "", "Verify", ofSecret},
    {olProduct, "InteractiveAddressEnabled", odtString, otAdminCanAllowOverride, "False", "Verify", 0},
    {olProduct, "InteractiveAddressMode", odtInteger, otAdminCanAllowOverride, "0", "Verify", 0},
    {olProduct, "InteractiveDivisionEnabled", odtString, otAdminCanAllowOverride, "False", "Verify", 0},
    {olProduct, "InteractiveDivisionMode", odtString, otAdminCanAllowOverride, "0", "Verify", 0},
    {olProduct, "VerifyWithGoogleAPI", odtBoolean, otAdminCanAllowOverride, "False", "Verify", 0},
    // System
    {olProduct, "AllowRecreatePracticeData", odtBoolean, otPersonalOverrideOK, "False", "System", ofHidden},
    {olProduct, "AuditMemberLookup", odtBoolean, otAdminOnly, "True", "System", ofHidden},
    {olProduct, "CreateMockSSNByGenerator", odtBoolean, otTVNOnly, "False", "System", ofHidden},
    {olProduct, "DBVersion", odtString, otAdminOnly, "1.0", "System", 0},  // "3.61"-style versions are not whole numbers
    {olProduct, "DeathBenefitEnabled", odtString, otAdminOnly, "False", "System", ofHidden},
    {olProduct, "IsCanada", odtBoolean, otAdminOnly, "False", "System", 0},
    {olProduct, "IssueCardNumbersonPreInit", odtBoolean, otAdminOnly, "False", "System", 0},
    {olProduct, "MaximumMemoryLoad", odtInteger, otPersonalOverrideOK, "90", "System", 0},  // read as a whole percentage
    {olProduct, "MinimumResources", odtInteger, otPersonalOverrideOK, "40", "System", 0},
    {olProduct, "MonthEndPromptForBackup", odtBoolean, otAdminOnly, "True", "System", 0},
    {olProduct, "MonthEndPromptForUpdate", odtBoolean, otAdminOnly, "True", "System", 0},
    {olProduct, "OstrivoMonitorService", odtBoolean, otAdminOnly, "False", "System", ofHidden},
    {olProduct, "RefreshDataModelOnNextLogin", odtBoolean, otAdminOnly, "False", "System", ofHidden},
    {olProduct, "TrackDatabaseTransactionState", odtBoolean, otPersonalOverrideOK, "", "System", 0},
    // Import
    {olProduct, "LastApprenticeCreationDate", odtDateTime, otPersonalOverrideOK, "1/1/2000", "Import", ofHidden},
    {olProduct, "LastApprenticeFilePath", odtString, otPersonalOverrideOK, "c:\\", "Import", ofHidden},
    {olProduct, "LastBankPaymentCreationDate", odtDateTime, otPersonalOverrideOK, "1/1/2000", "Import", ofHidden},
    {olProduct, "LastBankPaymentFilePath", odtString, otPersonalOverrideOK, "c:\\", "Import", ofHidden},
    {olProduct, "LastEITCreationDate", odtDate, otPersonalOverrideOK, "1/1/2001", "Import", ofHidden},
    {olProduct, "LastEITFilePath", odtString, otPersonalOverrideOK, "c:\\", "Import", ofHidden},
    {olProduct, "LastImportedFileType", odtString, otAdminOnly, "Dues Payments", "Import", ofHidden},
    {olProduct, "QERAStarPassword", odtString, otTVNOnly, "", "Import", ofHidden|ofSecret},
    {olProduct, "QeraStarUsername", odtString, otTVNOnly, "", "Import", ofHidden},
    // MemberHistory
    {olEdition, "DefaultEITHistoryYearRange", odtInteger, otPersonalOverrideOK, "2", "MemberHistory", ofHidden},
    // Standard
    {olProduct, "ExemptEligible", odtString, otPersonalOverrideOK, "False", "Standard", 0},
    {olProduct, "LoadFormPosAndSize", odtBoolean, otPersonalOverrideOK, "False", "Standard", ofHidden},
    {olProduct, "NewFeaturesUser", odtString, otAdminOnly, "", "Standard", ofHidden},
    {olProduct, "PromptNewFeatures", odtBoolean, otAdminOnly, "false", "Standard", ofHidden},
    {olProduct, "ResetPoliticalDivisions", odtBoolean, otPersonalOverrideOK, "False", "Standard", 0},
    {olProduct, "UsePhotoID", odtBoolean, otPersonalOverrideOK, "False", "Standard", 0},
    // PROGRAM
    {olEdition, "ForceSINSpacesInPRD", odtBoolean, otAdminOnly, "False", "PROGRAM", ofHidden},
    // no group
    {olProduct, "AllowAdvancedReferralStatusChangeFeatures", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olUnionEdition, "AllowScanSnap", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "AlwaysUpdateUserOnTransaction", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "BypassForcedUpgrade", odtBoolean, otTVNOnly, "False", "", ofHidden},
    {olProduct, "ClearRegEmploymentBatchInactive", odtBoolean, otAdminOnly, "False", "", 0},
    {olProduct, "ClearRegEmploymentBatchWithdrawal", odtBoolean, otAdminOnly, "False", "", 0},
    {olProduct, "EnableExternalEmailMgmt", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "EnablePortability", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "EnableWebJobBidding", odtBoolean, otPersonalOverrideOK, "True", "", ofHidden},
    {olProduct, "EndiciaPassphrase", odtString, otAdminOnly, "", "", ofHidden|ofSecret},
    {olProduct, "ExternalEmailAccessToken", odtString, otAdminOnly, "", "", ofHidden|ofSecret},
    {olProduct, "ExternalEmailAPIKey", odtString, otPersonalOverrideOK, "", "", ofHidden|ofSecret},
    {olProduct, "ExternalEmailProvider", odtString, otAdminOnly, "SendGrid", "", ofHidden},
    {olProduct, "FormStackEnabled", odtBoolean, otTVNOnly, "False", "", ofHidden},
    {olProduct, "JobSlipLineNo", odtInteger, otAdminOnly, "0", "", ofHidden},
    {olProduct, "MailPassword", odtString, otPersonalOverrideOK, "", "", ofHidden|ofSecret},
    {olProduct, "MailServer", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "MailSMTPPortNumber", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "MailUseOpenSSL", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "MailUserName", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "MemberHoursUseWorkingFee", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "Option2", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "Option3", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "Option4", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "QERAStarOverrideWorkPeriod", odtBoolean, otTVNOnly, "False", "", ofHidden},
    {olProduct, "ReturnCCEmail", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "ReturnDispatchEmail", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "UseAppAvailabilityRightClick", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olProduct, "UseEmailEncryption", odtString, otPersonalOverrideOK, "", "", ofHidden},
    {olUnionEdition, "UseIMDReportingFormat", odtBoolean, otPersonalOverrideOK, "False", "", 0},
    {olProduct, "UseOldBadBalanceCalculation", odtBoolean, otAdminOnly, "False", "", ofHidden},
    {olProduct, "UsePRDWorkPeriodForWPTD", odtBoolean, otAdminOnly, "True", "", ofHidden},
    {olProduct, "UseWebReferral", odtBoolean, otPersonalOverrideOK, "false", "", ofHidden},
    {olProduct, "ZoomOverride", odtBoolean, otAdminOnly, "True", "", ofHidden},
    // Re-declarations of the edition layer: only the default changes.
    {olEdition, "HideDefaultPrinterOptionOnPrintSetup", odtBoolean, otAdminOnly, "True", "Startup", 0},
    {olEdition, "SaveMainSize", odtBoolean, otPersonalOverrideOK, "True", "Startup", 0},
    {olEdition, "ShowMaximized", odtBoolean, otPersonalOverrideOK, "False", "Startup", 0},
    {olEdition, "MemberLabelReport", odtString, otPersonalOverrideOK, "MEMLABL3", "FileLocations", 0},
    {olEdition, "AllowMultiplePeriods", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olEdition, "AllowShortBalances", odtBoolean, otAdminOnly, "True", "Financial", 0},
    {olEdition, "CurrentPeriodIsDefault", odtBoolean, otAdminOnly, "False", "Financial", 0},
    {olEdition, "DeathBenefitFeeChargeCode", odtString, otAdminOnly, "DB", "Financial", ofHidden},
    {olEdition, "DefaultBatchNameCode", odtString, otPersonalOverrideOK, "Name+Date", "Financial", 0},
    {olEdition, "PreventEarlyClosureOfWebBatch", odtBoolean, otAdminOnly, "True", "Financial", ofHidden},
    {olEdition, "TransactionDisplayLimit", odtInteger, otPersonalOverrideOK, "500", "Financial", 0},
    {olEdition, "VerifyPayAll", odtBoolean, otPersonalOverrideOK, "False", "Financial", 0},
    {olEdition, "AllowDuplicateMemberID", odtBoolean, otAdminOnly, "True", "DataEntry", 0},
    {olEdition, "MemberIDMask", odtString, otAdminOnly, "###-##-####,xxx-xx-####", "Format", 0},
    {olEdition, "InteractiveAddressMode", odtInteger, otAdminCanAllowOverride, "2", "Verify", 0},
    {olEdition, "InteractiveDivisionMode", odtString, otAdminCanAllowOverride, "2", "Verify", 0},
    {olEdition, "OstrivoMonitorService", odtBoolean, otAdminOnly, "True", "System", ofHidden},
};

// Defaults for options that have no row in kCatalogue. They carry only a layer, a name and a
// default, so EffectiveDeclaration returns null for ScanningEnabled and for
// WebPasswordEncryptionRequired, and their type, kind and group cannot be learned from this unit.
// Code that wants the default of an arbitrary option has to look in both tables. If one of these
// names gets a full row in kCatalogue, its default stands in two places and the two must be kept
// equal.
const TGenericOptionDefault kGenericDefaults[] = {
    {olProduct, "ScanningEnabled", "True"},
    {olEdition, "WebPasswordEncryptionRequired", "True"},
};

}  // namespace

// Returns the rows in table order, including those that a later row replaces. A caller that walks
// the span meets TransactionDisplayLimit twice, first from olProduct with 200 and then from
// olEdition with 500, so it must let the later row win or ask EffectiveDeclaration for each name.
// The order is therefore part of the meaning: the edition's re-declarations stand at the end, and
// moving one above its base row would bring the base default back.
std::span<const TOptionDeclaration> OptionCatalogue() {
    // The span owns nothing and points into the static array, so it stays valid for the whole run
    // and costs no copy. Rows are constant; a changed default belongs in the table, not in the
    // caller.
    return kCatalogue;
}

// Finds the row that counts for an option when several layers declare it. The name is folded to
// upper case and looked up in an index in which the last row of each name has survived. For
// example "transactiondisplaylimit" becomes TRANSACTIONDISPLAYLIMIT and yields the olEdition row
// with default 500, not the olProduct row with 200. The whole row is replaced, not only the
// default, so a re-declaration must repeat type, kind, group and flags, or the option changes in
// those respects too.
const TOptionDeclaration* EffectiveDeclaration(const QString& name) {
    // The index is built once, on the first call, and the language guarantees that this happens
    // once even if several threads arrive together. Later calls only read it. Since the table is
    // constant, the index never has to be refreshed.
    static const QHash<QString, const TOptionDeclaration*> lastByName = [] {
        QHash<QString, const TOptionDeclaration*> map;
        // Walking forward matters because QHash::insert overwrites the value of an existing key:
        // DeathBenefitFeeChargeCode is first entered with the row whose default is DBF and later
        // overwritten with the one whose default is DB. The loop variable must stay a reference,
        // because its address is stored; the address of a copy would dangle as soon as the
        // iteration ended.
        for (const TOptionDeclaration& declaration : kCatalogue)
            map.insert(declaration.Name().toUpper(), &declaration);
        return map;
    }();
    // The key is folded in the same way as when the index was built; changing one side alone would
    // make lookups fail. QString::toUpper does not depend on the user's locale, so the result is
    // the same on every workstation. An empty or undeclared name gives null, and callers must
    // check for it, for instance with ZoomPercent, which has a range but no row.
    return lastByName.value(name.toUpper(), nullptr);
}

// Separate from OptionCatalogue because these entries are of another, smaller type and cannot be
// walked together with the full rows. The span points into static storage and may be kept.
std::span<const TGenericOptionDefault> GenericOptionDefaults() {
    return kGenericDefaults;
}

// Lists the groups that a layer introduces, not all groups in which it has options.
// AutoDisplayEmploymentDetail belongs to olLeaf but stands in Financial, a group of olProduct, and
// the edition's re-declarations stay in the groups of the rows they replace. To find the options
// of a group, filter the rows by group name and do not expect their layer to match. Each named
// group used in the table is listed under exactly one layer, so joining the lists of all layers
// gives no duplicates. Options with an empty group appear under none of them.
QStringList OptionGroupsOf(TOptionLayer layer) {
    // There is no default label, so compilers that check switches over enumerations can report a
    // layer added later without a case. Adding a default branch would silence that hint.
    switch (layer) {
    case olProduct:
        // The spelling must equal the group text of the rows, since the two are connected only by
        // that text; a new group in the table has to be added here or under another layer as well.
        // Phone and Postal have no row in the table, so a caller must accept a group without
        // options. The phone and postal settings themselves, such as AreaCodeMode and
        // PostalCodeMode, are declared in DataEntry.
        return {"Standard", "Forms", "FileLocations", "Financial", "Startup", "Verify", "Format",
                "Phone", "Postal", "System", "ID", "Import", "Grievance", "DataEntry"};
    case olUnionEdition:
        // The rows in these two groups all come from this layer. It also declares options
        // elsewhere, such as PreventEarlyClosureOfWebBatch in Financial and AllowScanSnap without
        // a group, which this list does not reveal.
        return {"Receipt", "Reports"};
    case olEdition:
        // MemberHistory and PROGRAM hold one declared option each, DefaultEITHistoryYearRange and
        // ForceSINSpacesInPRD, while Referral holds the rest of the options that are new in this
        // layer. The capitals of PROGRAM match its row and should be changed only together with
        // it.
        return {"MemberHistory", "Referral", "PROGRAM"};
    case olLeaf:
        // An empty list means that the layer adds no group of its own. It does not mean that the
        // layer is without options, since it declares one in Financial.
        return {};
    }
    // Reached only with a number that matches none of the cases above, for example after a cast
    // from an integer. Such a layer is treated as having no groups, and the function has a result
    // on every path.
    return {};
}

// Collects the texts that are stored for the option, in the order of the choices. The list runs
// parallel to Captions: the same index in both belongs to the same choice. An index is not a
// stored value, though. ReregMethod starts at 1, so index 0 is value "1" and index 2 is value "3";
// storing the chosen index would select another method. Code that fills a list control should look
// the value up through this list.
QStringList TOptionValueSet::Values() const {
    QStringList values;
    // No choice is skipped or sorted here, which keeps the positions equal to those in Captions. A
    // filter added to one of the two loops would have to be added to the other.
    for (const TOptionChoice& choice : choices)
        values << choice.value;
    return values;
}

// Collects the texts meant for display, one for each choice and in step with Values. For
// PlusFourMode, index 2 gives the caption "Optional" and, in Values, the stored "2". Captions may
// be reworded freely, since ValueSetOf and Values do not depend on them, but the stored texts may
// not, because existing settings contain them. For field names such as MEMBER_ID the caption and
// the value are the same text, yet they are still two separate entries.
QStringList TOptionValueSet::Captions() const {
    QStringList captions;
    for (const TOptionChoice& choice : choices)
        captions << choice.caption;
    return captions;
}

// The choices of the options that take one of several known values. The trailing true marks a set
// as open, so that other texts are valid too: OptionalFieldName also accepts columns of
// MEMBER_CUSTOM, UserWantsBatchPeriod a period and UserWantsBatchDates two dates separated by a
// tab. A check against the listed values must therefore let other texts pass for open sets. An
// option without a set is not thereby free of limits; it may have an entry in OptionRanges.
const std::vector<TOptionValueSet>& OptionValueSets() {
    // Built on the first call and shared afterwards, so references and pointers into it stay valid
    // until the program ends. Stored values are texts even where the option is a whole number, and
    // the comparison has to be made with "2", not with 2. In the closed sets the effective default
    // is one of the values; InteractiveAddressMode, for example, is 2 after the edition's
    // re-declaration and 2 is listed as "Never". Keep this when either table changes. The default
    // of OptionalFieldName is not among its choices, which its open set permits.
    static const std::vector<TOptionValueSet> sets = {
        {"ZoomMode", {{"0", "No scaling"}, {"1", "Windows DPI setting"}, {"2", "Fixed percentage"}}},
        {"AreaCodeMode",
         {{"0", "Entered by hand"}, {"1", "Default area code, no entry"}, {"2", "Optional, default when none entered"}}},
        {"PostalCodeMode", {{"0", "USA ZIP codes only"}, {"1", "Canadian postal codes only"}, {"2", "Both"}}},
        {"PlusFourMode", {{"0", "Required"}, {"1", "Not allowed"}, {"2", "Optional"}}},
        {"TwoDigitYearMode", {{"0", "Current century"}, {"1", "Sliding window"}}},
        {"MergeDocumentFormat", {{"0", "Word-processor document (.doc)"}, {"1", "Rich text (.rtf)"}}},
        {"DocumentStorageMode", {{"0", "Table, entered by hand"}, {"1", "Folder named by the member's ID field"}}},
        {"DocumentStorageFieldname", {{"MEMBER_ID", "MEMBER_ID"}, {"CARD_NUMBER", "CARD_NUMBER"}, {"MEMBER_TABLE_ID", "MEMBER_TABLE_ID"}}},
        {"AddedAutoHeaderType", {{"0", "Reports previewed and printed"}, {"1", "New reports created"}}},
        {"ClassAttendanceMode", {{"0", "Present/absent check box"}, {"1", "Codes from a lookup table"}}},
        {"AutoActivityDataStorage", {{"0", "Database"}, {"1", "File"}}},
        {"ProcessDataStorage", {{"0", "Database"}, {"1", "File"}}},
        {"DiscChargeReversalMode",
         {{"0", "The date becomes the new paid-through date"}, {"1", "The date is the month reversed"}}},
        {"DeathBenefitPrintStyle", {{"0", "Printed as a range"}, {"1", "Printed as the last number paid"}}},
        {"GrievanceMode", {{"0", "One grievance procedure for everyone"}, {"1", "One procedure per contract"}}},
        {"PayRateSource", {{"0", "Not used"}, {"1", "Determine from Individual"}, {"2", "Determine from Job Classification"}}},
        {"PRDJobClassChange",
         {{"0", "Update the classification on the member record"},
          {"1", "Use the new classification for this payment only"},
          {"2", "Ask each time"}}},
        {"InteractiveAddressMode", {{"0", "Verify always"}, {"1", "When the address was modified"}, {"2", "Never"}}},
        {"InteractiveDivisionMode", {{"0", "Verify always"}, {"1", "When the address was modified"}, {"2", "Never"}}},
        {"ReregMethod",
         {{"1", "Scheduled re-sign periods"}, {"2", "Anniversary"}, {"3", "The international office's standard"}}},
        {"PeriodTypeStr",
         {{"M", "Monthly"}, {"Q", "Quarterly"}, {"Y", "Yearly"}, {"W", "Weekly"}, {"B", "Biweekly"}, {"S", "Semimonthly"}}},
        {"DefaultBatchNameCode", {{"None", "None"}, {"Name+Date", "Name+Date"}, {"Name+Period", "Name+Period"}}},
        {"JournalActivityCodeField", {{"IO_CODE", "IO_CODE"}, {"INTERNAL_CODE", "INTERNAL_CODE"}}},
        {"ReceiptClassField", {{"JOB_CLASS_DESCRIPTION", "JOB_CLASS_DESCRIPTION"}, {"DESCRIPTION2", "DESCRIPTION2"}}},
        {"OptionalFieldName",
         {{"Employer_Code", "Employer_Code"}, {"Worksite_Code", "Worksite_Code"}, {"BirthDate", "BirthDate"},
          {"Job_Class_Code", "Job_Class_Code"}, {"Member_ID", "Member_ID"}, {"Payment_Note", "Payment_Note"},
          {"Bank_Code", "Bank_Code"}},
         /*open: the columns of MEMBER_CUSTOM follow*/ true},
        {"UserWantsBatchPeriod", {{"Any", "Any period"}, {"Open", "Open periods"}, {"Working", "The working period"}},
         /*open: any other text is a period*/ true},
        {"UserWantsBatchDates", {{"None", "None"}}, /*open: a start and an end date separated by a tab*/ true},
    };
    // Returned by reference, so a caller that stores the result in a plain auto variable copies
    // all sets and their texts. Pointers into such a copy would not outlive it, unlike those into
    // the shared list.
    return sets;
}

// Returns the set of an option, or null if its values are not enumerated, as with DefaultAreaCode.
// Null is an ordinary answer here and not an error, so the caller must test for it before asking
// for Values or Captions. The pointer refers to the shared list and must not be deleted. The name
// is matched without regard to case, as in EffectiveDeclaration, so "zoommode" finds the set of
// ZoomMode.
const TOptionValueSet* ValueSetOf(const QString& name) {
    // The first match ends the search, the opposite of the catalogue, where the last row counts. A
    // second set for the same name appended at the end would never be found here, so a layer that
    // needs other choices has to change the existing entry. The list is short enough to be
    // searched from the start on each call.
    for (const TOptionValueSet& set : OptionValueSets())
        if (set.name.compare(name, Qt::CaseInsensitive) == 0)
            return &set;
    // Names that are declared but have no set, and names that are not known at all, end here
    // alike. To tell the two apart, ask EffectiveDeclaration.
    return nullptr;
}

// The numeric limits of options that take a number within bounds. The list is independent of the
// catalogue: ZoomPercent has limits here although kCatalogue has no row for it. Most whole-number
// options, such as BackupsToKeep, have no entry, which means only that no limit is recorded for
// them here. The function supplies the limits and does not apply them; checking or clamping a
// value is up to the caller.
const std::vector<TOptionRange>& OptionRanges() {
    // A default in the catalogue has to lie inside its range, or an untouched setting would
    // already be out of bounds: TwoDigitYearWindow has 90 within 1 to 100, both column counts have
    // 1 within 0 to 8, and LastRequestID has 0 within -1 to 999999999. The lower limit of
    // LastRequestID is negative, so code that handles it needs a signed type. Its upper limit
    // still fits a 32-bit integer.
    static const std::vector<TOptionRange> ranges = {
        {"ZoomPercent", 100, 200, 5},           {"TwoDigitYearWindow", 1, 100},
        {"LocalColumnsOnBasic", 0, 8},          {"LocalColumnsOnLocal", 0, 8},
        {"LastRequestID", -1, 999999999},
    };
    return ranges;
}

// Returns the limits of one option, or null if none are recorded. The null case is the common one
// and must not be read as a range from 0 to 0, which would reject nearly every number. As with
// ValueSetOf, the pointer leads into a list that lives until the program ends and is not the
// caller's to delete. No option has both a value set and a range, so a caller may try the two
// lookups in either order.
const TOptionRange* RangeOf(const QString& name) {
    // The loop variable is a reference into the static list because its address is returned; with
    // a copy the pointer would be invalid on return. The first entry for a name wins here too, so
    // a second entry with other limits would have no effect.
    for (const TOptionRange& range : OptionRanges())
        if (range.name.compare(name, Qt::CaseInsensitive) == 0)
            return &range;
    // A misspelled name also ends here and then looks like an option without limits, so a new
    // entry should be tried once with the name used by its callers.
    return nullptr;
}

// Tells whether an option holds a financial period rather than an ordinary date. The declared type
// cannot decide this, since LastEITCreationDate is odtDate as well, and neither can the name:
// PeriodTypeStr holds a letter, UserWantsBatchPeriod a text, and ReportAllJobClassDataPeriod is a
// date that gives false here. The defaults of the four periods are month ends, such as 2/28/2001
// for FirstOpenPeriod and 3/31/2001 for WorkingPeriod. A new period option must be added to this
// list by hand.
bool IsPeriodOption(const QString& name) {
    // These are the only names that count, compared as a whole and without regard to case:
    // "workingperiod" matches, "WorkingPeriod2" does not. They repeat the spelling of the
    // catalogue rows, and no compiler check connects the two, so renaming an option there means
    // renaming it here. The names are plain ASCII, as QLatin1String needs, and are compared
    // without first being turned into QString objects.
    for (const char* period : {"FirstOpenPeriod", "LastOpenPeriod", "DefaultPeriod", "WorkingPeriod"})
        if (name.compare(QLatin1String(period), Qt::CaseInsensitive) == 0)
            return true;
    // Unknown and empty names give false just as ordinary options do, so false is no proof that
    // the option exists.
    return false;
}
