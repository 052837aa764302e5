/* The audited changes of one member's government number (the SSN history of the audit display),
   newest first when the caller orders by TRANSACTION_DATE: every AUTO_AUDIT row of table MEMBER and
   field MEMBER_ID or E_MEMBER_ID of the member's transactions, with the transaction's date and user
   and its activity's description.
   SSN_AUTHORIZED 'T' (the user holds the full-SSN right) gives the values as stored: plain numbers
   of MEMBER_ID, and the enciphered numbers of E_MEMBER_ID, which the program deciphers, only while the
   session is prepared for deciphering (both session handles set by the program's SSN helper).
   Anything else gives MEMBER_ID values masked to their last four characters and no E_MEMBER_ID
   values. */
SET TERM ^ ;

CREATE PROCEDURE GET_AUTHORIZED_MEMBER_ID_AUDITS (MTID INTEGER, SSN_AUTHORIZED CHAR(1))
RETURNS (
  TRANSACTION_DATE DATE,
  DESCRIPTION VARCHAR(50),
  OLD_VALUE VARCHAR(255),
  NEW_VALUE VARCHAR(255),
  USER_CODE VARCHAR(35),
  FIELD_NAME VARCHAR(31))
AS
DECLARE VARIABLE PREPARED CHAR(1);
BEGIN
  PREPARED = 'F';
  IF (COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_HANDLE'), '') <> '' AND
      COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_HANDLE_2'), '') <> '') THEN
    PREPARED = 'T';
  FOR SELECT MT.TRANSACTION_DATE, AC.DESCRIPTION, AA.OLD_VALUE, AA.NEW_VALUE, MT.USER_CODE, AA.FIELD_NAME
      FROM MEMBER_TRANSACTION MT
      JOIN AUTO_AUDIT AA ON AA.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID
      LEFT JOIN ACTIVITY_TYPE AC ON AC.ACTIVITY_CODE = MT.ACTIVITY_CODE
      WHERE MT.MEMBER_TABLE_ID = :MTID
        AND AA.TABLE_NAME = 'MEMBER'
        AND AA.FIELD_NAME IN ('MEMBER_ID', 'E_MEMBER_ID')
      INTO :TRANSACTION_DATE, :DESCRIPTION, :OLD_VALUE, :NEW_VALUE, :USER_CODE, :FIELD_NAME
  DO
  BEGIN
    IF (FIELD_NAME = 'E_MEMBER_ID') THEN
    BEGIN
      IF (SSN_AUTHORIZED IS DISTINCT FROM 'T' OR PREPARED = 'F') THEN
      BEGIN
        OLD_VALUE = NULL;
        NEW_VALUE = NULL;
      END
    END
    ELSE IF (SSN_AUTHORIZED IS DISTINCT FROM 'T') THEN
    BEGIN
      IF (TRIM(OLD_VALUE) <> '') THEN
        OLD_VALUE = 'XXX-XX-' || RIGHT(TRIM(OLD_VALUE), 4);
      IF (TRIM(NEW_VALUE) <> '') THEN
        NEW_VALUE = 'XXX-XX-' || RIGHT(TRIM(NEW_VALUE), 4);
    END
    SUSPEND;
  END
END^

SET TERM ; ^
