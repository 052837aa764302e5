/* Moves the rows of one member-keyed table from the member SOURCE_ID to DESTINATION_ID, one row at a
   time: a row that the destination already holds by its key (a primary or unique key violation) is
   deleted instead; any other failure ends the call, so the caller's transaction fails as a whole.
   TABLE_NAME must be a table of the database (checked here, refused otherwise). Returns the rows
   moved and the rows deleted. */
SET TERM ^ ;

CREATE PROCEDURE MOVE_MEMBER_ROWS (
  TABLE_NAME VARCHAR(31),
  SOURCE_ID INTEGER,
  DESTINATION_ID INTEGER)
RETURNS (
  MOVED INTEGER,
  DROPPED INTEGER)
AS
DECLARE VARIABLE ROW_KEY CHAR(8) CHARACTER SET OCTETS;
DECLARE VARIABLE RELATION VARCHAR(31);
BEGIN
  MOVED = 0;
  DROPPED = 0;
  RELATION = NULL;
  SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
   WHERE RDB$RELATION_NAME = UPPER(:TABLE_NAME) AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0
    INTO :RELATION;
  IF (RELATION IS NULL) THEN
    EXCEPTION E_NO_SUCH_MEMBER_TABLE;
  FOR EXECUTE STATEMENT ('SELECT RDB$DB_KEY FROM ' || RELATION || ' WHERE MEMBER_TABLE_ID = ?') (SOURCE_ID)
      INTO :ROW_KEY DO
  BEGIN
    BEGIN
      EXECUTE STATEMENT ('UPDATE ' || RELATION || ' SET MEMBER_TABLE_ID = ? WHERE RDB$DB_KEY = ?') (DESTINATION_ID, ROW_KEY);
      MOVED = MOVED + 1;
      WHEN GDSCODE unique_key_violation, GDSCODE no_dup DO
      BEGIN
        EXECUTE STATEMENT ('DELETE FROM ' || RELATION || ' WHERE RDB$DB_KEY = ?') (ROW_KEY);
        DROPPED = DROPPED + 1;
      END
    END
  END
  SUSPEND;
END^

SET TERM ; ^
