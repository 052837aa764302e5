/* Members. MEMBER_ID holds the government number, or only its masked form when the office keeps
   the numbers enciphered in E_MEMBER_ID. */
CREATE TABLE MEMBER (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  MEMBER_ID VARCHAR(11),
  E_MEMBER_ID VARCHAR(256),
  CONSTRAINT PK_MEMBER PRIMARY KEY (MEMBER_TABLE_ID)
);

CREATE INDEX IX_MEMBER_E_MEMBER_ID ON MEMBER (E_MEMBER_ID);
