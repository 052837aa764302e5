/* Carries a changed EMPLOYER_CODE to every row that refers to the employer: each table of the
   database with an EMPLOYER_CODE column (offices, contacts, contracts, bonds, notes, flags, aliases,
   custom fields, worksites, members, employment history, requests, registrations, documents, portal
   accounts, charges and any table added later), in the transaction that changes the code, so that
   every program path that renames an employer leaves no row behind. */
SET TERM ^ ;

CREATE TRIGGER EMPLOYER_CODE_CHANGE FOR EMPLOYER
ACTIVE AFTER UPDATE POSITION 0
AS
DECLARE VARIABLE RELATION VARCHAR(31);
BEGIN
  IF (NEW.EMPLOYER_CODE IS DISTINCT FROM OLD.EMPLOYER_CODE) THEN
    FOR SELECT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F
        JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME
        WHERE F.RDB$FIELD_NAME = 'EMPLOYER_CODE' AND R.RDB$VIEW_BLR IS NULL
          AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$RELATION_NAME <> 'EMPLOYER'
        INTO :RELATION DO
      EXECUTE STATEMENT ('UPDATE ' || RELATION || ' SET EMPLOYER_CODE = ? WHERE EMPLOYER_CODE = ?')
        (NEW.EMPLOYER_CODE, OLD.EMPLOYER_CODE);
END^

SET TERM ; ^
