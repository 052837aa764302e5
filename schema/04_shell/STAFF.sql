/* The office's staff logins. USERNAME is the login in upper case, as the login compares it;
   LOGIN_PASSWORD the password enciphered with the application key: "v1:" and the Base64 of a 12-byte
   nonce, the password's UTF-8 bytes and a 16-byte tag, so 383 characters hold a password of 64
   characters of up to four bytes each. The security levels give each
   area of the program 0 (no access), 1 (view only; for payments and activities: individual) or 2
   (full access); UNRESTRICTEDSSN 'T' shows full social-security numbers. OFFICE_CODE is the office the
   staff member works in, written on the receipts they print. */
CREATE TABLE STAFF (
  STAFF_CODE VARCHAR(35) NOT NULL,
  STAFF_NAME VARCHAR(50),
  USERNAME VARCHAR(35),
  LOGIN_PASSWORD VARCHAR(384),
  WORK_PHONE VARCHAR(35),
  OFFICE_CODE VARCHAR(35),
  MEMBER_SECURITY_LEVEL SMALLINT,
  REFERRAL_SECURITY_LEVEL SMALLINT,
  GRIEVANCE_SECURITY_LEVEL SMALLINT,
  ACTIVITY_SECURITY_LEVEL SMALLINT,
  EMPLOYER_SECURITY_LEVEL SMALLINT,
  CODE_SECURITY_LEVEL SMALLINT,
  SYSTEM_SECURITY_LEVEL SMALLINT,
  REPORTS_SECURITY_LEVEL SMALLINT,
  COMMUNICATIONS_SECURITY_LEVEL SMALLINT,
  BALANCE_SECURITY_LEVEL SMALLINT,
  UNRESTRICTEDSSN VARCHAR(1),
  CONSTRAINT PK_STAFF PRIMARY KEY (STAFF_CODE)
);

CREATE INDEX IX_STAFF_USERNAME ON STAFF (USERNAME);
