/* Recomputes a member's cumulative amounts of one charge code from the stored rows: CHARGE_AMOUNT of
   the member's paid-through row is the sum of the member's charges of the code, PAID_AMOUNT the sum of
   those paid (APPLIED 'T') plus the manual adjustments of the code (ADJUST_MPD_AMOUNT's
   PAID_AMOUNT_OTHER1) and, for the code 'DF', the initiation the member paid at a prior local
   (MEMBER_UNION.PRIOR_LOCAL_INIT_PAID). A paid charge is judged by the transaction of the payment that
   paid it (its own transaction when it names no payment): paid by a voided transaction (STATUS bit
   8192 or VOIDED 'T') or by either side of a reversal (the reversed one, bit 4096, or its replacement,
   bit 16384) it does not count. Unpaid charges always count: they are owed, the charges a void or a
   returned payment makes owed again among them. The row is created when missing; its dates and
   counts are left alone. */
SET TERM ^ ;

CREATE PROCEDURE RECALC_CUMULATIVE_CHARGE_DATA (
  IN_MTID INTEGER,
  IN_CHARGE_CODE VARCHAR(35))
AS
DECLARE VARIABLE CHARGED DOUBLE PRECISION;
DECLARE VARIABLE PAID DOUBLE PRECISION;
DECLARE VARIABLE ADJUSTED DOUBLE PRECISION;
DECLARE VARIABLE PRIOR_PAID DOUBLE PRECISION;
BEGIN
  SELECT COALESCE(SUM(C.CHARGE_AMOUNT), 0),
         COALESCE(SUM(CASE WHEN C.APPLIED = 'T' THEN C.CHARGE_AMOUNT ELSE 0 END), 0)
    FROM CHARGE C
    LEFT JOIN PAYMENT P ON P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID
    LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = COALESCE(P.TRANSACTION_TABLE_ID, C.TRANSACTION_TABLE_ID)
   WHERE C.MEMBER_TABLE_ID = :IN_MTID AND C.CHARGE_CODE = :IN_CHARGE_CODE
     AND (COALESCE(C.APPLIED, 'F') <> 'T'
          OR (BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0 AND COALESCE(T.VOIDED, 'F') <> 'T'))
    INTO :CHARGED, :PAID;
  SELECT COALESCE(SUM(O.PAID_AMOUNT_OTHER1), 0) FROM MEMBER_PAYMENT_DATE_OVERRIDE O
   WHERE O.MEMBER_TABLE_ID = :IN_MTID AND O.CHARGE_CODE = :IN_CHARGE_CODE
    INTO :ADJUSTED;
  PRIOR_PAID = 0;
  IF (IN_CHARGE_CODE = 'DF') THEN
    SELECT COALESCE(MAX(U.PRIOR_LOCAL_INIT_PAID), 0) FROM MEMBER_UNION U WHERE U.MEMBER_TABLE_ID = :IN_MTID
      INTO :PRIOR_PAID;
  UPDATE OR INSERT INTO MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_AMOUNT, PAID_AMOUNT)
       VALUES (:IN_MTID, :IN_CHARGE_CODE, :CHARGED, :PAID + :ADJUSTED + :PRIOR_PAID)
     MATCHING (MEMBER_TABLE_ID, CHARGE_CODE);
END^

SET TERM ; ^
