/* The question of a connection: a random text made on the first call and kept for the rest of the
   connection's session. The program combines it with the connection number into the session's
   deciphering handle. Only the calling connection's question can be read; any other connection
   number gives NULL. */
SET TERM ^ ;

CREATE FUNCTION F_GET_QUESTION (CONNECTION_NUMBER INTEGER)
RETURNS VARCHAR(36)
AS
  DECLARE VARIABLE QUESTION VARCHAR(36);
  DECLARE VARIABLE DONE INTEGER;
BEGIN
  IF (CONNECTION_NUMBER IS DISTINCT FROM CURRENT_CONNECTION) THEN
    RETURN NULL;
  QUESTION = RDB$GET_CONTEXT('USER_SESSION', 'SESSION_QUESTION');
  IF (QUESTION IS NULL) THEN
  BEGIN
    QUESTION = UUID_TO_CHAR(GEN_UUID());
    DONE = RDB$SET_CONTEXT('USER_SESSION', 'SESSION_QUESTION', QUESTION);
  END
  RETURN QUESTION;
END^

SET TERM ; ^
