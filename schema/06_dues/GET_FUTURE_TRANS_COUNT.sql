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
BEGIN
  SELECT COUNT(*)
    FROM MEMBER_TRANSACTION T
    JOIN TRANSACTION_BATCH B ON B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID
   WHERE T.MEMBER_TABLE_ID = :MEMBER_TABLE_ID
     AND B.BATCH_PERIOD > :BATCH_PERIOD
     AND (T.TRANSACTION_NUMBER IS NULL OR T.TRANSACTION_NUMBER <> '-999')
     AND COALESCE(T.VOIDED, 'F') <> 'T'
     AND BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0
    INTO :FUTURE_TRANS_COUNT;
END^

SET TERM ; ^
