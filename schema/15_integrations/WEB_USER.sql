/* The web portal's accounts of members, employers and employer contacts. OVERRIDE_FLAGS: 1 web access
   disabled, 2 administrative view, 4 change the password at the next login, 0x8000 the password is
   case-sensitive, 0x10000 the password is stored hashed. */
CREATE TABLE WEB_USER (
  WEB_USER_NAME VARCHAR(50) NOT NULL,
  WEB_USER_PASSWORD VARCHAR(35),
  OVERRIDE_FLAGS INTEGER DEFAULT 0 NOT NULL,
  CURRENT_SESSION_ID VARCHAR(40),
  LAST_WEB_REQUEST TIMESTAMP,
  MEMBER_TABLE_ID INTEGER,
  EMPLOYER_CODE VARCHAR(35),
  EMPLOYER_CONTACT_TABLE_ID INTEGER,
  LOGIN_FLAGS INTEGER,
  CONSTRAINT PK_WEB_USER PRIMARY KEY (WEB_USER_NAME)
);
