/* The office's staff logins. USERNAME is the login in upper case, as the login compares it;
   LOGIN_PASSWORD the password enciphered with the application key. */
CREATE TABLE STAFF (
  STAFF_CODE VARCHAR(35) NOT NULL,
  USERNAME VARCHAR(35),
  LOGIN_PASSWORD VARCHAR(64),
  CONSTRAINT PK_STAFF PRIMARY KEY (STAFF_CODE)
);

CREATE INDEX IX_STAFF_USERNAME ON STAFF (USERNAME);
