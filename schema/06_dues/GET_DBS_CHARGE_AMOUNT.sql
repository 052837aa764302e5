/* The amount of QUANTITY death benefits ('DB') after the PAID_COUNT already paid: each benefit is
   priced by the items of 'DB' for its own number (the category code of the items, written with four
   digits as "0201", so that a rate may be kept per benefit, falling back to the "DEFAULT" rate) on
   today's date. A quantity of 0 or less
   gives 0. Always one row. */
-- requires: GET_ALL_CHARGE_ITEM_AMOUNTS
SET TERM ^ ;

CREATE PROCEDURE GET_DBS_CHARGE_AMOUNT (
  PAID_COUNT INTEGER,
  QUANTITY INTEGER)
RETURNS (
  DBS_OWED_AMOUNT NUMERIC(15,2))
AS
DECLARE VARIABLE BENEFIT INTEGER;
DECLARE VARIABLE AMOUNT NUMERIC(15,2);
BEGIN
  DBS_OWED_AMOUNT = 0;
  BENEFIT = COALESCE(PAID_COUNT, 0) + 1;
  WHILE (BENEFIT <= COALESCE(PAID_COUNT, 0) + COALESCE(QUANTITY, 0)) DO
  BEGIN
    SELECT SUM(A.ITEM_AMT)
      FROM GET_ALL_CHARGE_ITEM_AMOUNTS('DB', NULL, NULL, LPAD(:BENEFIT, 4, '0'), CAST('TODAY' AS DATE), 0, 0, 0, NULL, NULL) A
      INTO :AMOUNT;
    DBS_OWED_AMOUNT = DBS_OWED_AMOUNT + COALESCE(AMOUNT, 0);
    BENEFIT = BENEFIT + 1;
  END
  SUSPEND;
END^

SET TERM ; ^
