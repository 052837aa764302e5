/* A member's stored quantities of the count codes (DATE_VARIABLE_TYPE 'C'), one row per code with
   charges: PAID_QUANTITY the sum of CHARGE_QUANTITY of the paid charges (APPLIED 'T'), CHARGED_QUANTITY
   that of all charges. A paid charge is judged by the transaction of the payment that paid it (its own
   transaction when it names no payment): paid by a voided transaction (STATUS bit 8192 or VOIDED 'T')
   or by either side of a reversal (bits 4096 and 16384) it counts neither as paid nor as charged.
   Unpaid charges count as charged. A count is a running figure (it starts from the member's own
   count, not from nothing), so a save reads these quantities before and after its writes and moves
   the member's counts by the difference (ADD_TO_PAID_THRU_COUNTS). */
SET TERM ^ ;

CREATE PROCEDURE GET_COUNTED_QUANTITIES (
  MTID INTEGER)
RETURNS (
  CHARGE_CODE VARCHAR(35),
  PAID_QUANTITY INTEGER,
  CHARGED_QUANTITY INTEGER)
AS
BEGIN
  FOR SELECT C.CHARGE_CODE,
             COALESCE(SUM(CASE WHEN C.APPLIED = 'T' THEN C.CHARGE_QUANTITY ELSE 0 END), 0),
             COALESCE(SUM(C.CHARGE_QUANTITY), 0)
        FROM CHARGE C
        JOIN CHARGE_TYPE CT ON CT.CHARGE_CODE = C.CHARGE_CODE
        LEFT JOIN PAYMENT P ON P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID
        LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = COALESCE(P.TRANSACTION_TABLE_ID, C.TRANSACTION_TABLE_ID)
       WHERE C.MEMBER_TABLE_ID = :MTID AND UPPER(CT.DATE_VARIABLE_TYPE) = 'C'
         AND (COALESCE(C.APPLIED, 'F') <> 'T'
              OR (BIN_AND(COALESCE(T.STATUS, 0), 28672) = 0 AND COALESCE(T.VOIDED, 'F') <> 'T'))
       GROUP BY C.CHARGE_CODE
        INTO :CHARGE_CODE, :PAID_QUANTITY, :CHARGED_QUANTITY
  DO
    SUSPEND;
END^

SET TERM ; ^
