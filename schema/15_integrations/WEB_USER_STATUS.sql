/* Whether the named portal account may log in: RESULT_CODE 'T' when its "Disable Web Access" bit (1)
   is clear, else 'F' with the reason 'Your web account has been disabled'. An unknown name gives
   'F' with the reason 'No such web account'. Offices may replace it with their own rules; callers
   rely only on the parameter and the two result columns. */
SET TERM ^ ;

CREATE PROCEDURE WEB_USER_STATUS (WEB_USER_NAME VARCHAR(50))
RETURNS (RESULT_CODE CHAR(1), RESULT_REASON VARCHAR(255))
AS
DECLARE VARIABLE FLAGS INTEGER;
BEGIN
  FLAGS = NULL;
  SELECT wu.OVERRIDE_FLAGS FROM WEB_USER wu WHERE wu.WEB_USER_NAME = :WEB_USER_NAME INTO :FLAGS;
  IF (NOT EXISTS (SELECT 1 FROM WEB_USER wu WHERE wu.WEB_USER_NAME = :WEB_USER_NAME)) THEN
  BEGIN
    RESULT_CODE = 'F';
    RESULT_REASON = 'No such web account';
  END
  ELSE IF (BIN_AND(COALESCE(FLAGS, 0), 1) <> 0) THEN
  BEGIN
    RESULT_CODE = 'F';
    RESULT_REASON = 'Your web account has been disabled';
  END
  ELSE
  BEGIN
    RESULT_CODE = 'T';
    RESULT_REASON = '';
  END
  SUSPEND;
END^

SET TERM ; ^
