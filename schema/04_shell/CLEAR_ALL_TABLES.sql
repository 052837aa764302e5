/* Empties the database's data. With ALL_TABLES = 'T' while STANDARD_TABLES holds the marker row
   'ANNIHILATE', every table is emptied except the program's own housekeeping (staff users, roles and
   rights, sessions, options, the modification list, the table lists and the load errors, the
   numbering set-up, the audited fields) and the address reference data (ZIP codes, counties,
   islands); the marker is then removed: it allows one clearing only. Otherwise only the tables of
   SAMPLE_TABLES are emptied. Either way the period options go with the data. Rows that others still
   refer to are deleted in a later pass; a table that cannot be emptied after five passes keeps its
   rows. */
SET TERM ^ ;

CREATE PROCEDURE CLEAR_ALL_TABLES (ALL_TABLES VARCHAR(1))
AS
DECLARE VARIABLE EVERYTHING INTEGER;
DECLARE VARIABLE TABLE_NAME VARCHAR(31);
DECLARE VARIABLE PASS INTEGER;
DECLARE VARIABLE LEFT_OVER INTEGER;
BEGIN
  EVERYTHING = 0;
  IF (UPPER(ALL_TABLES) = 'T' AND EXISTS (SELECT 1 FROM STANDARD_TABLES WHERE TABLE_NAME = 'ANNIHILATE')) THEN
    EVERYTHING = 1;
  PASS = 0;
  LEFT_OVER = 1;
  WHILE (PASS < 5 AND LEFT_OVER > 0) DO
  BEGIN
    PASS = PASS + 1;
    LEFT_OVER = 0;
    FOR SELECT TRIM(R.RDB$RELATION_NAME)
          FROM RDB$RELATIONS R
         WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
           AND R.RDB$VIEW_BLR IS NULL
           AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0
           AND TRIM(R.RDB$RELATION_NAME) NOT IN ('STAFF', 'TVN_ROLE_DATA', 'TVN_APP_ROLE', 'SUB_ROLE',
                 'TVN_USER_SESSION', 'OPTION_VALUE', 'OPTIONS', 'OV_DATABASE_MODIFICATIONS', 'OV_DATABASE_MOD_EXCEPTION',
                 'STANDARD_TABLES', 'SAMPLE_TABLES', 'SAMPLE_DATA_INSERT_ERROR', 'STANDARD_DATA_INSERT_ERROR',
                 'SSN_KEY_CHECK', 'GENERATOR_NUM', 'GENERATOR_RANGE', 'GENERATOR_REUSE', 'AUDIT_FIELDS',
                 'CITY_STATE_ZIP', 'COUNTY_FIPS', 'ISLAND')
           AND (:EVERYTHING = 1
                OR EXISTS (SELECT 1 FROM SAMPLE_TABLES S WHERE UPPER(S.TABLE_NAME) = TRIM(R.RDB$RELATION_NAME)))
         ORDER BY R.RDB$RELATION_NAME
          INTO :TABLE_NAME
    DO
    BEGIN
      BEGIN
        EXECUTE STATEMENT 'DELETE FROM ' || TABLE_NAME;
        WHEN ANY DO
          LEFT_OVER = LEFT_OVER + 1;
      END
    END
  END
  /* The period options describe the data that is gone. */
  DELETE FROM OPTION_VALUE
   WHERE UPPER(OPTION_CODE) IN ('FIRSTOPENPERIOD', 'LASTOPENPERIOD', 'DEFAULTPERIOD', 'WORKINGPERIOD', 'FIRSTOVPERIOD');
  IF (EVERYTHING = 1) THEN
    DELETE FROM STANDARD_TABLES WHERE TABLE_NAME = 'ANNIHILATE';
END^

SET TERM ; ^
