#pragma once
// The comparisons a screen sets on a field of a loaded quick report ("Transaction_Batch_Table_ID" =
// the batch, "transaction_date" between two dates). Screens name them through the main window; the
// viewer turns each into its query engine's operator of the same meaning.
enum TOldMarlOperator : int {
    mrwIsEqual = 0, mrwIsGT, mrwISGE, mrwIsLT, mrwIsLE, mrwIsLike, mrwIsBetween, mrwIsNotEqual, mrwIsNotLike,
    mrwIsNotBetween, mrwIsContaining, mrwIsNotContaining, mrwFilterSimilarTo, mrwFilterNotSimilarTo,
    mrwFilterStartingWith, mrwFilterNotStartingWith, mrwFilterCustom, mrwFilterDistinctFrom, mrwFilterNotDistinctFrom
};
