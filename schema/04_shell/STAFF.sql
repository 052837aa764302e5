/* The office's staff logins. USERNAME is the login in upper case, as the login compares it;
   LOGIN_PASSWORD the password enciphered with the application key: "v1:" and the Base64 of a 12-byte
   nonce, the password's UTF-8 bytes and a 16-byte tag, so 383 characters hold a password of 64
   characters of up to four bytes each. */
CREATE TABLE STAFF (
  STAFF_CODE VARCHAR(35) NOT NULL,
  USERNAME VARCHAR(35),
  LOGIN_PASSWORD VARCHAR(384),
  CONSTRAINT PK_STAFF PRIMARY KEY (STAFF_CODE)
);

CREATE INDEX IX_STAFF_USERNAME ON STAFF (USERNAME);
