/* A row makes SUB_ROLE_NAME a sub-role of ROLE_NAME: a user logged in under the sub-role gets the
   sub-role's own rights rows first and the parent role's rows for everything else. */
CREATE TABLE SUB_ROLE (
  ROLE_NAME VARCHAR(31) NOT NULL,
  SUB_ROLE_NAME VARCHAR(31) NOT NULL,
  CONSTRAINT PK_SUB_ROLE PRIMARY KEY (ROLE_NAME, SUB_ROLE_NAME)
);
