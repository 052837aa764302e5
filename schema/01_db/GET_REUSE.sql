/* Hands out one cancelled number of a generator code and removes it, or NULL when none waits. A number
   that a concurrent attachment is taking at the same moment is skipped, so each cancelled number is
   given out at most once. */
SET TERM ^ ;

CREATE PROCEDURE GET_REUSE (GEN_CODE VARCHAR(30))
RETURNS (REUSE_VALUE VARCHAR(60))
AS
DECLARE VARIABLE CANDIDATE VARCHAR(60);
BEGIN
  REUSE_VALUE = NULL;
  FOR SELECT CANCELLED_VALUE FROM GENERATOR_REUSE
      WHERE GENERATOR_CODE = :GEN_CODE
      ORDER BY CANCELLED_VALUE
      INTO :CANDIDATE
  DO
  BEGIN
    BEGIN
      DELETE FROM GENERATOR_REUSE
        WHERE GENERATOR_CODE = :GEN_CODE AND CANCELLED_VALUE = :CANDIDATE;
      IF (ROW_COUNT = 1) THEN
        REUSE_VALUE = CANDIDATE;
      WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
        REUSE_VALUE = NULL;
    END
    IF (REUSE_VALUE IS NOT NULL) THEN
      LEAVE;
  END
END^

SET TERM ; ^
