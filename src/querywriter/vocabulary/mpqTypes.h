/*
 * Defines the writer's plain enumerations and an exception class that carries a QString through
 * the standard exception interface. The enumerators are unscoped and have no explicit values, so
 * each list counts up from 0 and its names must differ from those of all the other lists. A value
 * put in the middle shifts the ordinals of those after it.
 */
#pragma once
// The writer's enumerations (their ordinals are stored in files and compared, so the order matters)
// and its exception type, whose messages begin with "Error: ".
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <stdexcept>

// QuoteQualifiedName chooses its quoting by these values. An entry it does not name, including a
// new one, falls to its default branch and is quoted part by part.
enum TmpqDatabase {
    mpqUnknown, mpqAccess, mpqAdvantage, mpqAnywhere, mpqApollo, mpqBtrieve, mpqDB2, mpqDbase, mpqDBISAM,
    mpqFlashFiler, mpqInformix, mpqInterBase, mpqMSSQL, mpqParadox, mpqOracle, mpqSybase, mpqTurboDB, mpqXQuery
};
enum TmpqQueryType { mpqSelect, mpqInsert, mpqUpdate, mpqDelete, mpqCreate, mpqTabulate, mpqScript };
// A negated operator has no fixed distance from its plain form: mpqFilterEqual is 0 and
// mpqFilterNotEqual 8, but mpqFilterLike is 10 and mpqFilterNotLike 14. Pairs must be matched by
// name.
enum TmpqFilterOper {
    mpqFilterEqual, mpqFilterBetween, mpqFilterGT, mpqFilterGE, mpqFilterLT, mpqFilterLE, mpqFilterStartingWith,
    mpqFilterContaining, mpqFilterNotEqual, mpqFilterNotBetween, mpqFilterLike, mpqFilterSimilarTo,
    mpqFilterNotStartingWith, mpqFilterNotContaining, mpqFilterNotLike, mpqFilterNotSimilarTo, mpqFilterCustom,
    mpqFilterDistinctFrom, mpqFilterNotDistinctFrom
};
enum TmpqJoinMethod { mpqJoinFrom, mpqJoinWhere, mpqJoinMixed };
// The ordinals differ from those of the like-named filter operators: mpqJoinGT is 1 and
// mpqFilterGT 2, so a cast between the two gives the wrong operator.
enum TmpqJoinOper { mpqJoinEqual, mpqJoinGT, mpqJoinGE, mpqJoinLT, mpqJoinLE, mpqJoinNotEqual };
enum TmpqJoinType { mpqJoinInner, mpqJoinLeft, mpqJoinRight };
// Each hide value lies 7 above its show value, as mpqShowSum 2 and mpqHideSum 9. mpqShowList, at
// 14, is a shown kind behind the hidden ones, so the hidden range is 7 to 13 and not everything
// from 7 up.
enum TmpqShow {
    mpqShow, mpqShowGroup, mpqShowSum, mpqShowCount, mpqShowMin, mpqShowMax, mpqShowAverage, mpqHide, mpqHideGroup,
    mpqHideSum, mpqHideCount, mpqHideMin, mpqHideMax, mpqHideAverage, mpqShowList
};
enum TmpqSort { mpqSortNone, mpqSortAscending, mpqSortDescending };
enum TmpqToolbarMode { mpqToolbarQuery, mpqToolbarLayout, mpqToolbarCode, mpqToolbarPreview };
enum TmpqHelpMode { mpqHelpQuery, mpqHelpReport };
enum TmpqSaveMethod { mpqSaveFile, mpqSaveForm };
// The first four values run in the same order as TmpqToolbarMode, 0 to 3; the later ones have no
// counterpart there.
enum TmrwWindowTab {
    mrwTabQuery, mrwTabLayout, mrwTabCode, mrwTabPreview, mrwTabPreviewPrint, mrwTabRecord, mrwTabRecordPrint
};
enum TmrwWindowStyle { mrwStyleNormal, mrwStyleModal, mrwStyleChild };
enum TmpqDialogStatus { mpqDialogClose, mpqDialogShow, mpqDialogHide };
enum TmpqQuoteType { mpqQuoteNone, mpqQuoteSingle, mpqQuoteDouble, mpqQuoteBracket };
enum TmpqExportType {
    mpqExportUnknown, mpqExportAdvantage, mpqExportClipper, mpqExportComma, mpqExportExcel, mpqExportDbase,
    mpqExportDbisam, mpqExportDIF, mpqExportHTML, mpqExportParadox, mpqExportRichText, mpqExportMarlox,
    mpqExportSYLK, mpqExportTab, mpqExportText, mpqExportWord, mpqExportPDF
};
enum TMrwParseToken {
    mrwTokenEmpty, mrwTokenString, mrwTokenField, mrwTokenBeginData, mrwTokenEndData, mrwTokenDate, mrwTokenTime,
    mrwTokenPageNo, mrwTokenPageCount, mrwTokenSum, mrwTokenCount, mrwTokenMin, mrwTokenMax, mrwTokenAverage,
    mrwTokenPercent, mrwTokenError, mrwTokenFilterLabel, mrwTokenFilterMemo, mrwTokenFilterLabelUser,
    mrwTokenFilterMemoUser
};
enum TmpqSectionType { mpqReport, mpqPage, mpqGroup, mpqDetail };
enum TmpqSectionMode { mpqHeader, mpqFooter };
enum TmpqObjectType {
    mpqObjectLabel, mpqObjectMemo, mpqObjectRichMemo, mpqObjectRectangle, mpqObjectCircle, mpqObjectHorzLine,
    mpqObjectVertLine, mpqObjectImage, mpqObjectBarcode
};
enum TmpqPageOrientation { mpqPagePortrait, mpqPageLandscape };
enum TmpqPageSize {
    mpqPageCustom, mpqPageLetter, mpqPageLegal, mpqPageTabloid, mpqPageA3, mpqPageA4, mpqPageA5, mpqPageMini,
    mpqUSFanFold, mpqA10
};
enum TMrwSectionType { mrwReport, mrwPage, mrwGroup, mrwDetail };
enum TMrwSectionMode { mrwHeader, mrwFooter };
enum TMrwGuideMode { mrwGuideHorizontal, mrwGuideVerticle };
// Runs in the same order as TmpqObjectType, from label 0 to barcode 8. Equal ordinals name the
// same kind of object only as long as both lists change together.
enum TMrwLayoutObject {
    mrwLayoutLabel, mrwLayoutMemo, mrwLayoutRichMemo, mrwLayoutRectangle, mrwLayoutCircle, mrwLayoutHorzLine,
    mrwLayoutVertLine, mrwLayoutImage, mrwLayoutBarcode
};
enum TMrwValueType {
    mrwValueName, mrwValueType, mrwValueTop, mrwValueLeft, mrwValueHeight, mrwValueWidth, mrwValueBackground,
    mrwValueForeground, mrwValueAlignment, mrwValueCaption, mrwValueMemo, mrwValueFont, mrwValueFileName,
    mrwValueLineWidth, mrwValueLineStyle, mrwValueBarcodeStyle
};
enum TMrwPropertyClass {
    mrwClassUnique, mrwClassCommon, mrwClassLabel, mrwClassMemo, mrwClassShape, mrwClassImage, mrwClassBarcode
};

// Left, right, centred: the alignment of fields and values, stored by these names.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// As a std::runtime_error it is also caught by handlers for std::exception, which see the message
// through what().
class OSTRIVO_QUERYWRITER_EXPORT EmpqError : public std::runtime_error {
public:
    // toStdString() and fromStdString() both use UTF-8, so characters outside ASCII come back from
    // Message() unchanged.
    explicit EmpqError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
