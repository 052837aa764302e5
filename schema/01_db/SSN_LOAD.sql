/* Replaces the deciphered numbers of MEMBER_GOV_ID with those the program staged in
   MEMBER_GOV_ID_LOAD in the same transaction (both tables are the transaction's own). Without both
   session handles set, as the program sets them around this call, it changes nothing. */
SET TERM ^ ;

CREATE PROCEDURE SSN_LOAD
AS
BEGIN
  IF (COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_HANDLE'), '') = '' OR
      COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_HANDLE_2'), '') = '') THEN
    EXIT;
  DELETE FROM MEMBER_GOV_ID;
  INSERT INTO MEMBER_GOV_ID (MEMBER_TABLE_ID, GOV_ID)
    SELECT MEMBER_TABLE_ID, GOV_ID FROM MEMBER_GOV_ID_LOAD;
  DELETE FROM MEMBER_GOV_ID_LOAD;
END^

SET TERM ; ^
