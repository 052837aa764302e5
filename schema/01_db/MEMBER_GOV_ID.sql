/* Members' deciphered government numbers, for reports. Filled by SSN_LOAD and emptied by the
   program; nothing else writes it. */
CREATE TABLE MEMBER_GOV_ID (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  GOV_ID VARCHAR(20),
  CONSTRAINT PK_MEMBER_GOV_ID PRIMARY KEY (MEMBER_TABLE_ID)
);
