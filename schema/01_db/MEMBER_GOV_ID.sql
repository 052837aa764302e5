/* Members' deciphered government numbers, for the reports of one transaction. The program fills it
   through SSN_LOAD inside the transaction of the work that reads it; its rows are that attachment's
   and that transaction's own, never seen by another attachment and gone when the transaction ends.
   No permanent table holds a deciphered number. */
CREATE GLOBAL TEMPORARY TABLE MEMBER_GOV_ID (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  GOV_ID VARCHAR(20),
  CONSTRAINT PK_MEMBER_GOV_ID PRIMARY KEY (MEMBER_TABLE_ID)
) ON COMMIT DELETE ROWS;
