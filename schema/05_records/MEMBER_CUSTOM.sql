/* The office's own columns of members, one row per member; the columns beside the key are added by
   the custom field wizard, each with its display label as the column's comment. */
CREATE TABLE MEMBER_CUSTOM (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  CONSTRAINT PK_MEMBER_CUSTOM PRIMARY KEY (MEMBER_TABLE_ID)
);
