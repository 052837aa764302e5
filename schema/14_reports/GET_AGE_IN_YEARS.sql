/* The whole years from FROM_DATE to TO_DATE (a birthday or anniversary not yet reached in TO_DATE's
   year does not count); one row, NULL when either date is missing. Reports select from it, for example
   the years of membership up to an award date. */
SET TERM ^ ;

CREATE PROCEDURE GET_AGE_IN_YEARS (FROM_DATE DATE, TO_DATE DATE)
RETURNS (AGE_IN_YEARS INTEGER)
AS
BEGIN
  AGE_IN_YEARS = NULL;
  IF (FROM_DATE IS NOT NULL AND TO_DATE IS NOT NULL) THEN
  BEGIN
    AGE_IN_YEARS = EXTRACT(YEAR FROM TO_DATE) - EXTRACT(YEAR FROM FROM_DATE);
    IF (EXTRACT(MONTH FROM TO_DATE) < EXTRACT(MONTH FROM FROM_DATE) OR
        (EXTRACT(MONTH FROM TO_DATE) = EXTRACT(MONTH FROM FROM_DATE) AND
         EXTRACT(DAY FROM TO_DATE) < EXTRACT(DAY FROM FROM_DATE))) THEN
      AGE_IN_YEARS = AGE_IN_YEARS - 1;
  END
  SUSPEND;
END^

SET TERM ; ^
