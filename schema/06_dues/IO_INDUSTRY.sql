/* The international office's industries, the first level of a job class's per-capita classification. */
CREATE TABLE IO_INDUSTRY (
  IO_INDUSTRY_CODE VARCHAR(35) NOT NULL,
  INDUSTRY_DESCRIPTION VARCHAR(100),
  CONSTRAINT PK_IO_INDUSTRY PRIMARY KEY (IO_INDUSTRY_CODE)
);
