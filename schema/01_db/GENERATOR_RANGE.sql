/* The numbered ranges of a generator code, used in RANGE_ID order. Each draws from a Firebird generator
   through a selectable procedure (GENERATOR_PROC: one integer in, the generator's value in its first
   column out). The program marks a used-up range ACTIVE_RANGE 'F' and may restart GENERATOR_NAME at
   FIRST; everything else is kept by the generator editor. */
CREATE TABLE GENERATOR_RANGE (
  GENERATOR_CODE VARCHAR(30) NOT NULL,
  RANGE_ID INTEGER NOT NULL,
  ACTIVE_RANGE CHAR(1) DEFAULT 'T',
  GENERATOR_PROC VARCHAR(31),
  GENERATOR_NAME VARCHAR(31),
  INTERVAL INTEGER DEFAULT 1,
  FIRST INTEGER,
  LAST INTEGER,
  DISABLE_DATE DATE,
  RESTART_AT_BLOCK_END CHAR(1) DEFAULT 'F',
  PATTERN VARCHAR(60),
  CONSTRAINT PK_GENERATOR_RANGE PRIMARY KEY (GENERATOR_CODE, RANGE_ID)
);
