/* The history field that a member table and column are recorded as: the pair must be listed in
   MEMBER_HISTORY_STRUCTURE, its table must be MEMBER, MEMBER_UNION, MEMBER_WORK or MEMBER_OTHER and
   its field one of that table's columns (a plain identifier, since dialect 1 cannot quote names);
   otherwise E_HISTORY_FIELD_NOT_LISTED names the pair. Returns the names as the system tables spell
   them and the structure row's field and charge codes (the first row, by charge code then order).
   SET_FIELD and CALCULATE_HISTORY_FIELD build their statements only from what this returns. */
-- requires: MEMBER_HISTORY_STRUCTURE, E_HISTORY_FIELD_NOT_LISTED
SET TERM ^ ;

CREATE PROCEDURE HISTORY_FIELD_SOURCE (
  TABLENAME VARCHAR(31),
  FIELDCODE VARCHAR(31))
RETURNS (
  TABLE_NAME VARCHAR(31),
  FIELD_NAME VARCHAR(31),
  HISTORY_CODE VARCHAR(35),
  HISTORY_CHARGE VARCHAR(35))
AS
BEGIN
  TABLE_NAME = UPPER(TRIM(TABLENAME));
  FIELD_NAME = UPPER(TRIM(FIELDCODE));
  HISTORY_CODE = NULL;
  IF (TABLE_NAME IN ('MEMBER', 'MEMBER_UNION', 'MEMBER_WORK', 'MEMBER_OTHER') AND FIELD_NAME SIMILAR TO '[A-Z][A-Z0-9_$]*') THEN
    SELECT FIRST 1 S.FIELD_CODE, S.CHARGE_CODE
      FROM MEMBER_HISTORY_STRUCTURE S
      JOIN RDB$RELATION_FIELDS R ON TRIM(R.RDB$RELATION_NAME) = :TABLE_NAME AND TRIM(R.RDB$FIELD_NAME) = :FIELD_NAME
     WHERE UPPER(TRIM(S.TABLE_NAME)) = :TABLE_NAME AND UPPER(TRIM(S.FIELD_NAME)) = :FIELD_NAME
     ORDER BY S.CHARGE_CODE NULLS LAST, S.FIELD_ORDER
      INTO :HISTORY_CODE, :HISTORY_CHARGE;
  IF (HISTORY_CODE IS NULL) THEN
    EXCEPTION E_HISTORY_FIELD_NOT_LISTED 'Not a member history field: ' || COALESCE(TABLENAME, '') || '.' || COALESCE(FIELDCODE, '');
  SUSPEND;
END^

SET TERM ; ^
