/* The exception rows of one run, handed to the exception reports: the report writer reads tables, and a
   run's exceptions live in memory. Rows are the attachment's own (no other workstation sees them) and
   stay until the next report replaces them or the attachment ends. */
CREATE GLOBAL TEMPORARY TABLE EXCEPTION_REPORT_ROW (
  ROW_ORDER INTEGER NOT NULL,
  MEMBER_TABLE_ID INTEGER,
  EXCEPTION_NUMBER INTEGER,
  EXCEPTION_CODE INTEGER,
  EXCEPTION_TYPE VARCHAR(35),
  EXCEPTION_DESCRIPTION VARCHAR(100),
  EXCEPTION_DETAILS VARCHAR(254),
  RECORD_DESCRIPTION VARCHAR(254),
  MEMBER_ID VARCHAR(35),
  LAST_NAME VARCHAR(35),
  FIRST_NAME VARCHAR(35),
  MEMBER_STATUS_CODE VARCHAR(35),
  PROCESS_LABEL VARCHAR(254)
) ON COMMIT PRESERVE ROWS;
