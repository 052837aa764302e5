/* Recomputes a member's CREDIT_BALANCE from the stored rows: the sum of the CREDIT_AMOUNT of the
   member's payments (a payment's unapplied remainder: positive when it left credit, negative when it
   used credit), counting only payments of transactions that stand. A voided payment (STATUS bit 8192
   or VOIDED 'T') is left out, and both sides of a reversal alike: the reversed transaction (bit 4096)
   and its replacement (bit 16384), so that a reversal gives the member the credit of before the
   payment. A balance that no payment carries is not kept: the member's credit is what the payments
   say. RESTRICTED_CREDIT_BALANCE is left alone. */
SET TERM ^ ;

CREATE PROCEDURE RECALC_MEMBER_CREDIT_BALANCE (
  MTID INTEGER)
AS
DECLARE VARIABLE BALANCE DOUBLE PRECISION;
BEGIN
  SELECT COALESCE(SUM(P.CREDIT_AMOUNT), 0)
    FROM PAYMENT P
    JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID
   WHERE T.MEMBER_TABLE_ID = :MTID
     AND BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0
     AND COALESCE(T.VOIDED, 'F') <> 'T'
    INTO :BALANCE;
  UPDATE MEMBER SET CREDIT_BALANCE = :BALANCE WHERE MEMBER_TABLE_ID = :MTID;
END^

SET TERM ; ^
