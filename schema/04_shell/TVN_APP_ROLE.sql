/* Which database roles belong to which application type ("DUES", "REFERRAL", "APPRENTICE"); a role
   may be registered for several types. */
CREATE TABLE TVN_APP_ROLE (
  APPLICATION_TYPE VARCHAR(20) NOT NULL,
  ROLE_NAME VARCHAR(31) NOT NULL,
  CONSTRAINT PK_TVN_APP_ROLE PRIMARY KEY (APPLICATION_TYPE, ROLE_NAME)
);
