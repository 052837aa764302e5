/* Moves a member's paid-through and charge-through counts of one count code by the quantities given
   (negative to take them back), in one statement on the stored values, so that what another
   workstation committed meanwhile stays counted; the row is created when missing, from 0. */
SET TERM ^ ;

CREATE PROCEDURE ADD_TO_PAID_THRU_COUNTS (
  MTID INTEGER,
  CHARGE_CODE VARCHAR(35),
  PAID_QUANTITY INTEGER,
  CHARGED_QUANTITY INTEGER)
AS
BEGIN
  UPDATE MEMBER_PAYMENT_DATE P
     SET P.PAID_THRU_COUNT = COALESCE(P.PAID_THRU_COUNT, 0) + :PAID_QUANTITY,
         P.CHARGE_THRU_COUNT = COALESCE(P.CHARGE_THRU_COUNT, 0) + :CHARGED_QUANTITY
   WHERE P.MEMBER_TABLE_ID = :MTID AND P.CHARGE_CODE = :CHARGE_CODE;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT, CHARGE_THRU_COUNT)
         VALUES (:MTID, :CHARGE_CODE, :PAID_QUANTITY, :CHARGED_QUANTITY);
END^

SET TERM ; ^
