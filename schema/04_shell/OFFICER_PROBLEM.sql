/* The officer problems found by the last month-end run, reported to the international office:
   MEMBER_ID is the officer's member id, or "Missing(n)" for an officer without one. PROBLEM holds all
   of one officer's problems in one text, so it is wide. */
CREATE TABLE OFFICER_PROBLEM (
  OFFICE VARCHAR(35),
  MEMBER_ID VARCHAR(11),
  PROBLEM VARCHAR(2000)
);
