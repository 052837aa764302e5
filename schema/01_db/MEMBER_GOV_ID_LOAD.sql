/* The deciphered numbers that the program hands SSN_LOAD within one transaction. Its rows are the
   transaction's own and go with it, so no other connection sees them and none outlast it. */
CREATE GLOBAL TEMPORARY TABLE MEMBER_GOV_ID_LOAD (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  GOV_ID VARCHAR(20)
) ON COMMIT DELETE ROWS;
