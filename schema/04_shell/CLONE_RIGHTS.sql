/* Refreshes the database permissions of the program's roles: every role of the database (the
   server's own roles excepted) gets SELECT, INSERT, UPDATE, DELETE and REFERENCES on every table and
   view and EXECUTE on every procedure, so that objects that database maintenance added are reachable
   under every role like the ones before. What a role may do inside the program is decided by its
   rights rows (TVN_ROLE_DATA), not here. Names that are not plain identifiers are left out, since the
   dialect-1 statement cannot quote them. GRANTS_MADE counts the grant statements run. */
SET TERM ^ ;

CREATE PROCEDURE CLONE_RIGHTS
RETURNS (GRANTS_MADE INTEGER)
AS
DECLARE VARIABLE ROLE_NAME VARCHAR(63);
DECLARE VARIABLE OBJECT_NAME VARCHAR(63);
BEGIN
  GRANTS_MADE = 0;
  FOR SELECT TRIM(RDB$ROLE_NAME) FROM RDB$ROLES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        AND TRIM(RDB$ROLE_NAME) SIMILAR TO '[A-Z][A-Z0-9_$]*'
      ORDER BY RDB$ROLE_NAME
      INTO :ROLE_NAME
  DO
  BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          AND TRIM(RDB$RELATION_NAME) SIMILAR TO '[A-Z][A-Z0-9_$]*'
        ORDER BY RDB$RELATION_NAME
        INTO :OBJECT_NAME
    DO
    BEGIN
      EXECUTE STATEMENT 'GRANT SELECT, INSERT, UPDATE, DELETE, REFERENCES ON ' || OBJECT_NAME || ' TO ' || ROLE_NAME;
      GRANTS_MADE = GRANTS_MADE + 1;
    END
    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          AND RDB$PACKAGE_NAME IS NULL
          AND RDB$PROCEDURE_NAME <> 'CLONE_RIGHTS'
          AND TRIM(RDB$PROCEDURE_NAME) SIMILAR TO '[A-Z][A-Z0-9_$]*'
        ORDER BY RDB$PROCEDURE_NAME
        INTO :OBJECT_NAME
    DO
    BEGIN
      EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || OBJECT_NAME || ' TO ' || ROLE_NAME;
      GRANTS_MADE = GRANTS_MADE + 1;
    END
  END
END^

SET TERM ; ^
