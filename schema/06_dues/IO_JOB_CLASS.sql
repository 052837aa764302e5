/* The international office's job classifications within an industry and category: the codes a local
   job class is reported under at month end. */
CREATE TABLE IO_JOB_CLASS (
  IO_INDUSTRY_CODE VARCHAR(35) NOT NULL,
  IO_CATEGORY_CODE INTEGER NOT NULL,
  IO_JOB_CLASS_CODE INTEGER NOT NULL,
  JOB_CLASS_DESCRIPTION VARCHAR(100),
  CONSTRAINT PK_IO_JOB_CLASS PRIMARY KEY (IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE)
);
