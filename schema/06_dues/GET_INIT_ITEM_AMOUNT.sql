/* One item of an initiation charge ('I') or of a difference in fee ("DF") split between the international
   office (item 1) and the local (item 2, the charge's amount less the office's share). The office takes
   half of the charge (the odd cent goes to it) up to 60.00 over all the member's initiation payments; what
   it already had is the sum of item 1 of the member's applied charges of the code ('I' and "PI" as well
   for "DF"), this charge and voided transactions left out. A refund gives back at most what it had.
   Member types other than "A" and "BA" owe neither part (0). Any other code or item: no amount (null). */
SET TERM ^ ;

CREATE PROCEDURE GET_INIT_ITEM_AMOUNT (
  MTID INTEGER,
  TOTAL_CHARGE_AMOUNT NUMERIC(15,4),
  CHARGE_CODE VARCHAR(35),
  ITEM_NUMBER INTEGER,
  MEMBER_TYPE_CODE VARCHAR(35),
  CHARGE_TABLE_ID INTEGER)
RETURNS (
  INIT_ITEM_AMOUNT NUMERIC(15,4))
AS
DECLARE VARIABLE TOTAL NUMERIC(15,4);
DECLARE VARIABLE PAID_IO NUMERIC(15,4);
DECLARE VARIABLE CAP NUMERIC(15,4);
DECLARE VARIABLE HALF NUMERIC(15,4);
DECLARE VARIABLE IO_PART NUMERIC(15,4);
DECLARE VARIABLE CENTS INTEGER;
BEGIN
  INIT_ITEM_AMOUNT = NULL;
  IF (CHARGE_CODE NOT IN ('I', 'DF') OR ITEM_NUMBER NOT IN (1, 2)) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  IF (COALESCE(MEMBER_TYPE_CODE, '') NOT IN ('A', 'BA')) THEN
  BEGIN
    INIT_ITEM_AMOUNT = 0;
    SUSPEND;
    EXIT;
  END
  TOTAL = COALESCE(TOTAL_CHARGE_AMOUNT, 0);

  SELECT COALESCE(SUM(CI.ITEM_AMOUNT), 0)
    FROM CHARGE_ITEM CI
    JOIN CHARGE C ON C.CHARGE_TABLE_ID = CI.CHARGE_TABLE_ID
    LEFT JOIN PAYMENT P ON P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID
    LEFT JOIN MEMBER_TRANSACTION T ON T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID
   WHERE C.MEMBER_TABLE_ID = :MTID
     AND CI.ITEM_NUMBER = 1
     AND C.APPLIED = 'T'
     AND C.CHARGE_TABLE_ID <> COALESCE(:CHARGE_TABLE_ID, -1)
     AND (C.CHARGE_CODE = :CHARGE_CODE OR (:CHARGE_CODE = 'DF' AND C.CHARGE_CODE IN ('I', 'PI')))
     AND BIN_AND(COALESCE(T.STATUS, 0), 8192) = 0
    INTO :PAID_IO;

  IF (TOTAL > 0.001) THEN
  BEGIN
    IF (PAID_IO >= 59.9999) THEN
      CAP = 0;
    ELSE
      CAP = 60 - PAID_IO;
  END
  ELSE
  BEGIN
    IF (PAID_IO < 0.0001) THEN
      CAP = 0;
    ELSE
      CAP = PAID_IO;
  END

  HALF = ROUND(TOTAL / 2, 4);
  IF (CAP > ABS(HALF) - 0.0001) THEN
  BEGIN
    IO_PART = HALF;
    /* An odd number of cents: the extra cent is the office's (never for a refund). */
    CENTS = CAST(ROUND(TOTAL * 100, 0) AS INTEGER);
    IF (CENTS > 0 AND MOD(CENTS, 2) = 1) THEN
      IO_PART = IO_PART + 0.005;
  END
  ELSE IF (TOTAL > 0.001) THEN
    IO_PART = CAP;
  ELSE
    IO_PART = -CAP;

  /* Four exact decimals: the caller compares the share with the item it holds. */
  IF (ITEM_NUMBER = 1) THEN
    INIT_ITEM_AMOUNT = ROUND(IO_PART, 4);
  ELSE
    INIT_ITEM_AMOUNT = ROUND(TOTAL - IO_PART, 4);
  SUSPEND;
END^

SET TERM ; ^
