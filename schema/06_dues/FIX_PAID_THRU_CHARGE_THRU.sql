/* Repairs a member's paid-through and charge-through dates of the periodic charge codes (kinds M, Q,
   4, Y, F, H, W, B and S) from the stored rows. For each such paid-through row of the member: the
   paid-through date becomes the later of the end of the latest paid charge of the code and the latest
   manual paid-through override of the code (by its transaction's date). The charge-through date
   becomes the end of the latest charge of the code, but never before the paid-through date. A paid
   charge is judged by the transaction of the payment that paid it (its own transaction when it names
   no payment): paid by a voided transaction (STATUS bit 8192 or VOIDED 'T') or by either side of a
   reversal (bits 4096 and 16384) it counts neither as paid nor as charged, so that a void or a
   reversal gives back the dates of before the payment. Unpaid charges count as charged.
   With no paid charge or override that counts, the paid-through date stays, unless such an uncounted
   paid charge exists: then the dates go back to the end of the period before the earliest of them
   began (its end less its quantity of periods of the code's kind), which is where they stood before
   the payment that was voided or reversed. The charge-through date without a charge that counts goes
   back the same way, or else stays. */
SET TERM ^ ;

CREATE PROCEDURE FIX_PAID_THRU_CHARGE_THRU (
  MTID INTEGER)
AS
DECLARE VARIABLE CODE VARCHAR(35);
DECLARE VARIABLE KIND VARCHAR(1);
DECLARE VARIABLE PAID_THRU DATE;
DECLARE VARIABLE LATEST_PAID DATE;
DECLARE VARIABLE LATEST_CHARGED DATE;
DECLARE VARIABLE LATEST_OVERRIDE DATE;
DECLARE VARIABLE CHARGE_THRU DATE;
DECLARE VARIABLE BEFORE_UNCOUNTED DATE;
DECLARE VARIABLE PERIODS INTEGER;
BEGIN
  FOR SELECT P.CHARGE_CODE, UPPER(CT.DATE_VARIABLE_TYPE), P.PAID_THRU_DATE, P.CHARGE_THRU_DATE
        FROM MEMBER_PAYMENT_DATE P
        JOIN CHARGE_TYPE CT ON CT.CHARGE_CODE = P.CHARGE_CODE
       WHERE P.MEMBER_TABLE_ID = :MTID
         AND UPPER(CT.DATE_VARIABLE_TYPE) IN ('M', 'Q', '4', 'Y', 'F', 'H', 'W', 'B', 'S')
        INTO :CODE, :KIND, :PAID_THRU, :CHARGE_THRU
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

    /* The end of the period before the earliest uncounted paid charge began. */
    BEFORE_UNCOUNTED = NULL;
    PERIODS = NULL;
    SELECT FIRST 1 C.PAID_THRU_DATE, COALESCE(NULLIF(C.CHARGE_QUANTITY, 0), 1)
      FROM CHARGE C
      LEFT JOIN PAYMENT PM ON PM.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID
      LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = COALESCE(PM.TRANSACTION_TABLE_ID, C.TRANSACTION_TABLE_ID)
     WHERE C.MEMBER_TABLE_ID = :MTID AND C.CHARGE_CODE = :CODE AND C.APPLIED = 'T' AND C.PAID_THRU_DATE IS NOT NULL
       AND (BIN_AND(COALESCE(T.STATUS, 0), 28672) <> 0 OR COALESCE(T.VOIDED, 'F') = 'T')
     ORDER BY C.PAID_THRU_DATE
      INTO :BEFORE_UNCOUNTED, :PERIODS;
    IF (BEFORE_UNCOUNTED IS NOT NULL) THEN
    BEGIN
      IF (KIND IN ('W', 'B')) THEN
        BEFORE_UNCOUNTED = DATEADD(DAY, -PERIODS * IIF(KIND = 'W', 7, 14), BEFORE_UNCOUNTED);
      ELSE IF (KIND = 'S') THEN
        WHILE (PERIODS > 0) DO
        BEGIN
          /* Half months end on the 15th and on the month's last day. */
          IF (EXTRACT(DAY FROM BEFORE_UNCOUNTED) > 15) THEN
            BEFORE_UNCOUNTED = DATEADD(DAY, 15 - EXTRACT(DAY FROM BEFORE_UNCOUNTED), BEFORE_UNCOUNTED);
          ELSE
            BEFORE_UNCOUNTED = DATEADD(DAY, -EXTRACT(DAY FROM BEFORE_UNCOUNTED), BEFORE_UNCOUNTED);
          PERIODS = PERIODS - 1;
        END
      ELSE
      BEGIN
        /* Month-long periods: back to the first of the month, back the periods' months, then to
           the last day of the month before. */
        BEFORE_UNCOUNTED = DATEADD(DAY, 1 - EXTRACT(DAY FROM BEFORE_UNCOUNTED), BEFORE_UNCOUNTED);
        BEFORE_UNCOUNTED = DATEADD(MONTH, -PERIODS * CASE KIND WHEN 'Q' THEN 3 WHEN '4' THEN 3 WHEN 'H' THEN 6
                                                              WHEN 'Y' THEN 12 WHEN 'F' THEN 12 ELSE 1 END
                                                              + 1, BEFORE_UNCOUNTED);
        BEFORE_UNCOUNTED = DATEADD(DAY, -1, BEFORE_UNCOUNTED);
      END
    END

    IF (LATEST_PAID IS NOT NULL OR LATEST_OVERRIDE IS NOT NULL) THEN
      PAID_THRU = MAXVALUE(COALESCE(LATEST_PAID, LATEST_OVERRIDE), COALESCE(LATEST_OVERRIDE, LATEST_PAID));
    ELSE IF (BEFORE_UNCOUNTED IS NOT NULL) THEN
      PAID_THRU = BEFORE_UNCOUNTED;
    CHARGE_THRU = COALESCE(LATEST_CHARGED, BEFORE_UNCOUNTED, CHARGE_THRU, PAID_THRU);
    IF (PAID_THRU IS NOT NULL AND CHARGE_THRU < PAID_THRU) THEN
      CHARGE_THRU = PAID_THRU;
    UPDATE MEMBER_PAYMENT_DATE SET PAID_THRU_DATE = :PAID_THRU, CHARGE_THRU_DATE = :CHARGE_THRU
     WHERE MEMBER_TABLE_ID = :MTID AND CHARGE_CODE = :CODE;
  END
END^

SET TERM ; ^
