/* The database's SSN key check value: the stored one, or, when none is stored yet, the caller's, which
   is stored. The claim commits at once on its own, so a second workstation sees it even while the
   first one's work is still open. Two first claims at the same moment: the later one fails on the
   key and its caller asks again. Called with EXECUTE PROCEDURE. */
SET TERM ^ ;

CREATE PROCEDURE SSN_KEY_CLAIM (CANDIDATE VARCHAR(64))
RETURNS (CHECK_VALUE VARCHAR(64))
AS
BEGIN
  IN AUTONOMOUS TRANSACTION DO
  BEGIN
    CHECK_VALUE = NULL;
    SELECT CHECK_VALUE FROM SSN_KEY_CHECK WHERE ID = 1 INTO :CHECK_VALUE;
    IF (CHECK_VALUE IS NULL) THEN
    BEGIN
      INSERT INTO SSN_KEY_CHECK (ID, CHECK_VALUE) VALUES (1, :CANDIDATE);
      CHECK_VALUE = CANDIDATE;
    END
  END
END^

SET TERM ; ^
