/* Which database roles are offered which kind of saved batch process by the process scheduler: one row
   per kind's one-letter code (A activities, H history, C charges, K check creation, E check export,
   R report batches, X mailing exports, V verification, L letters) and role. */
CREATE TABLE PROCESS_ROLE (
  PROCESS_CODE CHAR(1) NOT NULL,
  USER_ROLE VARCHAR(31) NOT NULL,
  CONSTRAINT PK_PROCESS_ROLE PRIMARY KEY (PROCESS_CODE, USER_ROLE)
);
