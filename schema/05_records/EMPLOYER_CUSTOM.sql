/* The office's own columns of employers, one row per employer; the columns beside the key are added
   by the custom field wizard, each with its display label as the column's comment. */
CREATE TABLE EMPLOYER_CUSTOM (
  EMPLOYER_CODE VARCHAR(35) NOT NULL,
  CONSTRAINT PK_EMPLOYER_CUSTOM PRIMARY KEY (EMPLOYER_CODE)
);
