/* Repairs a member's paid-through and charge-through dates of the periodic charge codes (kinds M, Q,
   4, Y, F, H, W, B and S) from the stored rows. For each such paid-through row of the member: the
   paid-through date becomes the later of the end of the latest paid charge of the code and the latest
   manual paid-through override of the code (by its transaction's date); with neither it stays. The
   charge-through date becomes the end of the latest charge of the code (it stays without one), but
   never before the paid-through date. A paid charge is judged by the transaction of the payment that
   paid it (its own transaction when it names no payment): paid by a voided transaction (STATUS bit
   8192 or VOIDED 'T') or by either side of a reversal (bits 4096 and 16384) it counts neither as paid
   nor as charged, so that a void or a reversal gives back the dates of before the payment. Unpaid
   charges count as charged. */
SET TERM ^ ;

CREATE PROCEDURE FIX_PAID_THRU_CHARGE_THRU (
  MTID INTEGER)
AS
DECLARE VARIABLE CODE VARCHAR(35);
DECLARE VARIABLE PAID_THRU DATE;
DECLARE VARIABLE LATEST_PAID DATE;
DECLARE VARIABLE LATEST_CHARGED DATE;
DECLARE VARIABLE LATEST_OVERRIDE DATE;
DECLARE VARIABLE CHARGE_THRU DATE;
BEGIN
  FOR SELECT P.CHARGE_CODE, P.PAID_THRU_DATE, P.CHARGE_THRU_DATE
        FROM MEMBER_PAYMENT_DATE P
        JOIN CHARGE_TYPE CT ON CT.CHARGE_CODE = P.CHARGE_CODE
       WHERE P.MEMBER_TABLE_ID = :MTID
         AND UPPER(CT.DATE_VARIABLE_TYPE) IN ('M', 'Q', '4', 'Y', 'F', 'H', 'W', 'B', 'S')
        INTO :CODE, :PAID_THRU, :CHARGE_THRU
  DO
  BEGIN
    SELECT MAX(CASE WHEN C.APPLIED = 'T' THEN C.PAID_THRU_DATE END), MAX(C.PAID_THRU_DATE)
      FROM CHARGE C
      LEFT JOIN PAYMENT PM ON PM.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID
      LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = COALESCE(PM.TRANSACTION_TABLE_ID, C.TRANSACTION_TABLE_ID)
     WHERE C.MEMBER_TABLE_ID = :MTID AND C.CHARGE_CODE = :CODE
       AND (COALESCE(C.APPLIED, 'F') <> 'T'
            OR (BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0 AND COALESCE(T.VOIDED, 'F') <> 'T'))
      INTO :LATEST_PAID, :LATEST_CHARGED;
    LATEST_OVERRIDE = NULL;
    SELECT FIRST 1 O.PAID_THRU_DATE
      FROM MEMBER_PAYMENT_DATE_OVERRIDE O
      LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = O.TRANSACTION_TABLE_ID
     WHERE O.MEMBER_TABLE_ID = :MTID AND O.CHARGE_CODE = :CODE AND O.PAID_THRU_DATE IS NOT NULL
     ORDER BY T.TRANSACTION_DATE DESC NULLS LAST, O.TRANSACTION_TABLE_ID DESC
      INTO :LATEST_OVERRIDE;
    IF (LATEST_PAID IS NOT NULL OR LATEST_OVERRIDE IS NOT NULL) THEN
      PAID_THRU = MAXVALUE(COALESCE(LATEST_PAID, LATEST_OVERRIDE), COALESCE(LATEST_OVERRIDE, LATEST_PAID));
    CHARGE_THRU = COALESCE(LATEST_CHARGED, CHARGE_THRU, PAID_THRU);
    IF (PAID_THRU IS NOT NULL AND CHARGE_THRU < PAID_THRU) THEN
      CHARGE_THRU = PAID_THRU;
    UPDATE MEMBER_PAYMENT_DATE SET PAID_THRU_DATE = :PAID_THRU, CHARGE_THRU_DATE = :CHARGE_THRU
     WHERE MEMBER_TABLE_ID = :MTID AND CHARGE_CODE = :CODE;
  END
END^

SET TERM ; ^
