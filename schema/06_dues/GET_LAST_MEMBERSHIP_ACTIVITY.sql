/* A member's last membership activity: one row for a member (none for a key that is no member),
   with the activity code and the date it took effect (its transaction date when it has no effective
   date) of the member's newest transaction (by transaction date, then key) that is reported to the
   international office: a display code other than empty or 'R' ('R' marks a transaction that is no
   membership activity). Reversed (STATUS bit 4096) and voided transactions do not count; a member
   without such a transaction gets an empty code and date. */
SET TERM ^ ;

CREATE PROCEDURE GET_LAST_MEMBERSHIP_ACTIVITY (
  IN_MTID INTEGER)
RETURNS (
  MEMBER_TABLE_ID INTEGER,
  ACTIVITY_CODE VARCHAR(35),
  ACTIVITY_DATE DATE)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM MEMBER M WHERE M.MEMBER_TABLE_ID = :IN_MTID)) THEN
    EXIT;
  MEMBER_TABLE_ID = IN_MTID;
  ACTIVITY_CODE = NULL;
  ACTIVITY_DATE = NULL;
  SELECT FIRST 1 T.ACTIVITY_CODE, COALESCE(T.EFFECTIVE_DATE, T.TRANSACTION_DATE)
    FROM MEMBER_TRANSACTION T
   WHERE T.MEMBER_TABLE_ID = :IN_MTID
     AND COALESCE(T.DISPLAY_CODE, '') NOT IN ('', 'R')
     AND BIN_AND(COALESCE(T.STATUS, 0), 4096) <> 4096
     AND COALESCE(T.VOIDED, 'F') = 'F'
   ORDER BY T.TRANSACTION_DATE DESC NULLS LAST, T.TRANSACTION_TABLE_ID DESC
    INTO :ACTIVITY_CODE, :ACTIVITY_DATE;
  SUSPEND;
END^

SET TERM ; ^
