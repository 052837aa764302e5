/* One row per numbering that people see (grievance, book, transaction and import numbers...). The
   program only reads it; the generator editor maintains it. */
CREATE TABLE GENERATOR_NUM (
  GENERATOR_CODE VARCHAR(30) NOT NULL,
  REUSE_DISCARDS CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_GENERATOR_NUM PRIMARY KEY (GENERATOR_CODE)
);
