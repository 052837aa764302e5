/* The international office's part of MONTHS months of basic dues after INPUT_MONTH for the member
   type, as GET_BASIC_DUES splits them (priced month by month, rounded as charge items are). No months
   or no rate give 0. */
-- requires: GET_BASIC_DUES
SET TERM ^ ;

CREATE PROCEDURE GET_IO_DUES (
  INPUT_MONTH DATE,
  INPUT_MEMBER_TYPE VARCHAR(35),
  MONTHS SMALLINT)
RETURNS (
  IO_DUES_AMOUNT NUMERIC(15,2))
AS
BEGIN
  IO_DUES_AMOUNT = 0;
  SELECT COALESCE(B.BASIC_IO_DUES_AMOUNT, 0)
    FROM GET_BASIC_DUES(:INPUT_MONTH, NULL, NULL, :INPUT_MEMBER_TYPE, NULL, NULL, NULL, :MONTHS, NULL, NULL) B
    INTO :IO_DUES_AMOUNT;
  SUSPEND;
END^

SET TERM ; ^
