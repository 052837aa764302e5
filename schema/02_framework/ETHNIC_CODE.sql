/* The ethnic codes a member's record can name, edited in the lookup table editor. */
CREATE TABLE ETHNIC_CODE (
  ETHNIC_CODE VARCHAR(10) NOT NULL,
  DESCRIPTION VARCHAR(35),
  CONSTRAINT PK_ETHNIC_CODE PRIMARY KEY (ETHNIC_CODE)
);
