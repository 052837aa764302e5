/* D moved by N months (N may be negative); a day that the target month lacks becomes its last day.
   NULL stays NULL. */
SET TERM ^ ;

CREATE FUNCTION F_ADD_MONTH (D DATE, N INTEGER)
RETURNS DATE
AS
BEGIN
  IF (D IS NULL OR N IS NULL) THEN
    RETURN NULL;
  RETURN DATEADD(N MONTH TO D);
END^

SET TERM ; ^
