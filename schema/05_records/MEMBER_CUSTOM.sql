/* The office's own spare values of a member, one row per member. The office adds its columns
   through database maintenance; the member screen lays out whatever columns the table has. */
CREATE TABLE MEMBER_CUSTOM (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  CONSTRAINT PK_MEMBER_CUSTOM PRIMARY KEY (MEMBER_TABLE_ID)
);
