/* INDATE moved by MONTHS months, keeping month ends: a last day of a month becomes the last day of the
   target month (February 28 + 1 month = March 31); any other day moves as F_ADD_MONTH does. NULL
   stays NULL. */
SET TERM ^ ;

CREATE PROCEDURE TVN_ADD_MONTH (INDATE DATE, MONTHS INTEGER)
RETURNS (OUTDATE DATE)
AS
DECLARE VARIABLE MOVED DATE;
BEGIN
  IF (INDATE IS NULL OR MONTHS IS NULL) THEN
    OUTDATE = NULL;
  ELSE IF (EXTRACT(DAY FROM DATEADD(1 DAY TO INDATE)) = 1) THEN
  BEGIN
    MOVED = DATEADD(MONTHS MONTH TO INDATE);
    /* The first day of the target month, one month on, one day back. */
    MOVED = DATEADD(1 - EXTRACT(DAY FROM MOVED) DAY TO MOVED);
    OUTDATE = DATEADD(-1 DAY TO DATEADD(1 MONTH TO MOVED));
  END
  ELSE
    OUTDATE = DATEADD(MONTHS MONTH TO INDATE);
  SUSPEND;
END^

SET TERM ; ^
