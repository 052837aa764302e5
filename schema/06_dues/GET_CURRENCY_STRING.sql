/* An amount as currency text: rounded to cents, half away from zero, with a dollar sign and thousands
   separators ("$1,234.50"); a negative amount that is not zero in cents gets a leading minus ("-$5.00").
   NULL gives NULL. The amount is first taken to four decimals, as the program keeps money, so that a
   half cent stored as a binary fraction still rounds away from zero. */
SET TERM ^ ;

CREATE PROCEDURE GET_CURRENCY_STRING (
  AMOUNT DOUBLE PRECISION)
RETURNS (
  CURRENCY_STRING VARCHAR(40))
AS
DECLARE VARIABLE CENTS DOUBLE PRECISION;
DECLARE VARIABLE DOLLARS DOUBLE PRECISION;
DECLARE VARIABLE GROUPS VARCHAR(40);
DECLARE VARIABLE PIECE INTEGER;
BEGIN
  CURRENCY_STRING = NULL;
  IF (AMOUNT IS NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  CENTS = FLOOR((FLOOR(ABS(AMOUNT) * 10000 + 0.5) + 50) / 100);
  DOLLARS = FLOOR(CENTS / 100);
  PIECE = CENTS - DOLLARS * 100;
  GROUPS = '';
  WHILE (DOLLARS >= 1000) DO
  BEGIN
    PIECE = DOLLARS - FLOOR(DOLLARS / 1000) * 1000;
    GROUPS = ',' || LPAD(CAST(PIECE AS VARCHAR(3)), 3, '0') || GROUPS;
    DOLLARS = FLOOR(DOLLARS / 1000);
  END
  PIECE = CENTS - FLOOR(CENTS / 100) * 100;
  CURRENCY_STRING = '$' || CAST(CAST(DOLLARS AS INTEGER) AS VARCHAR(3)) || GROUPS || '.' ||
                    LPAD(CAST(PIECE AS VARCHAR(2)), 2, '0');
  IF (AMOUNT < 0 AND CENTS > 0) THEN
    CURRENCY_STRING = '-' || CURRENCY_STRING;
  SUSPEND;
END^

SET TERM ; ^
