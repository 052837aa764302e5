/* The local's part of MONTHS months of basic dues after INPUT_MONTH for the job class and member type,
   as GET_BASIC_DUES splits them without a council (priced month by month, rounded as charge items
   are; the pay-rate inputs reach the items priced by wages). No months or no rate give 0. */
-- requires: GET_BASIC_DUES
SET TERM ^ ;

CREATE PROCEDURE GET_LU_DUES (
  INPUT_MONTH DATE,
  INPUT_JOB_CLASS_CODE VARCHAR(35),
  GROSS_WAGES NUMERIC(15,4),
  HOURS_WORKED DOUBLE PRECISION,
  PAYRATE NUMERIC(15,4),
  MONTHS SMALLINT,
  MTID INTEGER,
  PAYRATE_SOURCE VARCHAR(35),
  MEMBER_TYPE_CODE VARCHAR(35))
RETURNS (
  LU_DUES_AMOUNT NUMERIC(15,2))
AS
BEGIN
  LU_DUES_AMOUNT = 0;
  SELECT COALESCE(B.BASIC_LU_DUES_AMOUNT, 0)
    FROM GET_BASIC_DUES(:INPUT_MONTH, :INPUT_JOB_CLASS_CODE, NULL, :MEMBER_TYPE_CODE, :GROSS_WAGES, :HOURS_WORKED,
                        :PAYRATE, :MONTHS, :MTID, :PAYRATE_SOURCE) B
    INTO :LU_DUES_AMOUNT;
  SUSPEND;
END^

SET TERM ; ^
