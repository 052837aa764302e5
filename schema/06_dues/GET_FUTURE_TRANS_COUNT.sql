/* How many transactions of a member lie in batches of a later period than BATCH_PERIOD: the
   transactions that forbid new activities in that period. Audit transactions (number -999), voided,
   reversed and replacement transactions (STATUS bits 0x2000, 0x1000, 0x4000, or VOIDED 'T') and
   transactions whose batch has no period do not count. */
SET TERM ^ ;

CREATE PROCEDURE GET_FUTURE_TRANS_COUNT (
  MEMBER_TABLE_ID INTEGER,
  BATCH_PERIOD DATE)
RETURNS (
  FUTURE_TRANS_COUNT INTEGER)
AS
DECLARE VARIABLE BATCH_ID INTEGER;
DECLARE VARIABLE IN_BATCH INTEGER;
BEGIN
  /* Walked from the later batches, each probed by (batch, member): the cost follows the number of
     later batches, never the size of the member's history or of the batch being filled. */
  FUTURE_TRANS_COUNT = 0;
  FOR SELECT B.TRANSACTION_BATCH_TABLE_ID
        FROM TRANSACTION_BATCH B
       WHERE B.BATCH_PERIOD > :BATCH_PERIOD
        INTO :BATCH_ID
  DO BEGIN
    SELECT COUNT(*)
      FROM MEMBER_TRANSACTION T
     WHERE T.TRANSACTION_BATCH_TABLE_ID = :BATCH_ID
       AND T.MEMBER_TABLE_ID = :MEMBER_TABLE_ID
       AND (T.TRANSACTION_NUMBER IS NULL OR T.TRANSACTION_NUMBER <> '-999')
       AND COALESCE(T.VOIDED, 'F') <> 'T'
       AND BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0
      INTO :IN_BATCH;
    FUTURE_TRANS_COUNT = FUTURE_TRANS_COUNT + IN_BATCH;
  END
END^

SET TERM ; ^
